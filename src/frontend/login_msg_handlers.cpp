/*
 * Decodes the server's answers for login, server lists, character lists, guild marks, the second
 * password and the handshake, and publishes them to the front end. The list handlers parse into a
 * thread-local copy and commit it under the table's lock once the whole block has been read, so a
 * short packet leaves the shared tables as they were. The reply result or status on the connection
 * is stored after the data it announces. Second-password answers travel as events queued to the
 * character menu instead. Guild marks differ: their images are written while the packet is still
 * being read.
 */
#include "frontend/login_msg_handlers.h"

#include <strings.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "frontend/char_slots.h"
#include "frontend/guild_mark_files.h"
#include "frontend/login_state.h"
#include "frontend/sel_char_menu.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/tcp_socket.h"

// Holds the last challenge that arrived complete; OnHandshakeChallenge writes it.
uint8_t g_abHandshakeChallenge[HANDSHAKE_CHALLENGE_SIZE];
std::atomic<int32_t> g_iNationCodeCopy{0};

namespace {
inline constexpr int LOGIN_RESULT_OK = 0;
inline constexpr int LOGIN_RESULT_NOTICE = 9;
inline constexpr int LOGIN_RESULT_BAD_ACCOUNT = 1;
inline constexpr int CHAR_LIST_OK = 0;
// Success codes differ by message: 0 for a list, 4 for a creation, 2 for a deletion.
// TakeResultCode must be given the one that fits its message.
inline constexpr int CREATE_CHAR_OK = 4;
inline constexpr int DELETE_CHAR_OK = 2;
inline constexpr int SECOND_PW_ACCOUNT_SIZE = 16;
inline constexpr int SLOT_POS_RECORD_SIZE = 59;
// The smallest character entry of a list answer (continuation byte, an empty
// name and the fixed fields) bounds how many one packet can list.
inline constexpr int CHAR_LIST_ENTRY_MIN_SIZE = 24;
// The 24 bytes are 1 for continuation, 1 for the name length, and 2 + 2 + 4 + 4 + 2 + 2 + 2 + 4
// for the fixed fields. The + 1 covers the division's remainder.
inline constexpr int MAX_LISTED_CHARS = MAX_PACKET_LENGTH / CHAR_LIST_ENTRY_MIN_SIZE + 1;

// Reads a u8 length and that many bytes; keeps what fits the field (at most
// size - 1 bytes, up to the first zero byte) with a terminator. Answers 1 when
// the text fitted whole.
int ReadCountedText(CCoder& in, char* pOut, int iOutSize) {
  uint8_t n = 0;
  in.GetU8(&n);
  // Takes the longest text a u8 length can announce, so the whole text is consumed even when the
  // field is smaller and the next read starts in the right place.
  char bytes[256];
  in.GetBytes(bytes, n);
  size_t len = strnlen(bytes, n);
  // With a 17-byte field, 16 characters fit; a text of 17 is cut to 16 and answers 0.
  int fits = len <= size_t(iOutSize - 1);
  if (!fits) len = size_t(iOutSize - 1);
  std::memcpy(pOut, bytes, len);
  pOut[len] = '\0';
  return fits;
}

// A fixed name field of the wire, terminated.
void ReadNameField(CCoder& in, char* pOut, int iFieldSize) {
  // The caller's buffer must hold iFieldSize + 1 bytes, the last one for the terminator.
  in.GetBytes(pOut, iFieldSize);
  pOut[iFieldSize] = '\0';
}

void SkipBytes(CCoder& in, int n) {
  // Tested before the cursor moves, so it cannot pass the end of the message. Skipping exactly the
  // bytes left is allowed.
  if (n > MsgBytesLeft(in)) {
    MarkMsgShort(in);
    return;
  }
  in.m_pCursor += n;
}

// ---- Server list ----------------------------------------------------------

struct ServerListCopy {
  // Rows in use. The arrays below are parallel: index i is the same server in each of them.
  int32_t iCount;
  ServerInfo rows[MAX_SERVER_ROWS];
  int32_t aiGroup[MAX_SERVER_ROWS];
  int32_t aiLoad[MAX_SERVER_ROWS];
  int32_t aiClosed[MAX_SERVER_ROWS];
  int32_t aiMarkDir[MAX_SERVER_ROWS];
};

// Parsers start from this copy because a message may carry just part of the table; whatever it
// does not set goes back unchanged through CopyServerListIn.
void CopyServerListOut(ServerListCopy* p) {
  std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
  p->iCount = g_iServerCount;
  std::memcpy(p->rows, g_serverTable, sizeof p->rows);
  std::memcpy(p->aiGroup, g_aiServerGroup, sizeof p->aiGroup);
  std::memcpy(p->aiLoad, g_aiServerLoad, sizeof p->aiLoad);
  std::memcpy(p->aiClosed, g_aiServerClosed, sizeof p->aiClosed);
  std::memcpy(p->aiMarkDir, g_aiServerMarkDir, sizeof p->aiMarkDir);
}

void CopyServerListIn(const ServerListCopy* p) {
  std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
  g_iServerCount = p->iCount;
  std::memcpy(g_serverTable, p->rows, sizeof p->rows);
  std::memcpy(g_aiServerGroup, p->aiGroup, sizeof p->aiGroup);
  std::memcpy(g_aiServerLoad, p->aiLoad, sizeof p->aiLoad);
  std::memcpy(g_aiServerClosed, p->aiClosed, sizeof p->aiClosed);
  std::memcpy(g_aiServerMarkDir, p->aiMarkDir, sizeof p->aiMarkDir);
}

// Guild-mark folders of the editions that name their worlds.
struct NamedMarkDir {
  const char* pszName;
  int iDir;
};
const NamedMarkDir kNamedMarkDirs[] = {
    {"Velmor", 2},  {"Osrin", 1},           {"Tavik", 3},       {"Quorra", 4},        {"Drennel", 5},
    {"Bristok", 6}, {"Drennel-Bristok", 6}, {"Osrin-Tavik", 1}, {"Velmor-Quorra", 2},
};

void SetMarkDirByName(ServerListCopy* p, int row) {
  // The whole name must match, with case ignored, so joined names need entries of their own:
  // Drennel-Bristok uses folder 6 like Bristok, not Drennel's 5.
  for (const NamedMarkDir& entry : kNamedMarkDirs) {
    if (strcasecmp(p->rows[row].szName, entry.pszName) == 0) {
      p->aiMarkDir[row] = entry.iDir;
      return;
    }
  }
}

// Reads count server rows and their values; rows beyond the table are read
// and dropped. bLoginAnswer selects the login answer's form (with the limit
// flag, the play-time mode, the account values and the named folders) over
// the ticket answer's. Nothing is stored when the message is short.
int ReadServerList(CCoder& in, uint32_t count, int bLoginAnswer, const char* pszMsgName) {
  // Static to keep the tables off the stack, and one per thread so that parsing needs no lock.
  static thread_local ServerListCopy list;
  CopyServerListOut(&list);
  uint32_t stored = count < uint32_t(MAX_SERVER_ROWS) ? count : uint32_t(MAX_SERVER_ROWS);
  if (count > stored) LogMsgFault("%s Error[rows %u]", pszMsgName, count);
  int longText = 0;
  // Runs over the announced count, not the stored one, because the values that follow can be found
  // only after all rows are read. The overflow test ends the loop when a huge count outruns the
  // packet.
  for (uint32_t i = 0; i < count && !in.m_bOverflow; ++i) {
    ServerInfo row;
    std::memset(&row, 0, sizeof row);
    if (!ReadCountedText(in, row.szName, SERVER_NAME_SIZE)) longText = 1;
    if (!ReadCountedText(in, row.szAddress, SERVER_ADDRESS_SIZE)) longText = 1;
    uint32_t port = 0;
    in.GetU32(&port);
    // The port comes as 32 bits and the low 16 are kept.
    row.iPort = uint16_t(port);
    if (i < stored) list.rows[i] = row;
  }
  if (longText) LogMsgFault("%s Error[long name]", pszMsgName);
  uint32_t limited = 0;
  // Edition 1 has one more word between the rows and their values. Reading it in another edition,
  // or missing it here, would shift all later fields by four bytes.
  if (bLoginAnswer && g_iNationCode == 1) in.GetU32(&limited);
  for (uint32_t i = 0; i < count && !in.m_bOverflow; ++i) {
    uint32_t values[3];
    for (uint32_t& v : values) in.GetU32(&v);
    // The three values are already consumed, so a row beyond the table is dropped without losing
    // the position.
    if (i >= stored) continue;
    list.aiGroup[i] = int32_t(values[0]);
    list.aiLoad[i] = int32_t(values[1]);
    list.aiClosed[i] = int32_t(values[2]);
  }
  uint32_t playTimeMode = 0, accountValue = 0, ignored = 0;
  if (bLoginAnswer) {
    in.GetU32(&playTimeMode);
    in.GetU32(&accountValue);
    for (int i = 0; i < 4; ++i) in.GetU32(&ignored);
  }
  // The dividing line of the function: everything above works on locals and the copy, everything
  // below publishes.
  if (in.m_bOverflow) return 0;

  list.iCount = int32_t(stored);
  for (uint32_t i = 0; i < stored; ++i) {
    // Ticket answers, and login answers in editions 1 and 3, take the folder from the group
    // number: group 4 gives folder 5. Login answers in the other editions go by the server's name.
    if (!bLoginAnswer || g_iNationCode == 1 || g_iNationCode == 3)
      // A group at the top of the range has no folder (negative: none).
      list.aiMarkDir[i] = list.aiGroup[i] == INT32_MAX ? -1 : list.aiGroup[i] + 1;
    else
      SetMarkDirByName(&list, int(i));
  }
  CopyServerListIn(&list);
  if (bLoginAnswer) {
    // Other editions do not carry the flag, so their answers must not overwrite it with the
    // initial 0.
    if (g_iNationCode == 1) g_bPlayTimeLimited.store(int32_t(limited));
    g_iPlayTimeMode.store(int32_t(playTimeMode));
    g_iCashTradeAccountValue.store(int32_t(accountValue));
  }
  return 1;
}

// ---- Guild marks ----------------------------------------------------------

// The marks part: mark entries until a zero name length, the more flag and
// the two versions. Every complete mark is written as it is read.
int ReadGuildMarks(CCoder& in) {
  int written = 0;
  for (;;) {
    uint8_t n = 0;
    in.GetU8(&n);
    // Tested before the length, since n starts at 0 and a failed read must not pass for the end of
    // the marks.
    if (in.m_bOverflow) return 0;
    if (n == 0) break;
    char name[256];
    in.GetBytes(name, n);
    name[n] = '\0';
    uint32_t size = 0;
    in.GetU32(&size);
    // The image is passed on straight from the packet buffer, so its size must lie within the
    // bytes left: 5000 announced with 300 left marks the message short. The test also keeps the
    // later cast to int in range.
    if (in.m_bOverflow || size > uint32_t(MsgBytesLeft(in))) {
      MarkMsgShort(in);
      return 0;
    }
    // Marks beyond the limit are still counted and skipped, because the flag and versions come
    // after them. The equality test below logs the excess once per answer.
    if (written < GUILD_MARKS_PER_ANSWER_MAX) {
      WriteGuildMarkImage(name, in.m_pCursor, size);
    } else if (written == GUILD_MARKS_PER_ANSWER_MAX) {
      LogMsgFault("ReadGuildMarks Error[more than %d marks]", GUILD_MARKS_PER_ANSWER_MAX);
    }
    ++written;
    SkipBytes(in, int(size));
  }
  uint8_t more = 0;
  uint32_t first = 0, second = 0;
  in.GetU8(&more);
  in.GetU32(&first);
  in.GetU32(&second);
  if (in.m_bOverflow) return 0;
  // Ready is withdrawn first and returns only with a nonzero version and no more marks to come. An
  // answer with the more flag set writes its versions but leaves ready at 0.
  g_bGuildMarksReady.store(0);
  if (first != 0 || second != 0) {
    WriteGuildMarkVersions(first, second);
    if (more == 0) g_bGuildMarksReady.store(1);
  }
  return 1;
}

// ---- Login answers ----------------------------------------------------------

void OnLoginAnswer(MsgContext& ctx) {
  CCoder& in = ctx.m_in;
  int8_t result = 0;
  in.GetI8(&result);
  // In edition 2, message 136 puts an account name between the result and the body. It must be
  // read here or the fields after it would be misplaced.
  if (ctx.m_iMsgId == MSG_ANS_LOGIN_136 && g_iNationCodeCopy.load() == 2) {
    uint8_t n = 0;
    in.GetU8(&n);
    // A longer name would overrun the buffer below. The request is answered as a bad account and
    // the rest of the message is left unread.
    if (n > ACCOUNT_NAME_SIZE) {
      ctx.m_pConn->m_iReplyResult.store(LOGIN_RESULT_BAD_ACCOUNT);
      return;
    }
    char account[ACCOUNT_NAME_SIZE + 1];
    in.GetBytes(account, n);
    account[n] = '\0';
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    // The field keeps 16 characters and its terminator.
    std::memset(g_szAccount, 0, sizeof g_szAccount);
    std::memcpy(g_szAccount, account, strnlen(account, ACCOUNT_NAME_SIZE - 1));
  }
  if (result == LOGIN_RESULT_OK) {
    uint32_t count = 0;
    in.GetU32(&count);
    if (in.m_bOverflow) return;
    // The same success code has two bodies: a server list when the login began on the login
    // screen, guild marks otherwise. The flag must still describe the request being answered, or
    // the wrong parser runs.
    if (g_bLoginFromLoginScreen.load()) {
      if (count != 0 && !ReadServerList(in, count, 1, "MSG_ANS_LOGIN")) return;
    } else if (!ReadGuildMarks(in)) {
      return;
    }
  } else if (result == LOGIN_RESULT_NOTICE) {
    uint32_t ignored = 0;
    for (int i = 0; i < 5; ++i) in.GetU32(&ignored);
    // Read into a local first, so the shared notice changes only when the text arrived complete.
    char notice[LOGIN_NOTICE_SIZE];
    ReadCountedText(in, notice, LOGIN_NOTICE_SIZE);
    if (in.m_bOverflow) return;
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    std::memcpy(g_szLoginNotice, notice, sizeof notice);
  }
  if (in.m_bOverflow) return;
  // Stored last, so whoever waits on the result finds the tables filled. Codes without a branch
  // above are passed on with their body unread.
  ctx.m_pConn->m_iReplyResult.store(result);
}

void OnResult(MsgContext& ctx) {
  int8_t result = 0;
  // Read as signed: a byte of 0xFF reaches the request as -1.
  ctx.m_in.GetI8(&result);
  if (!ctx.m_in.m_bOverflow) ctx.m_pConn->m_iReplyResult.store(result);
}

void OnGuildMarks(MsgContext& ctx) {
  // Here 1 means the marks are stored, although the same number stands for a bad account in a
  // login answer.
  if (ReadGuildMarks(ctx.m_in)) ctx.m_pConn->m_iReplyResult.store(1);
}

void OnLoginList(MsgContext& ctx) {
  CCoder& in = ctx.m_in;
  uint8_t ignored = 0;
  uint32_t count = 0;
  in.GetU8(&ignored);
  in.GetU32(&count);
  if (in.m_bOverflow) return;
  // A count of 0 keeps the present table. Away from the login screen the rows are not read at all,
  // and the request still gets its 0.
  if (count != 0 && g_bLoginFromLoginScreen.load() && !ReadServerList(in, count, 0, "MSG_ANS_LOGIN_LIST")) return;
  ctx.m_pConn->m_iReplyResult.store(0);
}

void OnServerStatus(MsgContext& ctx) {
  CCoder& in = ctx.m_in;
  uint32_t count = 0;
  in.GetU32(&count);
  static thread_local ServerListCopy list;
  // The message has values but no names: entry i updates row i of the existing table, so the
  // names, addresses and row count must survive from this copy.
  CopyServerListOut(&list);
  for (uint32_t i = 0; i < count && !in.m_bOverflow; ++i) {
    uint32_t values[3];
    for (uint32_t& v : values) in.GetU32(&v);
    if (i >= uint32_t(MAX_SERVER_ROWS)) continue;
    list.aiGroup[i] = int32_t(values[0]);
    list.aiLoad[i] = int32_t(values[1]);
    list.aiClosed[i] = int32_t(values[2]);
  }
  if (in.m_bOverflow) return;
  if (count > uint32_t(MAX_SERVER_ROWS)) LogMsgFault("MSG_ANS_SERVER_STATUS Error[rows %u]", count);
  CopyServerListIn(&list);
  // Set after the commit, so code that sees the flag reads the new values.
  g_bStatusAnswered.store(1);
}

// ---- Character list ----------------------------------------------------------

struct CharListCopy {
  CharSlotInfo slots[CHAR_SLOT_COUNT];
  CharLookRecord looks[CHAR_SLOT_COUNT];
};

// Reads the character-list block into a copy of the tables: the slot records
// start empty, the looks of unlisted slots stay. A character whose slot lies
// outside the table and rows beyond a look record's fifty are read and
// dropped. 0 when the message is short.
int ReadCharListBlock(CCoder& in, int bDeleteTimes, CharListCopy* p, const char* pszMsgName) {
  {
    // The lock covers just this copy; parsing runs without it, and CommitCharList takes it again.
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    std::memcpy(p->looks, g_charSlotLooks, sizeof p->looks);
  }
  std::memset(p->slots, 0, sizeof p->slots);
  // Maps the position in the list to the slot, or -1 for a dropped character. The looks and
  // deletion times follow in list order without slot numbers: for characters in slots 2 and 0, the
  // second look block belongs to slot 0.
  static thread_local int listed[MAX_LISTED_CHARS];
  int nListed = 0;
  for (;;) {
    uint8_t more = 0;
    in.GetU8(&more);
    if (in.m_bOverflow) return 0;
    if (more == 0) break;
    CharSlotInfo info;
    std::memset(&info, 0, sizeof info);
    if (!ReadCountedText(in, info.szName, CHAR_NAME_SIZE)) LogMsgFault("%s Error[long name]", pszMsgName);
    uint16_t charClass = 0, variant = 0, slot = 0, level = 0, valueA = 0;
    uint32_t face = 0, hair = 0, valueB = 0;
    in.GetU16(&charClass);
    in.GetU16(&variant);
    in.GetU32(&face);
    in.GetU32(&hair);
    in.GetU16(&slot);
    in.GetU16(&level);
    in.GetU16(&valueA);
    in.GetU32(&valueB);
    if (in.m_bOverflow) return 0;
    int index = -1;
    // The slot is unsigned, so this one comparison covers the whole range.
    if (slot < CHAR_SLOT_COUNT) {
      index = slot;
      info.byClass = uint8_t(charClass);
      info.byVariant = uint8_t(variant);
      info.bySlot = uint8_t(slot);
      info.bUsed = 1;
      info.iEquipment0 = int32_t(face);
      info.iComponent0 = int32_t(hair);
      info.iLevel = level;
      info.iValueA = valueA;
      info.iValueB = int32_t(valueB);
      // If two entries name the same slot, the later one replaces the earlier.
      p->slots[slot] = info;
    } else {
      LogMsgFault("%s Error[slot %d]", pszMsgName, slot);
    }
    // Every entry takes at least CHAR_LIST_ENTRY_MIN_SIZE bytes of the packet.
    if (nListed < MAX_LISTED_CHARS) listed[nListed++] = index;
  }
  int dropped = 0;
  for (int k = 0; k < nListed; ++k) {
    int index = listed[k];
    // Cleared before its rows are read, so a character with fewer rows than the slot held before
    // keeps none of the old ones.
    if (index >= 0) std::memset(&p->looks[index], 0, sizeof p->looks[index]);
    // Rows are read until their end marker even when they have no place to go; the next
    // character's rows begin right behind it.
    for (int row = 0;; ++row) {
      uint8_t more = 0;
      in.GetU8(&more);
      if (in.m_bOverflow) return 0;
      if (more == 0) break;
      uint8_t entry[CHAR_LOOK_ENTRY_SIZE];
      in.GetBytes(entry, CHAR_LOOK_ENTRY_SIZE);
      if (index >= 0 && row < CHAR_LOOK_ENTRIES)
        std::memcpy(p->looks[index].abyEntries[row], entry, CHAR_LOOK_ENTRY_SIZE);
      else if (index >= 0)
        dropped = 1;
    }
  }
  if (dropped) LogMsgFault("%s Error[look rows]", pszMsgName);
  // The caller must know whether its message carries this part. Reading it where it is absent
  // would run past the list or take other fields for times.
  if (bDeleteTimes) {
    for (int k = 0; k < nListed; ++k) {
      uint8_t time[CHAR_DELETE_TIME_SIZE];
      in.GetBytes(time, CHAR_DELETE_TIME_SIZE);
      if (listed[k] >= 0) std::memcpy(p->slots[listed[k]].aiDeleteTime, time, CHAR_DELETE_TIME_SIZE);
    }
  }
  return in.m_bOverflow ? 0 : 1;
}

void CommitCharList(const CharListCopy* p) {
  // Both tables change under one lock, so a reader that holds it does not see new slots with old
  // looks.
  std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
  std::memcpy(g_charSlots, p->slots, sizeof p->slots);
  std::memcpy(g_charSlotLooks, p->looks, sizeof p->looks);
}

void OnCharList(MsgContext& ctx) {
  CCoder& in = ctx.m_in;
  uint8_t result = 0;
  in.GetU8(&result);
  if (in.m_bOverflow) return;
  if (result != CHAR_LIST_OK) {
    ctx.m_pConn->m_iReplyStatus.store(-1);
    return;
  }
  static thread_local CharListCopy list;
  if (!ReadCharListBlock(in, 1, &list, "MSG_ANS_CHAR_LIST")) return;
  uint8_t secondPw = 0;
  int8_t refused = 0;
  in.GetU8(&secondPw);
  in.GetI8(&refused);
  // The list is committed only after the two bytes behind it have arrived, so the list and the
  // second-password state change together or not at all.
  if (in.m_bOverflow) return;
  CommitCharList(&list);
  // 2 when the server's byte is set, else 1. The second-password handlers move the state to 4 when
  // an answer's flag is 0.
  g_iSecondPwState.store(secondPw ? 2 : 1);
  g_bEnterGameRefused.store(refused);
  ctx.m_pConn->m_iReplyStatus.store(1);
}

// Reads an answer's result byte: 1 when it is the success code; otherwise
// the code goes to the waiting request as a refusal and 0 is answered (also
// for an answer too short to hold the byte, which changes nothing).
int TakeResultCode(MsgContext& ctx, int iSuccess) {
  uint8_t result = 0;
  ctx.m_in.GetU8(&result);
  if (ctx.m_in.m_bOverflow) return 0;
  if (result == iSuccess) return 1;
  // The code goes first: a request that sees status -1 can then read the code that belongs to it.
  ctx.m_pConn->m_iReplyCode.store(result);
  ctx.m_pConn->m_iReplyStatus.store(-1);
  return 0;
}

// Create and delete answers: the list on success, else the failure code.
void OnCharListChange(MsgContext& ctx, int iSuccess, int bDeleteTimes, const char* pszMsgName) {
  CCoder& in = ctx.m_in;
  if (!TakeResultCode(ctx, iSuccess)) return;
  static thread_local CharListCopy list;
  if (!ReadCharListBlock(in, bDeleteTimes, &list, pszMsgName)) return;
  CommitCharList(&list);
  ctx.m_pConn->m_iReplyStatus.store(1);
}

// A create answer carries deletion times behind the looks and a delete answer does not; the third
// argument tells the parser.
void OnCreateChar(MsgContext& ctx) { OnCharListChange(ctx, CREATE_CHAR_OK, 1, "MSG_ANS_CREATE_CHAR"); }
void OnDeleteChar(MsgContext& ctx) { OnCharListChange(ctx, DELETE_CHAR_OK, 0, "MSG_ANS_DELETE_CHAR"); }

// Sets (or clears, with null) the deletion time of the listed character of
// that name; no record changes when none has it.
void SetCharDeleteTime(const char* pszName, const uint8_t* pTime) {
  std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
  for (CharSlotInfo& slot : g_charSlots) {
    // g_newCharSlot lies inside the array. The search ends there, so that entry is not matched by
    // name.
    if (&slot == &g_newCharSlot) break;
    if (!slot.bUsed || strncasecmp(slot.szName, pszName, CHAR_NAME_SIZE) != 0) continue;
    if (pTime)
      std::memcpy(slot.aiDeleteTime, pTime, CHAR_DELETE_TIME_SIZE);
    else
      std::memset(slot.aiDeleteTime, 0, CHAR_DELETE_TIME_SIZE);
    return;
  }
}

void OnDeleteCharTime(MsgContext& ctx) {
  CCoder& in = ctx.m_in;
  if (!TakeResultCode(ctx, DELETE_CHAR_OK)) return;
  char name[CHAR_NAME_SIZE + 1];
  uint8_t time[CHAR_DELETE_TIME_SIZE];
  ReadNameField(in, name, CHAR_NAME_SIZE);
  in.GetBytes(time, CHAR_DELETE_TIME_SIZE);
  // Name and time must both be complete before the slot is touched.
  if (in.m_bOverflow) return;
  SetCharDeleteTime(name, time);
  ctx.m_pConn->m_iReplyStatus.store(1);
}

void OnCancelDeleteChar(MsgContext& ctx) {
  CCoder& in = ctx.m_in;
  // A cancellation reports success with the same code as a deletion.
  if (!TakeResultCode(ctx, DELETE_CHAR_OK)) return;
  char name[CHAR_NAME_SIZE + 1];
  ReadNameField(in, name, CHAR_NAME_SIZE);
  if (in.m_bOverflow) return;
  SetCharDeleteTime(name, nullptr);
  ctx.m_pConn->m_iReplyStatus.store(1);
}

// The attribute has the compiler check the arguments against the format string, which is parameter
// 1, with the values starting at 2.
void TraceSlotPos(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
void TraceSlotPos(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  std::vprintf(pszFormat, args);
  va_end(args);
  // A null stream flushes all open output streams, so a trace line is out before the next step
  // runs.
  std::fflush(nullptr);
}

void OnChangeSlotPos(MsgContext& ctx) {
  CCoder& in = ctx.m_in;
  TraceSlotPos("MSG_ANS_CHANGE_SLOT_POS...1\n");
  uint8_t result = 0;
  in.GetU8(&result);
  if (in.m_bOverflow) return;
  TraceSlotPos("MSG_ANS_CHANGE_SLOT_POS...2[%d]\n", result);
  if (result == 1) {
    TraceSlotPos("MSG_ANS_CHANGE_SLOT_POS...2-1[%d]\n", result);
    ctx.m_pConn->m_iReplyStatus.store(-1);
    return;
  }
  // 0 is success and 1, handled above, the refusal. Another code moves nothing and stores no
  // status.
  if (result != 0) return;
  TraceSlotPos("MSG_ANS_CHANGE_SLOT_POS...2-2[%d]\n", result);
  // After 17 leading bytes come the first name at 17, its slot at 34, the second name at 38 and
  // its slot at 55. The last slot ends at 55 + 4 = 59, the record size, and each name has 17
  // bytes.
  uint8_t record[SLOT_POS_RECORD_SIZE];
  in.GetBytes(record, SLOT_POS_RECORD_SIZE);
  if (in.m_bOverflow) return;
  char first[CHAR_NAME_SIZE + 1], second[CHAR_NAME_SIZE + 1];
  std::memcpy(first, record + 17, CHAR_NAME_SIZE);
  first[CHAR_NAME_SIZE] = '\0';
  std::memcpy(second, record + 38, CHAR_NAME_SIZE);
  second[CHAR_NAME_SIZE] = '\0';
  int firstSlot = int32_t(LoadU32(record + 34));
  int secondSlot = int32_t(LoadU32(record + 55));
  // Two names mean two characters trade places. With no second name the target was empty and the
  // first character simply moves.
  if (first[0] != '\0' && second[0] != '\0')
    SwapCharSelectMenuSlotIndex(first, firstSlot, second, secondSlot);
  else
    MoveCharToSlot(first, firstSlot);
  TraceSlotPos("MSG_ANS_CHANGE_SLOT_POS...2-3[%d][%s,%d][%s,%d]\n", result, first, firstSlot, second, secondSlot);
  if (second[0] != '\0') TraceSlotPos("MSG_ANS_CHANGE_SLOT_POS...2-4[%d][%s,%d]\n", result, second, secondSlot);
  ctx.m_pConn->m_iReplyStatus.store(1);
}

// ---- Second password ----------------------------------------------------------

// Reads the answer's value and account; 1 when the account is the one typed
// on the login screen (case ignored).
int ReadSecondPwAnswer(CCoder& in, uint8_t* pValue) {
  char account[SECOND_PW_ACCOUNT_SIZE + 1];
  in.GetU8(pValue);
  ReadNameField(in, account, SECOND_PW_ACCOUNT_SIZE);
  if (in.m_bOverflow) return 0;
  // OnLoginAnswer may rewrite the account under this lock, so the comparison holds it too.
  std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
  // An answer for another account gives 0, like a short one, and the four handlers below then
  // ignore it.
  return strncasecmp(account, g_szAccount, ACCOUNT_NAME_SIZE) == 0;
}

void QueueFrontEndEvent(int iKind, int iResult) {
  FrontEndNetEvent* pEvent = g_bcSelCharMenu.NewNetEvent();
  // Without an event object the answer is dropped and the menu is not told.
  if (pEvent == nullptr) return;
  pEvent->iKind = iKind;
  pEvent->iResult = iResult;
  g_bcSelCharMenu.PushNetEvent(pEvent);
}

void OnSecondPwRegistered(MsgContext& ctx) {
  uint8_t flag = 0;
  if (!ReadSecondPwAnswer(ctx.m_in, &flag)) return;
  // The state changes before the event is queued, so code that handles the event already finds it
  // at 4.
  if (flag == 0) g_iSecondPwState.store(4);
  QueueFrontEndEvent(FRONT_END_NET_PW_REGISTERED, flag);
}

void OnSecondPwChecked(MsgContext& ctx) {
  uint8_t flag = 0;
  if (!ReadSecondPwAnswer(ctx.m_in, &flag)) return;
  if (flag == 0) {
    g_iSecondPwState.store(4);
    QueueFrontEndEvent(FRONT_END_NET_PW_CHECKED, 0);
    return;
  }
  QueueFrontEndEvent(FRONT_END_NET_PW_CHECKED, flag);
  // The equality sends the extra event when the count hits the limit exactly, and a higher count
  // adds none. It is queued after the failure itself, so the menu gets the two in that order.
  if (CountSecondPwFailure() == SECOND_PW_FAILURE_LIMIT) QueueFrontEndEvent(FRONT_END_NET_PW_TOO_MANY, flag);
}

void OnSecondPwChanged(MsgContext& ctx) {
  uint8_t value = 0;
  // Change and reset answers pass their value on and leave g_iSecondPwState alone.
  if (ReadSecondPwAnswer(ctx.m_in, &value)) QueueFrontEndEvent(FRONT_END_NET_PW_CHANGE, value);
}

void OnSecondPwReset(MsgContext& ctx) {
  uint8_t value = 0;
  if (ReadSecondPwAnswer(ctx.m_in, &value)) QueueFrontEndEvent(FRONT_END_NET_PW_RESET, value);
}

// ---- Orders and the handshake ----------------------------------------------------------

void OnGoCharSelect(MsgContext&) {
  // The order leads out of a zone; before one runs (the front end, a zone
  // load) it would end the coming zone at once, so it is refused there.
  if (!g_bZoneActive.load()) {
    // The order is dropped here, not kept for the zone that starts later.
    LogMsgFault("OnGoCharSelect Error[no zone]");
    return;
  }
  // The main loop reads the transition on its own thread.
  std::atomic_ref<int>(g_iNextAction).store(NEXT_ACTION_TO_CHAR_SELECT);
}

void OnQuit(MsgContext&) {
  // _Exit runs no exit handlers or destructors and need not flush streams, so buffered output has
  // to be written first.
  std::fflush(nullptr);
  std::_Exit(0);
}

void OnHandshakeChallenge(MsgContext& ctx) {
  // Read into a local, so a short message neither replaces the stored challenge nor sends an
  // answer.
  uint8_t challenge[HANDSHAKE_CHALLENGE_SIZE];
  ctx.m_in.GetBytes(challenge, HANDSHAKE_CHALLENGE_SIZE);
  if (ctx.m_in.m_bOverflow) return;
  std::memcpy(g_abHandshakeChallenge, challenge, sizeof challenge);
  uint8_t answer[HANDSHAKE_ANSWER_SIZE];
  ComputeHandshakeAnswer(challenge, answer);
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(answer, HANDSHAKE_ANSWER_SIZE);
  // The header is written after the body, and the packet goes out only if that succeeds.
  if (out.SetHeader(MSG_HANDSHAKE_ANSWER)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
}
}  // namespace

void RegisterLoginMsgHandlers(MsgHandlerTable& table) {
  // Four message ids share one handler, which uses the id in its context to pick out 136 with its
  // extra account name.
  for (int id : {MSG_ANS_LOGIN, MSG_ANS_LOGIN_136, MSG_ANS_LOGIN_458, MSG_ANS_LOGIN_540}) table.Set(id, OnLoginAnswer);
  table.Set(MSG_ANS_RESULT, OnResult);
  table.Set(MSG_ANS_CHAR_LIST, OnCharList);
  table.Set(MSG_ANS_CREATE_CHAR, OnCreateChar);
  table.Set(MSG_ANS_DELETE_CHAR, OnDeleteChar);
  table.Set(MSG_ANS_GO_CHAR_SELECT, OnGoCharSelect);
  table.Set(MSG_ANS_GUILD_MARK, OnGuildMarks);
  table.Set(MSG_ANS_SERVER_STATUS, OnServerStatus);
  table.Set(MSG_ANS_DELETE_CHAR_TIME, OnDeleteCharTime);
  table.Set(MSG_ANS_QUIT, OnQuit);
  table.Set(MSG_ANS_QUIT_521, OnQuit);
  table.Set(MSG_ANS_LOGIN_LIST, OnLoginList);
  table.Set(MSG_ANS_CANCEL_DELETE_CHAR, OnCancelDeleteChar);
  table.Set(MSG_HANDSHAKE_CHALLENGE, OnHandshakeChallenge);
  table.Set(MSG_ANS_SECOND_PW_468, OnSecondPwRegistered);
  table.Set(MSG_ANS_SECOND_PW_470, OnSecondPwChecked);
  table.Set(MSG_ANS_SECOND_PW_472, OnSecondPwChanged);
  table.Set(MSG_ANS_SECOND_PW_515, OnSecondPwReset);
  table.Set(MSG_ANS_CHANGE_SLOT_POS, OnChangeSlotPos);
}
