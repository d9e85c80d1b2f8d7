/*
 * Decodes item-processing messages into locals and then gives each one a single kind of effect: a
 * mailbox write, a posted event, a queued request or a chat line. Registration walks three row
 * tables and points all rows of a table at one shared handler, which finds its row again through
 * the message id; ids with a layout or wording of their own get their own handler. In the handlers
 * that read a body, the length test comes after the last read and before the first effect, because
 * it must cover every field. Text handlers then look up item names and drop the line when a name
 * is not found.
 */
#include "uimgr/messages/item_result_msg_handlers.h"

#include <cinttypes>
#include <cstring>
#include <iterator>

#include "core/state/app_globals.h"
#include "net/chat_msg_queue.h"
#include "net/msg_fields.h"
#include "net/msg_ids.h"
#include "net/net_ui_event_list.h"
#include "objects/vo_def_mgr.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/messages/notice_lines.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

// Goes up for every complete message 50 that arrives in a zone, including those with value 1,
// which leave the mailbox untouched. It changes only under g_csSohwansuResult.
uint32_t g_uSohwansuRevivalAnswers = 0;

namespace {
constexpr int kNationGlobal = 4;
constexpr int kItemNameSize = 256;
constexpr uint32_t kGradeColour = 0xFF41FF4Eu;
// The first value shown in colour: 7 still goes out as a plain system line, 8 does not.
constexpr int kGradeColourFrom = 8;

void Line(const NoticeLine& line) { AddSystemChatMsg(line.c_str()); }
void TextLine(int id) { AddSystemChatMsg(NoticeText(id)); }

// The item's display name through the database's lock; 0 without a
// definition (the caller then shows nothing).
struct ItemName {
  char sz[kItemNameSize] = {};
  int bFound = 0;
  // The 64-bit parameter takes signed and unsigned ids alike, and the cast brings back the 32 bits
  // of the message: a received -1 is looked up as 4294967295.
  explicit ItemName(int64_t id) { bFound = g_bcVoDefMgr.CopyDefName(uint32_t(id), sz, kItemNameSize); }
};

// Runs under the mailbox's lock; the lock exists from the UI manager's Init
// on, before the first game-server connection.
template <typename Fn>
void UnderLock(std::recursive_mutex* lock, Fn&& fn) {
  // A null lock still runs fn, so the answer is stored rather than dropped.
  if (lock) {
    std::lock_guard<std::recursive_mutex> guard(*lock);
    fn();
  } else {
    fn();
  }
}

struct Answer {
  uint8_t byCode = 0;
  int32_t iValue = 0;
  uint16_t wBefore = 0, wAfter = 0;
};
// Checks nothing itself. The caller tests MsgIsShort after its own last read and must not use the
// fields before that.
Answer ReadAnswer(MsgFields& f, int bLong) {
  Answer a;
  a.byCode = f.U8();
  a.iValue = f.I32();
  if (bLong) {
    a.wBefore = f.U16();
    a.wAfter = f.U16();
  }
  return a;
}
// The caller holds the mailbox's lock. The short form writes only code and value, so wBefore and
// wAfter keep whatever the mailbox held.
void Store(PanelResult& box, const Answer& a, int bLong) {
  box.byCode = a.byCode;
  box.iValue = a.iValue;
  if (bLong) {
    box.wBefore = a.wBefore;
    box.wAfter = a.wAfter;
  }
}

// ---- the mailbox answers ----

const ItemMailboxRow kMailboxRows[] = {
    {MSG_ANS_ITEMOP_SOHWANSU, &g_sohwansuResult, &g_csSohwansuResult, 0},
    {MSG_ANS_ITEMOP_SOHWANSU_159, &g_sohwansuResult, &g_csSohwansuResult, 0},
    {MSG_ANS_ITEMOP_SOHWANSU_549, &g_sohwansuResult, &g_csSohwansuResult, 0},
    {MSG_ANS_ITEMOP_COPY, &g_itemCopyResult, &g_csPanelResult, 0},
    {MSG_ANS_ITEMOP_EXCHANGE, &g_eventExchangeResult, &g_csPanelResult, 0},
    {MSG_ANS_ITEMOP_CONVERT, &g_itemConvertResult, &g_csPanelResult, 1},
    {MSG_ANS_ITEMOP_CONVERT_330, &g_itemConvertResult, &g_csPanelResult, 1},
    {MSG_ANS_ITEMOP_CONVERT_225, &g_itemConvertResult, &g_csPanelResult, 1},
    {MSG_ANS_ITEMOP_MAKE, &g_itemMakeResult, &g_csPanelResult, 1},
    {MSG_ANS_ITEMOP_MAKE_227, &g_itemMakeResult, &g_csPanelResult, 1},
    {MSG_ANS_ITEMOP_RAINBOW, &g_rainbowMakeResult, &g_csPanelResult, 1},
};

// Returns null for an id without a row, and the handler then ignores the message.
const ItemMailboxRow* FindMailboxRow(int id) {
  for (const ItemMailboxRow& row : kMailboxRows)
    if (row.iMsgId == id) return &row;
  return nullptr;
}

void OnMailboxAnswer(MsgContext& ctx) {
  const ItemMailboxRow* row = FindMailboxRow(ctx.m_iMsgId);
  if (!row) return;
  MsgFields f{ctx.m_in};
  const Answer a = ReadAnswer(f, row->bLong);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  // The row holds the address of the lock pointer, not the pointer itself, so the lock is looked
  // up when the message arrives and may be created after the table.
  UnderLock(*row->ppLock, [&] { Store(*row->pMailbox, a, row->bLong); });
}

// 50: value 1 is the revival's own line; any other value is the mailbox's.
void OnRevivalAnswer(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const Answer a = ReadAnswer(f, 0);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  // The counter and the mailbox change under one hold of the lock, so a reader that takes the same
  // lock never sees the new count with the old result.
  UnderLock(g_csSohwansuResult, [&] {
    ++g_uSohwansuRevivalAnswers;
    if (a.iValue != 1) Store(g_sohwansuResult, a, 0);
  });
  // The text for value 1 is shown after the lock is released, so no chat call runs while the
  // mailbox is held.
  if (a.iValue != 1) return;
  switch (a.byCode) {
    case 0: TextLine(143); break;
    case 1: TextLine(12); break;
    case 2: TextLine(54); break;
    default: TextLine(55); break;
  }
}

// 149: the count and the result under the one lock.
void OnDalAnswer(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const Answer a = ReadAnswer(f, 0);
  // The count follows the five bytes of the short answer, so a full body is nine bytes long.
  const int32_t count = f.I32();
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  UnderLock(g_csPanelResult, [&] {
    g_iDalExchangeValue = count;
    Store(g_dalExchangeResult, a, 0);
  });
}

// ---- the UI-event answers ----

const ItemEventRow kEventRows[] = {
    {MSG_ANS_CARD_TRADE, UIE_CARD_TRADE_RESULT, ITEM_EVENT_RESULT5},
    {MSG_ANS_MERGE_CARD, UIE_RESULT153, ITEM_EVENT_MERGE},
    {MSG_ANS_MERGE_RAINBOW, UIE_RESULT501, ITEM_EVENT_MERGE},
    {MSG_ANS_MERGE_JUP, UIE_RESULT1654, ITEM_EVENT_MERGE},
    {MSG_ANS_MERGE_2_JEWEL, UIE_RESULT434, ITEM_EVENT_TWO_JEWEL},
    {MSG_ANS_MAKE500, UIE_MAKE500_RESULT, ITEM_EVENT_RESULT9},
    {MSG_ANS_MAKE500_TO_400, UIE_MAKE500TO400_RESULT, ITEM_EVENT_RESULT9},
    {MSG_ANS_MERGE_MAGIC_STONE, UIE_ITEM_TRANSFER_NOTICE, ITEM_EVENT_MAGIC_STONE},
};

// Fills a local event first and posts it only after the length and zone tests, so a half-read
// event never reaches the queue.
void OnEventAnswer(MsgContext& ctx) {
  const ItemEventRow* row = nullptr;
  for (const ItemEventRow& r : kEventRows)
    if (r.iMsgId == ctx.m_iMsgId) row = &r;
  if (!row) return;
  MsgFields f{ctx.m_in};
  UIEvent event = MakeUIEvent(row->iKind);
  switch (row->iShape) {
    case ITEM_EVENT_RESULT5:
    case ITEM_EVENT_RESULT9: {
      // The record's bytes as they came: code, value (and before, after).
      const int size = row->iShape == ITEM_EVENT_RESULT5 ? 5 : 9;
      // The size must match the record, as the copy is also what the length test below measures: 5
      // for the card trade, 9 for the two MAKE500 answers.
      ctx.m_in.GetBytes(event.data(), size);
      break;
    }
    // Both shapes carry one byte and two 32-bit values, so they share the same reads.
    case ITEM_EVENT_MERGE:
    case ITEM_EVENT_TWO_JEWEL:
      event.a = f.U8();
      event.c = f.I32();
      event.e = f.I32();
      break;
    case ITEM_EVENT_MAGIC_STONE:
      event.a = intptr_t(f.U32());
      // The ignored word must still be consumed to keep the later fields in place: a comes from
      // bytes 0 to 3, c from bytes 8 to 11 and e from bytes 12 to 15.
      f.Skip(4);
      event.c = f.I32();
      event.e = f.I32();
      break;
    default: return;
  }
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  g_bcUI.PostUIEvent(&event);
}

// 127: the rare-option copy's request box (type 8).
void OnCopyRare(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  // The leading byte is passed over and plays no part in the request.
  f.Skip(1);
  const uint32_t a = f.U32(), b = f.U32();
  char name1[MSG_NAME_SIZE], name2[MSG_NAME_SIZE];
  f.Name(name1);
  f.Name(name2);
  // This value follows the two names in the body but goes before them in the AddType8 call, so the
  // reads must keep the order of the message.
  const uint32_t c = f.U32();
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  g_bcNetUIEventList.AddType8(a, b, c, name1, name2);
}

// ---- the text answers ----

// A code's text; kAnyCode for every code the row does not list before it,
// kNoCode fills a row's unused places.
constexpr int kAnyCode = -1;
// A received code is 0 to 255, so a place filled with -2 can never match.
constexpr int kNoCode = -2;
struct CodeText {
  int iCode, iText;
};
// The scan stops at the first match, so a kAnyCode entry has to come after the specific codes of
// its row.
struct CodeTextRow {
  int iMsgId;
  CodeText codes[4];
};
// With the first row, code 4 shows text 396 and code 7 falls through to 313. The last row has no
// kAnyCode, so any code but 0 shows nothing.
const CodeTextRow kCodeTextRows[] = {
    {MSG_ANS_COPY_JEWEL, {{0, 312}, {4, 396}, {5, 407}, {kAnyCode, 313}}},
    {MSG_ANS_SOHWANSU_TRANSFER, {{0, 365}, {2, 12}, {kAnyCode, 366}, {kNoCode, 0}}},
    {MSG_ANS_COPY_ITEM_GRADE, {{0, 488}, {2, 12}, {kAnyCode, 489}, {kNoCode, 0}}},
    {MSG_ANS_EXCHANGE_RARE_OPTION, {{0, 485}, {kNoCode, 0}, {kNoCode, 0}, {kNoCode, 0}}},
};

void OnCodeTextAnswer(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  // The value is not used, but reading it makes a body of fewer than five bytes count as short.
  const Answer a = ReadAnswer(f, 0);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  for (const CodeTextRow& row : kCodeTextRows) {
    if (row.iMsgId != ctx.m_iMsgId) continue;
    for (const CodeText& ct : row.codes) {
      if (ct.iCode == a.byCode || ct.iCode == kAnyCode) {
        TextLine(ct.iText);
        return;
      }
    }
    return;
  }
}

void OnGradeExchange(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const Answer a = ReadAnswer(f, 0);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  // Every code but 0 shares one failure text, and the value is then ignored.
  if (a.byCode != 0) {
    TextLine(483);
    return;
  }
  const NoticeLine line = FormatNoticeLine("[%d]%s", a.iValue, NoticeText(482));
  if (a.iValue < kGradeColourFrom)
    Line(line);
  else
    AddSystemChatMsgColor(line.c_str(), kGradeColour);
}

// Reads no body and so has no length test; the arrival of the message in a zone is enough.
void OnLevelCopy(MsgContext&) {
  if (InZone()) TextLine(579);
}

void OnItemObtained(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const Answer a = ReadAnswer(f, 0);
  if (MsgIsShort(ctx.m_in) || !InZone() || a.byCode != 0) return;
  const ItemName name(a.iValue);
  if (!name.bFound) return;
  // Nation 4 puts the text before the name, with a space and a full stop; the others put the name
  // first and join the text directly to it.
  if (g_iNationCode == kNationGlobal)
    Line(FormatNoticeLine("%s %s.", NoticeText(159), name.sz));
  else
    Line(FormatNoticeLine("%s%s", name.sz, NoticeText(159)));
}

// 153, 155, 157: a fixed or received item and a count.
void OnCountedResult(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const Answer a = ReadAnswer(f, 0);
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  // Code 3 has a text of its own; the remaining codes other than 0 end silently below.
  if (a.byCode == 3) {
    TextLine(246);
    return;
  }
  if (a.byCode != 0) return;
  int64_t item = 0, count = 0;
  int text = 0;
  // The value changes meaning with the id. For 153 and 155 it is the count of a fixed item, so
  // value 3 on 153 shows three of item 49294; for 157 it is the item itself, with a count of 1.
  switch (ctx.m_iMsgId) {
    case MSG_RESULT_153: item = ITEM_RESULT_153_ITEM, count = a.iValue, text = 509; break;
    case MSG_RESULT_155: item = ITEM_RESULT_155_ITEM, count = a.iValue, text = 510; break;
    default: item = a.iValue, count = 1, text = 511; break;
  }
  const ItemName name(item);
  if (!name.bFound) return;
  Line(FormatNoticeLine("%s %" PRId64 "%s", name.sz, count, NoticeText(text)));
}

// The counted item answers (the card split, 519, 524 and 536): a short
// answer and a count; codes 4 and 2 are their texts. True when the answer
// is a success the player sees, with its item id and count.
bool ReadCountedItemAnswer(MsgContext& ctx, int32_t* pItem, uint32_t* pCount) {
  MsgFields f{ctx.m_in};
  const Answer a = ReadAnswer(f, 0);
  *pCount = f.U32();
  *pItem = a.iValue;
  if (MsgIsShort(ctx.m_in) || !InZone()) return false;
  if (a.byCode == 4) TextLine(246);
  if (a.byCode == 2) TextLine(12);
  return a.byCode == 0;
}

void OnCardSplit(MsgContext& ctx) {
  int32_t item = 0;
  uint32_t count = 0;
  if (!ReadCountedItemAnswer(ctx, &item, &count)) return;
  const ItemName name(item);
  if (!name.bFound) return;
  Line(FormatNoticeLine("[%s] %u%s -- %s", name.sz, count, NoticeText(263), NoticeText(560)));
}

void OnBagResult245(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const Answer a = ReadAnswer(f, 0);
  // Codes other than 0 show nothing here, and on 0 the value is the item's id.
  if (MsgIsShort(ctx.m_in) || !InZone() || a.byCode != 0) return;
  const ItemName name(a.iValue);
  if (!name.bFound) return;
  Line(FormatNoticeLine("%s%s%s%s", NoticeText(TEXT_QUOTE_OPEN), name.sz, NoticeText(TEXT_QUOTE_CLOSE),
                        NoticeText(728)));
}

// 247 and 253: an item and its count; 253 shows two definitions' counts in
// tens and sixties with text 1677 (computed in 64 bits).
void OnItemNotice(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  const int code = f.U8();
  uint32_t def = 0, count = 0;
  // The item and count are read only for code 0, so a one-byte body with code 3 is not taken for a
  // short one and still shows its text.
  if (code == 0) {
    def = f.U32();
    count = f.U32();
  }
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  if (code == 3) return TextLine(246);
  if (code != 0) return;
  int text = 817;
  int64_t shown = count;
  // Only 253 converts the count; 247 shows the same two definitions with the raw count and text
  // 817.
  if (ctx.m_iMsgId == MSG_ITEM_NOTICE_253 && (def == ITEM_NOTICE_253_TENS || def == ITEM_NOTICE_253_SIXTY)) {
    text = 1677;
    // A count of 3 shows as 30 or 180. Widening before the multiplication matters for large
    // counts: 100000000 times 60 is 6000000000, which does not fit in 32 bits.
    shown = int64_t(count) * (def == ITEM_NOTICE_253_TENS ? 10 : 60);
  }
  const ItemName name(def);
  if (!name.bFound) return;
  if (g_iNationCode == kNationGlobal) {
    // The inner line is a temporary that lives until the whole statement ends, so its c_str()
    // stays valid during the call.
    Line(SplitAroundLine(text, FormatNoticeLine("%" PRId64 " %s", shown, name.sz).c_str()));
    return;
  }
  Line(FormatNoticeLine("%s%s%s %" PRId64 "%s", NoticeText(TEXT_ITEM_OPEN), name.sz, NoticeText(TEXT_ITEM_CLOSE), shown,
                        NoticeText(text)));
}

void OnItemChange(MsgContext& ctx) {
  MsgFields f{ctx.m_in};
  // The code is a full 32-bit value here, and all three fields are read whatever it is, so a
  // failure code also needs a twelve-byte body to show its text.
  const uint32_t code = f.U32(), defA = f.U32(), defB = f.U32();
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  if (code == 4) return TextLine(1219);
  if (code == 1) return TextLine(1221);
  if (code != 0) return;
  const char* open = NoticeText(TEXT_QUOTE_OPEN);
  const char* close = NoticeText(TEXT_QUOTE_CLOSE);
  const ItemName a(defA);
  if (!a.bFound) return;
  // Two equal definitions are shown as one name with a count of 2 instead of the same name twice.
  if (defA == defB) {
    Line(FormatNoticeLine("%s%s%s 2%s -- %s", open, a.sz, close, NoticeText(263), NoticeText(1220)));
    return;
  }
  const ItemName b(defB);
  // If the second name is missing the whole line is dropped, even though the first was found.
  if (!b.bFound) return;
  Line(FormatNoticeLine("%s%s%s,%s%s%s -- %s", open, a.sz, close, open, b.sz, close, NoticeText(1220)));
}

void OnItemNotice519(MsgContext& ctx) {
  int32_t item = 0;
  uint32_t count = 0;
  if (!ReadCountedItemAnswer(ctx, &item, &count)) return;
  const ItemName name(item);
  if (!name.bFound) return;
  // The closing mark comes after the count, so the marks enclose both name and count.
  Line(FormatNoticeLine("%s%s %u%s%s%s", NoticeText(TEXT_ITEM_OPEN), name.sz, count, NoticeText(263),
                        NoticeText(TEXT_ITEM_CLOSE), NoticeText(1668)));
}

void OnItemExchange(MsgContext& ctx) {
  int32_t item = 0;
  uint32_t count = 0;
  if (!ReadCountedItemAnswer(ctx, &item, &count)) return;
  const ItemName name(item);
  // The received item stands left of the arrow and this fixed one right of it, followed by the
  // count: 49797 for 536, 49598 for 524.
  const ItemName ref(ctx.m_iMsgId == MSG_ITEM_EXCHANGE_536 ? ITEM_EXCHANGE_536_REFERENCE : ITEM_EXCHANGE_524_REFERENCE);
  if (!name.bFound || !ref.bFound) return;
  const char* open = NoticeText(TEXT_ITEM_OPEN);
  const char* close = NoticeText(TEXT_ITEM_CLOSE);
  Line(FormatNoticeLine("%s%s%s ---> %s%s%s %u%s", open, name.sz, close, open, ref.sz, close, count, NoticeText(1697)));
}
}  // namespace

