/*
 * Decodes the server's chat lines, notices, lookup answers, chat-ban answers and instant messages,
 * and passes the results to the chat queue, the UI event queue or the client event manager.
 * RegisterChatMsgHandlers ties each message number to a handler, and several related numbers share
 * one handler that looks at the number again. Handlers that decode fields read them in wire order
 * first and test MsgIsShort afterwards, so one test covers several reads and nothing from a cut
 * field is passed on. They run on the connection's worker, which is why options, the channel and
 * the player's name are read through atomic loads or published copies.
 */
#include "windows/social/chat_msg_handlers.h"

#include <strings.h>
#include <atomic>
#include <cstring>

#include "Share/chat_channel.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "net/client_event_manager.h"
#include "net/msg_fields.h"
#include "net/msg_ids.h"
#include "net/net_drain_hooks.h"
#include "uimgr/messages/notice_lines.h"
#include "uimgr/ui.h"
#include "windows/social/chat_ban_store.h"

namespace {

constexpr int kQuarvEdition = 1;

constexpr uint32_t kColourAll = 0xFF05B7FA;
constexpr uint32_t kColourLine13 = 0xFFFF8E08;
constexpr uint32_t kColourLine14 = 0xFF6EFFB6;
constexpr uint32_t kColourNotice = 0xFFF8E85F;

constexpr int kTextNoticeJoined = 314;
constexpr int kTextNoticeEnd = 315;
constexpr int kTextNoticeAlt = 1417;
constexpr int kTextNameNotice = 529;

constexpr int kSmallTextSize = 256;    // a u8-counted string and its zero
constexpr int kItemRecordBase = 28;    // the item line's record
constexpr int kItemRecordExtra1 = 23;  // flags bit 0
constexpr int kItemRecordExtra2 = 20;  // flags bit 1
// Both records begin with a 4-byte id and the sender in bytes 4 to 20. A row then has its title in
// 21 to 63, the time in 64 to 79 and the flag at 80; a body has its title in 21 to 61, the text in
// 62 to 575 and the time in 576 to 591. Changing one size moves the offsets after it.
constexpr int kInstantSenderAt = 4;    // 17 bytes
constexpr int kInstantTitleAt = 21;    // row 43 bytes, message 41
constexpr int kInstantRowTitleSize = 43;
constexpr int kInstantBodyTitleSize = 41;
constexpr int kInstantRowTimeAt = 64;
constexpr int kInstantRowFlagAt = 80;
constexpr int kInstantTextAt = 62;  // 514 bytes
constexpr int kInstantTextSize = 514;
constexpr int kInstantBodyTimeAt = 576;
constexpr int kInstantTimeSize = 16;

// The last column is the chat channel the row belongs to. Rows with -1, such as whispers and game
// master lines, get past the channel filter whatever channel is current.
const ChatLinesRow kChatLinesRows[] = {
    {MSG_CHAT_LINES, CHAT_KIND_ALL, 0xFF05B7FA, 0, 0, 0},
    {MSG_CHAT_LINES_1, CHAT_KIND_PARTY, 0xFF80C380, 0, 0, 1},
    {MSG_CHAT_LINES_2, CHAT_KIND_GUILD, 0xFFC68CD3, 0, 0, 4},
    {MSG_CHAT_LINES_3, CHAT_KIND_WHISPER, 0xFFF35555, 0, 1, -1},
    {MSG_CHAT_LINES_4, CHAT_KIND_SHOP, 0xFFF35555, 0, 0, -1},
    {MSG_CHAT_LINES_10, CHAT_KIND_TALK, 0xFFF35555, 0, 0, -1},
    {MSG_CHAT_LINES_9, CHAT_KIND_GM_TARGETED, 0xFFFF0000, 1, 0, -1},
    {MSG_CHAT_LINES_7, CHAT_KIND_GM, 0xFF6EFFB6, 1, 0, -1},
    {MSG_CHAT_LINES_12, CHAT_KIND_12, 0xFF05B7FA, 0, 0, -1},
};

// The main thread writes these words; the worker reads them whole.
int ChannelFilterOn() { return LoadOptionWord(g_clientOptions.m_iChatOption4); }
int OwnLinesOption() { return LoadOptionWord(g_clientOptions.m_iHideAreaChat); }
int HideBannedOption() { return LoadOptionWord(g_clientOptions.m_iChatOption5); }
// The channel is a plain int shared with the main thread, so atomic_ref gives a whole read without
// changing its type. Relaxed order is enough because no other data is read on the strength of it.
int CurrentChannel() { return std::atomic_ref<int>(g_iChatChannel).load(std::memory_order_relaxed); }

int InLinesZone() { return g_iCurrentZone.load() != CHAT_NO_LINES_ZONE; }
// With the filter on, a party line (channel 1) passes only while the current channel is 1; with it
// off, each channel passes.
int ChannelPasses(int channel) { return channel < 0 || !ChannelFilterOn() || CurrentChannel() == channel; }

// The bytes left in the body.
int BodyLeft(const CCoder& in) {
  // An absent end or a cursor at or past it counts as nothing left, so the result is not negative
  // and can be compared with a block size.
  if (in.m_pReadEnd == nullptr || in.m_pCursor >= in.m_pReadEnd) return 0;
  return int(in.m_pReadEnd - in.m_pCursor);
}

// A u16 length and that many bytes, kept cut to outSize - 1 bytes on a
// character boundary.
void CountedU16(MsgFields& r, char* out, int outSize) {
  const int n = r.U16();
  // One byte longer than the most that is read, and zeroed, so the raw text is terminated even at
  // full length.
  char raw[kInstantTextSize + 1] = {};
  const int kept = n < kInstantTextSize ? n : kInstantTextSize;
  r.in.GetBytes(raw, kept);
  // The excess is skipped so the next field is read from the right place: of 600 bytes, 514 are
  // read and 86 skipped, and an output of 514 bytes then keeps at most 513 and the zero.
  r.Skip(n - kept);
  SafeCopyDbcs(out, raw, outSize - 1);
}

const ChatLinesRow* FindChatLinesRow(int msgId) {
  for (const ChatLinesRow& row : kChatLinesRows)
    if (row.iMsgId == msgId) return &row;
  return nullptr;
}

// One handler serves the messages of kChatLinesRows; the row supplies colour, kind and flags. The
// filters run before the body is touched, and AddChatLines is given the coder to read the lines
// from.
void OnChatLines(MsgContext& ctx) {
  const ChatLinesRow* row = FindChatLinesRow(ctx.m_iMsgId);
  if (row == nullptr || !InZone() || !InLinesZone() || !ChannelPasses(row->iChannel)) return;
  // Only the whisper row consults this option; the other rows pass 0 whatever the player chose.
  const int ownOnly = row->bOwnOnlyOption ? OwnLinesOption() : 0;
  g_bcChatQueue.AddChatLines(ctx.m_in, row->dwColour, row->iKind, row->bGmFlag, ownOnly);
  // A game master's line asks for its box while the chat window is hidden.
  if (ctx.m_iMsgId == MSG_CHAT_LINES_9 && g_bcUI.IsPanelMadeAndHidden(CHAT_WINDOW_PANEL))
    g_bcUI.PostUIEventKind(UI_EVENT_GM_LINE_BOX);
}

// 391 and 447: one line of kind 13 or 14, or the banned sender's notice.
void OnSingleLine(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  char text[kSmallTextSize];
  char sender[CHAT_SENDER_SIZE];
  // The text comes before the sender here, the reverse of the order in OnTypedLine and
  // OnLinkLines.
  r.Counted(text, sizeof text);
  r.Counted(sender, sizeof sender);
  if (MsgIsShort(ctx.m_in) || !InZone() || !InLinesZone()) return;
  const bool line13 = ctx.m_iMsgId == MSG_CHAT_LINE_13;
  if (line13 && !ChannelPasses(5)) return;
  // A banned sender's text is not shown in either case: the option decides whether the line
  // vanishes or a notice naming the sender takes its place.
  if (NetIsChatBanned(sender)) {
    if (HideBannedOption()) return;
    AddSystemChatMsg(FormatNoticeLine("%s%s%s%s.", NoticeText(TEXT_QUOTE_OPEN), sender, NoticeText(TEXT_QUOTE_CLOSE),
                                      NoticeText(TEXT_CHAT_BANNED_SENDER))
                         .c_str());
    return;
  }
  const NoticeLine line = FormatNoticeLine("%s: %s", sender, text);
  g_bcChatQueue.AddLine(line.c_str(), sender, line13 ? kColourLine13 : kColourLine14,
                        line13 ? CHAT_KIND_ALLIANCE : CHAT_KIND_14, 0);
}

void OnTypedLine(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int kind = r.U8();
  char sender[CHAT_SENDER_SIZE];
  char text[kSmallTextSize];
  r.Counted(sender, sizeof sender);
  r.Counted(text, sizeof text);
  if (MsgIsShort(ctx.m_in) || !InLinesZone()) return;
  // The kind comes from the message itself and not from the row table, so each kind gets the same
  // colour here.
  g_bcChatQueue.AddChatLine(text, sender, "", kColourAll, kind, kind == CHAT_KIND_GM ? 1 : 0, 0);
}

void OnItemLine(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int flags = r.U8();
  char text[kSmallTextSize];
  r.Counted(text, sizeof text);
  uint8_t record[kItemRecordBase + kItemRecordExtra1 + kItemRecordExtra2] = {};
  // The two low flag bits tell which optional parts follow the 28 base bytes: flags 1 gives 51,
  // flags 2 gives 48 and flags 3 gives 71, which is exactly the buffer's size. A new optional part
  // needs the buffer enlarged as well.
  int size = kItemRecordBase;
  if (flags & 1) size += kItemRecordExtra1;
  if (flags & 2) size += kItemRecordExtra2;
  r.in.GetBytes(record, size);
  if (MsgIsShort(ctx.m_in) || !InZone() || !InLinesZone()) return;
  g_bcChatQueue.AddItemLinkLine(text, record, size);
}

// 449 to 453: a line with its link block, handed over with its length.
void OnLinkLines(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int kind = r.U8();
  char target[CHAT_SENDER_SIZE] = {};
  // Only message 452 carries a target name ahead of the sender. Reading one for the other numbers
  // would shift the fields after it, so their target stays empty.
  if (ctx.m_iMsgId == MSG_CHAT_LINK_LINES_452) r.Counted(target, sizeof target);
  char sender[CHAT_SENDER_SIZE];
  char text[kSmallTextSize];
  r.Counted(sender, sizeof sender);
  r.Counted(text, sizeof text);
  const int blockSize = r.U16();
  // A block that runs past the body ends the message.
  if (MsgIsShort(ctx.m_in) || blockSize > BodyLeft(ctx.m_in)) return;
  // Taken before Skip moves the cursor past the block. It points into the message body, as no copy
  // is made here.
  const uint8_t* block = ctx.m_in.m_pCursor;
  r.Skip(blockSize);
  if (!InZone() || !InLinesZone()) return;
  g_bcChatQueue.AddLinkLines(kind, sender, target, text, block, blockSize, 0);
}

// "%s %s%s%s%s": the opening text, the name quoted, the closing text.
NoticeLine NameNotice(int openText, const char* name, int closeText) {
  return FormatNoticeLine("%s %s%s%s%s", NoticeText(openText), NoticeText(TEXT_QUOTE_OPEN), name,
                          NoticeText(TEXT_QUOTE_CLOSE), NoticeText(closeText));
}

void OnCountedNameNotice(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  char name[CHAT_SENDER_SIZE];
  r.Counted(name, sizeof name);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  const bool alt = ctx.m_iMsgId == MSG_NOTICE_422;
  // In this edition message 422 is read and dropped without a notice; 104 is still shown.
  if (alt && g_iNationCode == kQuarvEdition) return;
  AddNoticeChatLine(NameNotice(kTextNoticeJoined, name, alt ? kTextNoticeAlt : kTextNoticeEnd).c_str(), kColourNotice,
                    0);
}

// Differs from OnCountedNameNotice in reading the name with Name instead of Counted, and in
// queuing a coloured system line instead of a notice line.
void OnFieldNameNotice(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  char name[MSG_NAME_SIZE];
  r.Name(name);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  const bool alt = ctx.m_iMsgId == MSG_NOTICE_426;
  if (alt && g_iNationCode == kQuarvEdition) return;
  AddSystemChatMsgColor(NameNotice(kTextNameNotice, name, alt ? kTextNoticeAlt : kTextNoticeEnd).c_str(),
                        kColourNotice);
}

void OnUserLookup(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int found = r.U8();
  char name[MSG_NAME_SIZE];
  char second[MSG_NAME_SIZE] = {};
  int32_t value = 0;
  r.Name(name);
  // The second name and the number are in the body only when the user was found. Reading them
  // regardless would run past the end of a "not found" answer and make it count as short.
  if (found) {
    r.Name(second);
    value = r.I32();
  }
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  if (found)
    AddSystemChatMsg(FormatNoticeLine("User Exist[%s][%s][%d]", name, second, value).c_str());
  else
    AddSystemChatMsg(FormatNoticeLine("User Not Exist[%s]", name).c_str());
}

void OnChatBanLookup(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int value = r.U8();
  char name[MSG_NAME_SIZE];
  r.Name(name);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  // The value 100 stands for a name that is not banned; other values, 0 included, are reported as
  // a ban together with the number.
  if (value == 100)
    AddSystemChatMsg(FormatNoticeLine("Chat Ban User Not Exist[%s]", name).c_str());
  else
    AddSystemChatMsg(FormatNoticeLine("Chat Ban User Exist[%s][%d]", name, value).c_str());
}

void OnChatBanChange(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int code = r.U8();
  char name1[MSG_NAME_SIZE];
  char name2[MSG_NAME_SIZE];
  r.Name(name1);
  r.Name(name2);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  // The list is not changed here. The answer code and both names travel in a UI event, which
  // leaves the change to the receiver of that event.
  const int kind = ctx.m_iMsgId == MSG_ANS_CHAT_BAN_ADD ? UI_EVENT_CHAT_BAN_ADDED : UI_EVENT_CHAT_BAN_REMOVED;
  g_bcUI.PostUIEventNames(kind, name1, name2, code, 0);
}

// The list's owner is compared with the published copy of the player's
// name, never through the unit, which the main thread may free.
int IsPlayerName(const char* name) {
  char own[PUBLISHED_NAME_SIZE];
  GetPublishedUnitName(own);
  // An empty published name matches no owner, so a list that arrives before the name is published
  // is dropped.
  return own[0] != '\0' && strcasecmp(own, name) == 0 ? 1 : 0;
}

void OnChatBanList(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int code = r.U8();
  char owner[MSG_NAME_SIZE];
  r.Name(owner);
  // A negative count gives an empty list.
  const int count = r.I8();
  if (MsgIsShort(ctx.m_in)) return;
  // The list keeps its first CHAT_BAN_LIST_MAX names; the rest are read
  // off. A name cut by the end of the body is not kept.
  ReceivedChatBanList list{};
  // With 60 names announced and room for 50, the first 50 are kept and the other 10 are only read.
  // A body that ends early keeps the names completed before the cut.
  for (int i = 0; i < count; ++i) {
    char name[MSG_NAME_SIZE];
    r.Name(name);
    if (MsgIsShort(ctx.m_in)) break;
    if (list.iCount < CHAT_BAN_LIST_MAX) std::memcpy(list.aszNames[list.iCount++], name, MSG_NAME_SIZE);
  }
  if (!InZone() || !IsPlayerName(owner)) return;
  // Only code 0 replaces the stored copy, but the event below is posted for other codes too.
  // Storing comes first so that whoever handles the event finds the new copy.
  if (code == 0) StoreReceivedChatBanList(list);
  // Posted with the list's lock left, so the window's merge can take it.
  g_bcUI.PostUIEventInt(UI_EVENT_CHAT_BAN_LIST, code);
}

// The event's third word is the list kind (for a message's contents its
// value a), the fourth the contents' more-unread flag b, which the queue's
// dispatch reads.
void PostInstantEvent(int type, int target, InstantMsgBody* body, int b, const uint8_t* row) {
  ClientEvent event{};
  event.iType = type;
  event.pObject = body;
  event.iTarget = target;
  event.iValue = b;
  g_bcClientEventMgr.AddEvent(event, row, row ? INSTANT_MSG_ROW_SIZE : 0);
}

// 485 and 489: the list starts afresh, then one row per entry.
void OnInstantList(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int more = r.U8();
  const int kind = r.U8();
  if (MsgIsShort(ctx.m_in)) return;
  // Posted ahead of the rows so that they land in an emptied list. It also goes out when the next
  // test ends the message without rows.
  PostInstantEvent(CLIENT_EVENT_IM_RESET, kind, nullptr, 0, nullptr);
  if (more != 0) return;
  // A nonzero byte announces each row and a zero ends the list. The limit is tested first, so no
  // further marker is read once it is reached.
  for (int n = 0; n < INSTANT_MSG_LIST_MAX && r.U8() != 0; ++n) {
    uint8_t row[INSTANT_MSG_ROW_SIZE] = {};
    const uint32_t id = r.U32();
    std::memcpy(row, &id, sizeof id);
    r.Counted(reinterpret_cast<char*>(row + kInstantSenderAt), MSG_NAME_SIZE);
    r.in.GetBytes(row + kInstantRowTimeAt, kInstantTimeSize);
    r.Counted(reinterpret_cast<char*>(row + kInstantTitleAt), kInstantRowTitleSize);
    row[kInstantRowFlagAt] = r.U8();
    // A row cut by the end of the body is discarded, while the rows already posted stand.
    if (MsgIsShort(ctx.m_in)) break;
    PostInstantEvent(CLIENT_EVENT_IM_ROW, kind, nullptr, 0, row);
  }
}

void OnInstantBody(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int a = r.U8();
  const int present = r.U8();
  if (MsgIsShort(ctx.m_in) || !InZone() || !present) return;
  // Filled on the stack and copied to the heap only after the final length test, so the early
  // return leaves nothing to free.
  InstantMsgBody read{};
  uint8_t* record = read.abyRecord;
  const uint32_t id = r.U32();
  std::memcpy(record, &id, sizeof id);
  r.Counted(reinterpret_cast<char*>(record + kInstantSenderAt), MSG_NAME_SIZE);
  // The time arrives before the title but is stored behind the text; the order of reads follows
  // the message, not the record.
  r.in.GetBytes(record + kInstantBodyTimeAt, kInstantTimeSize);
  r.Counted(reinterpret_cast<char*>(record + kInstantTitleAt), kInstantBodyTitleSize);
  CountedU16(r, reinterpret_cast<char*>(record + kInstantTextAt), kInstantTextSize);
  const int b = r.U8();
  if (MsgIsShort(ctx.m_in)) return;
  // The event owns the record from here on: its consumer frees it.
  PostInstantEvent(CLIENT_EVENT_IM_CONTENTS, a, new InstantMsgBody(read), b, nullptr);
}

void OnInstantResult(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int code = r.U8();
  // Only result code 0 announces an arrival; other codes end here without an event.
  if (MsgIsShort(ctx.m_in) || !InZone() || code != 0) return;
  PostInstantEvent(CLIENT_EVENT_IM_ARRIVED, 0, nullptr, 0, nullptr);
}

}  // namespace

