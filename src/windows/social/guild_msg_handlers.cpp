/*
 * Decodes the guild, board, siege and alliance messages from the server and passes the outcome on
 * to the rest of the client. RegisterSocialGuildMsgHandlers binds each message id to a handler,
 * which reads its fields in wire order from the context's coder. A body found to be short is
 * dropped before anything is stored, posted or shown. What remains goes to a shared record or
 * mailbox that windows read later, to an event queue, or straight to the chat as a line. Messages
 * that arrive outside a zone store and show nothing.
 */
#include "windows/social/guild_msg_handlers.h"

#include <strings.h>

#include <cinttypes>
#include <cstring>
#include <memory>
#include <mutex>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/split_br_text.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "net/guild_mark_thread.h"
#include "net/msg_fields.h"
#include "net/msg_ids.h"
#include "net/net_ui_event_list.h"
#include "uimgr/messages/notice_lines.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/social/guild_records.h"

namespace {
// Values of g_iNationCode that change how a line is built: 3 puts the name inside a text split in
// two, 4 takes layouts with their own spacing.
constexpr int kNationSplitName = 3;
constexpr int kNationGlobal = 4;
// Second argument of SendNameNotice72: 1 follows a make answer with code 0, 2 follows guild notice
// sub-type 0 when it names the player.
constexpr int kJoinedValue = 1;
constexpr int kInvitedValue = 2;

// Stricter than InZone: the two player request handlers also drop their message in the zone
// GUILD_NO_REQUEST_ZONE.
int RequestZone() { return InZone() && g_iCurrentZone.load() != GUILD_NO_REQUEST_ZONE; }

// The zone test sits here because the two guild notice handlers and the war notice handler do not
// make it themselves. Outside a zone the line is dropped, not kept for later.
void SystemLine(const char* line) {
  if (InZone()) AddSystemChatMsg(line);
}
void NameLine(const char* name, int textId) { SystemLine(QuotedNameLine(name, textId).c_str()); }
void TextLine(int textId) { SystemLine(NoticeText(textId)); }
// A notice line (kind 11) in the system colour.
void NoticeLine11(const char* line) { AddNoticeChatLine(line, SYSTEM_CHAT_COLOUR, 1); }

// The player's unit name, compared without regard to case; never the
// empty name.
int IsPlayerName(const char* name) {
  char own[PUBLISHED_NAME_SIZE];
  GetPublishedUnitName(own);
  return own[0] != 0 && strncasecmp(own, name, PUBLISHED_NAME_SIZE - 1) == 0;
}

// ---- the mailbox and its acknowledgements ----

// The result record as it came (a code may put a number into the first
// name's place), for the mailbox; its name cut for the acknowledgement.
struct GuildAnswer {
  BSGuildResult record;
  char szName[GUILD_NAME_SIZE];
};
// Answers 1 only for a whole record received in a zone; on 0 the caller must use nothing in *a,
// since szName has not been filled. The record is read before the tests because MsgIsShort can
// only judge what has been read.
int ReadAnswer(MsgContext& ctx, GuildAnswer* a) {
  ctx.m_in.GetBytes(&a->record, GUILD_RESULT_SIZE);
  if (MsgIsShort(ctx.m_in) || !InZone()) return 0;
  // The source may lack a terminator at this point, so the copy is bounded by the field's size and
  // not by the text's end.
  SafeCopyDbcs(a->szName, a->record.szName, GUILD_NAME_SIZE - 1);
  // Each name ends at its field for the windows, whatever the server sent.
  a->record.szName[GUILD_NAME_SIZE - 1] = 0;
  a->record.szName2[GUILD_NAME_SIZE - 1] = 0;
  a->record.szName3[GUILD_NAME_SIZE - 1] = 0;
  return 1;
}

// Only code 0 is acknowledged, but each code goes to the mailbox, so a waiting window learns of a
// refusal too.
void OnGuildMake(MsgContext& ctx) {
  GuildAnswer a;
  if (!ReadAnswer(ctx, &a)) return;
  // The server has the acknowledgement before the window sees the result.
  if (a.record.chCode == 0) SendNameNotice72(a.szName, kJoinedValue);
  StoreGuildResult(a.record);
}

// Serves both 66 and 70. The order is that of OnGuildMake, with SendNameNotice73 as the
// acknowledgement.
void OnGuildLeft(MsgContext& ctx) {
  GuildAnswer a;
  if (!ReadAnswer(ctx, &a)) return;
  if (a.record.chCode == 0) SendNameNotice73(a.szName);
  StoreGuildResult(a.record);
}

// Shares the result mailbox with the make and leave answers but sends no acknowledgement for any
// code.
void OnAllianceMake(MsgContext& ctx) {
  GuildAnswer a;
  if (!ReadAnswer(ctx, &a)) return;
  StoreGuildResult(a.record);
}

// Takes the same record layout as the other answers but stores it apart, so it does not replace a
// pending guild result.
void OnBreakInfo(MsgContext& ctx) {
  GuildAnswer a;
  if (!ReadAnswer(ctx, &a)) return;
  StoreGuildBreakInfo(a.record);
}

// The value is published through an atomic, so a reader needs no lock. The cast keeps the bits:
// 0xFFFFFFFF is stored as -1.
void OnUploadGuildMark(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const uint32_t value = f.U32();
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  g_guildMarkValue.store(int32_t(value));
}

void OnGuildInfoResult(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const int a = f.U8();
  const int c = f.U8();
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  g_bcUI.PostUIEventInt2(UIE_GUILD_INFO_RESULT, a, c);
}

// ---- requests of other players ----

void OnUIRequest6(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const uint32_t a = f.U32(), b = f.U32();
  f.Skip(3);
  // Declared in wire order: the third name comes before the second. AddType6 takes them as 1, 2,
  // 3, so swapping the reads would exchange two names without any error.
  char name1[MSG_NAME_SIZE], name3[MSG_NAME_SIZE], name2[MSG_NAME_SIZE];
  f.Name(name1);
  f.Name(name3);
  f.Name(name2);
  if (MsgIsShort(ctx.m_in) || !RequestZone()) return;
  g_bcNetUIEventList.AddType6(a, b, name1, name2, name3);
}

void OnUIRequest7(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const uint32_t a = f.U32();
  // Here the second number lies between the two names, so b has to be read after name1 and before
  // name2.
  char name1[MSG_NAME_SIZE], name2[MSG_NAME_SIZE];
  f.Name(name1);
  const uint32_t b = f.U32();
  f.Name(name2);
  if (MsgIsShort(ctx.m_in) || !RequestZone()) return;
  g_bcNetUIEventList.AddType7(a, b, name1, name2);
}

// ---- guild notices ----

struct GuildNotice {
  int sub;
  char szName2[MSG_NAME_SIZE], szName[MSG_NAME_SIZE];
  int32_t iValue;
};
// The fixed layout is one sub-type byte, 28 bytes passed over, szName2, szName and a signed value.
// All of it is read for each sub-type, so a short body is refused even where the value is not
// used.
int ReadGuildNotice(CCoder& in, GuildNotice* n) {
  MsgFields f{in};
  n->sub = f.U8();
  f.Skip(28);
  f.Name(n->szName2);
  f.Name(n->szName);
  n->iValue = f.I32();
  return !MsgIsShort(in);
}

// Prints the value with its sign turned: -500 is shown as 500, and -2147483648 as 2147483648.
// Nation 4 puts the number between the two halves of text 187, other nations put it before the
// whole text.
void ValueNotice(const GuildNotice& n) {
  // Negated in 64 bits: the lowest i32 has no 32-bit negation.
  const long long value = -static_cast<long long>(n.iValue);
  if (g_iNationCode == kNationGlobal) {
    // Cleared first, so a text without a second half prints nothing after the number.
    char halves[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
    SplitBrText(NoticeText(187), halves);
    SystemLine(FormatNoticeLine("%s%s%s, %s%lld%s", NoticeText(TEXT_QUOTE_OPEN), n.szName, NoticeText(TEXT_QUOTE_CLOSE),
                                halves[0], value, halves[1])
                   .c_str());
  } else {
    SystemLine(FormatNoticeLine("%s%s%s, %lld%s", NoticeText(TEXT_QUOTE_OPEN), n.szName, NoticeText(TEXT_QUOTE_CLOSE),
                                value, NoticeText(187))
                   .c_str());
  }
}

// 68 and 283 differ in three texts and 283's sub-type 14.
void GuildNoticeLines(MsgContext& ctx, bool is283) {
  GuildNotice n;
  if (!ReadGuildNotice(ctx.m_in, &n)) return;
  switch (n.sub) {
    case 0:
      // The acknowledgement goes out only when the notice names this player, and it carries the
      // other name. It does not pass through SystemLine, so it does not depend on the zone; the
      // chat line below does.
      if (IsPlayerName(n.szName)) SendNameNotice72(n.szName2, kInvitedValue);
      NameLine(n.szName, 189);
      break;
    case 1: NameLine(n.szName, 124); break;
    case 4: NameLine(n.szName, is283 ? 945 : 185); break;
    case 5: NameLine(n.szName, is283 ? 943 : 186); break;
    case 14:
      if (is283) NameLine(n.szName, 946);
      break;
    case 6: ValueNotice(n); break;
    case 7: TextLine(188); break;
    case 8: TextLine(204); break;
    default: break;
  }
}
void OnGuildNotice(MsgContext& ctx) { GuildNoticeLines(ctx, false); }
void OnGuildNotice283(MsgContext& ctx) { GuildNoticeLines(ctx, true); }

// Skips 45 bytes between the sub-type and the name. Sub-types without a case show nothing.
void OnGuildWarNotice(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const int sub = f.U8();
  f.Skip(45);
  char name[MSG_NAME_SIZE];
  f.Name(name);
  if (MsgIsShort(ctx.m_in)) return;
  switch (sub) {
    case 1: NameLine(name, 124); break;
    case 3: NameLine(name, 581); break;
    case 4: NameLine(name, 582); break;
    case 9: NameLine(name, 572); break;
    case 10: TextLine(585); break;
    case 11: TextLine(586); break;
    case 12: TextLine(601); break;
    default: break;
  }
}

// ---- lists ----

// A board list into *board, counting from 0. Answers 0 when the body ended
// inside it; a 501st entry ends it with the error line, the rest unread.
int ReadBoardList(CCoder& in, BSGuildBoard* board, const char* errorLine) {
  // Each entry is led by a non-zero byte and a 0 byte closes the list. An overfull list still
  // answers 1, so callers store and announce the rows that fitted.
  MsgFields f{in};
  board->iCount = 0;
  while (f.U8() != 0) {
    if (board->iCount >= GUILD_BOARD_MAX) {
      WriteErrorLog("%s", errorLine);
      return 1;
    }
    BSGuildBoardRow& row = board->aRows[board->iCount];
    row.dwId = f.U32();
    f.Counted(row.szWriter, GUILD_BOARD_WRITER_SIZE);
    in.GetBytes(row.abyDate, GUILD_BOARD_DATE_SIZE);
    f.Counted(row.szTitle, GUILD_BOARD_TITLE_SIZE);
    if (MsgIsShort(in)) return 0;
    // Counted only once the whole row has arrived, so iCount covers complete rows alone.
    ++board->iCount;
  }
  // Tells a list closed by its 0 byte from a body that ran out while that byte was being read.
  return !MsgIsShort(in);
}

// The board record's changed flag raised with the rows it holds.
void MarkBoardChanged() {
  // The lock is held over both calls; otherwise rows written by another thread between them could
  // be overwritten with the older copy. It is recursive, so Read and Write may take it again.
  std::lock_guard<std::recursive_mutex> lock(g_guildBoard.GetLock());
  auto board = std::make_unique<BSGuildBoard>();
  g_guildBoard.Read(board.get());
  g_guildBoard.Write(*board);
}

// Works on local copies, so a body that ends early leaves both the guild record and the board
// record as they were.
void OnGuildInfo(MsgContext& ctx) {
  if (!InZone()) return;
  CCoder& in = ctx.m_in;
  MsgFields f{in};
  // Built from this answer alone, counting from 0 (too large for the stack).
  auto owned = std::make_unique<BSGuildInfo>();
  BSGuildInfo& info = *owned;
  info.iResult = f.U8();
  if (MsgIsShort(in)) return;
  // A non-zero result has no further fields. The record then carries the code with no members, and
  // the board keeps its rows but is written again, so that its reader still sees a change.
  if (info.iResult != 0) {
    MarkBoardChanged();
    g_guildInfo.Write(info);
    return;
  }
  f.Name(info.szName);
  info.byA = f.U8();
  info.byB = f.U8();
  info.i64Value = f.I64();
  info.byC = f.U8();
  info.dwD = f.U32();
  info.dwE = f.U32();
  info.dwF = f.U32();
  info.byG = f.U8();
  info.dwH = f.U32();
  info.byI = f.U8();
  bool full = false;
  while (f.U8() != 0) {
    if (info.iMemberCount >= GUILD_MEMBER_MAX) {
      WriteErrorLog("MSG_ANS_GUILD_INFO Error #1");
      full = true;
      break;
    }
    BSGuildMember& m = info.aMembers[info.iMemberCount];
    m.iRank = f.U8();
    m.iValue = f.U16();
    f.Counted(m.szName, GUILD_MEMBER_NAME_SIZE);
    m.iValue2 = f.U8();
    m.iValue3 = f.U16();
    if (MsgIsShort(in)) return;
    ++info.iMemberCount;
  }
  if (MsgIsShort(in)) return;
  // After too many members the reader stands in the middle of the member list, so the board list
  // behind it cannot be found. The members that fitted are kept and the old board rows are raised
  // again.
  if (full) {
    MarkBoardChanged();
  } else {
    auto board = std::make_unique<BSGuildBoard>();
    if (!ReadBoardList(in, board.get(), "MSG_ANS_GUILD_INFO Error #2")) return;
    g_guildBoard.Write(*board);
  }
  // The loaded flag last: the window reads the board once it is set.
  g_guildInfo.Write(info);
}

// 176 (code 1), 182 and 188: a board list, then its line.
void BoardListAnswer(CCoder& in, const char* errorLine, int textId) {
  // On a short list neither the board nor the line changes anything: the text appears only after
  // the rows are stored.
  auto board = std::make_unique<BSGuildBoard>();
  if (!ReadBoardList(in, board.get(), errorLine)) return;
  g_guildBoard.Write(*board);
  TextLine(textId);
}

// Code 0 shows a line and has no list; code 1 is followed by the new list. Other codes are
// ignored.
void OnBoardRegister(MsgContext& ctx) {
  if (!InZone()) return;
  MsgFields f{ctx.m_in};
  const int code = f.U8();
  if (MsgIsShort(ctx.m_in)) return;
  if (code == 0)
    TextLine(542);
  else if (code == 1)
    BoardListAnswer(ctx.m_in, "MSG_ANS_REGISTER_GUILD_BOARD_MSG Error #1", 544);
}

// This answer has no code byte: the list starts at once, as it does for the delete answer.
void OnBoardEdit(MsgContext& ctx) {
  if (InZone()) BoardListAnswer(ctx.m_in, "MSG_ANS_REGISTER_GUILD_BOARD_MSG Error #1", 554);
}

void OnBoardDelete(MsgContext& ctx) {
  if (InZone()) BoardListAnswer(ctx.m_in, "MSG_ANS_DELETE_GUILD_BOARD_MSG Error #1", 545);
}

void OnBoardRead(MsgContext& ctx) {
  if (!InZone()) return;
  CCoder& in = ctx.m_in;
  MsgFields f{in};
  const int code = f.U8();
  if (MsgIsShort(in)) return;
  if (code == 0) {
    TextLine(543);
    return;
  }
  BSGuildBoardMessage msg{};
  msg.dwId = f.U32();
  f.Counted(msg.szWriter, GUILD_BOARD_WRITER_SIZE);
  in.GetBytes(msg.abyDate, GUILD_BOARD_DATE_SIZE);
  f.Counted(msg.szTitle, GUILD_MSG_TITLE_SIZE);
  const int n = f.U16();
  // One byte past the kept part, so a character it would split is seen whole.
  char raw[GUILD_MSG_TEXT_MAX + 2] = {};
  // For a text 10 bytes over GUILD_MSG_TEXT_MAX, keep is the maximum plus 1 and the remaining 9
  // bytes are skipped. The last byte of raw stays 0, so the text is terminated at any length.
  const int keep = n < GUILD_MSG_TEXT_MAX + 1 ? n : GUILD_MSG_TEXT_MAX + 1;
  in.GetBytes(raw, keep);
  if (n > keep) f.Skip(n - keep);
  if (MsgIsShort(in)) return;
  SafeCopyDbcs(msg.szText, raw, GUILD_MSG_TEXT_MAX);
  g_guildBoardMessage.Write(msg);
}

void OnSiegeInfo(MsgContext& ctx) {
  if (!InZone()) return;
  CCoder& in = ctx.m_in;
  MsgFields f{in};
  auto owned = std::make_unique<BSSiegeInfo>();
  BSSiegeInfo& siege = *owned;
  in.GetBytes(siege.abyHead, SIEGE_HEAD_SIZE);
  f.Name(siege.szAttacker);
  f.Name(siege.szDefender);
  // The count is tested first, so a full list stops without reading another lead byte. What
  // follows stays unread, and the names that fitted are still stored.
  while (siege.iCount < SIEGE_NAME_MAX && f.U8() != 0) {
    f.Counted(siege.aszNames[siege.iCount], GUILD_NAME_SIZE);
    if (MsgIsShort(in)) return;
    ++siege.iCount;
  }
  if (MsgIsShort(in)) return;
  g_siegeInfo.Write(siege);
}

void OnAllianceInfo(MsgContext& ctx) {
  if (!InZone()) return;
  CCoder& in = ctx.m_in;
  MsgFields f{in};
  BSAllianceInfo info{};
  info.iCode = f.U8();
  if (MsgIsShort(in)) return;
  if (info.iCode == 0) {
    f.Name(info.szName1);
    f.Name(info.szName2);
    f.Name(info.szName3);
    const int n = f.U8();
    // With n 5, pairs 0 to 2 are stored, 3 and 4 are only read, and iPairCount ends at 3. Reading
    // them all lets the short test below cover the whole body.
    for (int i = 0; i < n; ++i) {
      char guild[MSG_NAME_SIZE], master[MSG_NAME_SIZE];
      f.Name(guild);
      f.Name(master);
      // The record holds three pairs; the rest are read past.
      if (i >= ALLIANCE_PAIR_MAX) continue;
      // Copies a fixed number of bytes, so MSG_NAME_SIZE must not be smaller than GUILD_NAME_SIZE.
      std::memcpy(info.aszPairs[i][0], guild, GUILD_NAME_SIZE);
      std::memcpy(info.aszPairs[i][1], master, GUILD_NAME_SIZE);
      info.iPairCount = i + 1;
    }
    if (MsgIsShort(in)) return;
  } else {
    // Other codes keep the names and pairs of the last answer.
    BSAllianceInfo old{};
    g_allianceInfo.Read(&old);
    // The new code is set aside because the assignment below overwrites the whole record, code
    // included.
    const int32_t code = info.iCode;
    info = old;
    info.iCode = code;
  }
  g_allianceInfo.Write(info);
}

void OnCastleTax(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const uint32_t low = f.U32();
  const uint32_t high = f.U32();
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  // The low half comes first on the wire: low 5 and high 1 give 4294967301. The high half is
  // widened before the shift, as shifting a 32-bit value by 32 is undefined.
  g_iCastleTaxTotal = int64_t((uint64_t(high) << 32) | low);
}

// ---- war and siege announcements ----

void StoreWarNames(const char* name1, const char* name2) {
  // Both names are written as one record, so a reader does not meet a new name beside an old one.
  BSWarNames names{};
  SafeCopyDbcs(names.aszNames[0], name1, MSG_NAME_SIZE - 1);
  SafeCopyDbcs(names.aszNames[1], name2, MSG_NAME_SIZE - 1);
  g_szWarNames.Write(names);
}

// Replaces the stored names silently; 319 with type 0 or 1 stores them and announces one as well.
void OnNamePair384(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  char name1[MSG_NAME_SIZE], name2[MSG_NAME_SIZE];
  f.Name(name1);
  f.Name(name2);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  StoreWarNames(name1, name2);
}

// 319's named lines; nation 3 puts the quoted name between the halves of
// the text.
NoticeLine WarNameLine(const char* name, int textId) {
  if (g_iNationCode == kNationSplitName) {
    const NoticeLine quoted =
        FormatNoticeLine("%s%s%s", NoticeText(TEXT_QUOTE_OPEN), name, NoticeText(TEXT_QUOTE_CLOSE));
    return SplitAroundLine(textId, quoted.c_str());
  }
  return QuotedNameLine(name, textId);
}

// Types 0 and 1 both store the pair but announce different names: the first for 0, the second for
// 1. Types 2 and 3 leave the stored names alone, and an unlisted type still adds an empty line.
void OnNotice319(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const int t = f.U8();
  char name1[MSG_NAME_SIZE], name2[MSG_NAME_SIZE];
  f.Name(name1);
  f.Name(name2);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  switch (t) {
    case 0:
      StoreWarNames(name1, name2);
      NoticeLine11(WarNameLine(name1, 1078).c_str());
      break;
    case 1:
      StoreWarNames(name1, name2);
      NoticeLine11(WarNameLine(name2, 1082).c_str());
      break;
    case 2: NoticeLine11(WarNameLine(name1, 1079).c_str()); break;
    case 3: NoticeLine11(NoticeText(1080)); break;
    default: NoticeLine11(""); break;
  }
}

void OnNotice318(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const int t = f.U8();
  char name[MSG_NAME_SIZE];
  f.Name(name);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  if (t != 4 && t != 5) {
    NoticeLine11("");
    return;
  }
  // The two forms take the same four arguments and differ only in the space before the closing
  // text, so they must be changed together.
  const char* form = g_iNationCode == kNationGlobal ? "%s%s%s %s" : "%s%s%s%s";
  NoticeLine11(FormatNoticeLine(form, NoticeText(TEXT_QUOTE_OPEN), name, NoticeText(TEXT_QUOTE_CLOSE),
                                NoticeText(t == 4 ? 1074 : 1075))
                   .c_str());
}

void OnSiegeNotice300(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  char name[MSG_NAME_SIZE];
  f.Name(name);
  const int32_t t = f.I32();
  f.Skip(2);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  // Unlike 318 and 319, an unlisted type adds no line at all here.
  if (t != 1 && t != 2) return;
  NoticeLine11(FormatNoticeLine("%s %s%s%s%s", NoticeText(t == 1 ? 994 : 995), NoticeText(TEXT_QUOTE_OPEN), name,
                                NoticeText(TEXT_QUOTE_CLOSE), NoticeText(996))
                   .c_str());
}

void OnSiegeResult(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  char nameA[MSG_NAME_SIZE], nameB[MSG_NAME_SIZE];
  f.Counted(nameA, MSG_NAME_SIZE);
  f.Counted(nameB, MSG_NAME_SIZE);
  const int t = f.U8();
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  if (t != 1 && t != 2) {
    NoticeLine11("");
    return;
  }
  // t 2 exchanges the two sides' labels.
  const char* labelA = NoticeText(t == 1 ? 971 : 972);
  const char* labelB = NoticeText(t == 1 ? 972 : 971);
  const char* open = NoticeText(TEXT_QUOTE_OPEN);
  const char* close = NoticeText(TEXT_QUOTE_CLOSE);
  // Nation 4 sets a space before text 973 and ends with a full stop; the others end with text 974,
  // so their form has one more argument.
  if (g_iNationCode == kNationGlobal) {
    NoticeLine11(FormatNoticeLine("[%s] - %s%s%s %s [%s] - %s%s%s.", labelA, open, nameA, close, NoticeText(973),
                                  labelB, open, nameB, close)
                     .c_str());
  } else {
    NoticeLine11(FormatNoticeLine("[%s] - %s%s%s%s [%s] - %s%s%s%s", labelA, open, nameA, close, NoticeText(973),
                                  labelB, open, nameB, close, NoticeText(974))
                     .c_str());
  }
}
}  // namespace

// A handler runs only for the ids bound here. 66 and 70 share one handler, while 68 and 283 need
// separate ones to choose their texts.
void RegisterSocialGuildMsgHandlers(MsgHandlerTable& table) {
  table.Set(MSG_ANS_GUILD_MAKE, OnGuildMake);
  table.Set(MSG_ANS_GUILD_RESULT_66, OnGuildLeft);
  table.Set(MSG_UI_REQUEST_6, OnUIRequest6);
  table.Set(MSG_GUILD_NOTICE, OnGuildNotice);
  table.Set(MSG_ANS_GUILD_RESULT_70, OnGuildLeft);
  table.Set(MSG_ANS_GUILD_INFO, OnGuildInfo);
  table.Set(MSG_ANS_GUILD_BREAK_INFO, OnBreakInfo);
  table.Set(MSG_UI_REQUEST_7, OnUIRequest7);
  table.Set(MSG_ANS_UPLOAD_GUILD_MARK, OnUploadGuildMark);
  table.Set(MSG_ANS_REGISTER_GUILD_BOARD_MSG, OnBoardRegister);
  table.Set(MSG_ANS_READ_GUILD_BOARD_MSG, OnBoardRead);
  table.Set(MSG_ANS_DELETE_GUILD_BOARD_MSG, OnBoardDelete);
  table.Set(MSG_ANS_REGISTER_GUILD_BOARD_MSG_188, OnBoardEdit);
  table.Set(MSG_GUILD_WAR_NOTICE, OnGuildWarNotice);
  table.Set(MSG_ANS_GUILD_RESULT_264, OnAllianceMake);
  table.Set(MSG_GUILD_NOTICE_283, OnGuildNotice283);
  table.Set(MSG_SIEGE_RESULT, OnSiegeResult);
  table.Set(MSG_SIEGE_NOTICE_300, OnSiegeNotice300);
  table.Set(MSG_NOTICE_318, OnNotice318);
  table.Set(MSG_NOTICE_319, OnNotice319);
  table.Set(MSG_NAME_LIST_367, OnSiegeInfo);
  table.Set(MSG_ANS_CASTLE_TAX, OnCastleTax);
  table.Set(MSG_ANS_CASTLE_INFO, OnAllianceInfo);
  table.Set(MSG_NAME_PAIR_384, OnNamePair384);
  table.Set(MSG_GUILD_INFO_RESULT, OnGuildInfoResult);
}