// The rows are static, so the caller may keep the pointer and must not free it.
const ItemMailboxRow* GetItemMailboxRows(int* pCount) {
  *pCount = int(std::size(kMailboxRows));
  return kMailboxRows;
}

const ItemEventRow* GetItemEventRows(int* pCount) {
  *pCount = int(std::size(kEventRows));
  return kEventRows;
}

// A new row in one of the three tables is registered by these loops without further change; an id
// with its own handler needs its own Set call.
void RegisterItemProcessingMsgHandlers(MsgHandlerTable& table) {
  for (const ItemMailboxRow& row : kMailboxRows) table.Set(row.iMsgId, OnMailboxAnswer);
  for (const ItemEventRow& row : kEventRows) table.Set(row.iMsgId, OnEventAnswer);
  for (const CodeTextRow& row : kCodeTextRows) table.Set(row.iMsgId, OnCodeTextAnswer);
  // Message 50 can write the same mailbox as three of the rows, but has no row itself because
  // value 1 takes another path.
  table.Set(MSG_ANS_ITEMOP_SOHWANSU_50, OnRevivalAnswer);
  table.Set(MSG_ANS_ITEMOP_DAL, OnDalAnswer);
  table.Set(MSG_ANS_COPY_RARE, OnCopyRare);
  table.Set(MSG_ANS_EXCHANGE_GRADE, OnGradeExchange);
  table.Set(MSG_ANS_COPY_SOHWANSU_LEVEL, OnLevelCopy);
  table.Set(MSG_ITEM_OBTAINED, OnItemObtained);
  table.Set(MSG_RESULT_153, OnCountedResult);
  table.Set(MSG_RESULT_155, OnCountedResult);
  table.Set(MSG_RESULT_157, OnCountedResult);
  table.Set(MSG_ANS_SPLIT_CARD, OnCardSplit);
  table.Set(MSG_RESULT_245, OnBagResult245);
  // One handler serves 247 and 253 and tells them apart by the message id.
  table.Set(MSG_ITEM_NOTICE_247, OnItemNotice);
  table.Set(MSG_ITEM_NOTICE_253, OnItemNotice);
  table.Set(MSG_ITEM_CHANGE_RESULT, OnItemChange);
  table.Set(MSG_ITEM_NOTICE_519, OnItemNotice519);
  table.Set(MSG_ITEM_EXCHANGE_524, OnItemExchange);
  table.Set(MSG_ITEM_EXCHANGE_536, OnItemExchange);
}