// The count pointer may be null; the rows returned are the static table itself, not a copy.
const ChatLinesRow* GetChatLinesRows(int* pCount) {
  if (pCount) *pCount = int(std::size(kChatLinesRows));
  return kChatLinesRows;
}

void RegisterChatMsgHandlers(MsgHandlerTable& table) {
  // Registration walks the same table that OnChatLines searches, so a row added there is both
  // registered and found.
  for (const ChatLinesRow& row : kChatLinesRows) table.Set(row.iMsgId, OnChatLines);
  table.Set(MSG_CHAT_LINE_13, OnSingleLine);
  table.Set(MSG_CHAT_LINE_14, OnSingleLine);
  table.Set(MSG_CHAT_LINE_TYPED, OnTypedLine);
  table.Set(MSG_CHAT_ITEM_LINE, OnItemLine);
  // Relies on the link line numbers being consecutive; OnLinkLines tells 452 apart by itself.
  for (int id = MSG_CHAT_LINK_LINES; id <= MSG_CHAT_LINK_LINES_453; ++id) table.Set(id, OnLinkLines);
  table.Set(MSG_NOTICE_104, OnCountedNameNotice);
  table.Set(MSG_NOTICE_422, OnCountedNameNotice);
  table.Set(MSG_NOTICE_424, OnFieldNameNotice);
  table.Set(MSG_NOTICE_426, OnFieldNameNotice);
  table.Set(MSG_ANS_USER_LOOKUP, OnUserLookup);
  table.Set(MSG_ANS_CHAT_BAN_LOOKUP, OnChatBanLookup);
  table.Set(MSG_ANS_CHAT_BAN_ADD, OnChatBanChange);
  table.Set(MSG_ANS_CHAT_BAN_DEL, OnChatBanChange);
  table.Set(MSG_ANS_CHAT_BAN_LIST, OnChatBanList);
  table.Set(MSG_IMSG_LIST, OnInstantList);
  table.Set(MSG_IMSG_LIST_489, OnInstantList);
  table.Set(MSG_IMSG_BODY, OnInstantBody);
  table.Set(MSG_IMSG_RESULT, OnInstantResult);
}
