/*
 * Takes server notices from the connection's worker to the main thread and turns each into chat
 * lines, a message box, UI events or kept values. OnServerNoticeMsg copies a packet into a queue
 * under a mutex; DrainServerNotices swaps the queue out and passes each packet to
 * HandleServerNotice, which reads the sub-type and calls RunNotice. RunNotice first looks in a
 * table of text-only sub-types, then switches to a case that reads its own fields in wire order.
 * Many lines are put together differently by g_iNationCode, because the order of words and numbers
 * changes with the language.
 */
#include "uimgr/messages/server_notice.h"

#include <strings.h>
#include <cassert>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "Share/item_notice.h"
#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/main_thread.h"
#include "core/text/format_string.h"
#include "core/text/number_text.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/msg_fields.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/net_ui_event_list.h"
#include "objects/my_unit_holder.h"
#include "objects/obtain_notice.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/little_endian.h"
#include "rules/tables/item_value_set.h"
#include "ui/message_menu.h"
#include "ui/panel.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/messages/notice_lines.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

namespace {

// An id that sub-type 66 shows as a plain amount, without looking up a definition.
constexpr int kMoneyId = 48000;
constexpr int kShopTitleWindow = 30;
constexpr int kShopTitleMax = 40;
constexpr int kNameSize = 17;  // a 16-byte name and the terminator
// Goes with SERVER_NOTICE_MAX_BODY, which leaves room for 100 pairs of 8 bytes after the sub-type.
// Raised alone, the extra pairs would be cut off by the worker's copy and read as zeros.
constexpr int kItemListMaxPairs = 100;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlue = 0xFF05B7FAu;
constexpr uint32_t kGreen = 0xFF71F85Fu;

// The sub-types that only show one text.
struct TextRow {
  int iSubType;
  int iText;
};
// RunNotice searches these rows before its switch, so a sub-type listed here never reaches a case
// of the same number. Sub-type 2, for example, shows text 246 and reads no further fields.
constexpr TextRow kLineRows[] = {
    {2, 246},    {3, 247},    {9, 555},    {20, 725},   {21, 733},   {22, 750},   {23, 759},   {24, 767},   {25, 763},
    {29, 781},   {30, 783},   {33, 806},   {34, 819},   {35, 826},   {47, 916},   {52, 938},   {54, 968},   {56, 976},
    {60, 1057},  {61, 1087},  {62, 1090},  {63, 1091},  {67, 1118},  {68, 1119},  {72, 1178},  {73, 1184},  {77, 444},
    {79, 12},    {80, 1327},  {81, 1328},  {82, 1329},  {83, 1330},  {87, 1399},  {88, 1398},  {89, 752},   {90, 753},
    {92, 1421},  {93, 1422},  {94, 1423},  {95, 1424},  {96, 1425},  {100, 1442}, {101, 1444}, {105, 1484}, {106, 1485},
    {107, 1486}, {108, 1501}, {111, 1585}, {112, 1608}, {114, 1624}, {122, 1750}, {138, 1823}, {139, 1827}, {140, 1831},
};

// Guards both the queue and g_bQueueFullLogged; the worker and the main thread meet only here.
std::mutex g_csNoticeQueue;
std::deque<std::vector<uint8_t>> g_noticeQueue;
bool g_bQueueFullLogged = false;

void Line(const std::string& text) { AddSystemChatMsg(text.c_str()); }
void LineText(int id) { AddSystemChatMsg(TextOf(id)); }
void ColourLine(const std::string& text, uint32_t colour) { AddSystemChatMsgColor(text.c_str(), colour); }

// A definition's name, or null when the definition does not exist.
const char* DefName(uint32_t id) {
  // Id 0 means no item and is not looked up.
  BCVoObjectDef* def = id ? g_bcVoDefMgr.GetDef(id) : nullptr;
  if (!def) return nullptr;
  const char* name = def->GetName();
  // A definition without a name gives an empty string, so null means only that the definition is
  // missing. Callers use null as the sign to show nothing.
  return name ? name : "";
}

// Line i (0 or 1) of a text split at its line-break tags.
struct BrLines {
  // Zero-filled, so a half that SplitBrText does not write reads as an empty string and can be
  // passed to %s.
  char a[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
  explicit BrLines(const char* text) { SplitBrText(text, a); }
};

std::string Quoted(const char* name, int text) { return QuotedNameLine(name, text).sz; }
std::string ItemForm(const char* name, int text) { return CountedItemLine(name, text).sz; }

void QuotedItem(uint32_t id, int text) {
  if (const char* name = DefName(id)) Line(Quoted(name, text));
}
void ItemLine(uint32_t id, int text) {
  if (const char* name = DefName(id)) Line(ItemForm(name, text));
}

// "%s %d%s" for the first pair shown, ",%s %d%s" for the later ones, then
// text 589; pairs with count 0 or without a definition are left out.
void ItemList(const uint32_t* ids, const uint32_t* counts, int n) {
  std::string line;
  // Cleared by the first pair shown, not the first pair read, so the line cannot start with a
  // comma. Counts 0, 2 and 3 for items A, B and C give "B 2x,C 3x" before text 589, where x stands
  // for text 263.
  bool first = true;
  for (int i = 0; i < n; ++i) {
    if (counts[i] == 0) continue;
    const char* name = DefName(ids[i]);
    if (!name) continue;
    line += FormatString(first ? "%s %d%s" : ",%s %d%s", name, int32_t(counts[i]), TextOf(263));
    first = false;
  }
  // Added even when every pair was left out; the line is then text 589 alone.
  line += TextOf(589);
  Line(line);
}

void Obtained(uint32_t id, uint32_t count) {
  char text[256];
  // Emptied first, so if BuildObtainNotice writes nothing the test below finds an empty string and
  // no line is shown.
  text[0] = '\0';
  BuildObtainNotice(int32_t(id), int32_t(count), text, sizeof text);
  if (text[0]) AddSystemChatMsg(text);
}

// The fields of one notice, read through the bounded reader, with the
// notice's own name widths and raw byte runs.
struct NoticeReader : MsgFields {
  // A name field of `width` bytes (16 or 17), kept as at most 16 bytes
  // and always terminated.
  void Name(char out[kNameSize], int width) {
    // One byte longer than the widest field and zero-filled, so a 17-byte field without a
    // terminator still ends inside the buffer.
    char raw[kNameSize + 1] = {};
    in.GetBytes(raw, width);
    SafeCopyDbcs(out, raw, kNameSize - 1);
  }
  void Bytes(uint8_t* out, int n) { in.GetBytes(out, n); }
};

// Reads 42 bytes: the state (4), two names of 17, three rates of one byte and a flag byte. The
// names are plain arrays, unlike the atomic numbers around them, so this must stay on the main
// thread.
void CastleValues(NoticeReader& r) {
  g_iCastleState = r.I32();
  r.Name(g_szCastleGuild, 17);
  r.Name(g_szCastleAlliance, 17);
  for (int i = 0; i < CASTLE_TAX_RATES; ++i) g_aiCastleTaxRate[i] = r.U8();
  g_iCastleFlag = r.U8();
}

void ShopTitleNotice(NoticeReader& r) {
  char raw[42] = {};
  // Reads 41 bytes into a zeroed buffer of 42, so the last byte stays a terminator whatever the
  // server sent. The copy then keeps at most 40 bytes.
  r.Bytes(reinterpret_cast<uint8_t*>(raw), 41);
  char title[kShopTitleMax + 1];
  SafeCopyDbcs(title, raw, kShopTitleMax);
  LineText(1416);
  g_bcUI.ShowMsgBox(TextOf(1416), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
  // The line and the box appear in any case; the title is dropped when the panel does not exist.
  if (BCPanel* shop = g_bcUI.GetPanel(kShopTitleWindow)) shop->SetShopTitle(title);
}

void ValuesLine(NoticeReader& r) {
  // Indexed by the position of the value in the packet, and deliberately not in numeric order:
  // position 5 uses text 308 and position 6 goes back to 296. Reordering it would label values
  // wrongly.
  static const int kValueTexts[20] = {291, 292, 293, 294, 295, 308, 296, 297, 298, 31,
                                      32,  300, 299, 301, 302, 303, 304, 305, 306, 307};
  const uint32_t id = r.U32();
  uint8_t reserved[3];
  // Skips three bytes between the id and the values; without this read all twenty values would
  // shift.
  r.Bytes(reserved, 3);
  uint8_t values[20];
  r.Bytes(values, 20);
  // Looked up only after all 27 bytes are read, so a short body is noticed even when the item is
  // unknown.
  const char* name = DefName(id);
  if (!name) return;
  std::string line = name;
  for (int i = 0; i < 20; ++i)
    if (values[i]) line += FormatString(" %s+%d", TextOf(kValueTexts[i]), int(values[i]));
  line += TextOf(589);
  Line(line);
}

// The body holds all ids first and then all counts, not pairs: with n = 6, 24 bytes of ids and 24
// bytes of counts. The arrays have 12 places, so n must not be more than 12.
void FixedPairsList(NoticeReader& r, int n) {
  uint32_t ids[12] = {}, counts[12] = {};
  for (int i = 0; i < n; ++i) ids[i] = r.U32();
  for (int i = 0; i < n; ++i) counts[i] = r.U32();
  ItemList(ids, counts, n);
}

// Here each id is followed by its count, and the list ends at id 0 or after 100 pairs. A body that
// ends without the closing 0 also stops, since missing bytes read as zero.
void EndedPairsList(NoticeReader& r) {
  uint32_t ids[kItemListMaxPairs], counts[kItemListMaxPairs];
  int n = 0;
  while (n < kItemListMaxPairs) {
    const uint32_t id = r.U32();
    if (id == 0) break;
    ids[n] = id;
    counts[n] = r.U32();
    ++n;
  }
  ItemList(ids, counts, n);
}

// Nation codes 1 and 4 put the number between the halves of text 129, and code 1 adds text 1348
// behind it. The others put the number before the whole text.
void CountLine13(uint32_t n) {
  const BrLines t(TextOf(129));
  if (g_iNationCode == 1)
    ColourLine(FormatString("%s%d%s%s", t.a[0], int32_t(n), t.a[1], TextOf(1348)), kWhite);
  else if (g_iNationCode == 4)
    ColourLine(FormatString("%s%d%s", t.a[0], int32_t(n), t.a[1]), kWhite);
  else
    ColourLine(FormatString("%d%s", int32_t(n), TextOf(129)), kWhite);
}

// For an amount of 500, nation code 4 shows text 34 and the amount between the halves of text 631;
// the others put text 631 last. In both, texts 1496 and 1493 enclose the 500.
void MoneyLine16(int64_t amount) {
  if (g_iNationCode == 4) {
    const BrLines t(TextOf(631));
    Line(FormatString("%s%s %s%" PRId64 "%s%s", t.a[0], TextOf(34), TextOf(1496), amount, TextOf(1493), t.a[1]));
  } else {
    Line(FormatString("%s %s%" PRId64 "%s%s", TextOf(34), TextOf(1496), amount, TextOf(1493), TextOf(631)));
  }
}

// The item id is fixed by the caller from the sub-type; the packet carries only the number.
void NamedCountLine38(int itemId, uint32_t n) {
  const char* name = DefName(uint32_t(itemId));
  if (!name) return;
  if (g_iNationCode == 4) {
    const BrLines t(TextOf(817));
    Line(FormatString("%s%d %s%s", t.a[0], int32_t(n), name, t.a[1]));
  } else {
    Line(FormatString("%s%s%s %d%s", TextOf(1496), name, TextOf(1493), int32_t(n), TextOf(817)));
  }
}

void CountLine45(uint32_t id, int32_t count) {
  const char* name = DefName(id);
  if (!name) return;
  // The name itself may hold a line-break tag; only its first line goes into the chat line.
  const BrLines n(name);
  if (count > 1)
    Line(FormatString("%s%s -- %d%s%s%s", TextOf(1496), n.a[0], count, TextOf(263), TextOf(1493), TextOf(911)));
  else
    Line(FormatString("%s%s%s%s", TextOf(1496), n.a[0], TextOf(1493), TextOf(911)));
}

// Unlike CountLine45 this keeps the whole name. A count of 1 or 0 uses the form without a number.
void CountLine46(uint32_t id, int count) {
  const char* name = DefName(id);
  if (!name) return;
  if (count > 1)
    ColourLine(FormatString("%s%s %d%s%s%s", TextOf(1496), name, count, TextOf(263), TextOf(1493), TextOf(784)), kBlue);
  else
    ColourLine(ItemForm(name, 784), kBlue);
}

// The count is shown even when it is 1. With a count of 5, nation code 3 writes the 5 and text 263
// before the name, the others after it.
void CountLine53(uint32_t id, int count) {
  const char* name = DefName(id);
  if (!name) return;
  if (g_iNationCode == 3)
    ColourLine(FormatString("%s%d%s-%s%s%s", TextOf(1496), count, TextOf(263), name, TextOf(1493), TextOf(952)), kBlue);
  else
    ColourLine(FormatString("%s%s-%d%s%s%s", TextOf(1496), name, count, TextOf(263), TextOf(1493), TextOf(952)), kBlue);
}

// Serves sub-types 59 and 70, which differ only for nation code 4 with a count above 1. For a
// count of 3, sub-type 59 puts text 245 and the 3 inside the 1496/1493 pair, while 70 puts them in
// front of it.
void CountLine59(int subType, uint32_t id, int count) {
  const char* name = DefName(id);
  if (!name) return;
  const BrLines n(name);
  // Points into n, so n must live until the line is formatted.
  const char* first = n.a[0];
  std::string line;
  if (g_iNationCode == 4) {
    if (count <= 1)
      line = FormatString("%s %s%s%s", TextOf(245), TextOf(1496), first, TextOf(1493));
    else if (subType == 59)
      line = FormatString("%s%s %d %s%s", TextOf(1496), TextOf(245), count, first, TextOf(1493));
    else
      line = FormatString("%s %d %s%s%s", TextOf(245), count, TextOf(1496), first, TextOf(1493));
  } else if (count > 1) {
    line = FormatString("%s%s %d%s%s%s", TextOf(1496), first, count, TextOf(263), TextOf(1493), TextOf(245));
  } else {
    line = FormatString("%s%s%s%s", TextOf(1496), first, TextOf(1493), TextOf(245));
  }
  ColourLine(line, kBlue);
}

void Notice66(NoticeReader& r) {
  // Kind 1 has no further fields, kind 0 is followed by an id and a count, and other kinds show
  // nothing.
  const uint8_t kind = r.U8();
  if (kind == 1) {
    LineText(1113);
    return;
  }
  if (kind != 0) return;
  const uint32_t id = r.U32();
  const int32_t count = r.I32();
  // Tested before the definition lookup, so the amount is shown whether or not this id has a
  // definition.
  if (id == kMoneyId) {
    Line(FormatString("%s%d%s%s", TextOf(1494), count, TextOf(1495), TextOf(1115)));
    return;
  }
  const char* name = DefName(id);
  if (!name) return;
  if (count > 1)
    Line(FormatString("%s%s%s%d%s", TextOf(1494), name, TextOf(1495), count, TextOf(1722)));
  else
    Line(Quoted(name, 1112));
}

void Notice78(uint32_t id, int32_t count) {
  // Decided before the lookup, so a count of 0 or less shows text 1230 even for an unknown id.
  if (count <= 0) {
    LineText(1230);
    return;
  }
  const char* name = DefName(id);
  if (!name) return;
  if (g_iNationCode == 4)
    Line(FormatString("%s %s%s%s", TextOf(1229), TextOf(1494), name, TextOf(1495)));
  else
    Line(FormatString("%s%s%s%s", TextOf(1494), name, TextOf(1495), TextOf(1229)));
}

void Notice121(uint32_t id) {
  switch (id) {
    case 49009: LineText(1716); break;
    case 49010: LineText(1717); break;
    case 49286: LineText(1765); break;
    case 49715: LineText(1718); break;
    // An id outside the list still shows a line here, whereas Notice141 stays silent.
    default: Line("Summon Max:Unknown"); break;
  }
}

void Notice141(uint32_t id) {
  switch (id) {
    case 48475: LineText(1836); break;
    case 48476: LineText(1839); break;
    case 48478: LineText(1844); break;
    default: break;
  }
}

// Expects the reader to stand just behind the sub-type. Each case must read its fields in wire
// order, also those it ignores, because the position in the packet comes only from the reads
// before it.
void RunNotice(uint32_t subType, NoticeReader& r) {
  for (const TextRow& row : kLineRows)
    if (uint32_t(row.iSubType) == subType) {
      LineText(row.iText);
      return;
    }
  char name[kNameSize] = {};
  switch (subType) {
    case 0:
      r.Name(name, 17);
      g_bcUI.PostUIEventNames(UIE_MARK_NAME_ADD, name, "", 0, 0);
      break;
    case 1:
    case 8:
    case 44:
    case 109: {
      // The id is read in its own statement because C++ does not fix the order in which arguments
      // are evaluated; two reads inside one call could swap id and count. The other cases with
      // several fields do the same.
      const uint32_t id = r.U32();
      Obtained(id, r.U32());
      break;
    }
    case 4:
    case 6:
    case 17:
    case 18:
    case 19: {
      const int text = subType == 4 ? 248 : subType == 6 ? 249 : subType == 17 ? 692 : subType == 18 ? 693 : 699;
      const uint32_t questId = r.U32();
      // An unknown quest shows nothing; a quest without a title is quoted as an empty name.
      if (BSQuestDef* quest = g_bcQuestManager.GetQuestDef(int32_t(questId)))
        Line(Quoted(quest->m_pszTitle ? quest->m_pszTitle : "", text));
      break;
    }
    case 5:
    case 104: QuotedItem(r.U32(), subType == 5 ? 250 : 1461); break;
    case 7:
    case 65: {
      const uint32_t a = r.U32();
      const uint32_t b = r.U32();
      if (subType == 7)
        g_bcNetUIEventList.AddType9(a, b);
      else
        g_bcNetUIEventList.AddType14(a, b);
      break;
    }
    case 10: ValuesLine(r); break;
    case 11: FixedPairsList(r, 12); break;
    case 12:
      // The lock is used through a pointer that can be null; in that case the value is written
      // without it.
      if (g_csPanelResult) {
        std::lock_guard<std::recursive_mutex> lock(*g_csPanelResult);
        g_eventExchangeResult.iValue = 999;
      } else {
        g_eventExchangeResult.iValue = 999;
      }
      LineText(609);
      break;
    case 13: CountLine13(r.U32()); break;
    case 14: {
      const uint32_t id = r.U32();
      const uint32_t count = r.U32();
      // The fields are read before this test, so a short body is logged even when there is no
      // player unit.
      if (g_bcMyUnit.GetUnit()) AddItemCountNotice(int32_t(id), int32_t(count));
      break;
    }
    case 15: {
      const uint32_t id = r.U32();
      uint8_t values[ITEM_OPTION_COUNT];
      r.Bytes(values, ITEM_OPTION_COUNT);
      if (g_bcMyUnit.GetUnit()) AddItemOptionNotice(int32_t(id), values);
      break;
    }
    case 16: MoneyLine16(r.I64()); break;
    // Stored whatever the state was before, so an answer also replaces WAREHOUSE_PW_NONE.
    case 26: g_iWarehousePwState = WAREHOUSE_PW_ANSWER_A; break;
    case 27: g_iWarehousePwState = WAREHOUSE_PW_ANSWER_B; break;
    case 28:
    case 31:
    case 32:
    case 76: ItemLine(r.U32(), subType == 28 ? 779 : subType == 31 ? 784 : subType == 32 ? 785 : 443); break;
    case 36: {
      const uint32_t id = r.U32();
      // The same line form for both; only the closing text depends on the item's group.
      ItemLine(id, IsItemGroup49690(int32_t(id)) ? 443 : 836);
      break;
    }
    case 37: g_bcUI.PostUIEventKind(UIE_INGAME_MENU_MODE1); break;
    case 38:
    case 40: NamedCountLine38(subType == 38 ? 49557 : 49556, r.U32()); break;
    case 39:
    case 48: {
      const int32_t n = r.I32();
      Line(FormatString("%s%d%s%s - %s", TextOf(1496), n, TextOf(58), TextOf(1493), TextOf(subType == 39 ? 853 : 922)));
      break;
    }
    case 41: {
      const int64_t v = r.I64();
      if (g_iNationCode == 3)
        Line(FormatString("%s %" PRId64 " %s", TextOf(884), v, TextOf(34)));
      else
        Line(FormatString("%s %" PRId64 " %s", TextOf(34), v, TextOf(884)));
      break;
    }
    case 42: {
      const int64_t v = r.I64();
      // Nation code 3 puts text 885 first and prints plain digits; the others format the number
      // first and put the text last.
      if (g_iNationCode == 3) {
        Line(FormatString("%s %" PRId64 "%s", TextOf(885), v, TextOf(58)));
      } else {
        char digits[256];
        FormatNumberWithCommas(digits, v);
        Line(FormatString("%s%s - %s", digits, TextOf(58), TextOf(885)));
      }
      break;
    }
    case 43: {
      r.Name(name, 16);
      const uint32_t id = r.U32();
      uint8_t values[ITEM_OPTION_COUNT];
      r.Bytes(values, ITEM_OPTION_COUNT);
      if (g_bcMyUnit.GetUnit()) AddPlayerItemOptionNotice(name, int32_t(id), values);
      break;
    }
    case 45: {
      const uint32_t id = r.U32();
      CountLine45(id, r.I32());
      break;
    }
    case 46:
    case 53:
    case 59:
    case 70: {
      // Id and count are 16 bits wide in these four sub-types, 4 bytes together, where most item
      // notices use 32 bits for each.
      const uint16_t id = r.U16();
      const int count = r.U16();
      if (subType == 46)
        CountLine46(id, count);
      else if (subType == 53)
        CountLine53(id, count);
      else
        CountLine59(int(subType), id, count);
      break;
    }
    case 49: {
      const int64_t v = r.I64();
      Line(FormatString("%s%" PRId64 "%s- %s", TextOf(1496), v, TextOf(1493), TextOf(923)));
      break;
    }
    case 50: {
      const uint32_t id = r.U32();
      const uint8_t state = r.U8();
      const char* item = DefName(id);
      // Leaves before the event is posted, so an unknown item changes neither the UI state nor the
      // chat.
      if (!item) break;
      g_bcUI.PostUIEventInt2(UIE_UNIT_STATE_SET, intptr_t(id), state);
      Line(FormatString("%s%s%s - %s", TextOf(1496), item, TextOf(1493), TextOf(927)));
      break;
    }
    case 51: {
      const uint32_t id = r.U32();
      // The byte behind the id is read and ignored.
      r.U8();
      if (const char* item = DefName(id))
        Line(FormatString("%s%s%s - %s", TextOf(1496), item, TextOf(1493), TextOf(928)));
      break;
    }
    case 55: g_bcUI.PostUIEventKind(UIE_EFFECT_ON_PLAYER); break;
    case 57:
      r.Name(name, 16);
      Line(Quoted(name, 990));
      break;
    case 58: {
      const uint32_t v = r.U32();
      if (v == 1) LineText(992);
      if (v == 2) LineText(993);
      break;
    }
    case 64: FixedPairsList(r, 6); break;
    case 66: Notice66(r); break;
    case 69: CastleValues(r); break;
    case 71:
    case 97:
    case 98:
    case 99:
      LineText(subType == 71 ? 1170 : subType == 97 ? 1434 : subType == 98 ? 1435 : 1436);
      g_bcUI.PostUIEventKind(UIE_EFFECT80029);
      break;
    case 74: {
      // The first number is only kept; the second one is shown in the line.
      g_iCastleTaxTotal = r.I64();
      const int64_t amount = r.I64();
      Line(FormatString("%" PRId64 "%s - %s", amount, TextOf(58), TextOf(1186)));
      break;
    }
    case 75: {
      const int64_t v = r.I64();
      if (g_iNationCode == 1)
        ColourLine(FormatString("%s%s%" PRId64 "%s", TextOf(128), TextOf(34), v, TextOf(1348)), kGreen);
      else if (g_iNationCode == 4)
        ColourLine(FormatString("%s %s %" PRId64, TextOf(128), TextOf(34), v), kGreen);
      else
        ColourLine(FormatString("%s %" PRId64 "%s", TextOf(34), v, TextOf(128)), kGreen);
      break;
    }
    case 78: {
      const uint32_t id = r.U32();
      Notice78(id, r.I32());
      break;
    }
    case 84: Line(FormatString("%s%d%s%s", TextOf(1494), r.I32(), TextOf(1495), TextOf(1332))); break;
    case 85:
    case 86: {
      const uint32_t a = r.U32();
      const uint32_t c = r.U32();
      g_bcUI.PostUIEventInt2(subType == 85 ? UIE_ITEM_PRICE_NOTICE2 : UIE_ITEM_PRICE_NOTICE, intptr_t(a), int32_t(c));
      break;
    }
    case 91: ShopTitleNotice(r); break;
    case 102:
    case 103:
      LineText(subType == 102 ? 1458 : 1459);
      g_bcUI.PostUIEventKind(subType == 102 ? UIE_PLAY_SOUND : UIE_PLAY_SOUND2);
      break;
    case 110: g_bcUI.PostUIEventInt(UIE_DEF_NAME_NOTICE, intptr_t(r.U32())); break;
    case 113: Line(FormatString("%d%s", r.I32(), TextOf(1617))); break;
    case 115: Line("Make GM Item Success"); break;
    case 116: Line("Make GM Item Fail"); break;
    case 117:
      r.Name(name, 16);
      g_bcUI.PostUIEventNames(UIE_MARK_NAME_REMOVE, name, "", 0, 0);
      break;
    case 118: {
      const uint8_t a = r.U8();
      const uint32_t c = r.U32();
      g_bcUI.PostUIEventInt2(UIE_ITEM_NOTICE1669, a, int32_t(c));
      break;
    }
    case 119: Line(FormatString("Set PcBang[%d]", r.I32())); break;
    case 120:
      // The id and count are read only when this byte is 0; any other value shows nothing.
      if (r.U8() == 0) {
        const uint32_t id = r.U32();
        Obtained(id, r.U32());
      }
      break;
    case 121: Notice121(r.U32()); break;
    case 123:
    case 130:
    case 131:
    case 133:
    case 134:
    case 135: EndedPairsList(r); break;
    case 124: g_bcUI.PostUIEventKind(UIE_TEXT1763_NOTICE); break;
    case 126:
    case 127:
    case 128:
    // The four sub-types share one event and pass their own number as its value; 132 and 136 use
    // the same event with a second value.
    case 129: g_bcUI.PostUIEventInt(UIE_RESULT126, intptr_t(subType)); break;
    case 132: {
      const int32_t v = r.I32();
      // Values of 0 or less become 1: -3 is posted as 1, while 5 stays 5.
      g_bcUI.PostUIEventInt2(UIE_RESULT126, 132, v <= 0 ? 1 : v);
      break;
    }
    case 136: g_bcUI.PostUIEventInt2(UIE_RESULT126, 136, 0); break;
    case 141: Notice141(r.U32()); break;
    default:  // 125, 137 and everything above 141
      break;
  }
}

}  // namespace

std::atomic<int32_t> g_iCastleState{0};
char g_szCastleGuild[CASTLE_NAME_SIZE] = {};
char g_szCastleAlliance[CASTLE_NAME_SIZE] = {};
std::atomic<int32_t> g_aiCastleTaxRate[CASTLE_TAX_RATES] = {};
std::atomic<int32_t> g_iCastleFlag{0};
std::atomic<int64_t> g_iCastleTaxTotal{0};
std::atomic<int32_t> g_iWarehousePwState{WAREHOUSE_PW_NONE};
// Sub-type 12 writes its value, under g_csPanelResult when that lock exists.
PanelResult g_eventExchangeResult;

bool HasRemoteWarehouseItem() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  return unit && unit->HasItemInBags(49492);
}

bool IsCastleOwnerSide() {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!unit) return false;
  // Demands a non-empty owner name first; otherwise a player with an empty guild name would match
  // a castle whose owner name is empty. The null test covers a unit that gives no name.
  auto same = [](const char* owner, const char* mine) { return owner[0] && mine && strcasecmp(owner, mine) == 0; };
  return same(g_szCastleGuild, unit->GetGuildName()) || same(g_szCastleAlliance, unit->GetGuildYonhabName());
}

// Asserts the main thread, since the cases reach definitions, panels and the castle names without
// a lock of their own.
int HandleServerNotice(uint8_t* packet) {
  assert(IsMainThread() && "HandleServerNotice");
  if (!packet) return 1;
  // Has to stay open until after the log call at the end, so it is declared before any reading
  // starts.
  BCServerCauseScope cause(MSG_ANS_SERVER_NOTICE);
  CCoder in;
  in.AttachReader(packet);
  NoticeReader r{{in}};
  const uint32_t subType = r.U32();
  RunNotice(subType, r);
  // The line goes through the connection's fault log (the scope above):
  // one for a run of short bodies, whatever their sub-types.
  if (r.in.m_bOverflow)
    WriteErrorLog("HandleServerNotice short body sub-type[%u] length[%d]\n", subType, int(LoadU16(packet)));
  return 1;
}

void OnServerNoticeMsg(MsgContext& ctx) {
  // Checked again in DrainServerNotices, because the zone can end while a packet waits in the
  // queue.
  if (!g_bZoneActive) return;
  // Bytes past the longest sub-type's fields are never read: they are not
  // copied.
  const int body = ctx.m_iBodyLength < 0                        ? 0
                   : ctx.m_iBodyLength > SERVER_NOTICE_MAX_BODY ? SERVER_NOTICE_MAX_BODY
                                                                : ctx.m_iBodyLength;
  std::vector<uint8_t> packet(size_t(PACKET_HEADER_SIZE + body));
  // The header gets the limited length, not the one received, so the bounded reader stops at the
  // end of this buffer.
  StoreU16(packet.data(), uint16_t(body));
  StoreU16(packet.data() + 2, uint16_t(MSG_ANS_SERVER_NOTICE));
  ctx.m_in.GetBytes(packet.data() + PACKET_HEADER_SIZE, body);
  // Taken only after the copy is made, so the main thread does not wait for the allocation.
  std::lock_guard<std::mutex> lock(g_csNoticeQueue);
  // With 256 notices waiting, the next one is not queued on either path below.
  if (int(g_noticeQueue.size()) >= SERVER_NOTICE_QUEUE_MAX) {
    // A server that fills the queue is faulty: its connection ends.
    if (ctx.m_pConn != nullptr) {
      ctx.m_pConn->DropForServerFault(ctx.m_iMsgId, "OnServerNoticeMsg queue full [%d]", SERVER_NOTICE_QUEUE_MAX);
      return;
    }
    if (!g_bQueueFullLogged) {
      // Not reset anywhere, so this line is written once in the life of the process.
      g_bQueueFullLogged = true;
      WriteErrorLog("OnServerNoticeMsg queue full [%d]\n", SERVER_NOTICE_QUEUE_MAX);
    }
    return;
  }
  g_noticeQueue.push_back(std::move(packet));
}

int DrainServerNotices() {
  std::deque<std::vector<uint8_t>> notices;
  {
    std::lock_guard<std::mutex> lock(g_csNoticeQueue);
    // Swapping keeps the lock short and lets the notices be handled without it. Packets that
    // arrive meanwhile go into the now empty queue and wait for the next call.
    notices.swap(g_noticeQueue);
  }
  // Comes after the swap on purpose: the packets taken out are freed on return, so old notices do
  // not reach a later zone.
  if (!g_bZoneActive) return 0;
  int handled = 0;
  for (std::vector<uint8_t>& packet : notices) {
    HandleServerNotice(packet.data());
    ++handled;
  }
  return handled;
}

void ClearServerNotices() {
  std::lock_guard<std::mutex> lock(g_csNoticeQueue);
  g_noticeQueue.clear();
}

// The number may be out of date as soon as the lock is released, since the worker can add a
// packet.
int GetQueuedServerNoticeCount() {
  std::lock_guard<std::mutex> lock(g_csNoticeQueue);
  return int(g_noticeQueue.size());
}

void RegisterServerNoticeMsgHandler(MsgHandlerTable& table) { table.Set(MSG_ANS_SERVER_NOTICE, OnServerNoticeMsg); }
