/*
 * Turns result and notice messages into chat lines by way of one table. The handler finds the row
 * for the message id, and the row's shape tells ReadShape how to take the body apart into a
 * ResultFields. The code found there picks a line of the row, and that line's form tells ShowLine
 * how to put its text, names and numbers together. Registration walks the same table, so a message
 * that fits an existing shape and form needs only a new row. A message that is short, or whose
 * code has no line, shows nothing.
 */
#include "uimgr/messages/result_notice_msgs.h"

#include <cinttypes>
#include <cstring>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "net/chat_msg_queue.h"
#include "net/msg_fields.h"
#include "net/msg_ids.h"
#include "objects/vo_def_mgr.h"
#include "uimgr/messages/notice_lines.h"

namespace {

constexpr int kZoneShortItemNotice = 28;
constexpr uint32_t kNoticeColour = 0xFFF8E85Fu;
constexpr int kItemNameSize = 256;

// Shorthands of the table.
constexpr int T = RESULT_FORM_TEXT;
constexpr int Q = RESULT_FORM_QUOTED;

// Each inner group is code, text id, form and name slot. The number before the groups must equal
// how many there are, since FindCodeLine looks at just that many. For message 231 a body of 4
// shows text 676, 0 shows 677 and 1 shows 678.
#define RESULT_ROW_U32_TABLE(id, t4, t0, t1)        \
  {                                                 \
    id, RESULT_SHAPE_U32_CODE, 1, 3, {              \
      {4, t4, T, 0}, {0, t0, T, 0}, { 1, t1, T, 0 } \
    }                                               \
  }
#define RESULT_ROW_U32_TABLE3(id, t4, t0, t1, t3)                  \
  {                                                                \
    id, RESULT_SHAPE_U32_CODE, 1, 4, {                             \
      {4, t4, T, 0}, {0, t0, T, 0}, {1, t1, T, 0}, { 3, t3, T, 0 } \
    }                                                              \
  }

// The kind refusals that 302 and 493 share: one text per refused kind.
#define RESULT_ROW_KIND_REFUSALS(id)                                                                                   \
  {                                                                                                                    \
    id, RESULT_SHAPE_KIND_CODE, 1, 12, {                                                                               \
      {241, 999, T, 0}, {242, 1000, T, 0}, {246, 1001, T, 0}, {261, 1067, T, 0}, {262, 1067, T, 0}, {263, 1067, T, 0}, \
          {264, 1067, T, 0}, {265, 1067, T, 0}, {266, 1067, T, 0}, {384, 1067, T, 0}, {288, 1134, T, 0}, {             \
        392, 1594, T, 0                                                                                                \
      }                                                                                                                \
    }                                                                                                                  \
  }

// A text id of 0 marks forms that pick their texts themselves in ShowLine. The third value is the
// zone condition: with 1 the message is dropped while no zone is active. Ids must differ between
// rows, because in the index a later row replaces an earlier one with the same id.
const ResultMsgRow kRows[] = {
    RESULT_ROW_U32_TABLE(MSG_RESULT_231, 676, 677, 678),
    RESULT_ROW_U32_TABLE(MSG_RESULT_260, 849, 850, 851),
    RESULT_ROW_U32_TABLE(MSG_RESULT_272, 877, 878, 879),
    RESULT_ROW_U32_TABLE(MSG_RESULT_323, 1097, 1098, 1099),
    RESULT_ROW_U32_TABLE(MSG_RESULT_325, 1105, 1106, 1107),
    RESULT_ROW_U32_TABLE(MSG_RESULT_327, 1109, 1110, 1111),
    RESULT_ROW_U32_TABLE(MSG_RESULT_356, 1155, 1156, 1157),
    RESULT_ROW_U32_TABLE(MSG_RESULT_401, 1673, 1674, 1675),
    RESULT_ROW_U32_TABLE(MSG_RESULT_411, 1303, 1304, 1305),
    RESULT_ROW_U32_TABLE(MSG_RESULT_415, 1315, 1316, 1317),
    RESULT_ROW_U32_TABLE(MSG_RESULT_417, 1320, 1321, 1322),
    RESULT_ROW_U32_TABLE(MSG_RESULT_513, 1659, 1660, 1661),
    RESULT_ROW_U32_TABLE(MSG_RESULT_551, 1820, 1821, 1822),
    RESULT_ROW_U32_TABLE(MSG_RESULT_553, 1824, 1825, 1826),
    RESULT_ROW_U32_TABLE(MSG_RESULT_555, 1828, 1829, 1830),
    RESULT_ROW_U32_TABLE(MSG_RESULT_557, 1833, 1834, 1835),
    RESULT_ROW_U32_TABLE3(MSG_RESULT_434, 1439, 1440, 1441, 1448),
    RESULT_ROW_U32_TABLE3(MSG_RESULT_497, 1605, 1606, 1607, 1448),
    RESULT_ROW_U32_TABLE3(MSG_RESULT_503, 1621, 1622, 1623, 1448),
    {MSG_RESULT_386, RESULT_SHAPE_U32_CODE, 1, 3, {{8, 1204, T, 0}, {0, 1205, T, 0}, {7, 1206, T, 0}}},
    {MSG_RESULT_559, RESULT_SHAPE_U32_CODE, 1, 2, {{0, 1837, T, 0}, {7, 1838, T, 0}}},
    {MSG_RESULT_561, RESULT_SHAPE_U32_CODE, 1, 2, {{0, 1842, T, 0}, {7, 1843, T, 0}}},
    RESULT_ROW_KIND_REFUSALS(MSG_RESULT_302),
    RESULT_ROW_KIND_REFUSALS(MSG_RESULT_493),
    {MSG_RESULT_240, RESULT_SHAPE_KIND_SECONDS, 1, 2, {{4, 710, T, 0}, {6, 0, RESULT_FORM_MINUTES, 0}}},
    {MSG_RESULT_252, RESULT_SHAPE_KIND_VALUE, 1, 2, {{6, 0, RESULT_FORM_MINUTES, 0}, {4, 827, T, 0}}},
    {MSG_ANS_RESULT_100,
     RESULT_SHAPE_U8_CODE_OF_4,
     1,
     6,
     {{0, 287, T, 0}, {1, 284, T, 0}, {2, 12, T, 0}, {3, 286, T, 0}, {4, 246, T, 0}, {5, 54, T, 0}}},
    {MSG_RESULT_212, RESULT_SHAPE_U8_CODE, 1, 1, {{0, 587, T, 0}}},
    {MSG_RESULT_287, RESULT_SHAPE_SKIP_U8_CODE, 1, 2, {{1, 954, T, 0}, {2, 955, T, 0}}},
    {MSG_NOTICE_289, RESULT_SHAPE_U8_IGNORED, 1, 1, {{0, 959, T, 0}}},
    {MSG_RESULT_311, RESULT_SHAPE_U32_NONZERO, 1, 2, {{1, 1187, T, 0}, {0, 1013, T, 0}}},
    {MSG_RESULT_363, RESULT_SHAPE_U32_NONZERO, 1, 2, {{1, 1175, T, 0}, {0, 1692, T, 0}}},
    {MSG_RESULT_454, RESULT_SHAPE_U8_CODE_OF_5, 1, 3, {{0, 1499, T, 0}, {3, 1500, T, 0}, {2, 12, T, 0}}},
    {MSG_RESULT_517, RESULT_SHAPE_U8_CODE, 1, 2, {{0, 1667, T, 0}, {3, 246, T, 0}}},
    {MSG_RESULT_509, RESULT_SHAPE_CODE_I64, 1, 3, {{0, 1639, RESULT_FORM_MONEY, 0}, {4, 1638, T, 0}, {1, 1640, T, 0}}},
    {MSG_RESULT_377, RESULT_SHAPE_CODE_NAME_AT1, 1, 1, {{0, 1189, Q, 0}}},
    {MSG_RESULT_381, RESULT_SHAPE_CODE_NAME_AT18, 1, 2, {{0, 1194, Q, 0}, {1, 54, T, 0}}},
    {MSG_RESULT_174,
     RESULT_SHAPE_CODE_ITEM_COUNT,
     1,
     3,
     {{0, 537, RESULT_FORM_ITEM_COUNT, 0}, {4, 246, T, 0}, {2, 12, T, 0}}},
    {MSG_NOTICE_128,
     RESULT_SHAPE_NOTICE_128,
     1,
     4,
     {{3, 124, Q, 0}, {2, 414, Q, 1}, {4, 519, T, 0}, {5, 756, RESULT_FORM_QUOTED_SPLIT4, 1}}},
    {MSG_NOTICE_172, RESULT_SHAPE_RECORD_43, 1, 1, {{0, 536, Q, 0}}},
    {MSG_NOTICE_186, RESULT_SHAPE_NAME, 1, 1, {{0, 551, RESULT_FORM_BRACKET_NAME, 0}}},
    {MSG_VERSUS_NOTICE, RESULT_SHAPE_TWO_COUNTED, 1, 1, {{0, 583, RESULT_FORM_VERSUS, 0}}},
    {MSG_VERSUS_RESULT, RESULT_SHAPE_VERSUS_RESULT, 1, 1, {{0, 0, RESULT_FORM_VERSUS_RESULT, 0}}},
    {MSG_NOTICE_236, RESULT_SHAPE_TWO_COUNTED, 1, 1, {{0, 708, RESULT_FORM_WINNER, 0}}},
    {MSG_NOTICE_248, RESULT_SHAPE_TWO_COUNTED, 1, 1, {{0, 818, RESULT_FORM_WINNER, 0}}},
    {MSG_NOTICE_250,
     RESULT_SHAPE_TWO_COUNTED_ITEM,
     1,
     4,
     {{49547, 823, RESULT_FORM_WINNER, 0},
      {49548, 824, RESULT_FORM_WINNER, 0},
      {49549, 825, RESULT_FORM_WINNER, 0},
      {49778, 1728, RESULT_FORM_WINNER, 0}}},
    {MSG_NOTICE_256,
     RESULT_SHAPE_U8_CODE_NAME,
     1,
     6,
     {{0, 840, Q, 0}, {4, 841, Q, 0}, {10, 1069, Q, 0}, {11, 1070, Q, 0}, {12, 1071, Q, 0}, {23, 1746, Q, 0}}},
    {MSG_NOTICE_262, RESULT_SHAPE_U8_CODE_NAME, 1, 1, {{5, 855, Q, 0}}},
    {MSG_NOTICE_223, RESULT_SHAPE_NAME_U32, 1, 1, {{1, 630, Q, 0}}},
    {MSG_NOTICE_483,
     RESULT_SHAPE_U8_CODE_COUNTED,
     1,
     5,
     {{0, 1573, Q, 0},
      {19, 92, Q, 0},
      {20, 1583, Q, 0},
      {21, 1582, T, 0},
      {RESULT_CODE_OTHER, 0, RESULT_FORM_EMPTY, 0}}},
    {MSG_NOTICE_357, RESULT_SHAPE_U32_NUMBER, 1, 1, {{0, 1158, RESULT_FORM_SPLIT_NUMBER, 0}}},
    {MSG_NOTICE_222,
     RESULT_SHAPE_FLAG_VALUE,
     1,
     2,
     {{1, 245, RESULT_FORM_GAIN_ITEM, 0}, {0, 244, RESULT_FORM_GAIN_NUMBER, 0}}},
    {MSG_ITEM_NOTICE_228, RESULT_SHAPE_ITEM_RECORD_23, 1, 1, {{0, 642, RESULT_FORM_ITEM_NOTICE, 0}}},
    {MSG_ITEM_NOTICE_446, RESULT_SHAPE_ITEM_RECORD_23, 1, 1, {{0, 642, RESULT_FORM_ITEM_NOTICE, 0}}},
};
constexpr int kRowCount = int(sizeof kRows / sizeof kRows[0]);

#undef RESULT_ROW_U32_TABLE
#undef RESULT_ROW_U32_TABLE3

// What a shape's reader found.
struct ResultFields {
  int bHasCode = 1;  // 0: the body's kind shows nothing
  // Wide enough for a u32 and a signed byte alike, so 4294967295 and -1 stay different codes.
  // Shapes that read no code leave it at 0, which is why their rows list their line under 0.
  int64_t iCode = 0;
  // Zeroed, so a slot that the shape does not fill prints as an empty name.
  char names[3][MSG_NAME_SIZE] = {};
  int64_t iValue = 0;  // seconds, money, the item id or the number
  uint32_t uCount = 0;
};

// Takes the fields in the order they lie in the body. The skips step over bytes that aren't used,
// including those at the end, so the length test that follows in OnResultNoticeMsg is made after
// the whole layout has been gone through.
void ReadShape(int shape, MsgFields& r, ResultFields& f) {
  switch (shape) {
    case RESULT_SHAPE_U32_CODE: f.iCode = r.U32(); break;
    case RESULT_SHAPE_U8_CODE: f.iCode = r.U8(); break;
    case RESULT_SHAPE_U8_CODE_OF_4:
      f.iCode = r.U8();
      r.Skip(3);
      break;
    case RESULT_SHAPE_U8_CODE_OF_5:
      f.iCode = r.U8();
      r.Skip(4);
      break;
    case RESULT_SHAPE_SKIP_U8_CODE:
      r.Skip(1);
      f.iCode = r.U8();
      break;
    case RESULT_SHAPE_U8_IGNORED:
      r.Skip(1);
      f.iCode = 0;
      break;
    // Folded to 0 or 1 to match the table: a value of 7 in message 311 becomes 1 and shows text
    // 1187.
    case RESULT_SHAPE_U32_NONZERO: f.iCode = r.U32() != 0 ? 1 : 0; break;
    // The code is there only after kind 4, so nothing more is read for the other kinds. Kind 4
    // followed by 241 shows text 999.
    case RESULT_SHAPE_KIND_CODE: {
      const uint32_t kind = r.U32();
      if (kind == 4)
        f.iCode = r.U32();
      else
        f.bHasCode = 0;
      break;
    }
    case RESULT_SHAPE_KIND_SECONDS: {
      const uint32_t kind = r.U32();
      f.iCode = kind;
      // The seconds follow kind 6 alone. Reading them for kind 4 as well would ask for four bytes
      // which that body isn't expected to have.
      if (kind == 6) f.iValue = r.U32();
      break;
    }
    case RESULT_SHAPE_KIND_VALUE: {
      const uint32_t kind = r.U32();
      // Both kinds carry a value, but only kind 6 shows it, as minutes; for kind 4 it just decides
      // whether the text appears.
      if (kind == 4 || kind == 6) f.iValue = r.U32();
      f.iCode = kind;
      // Kind 4 shows its text only for the value 156.
      if (kind == 4 && f.iValue != 156) f.bHasCode = 0;
      break;
    }
    case RESULT_SHAPE_CODE_I64:
      f.iCode = r.U32();
      f.iValue = r.I64();
      break;
    case RESULT_SHAPE_CODE_NAME_AT1:
      // Read as signed: a byte of 255 becomes -1 and finds no line.
      f.iCode = r.I8();
      r.Name(f.names[0]);
      // Fills the body up to 52 bytes after the code byte and one name.
      r.Skip(52 - 1 - MSG_NAME_SIZE);
      break;
    case RESULT_SHAPE_CODE_NAME_AT18:
      f.iCode = r.I8();
      // The first name is stepped over and the second goes into slot 0, the slot the table's
      // quoted line uses.
      r.Skip(MSG_NAME_SIZE);
      r.Name(f.names[0]);
      r.Skip(52 - 1 - 2 * MSG_NAME_SIZE);
      break;
    case RESULT_SHAPE_CODE_ITEM_COUNT:
      f.iCode = r.U8();
      f.iValue = r.I32();
      f.uCount = r.U32();
      break;
    case RESULT_SHAPE_NOTICE_128:
      f.iCode = r.U8();
      r.Skip(8);
      // Both names are kept because the code decides which one is shown: 3 takes slot 0, while 2
      // and 5 take slot 1.
      r.Name(f.names[0]);
      r.Name(f.names[1]);
      break;
    case RESULT_SHAPE_RECORD_43:
      r.Skip(26);
      r.Name(f.names[0]);
      break;
    case RESULT_SHAPE_NAME: r.Name(f.names[0]); break;
    case RESULT_SHAPE_TWO_COUNTED:
      r.Counted(f.names[0], MSG_NAME_SIZE);
      r.Counted(f.names[1], MSG_NAME_SIZE);
      break;
    case RESULT_SHAPE_VERSUS_RESULT:
      f.iCode = r.U8();
      // The three names are read for code 0 only. Other codes stop here and show nothing, as the
      // row has a line for 0 alone.
      if (f.iCode != 0) break;
      for (char* name : f.names) r.Counted(name, MSG_NAME_SIZE);
      break;
    case RESULT_SHAPE_TWO_COUNTED_ITEM:
      r.Counted(f.names[0], MSG_NAME_SIZE);
      r.Counted(f.names[1], MSG_NAME_SIZE);
      // The item id serves as the code, so each item has its own text: 49547 picks 823 and 49778
      // picks 1728.
      f.iCode = r.U32();
      r.Skip(8);
      break;
    case RESULT_SHAPE_U8_CODE_NAME:
      f.iCode = r.U8();
      r.Name(f.names[0]);
      break;
    case RESULT_SHAPE_NAME_U32:
      r.Name(f.names[0]);
      f.iCode = r.U32();
      break;
    case RESULT_SHAPE_U8_CODE_COUNTED:
      f.iCode = r.U8();
      r.Counted(f.names[0], MSG_NAME_SIZE);
      break;
    // The number goes to iValue and not to iCode, so a line is found whatever the number is.
    case RESULT_SHAPE_U32_NUMBER: f.iValue = r.U32(); break;
    case RESULT_SHAPE_FLAG_VALUE:
      f.iCode = r.U8();
      f.iValue = r.U32();
      break;
    case RESULT_SHAPE_ITEM_RECORD_23:
      r.Name(f.names[0]);
      f.iValue = r.I32();
      r.Skip(2);
      break;
    // An unknown shape shows nothing; without this the default code 0 could pick a line for a body
    // that was not read.
    default: f.bHasCode = 0; break;
  }
}

// An exact match wins wherever the catch-all stands in the row, because the catch-all is only
// remembered until the loop ends. In message 483 code 19 gives text 92, while 7 falls to the
// catch-all and posts an empty line. Null means the row has no line for the code.
const ResultCodeLine* FindCodeLine(const ResultMsgRow& row, int64_t code) {
  const ResultCodeLine* other = nullptr;
  for (int i = 0; i < row.iCodeCount; ++i) {
    if (row.codes[i].iCode == RESULT_CODE_OTHER)
      other = &row.codes[i];
    else if (row.codes[i].iCode == code)
      return &row.codes[i];
  }
  return other;
}

void SystemLine(const NoticeLine& line) { AddSystemChatMsg(line.c_str()); }

// The item's name through the database's lock; 0 when it has no definition.
int ItemName(int64_t id, char (&out)[kItemNameSize]) {
  // The cast keeps the low 32 bits, so an id read as a signed number and the same id read as
  // unsigned name the same item.
  return g_bcVoDefMgr.CopyDefName(uint32_t(id), out, kItemNameSize);
}

// Puts one table line into the chat. The text is fetched up front, though some forms use fixed ids
// instead. The name slot must be 0 to 2. Forms that need an item name leave without a line when
// the item has no definition, which also keeps the unfilled buffer from being printed.
void ShowLine(const ResultCodeLine& line, const ResultFields& f) {
  const char* text = NoticeText(line.iText);
  const char* name = f.names[line.iNameSlot];
  char item[kItemNameSize];
  switch (line.iForm) {
    case RESULT_FORM_TEXT: AddSystemChatMsg(text); break;
    case RESULT_FORM_QUOTED: SystemLine(QuotedNameLine(name, line.iText)); break;
    case RESULT_FORM_QUOTED_SPLIT4:
      // In nation 4 the name stands inside the text, at its line break; elsewhere it comes quoted
      // in front of the whole text.
      if (g_iNationCode == 4)
        SystemLine(SplitAroundLine(line.iText, name));
      else
        SystemLine(QuotedNameLine(name, line.iText));
      break;
    case RESULT_FORM_MINUTES: {
      // Rounded up in 64 bits: a u32 of seconds near its top must not wrap.
      const int64_t minutes = (f.iValue + 59) / 60;
      SystemLine(FormatNoticeLine("%s[%s: %" PRId64 "%s]", NoticeText(828), NoticeText(384), minutes, NoticeText(421)));
      break;
    }
    case RESULT_FORM_MONEY: SystemLine(FormatNoticeLine("[%" PRId64 "%s]%s", f.iValue, NoticeText(58), text)); break;
    case RESULT_FORM_ITEM_COUNT:
      if (!ItemName(f.iValue, item)) break;
      SystemLine(FormatNoticeLine("[%s] %u%s -- %s", item, f.uCount, NoticeText(263), text));
      break;
    case RESULT_FORM_BRACKET_NAME: SystemLine(FormatNoticeLine("[%s] %s", name, text)); break;
    case RESULT_FORM_VERSUS:
      SystemLine(FormatNoticeLine("%s%s%s vs %s%s%s %s", NoticeText(TEXT_QUOTE_OPEN), f.names[0],
                                  NoticeText(TEXT_QUOTE_CLOSE), NoticeText(TEXT_QUOTE_OPEN), f.names[1],
                                  NoticeText(TEXT_QUOTE_CLOSE), text));
      break;
    case RESULT_FORM_VERSUS_RESULT:
      // Two lines from three names: the second name is in brackets on the first line, with the
      // first name quoted after it, and the next line sets the second name against the third.
      SystemLine(FormatNoticeLine("[%s]%s %s%s%s%s", f.names[1], NoticeText(181), NoticeText(TEXT_QUOTE_OPEN),
                                  f.names[0], NoticeText(TEXT_QUOTE_CLOSE), NoticeText(588)));
      SystemLine(FormatNoticeLine("%s%s%s vs %s%s%s %s", NoticeText(TEXT_QUOTE_OPEN), f.names[1],
                                  NoticeText(TEXT_QUOTE_CLOSE), NoticeText(TEXT_QUOTE_OPEN), f.names[2],
                                  NoticeText(TEXT_QUOTE_CLOSE), NoticeText(584)));
      break;
    case RESULT_FORM_WINNER:
      SystemLine(FormatNoticeLine("[%s]%s %s%s%s%s", f.names[0], NoticeText(181), NoticeText(TEXT_QUOTE_OPEN),
                                  f.names[1], NoticeText(TEXT_QUOTE_CLOSE), text));
      break;
    // Posts a line with no text, which differs from a code without a line, where nothing is
    // posted.
    case RESULT_FORM_EMPTY: AddSystemChatMsg(""); break;
    case RESULT_FORM_SPLIT_NUMBER: {
      char number[16];
      // The u32 is shown as signed, so 4294967295 prints as -1. The longest result, -2147483648,
      // takes 11 characters and the zero, within the 16.
      std::snprintf(number, sizeof number, "%d", int32_t(uint32_t(f.iValue)));
      SystemLine(SplitAroundLine(line.iText, number));
      break;
    }
    case RESULT_FORM_GAIN_ITEM:
      // Leaving here also drops text 621, so that line does not appear without the item line
      // before it.
      if (!ItemName(f.iValue, item)) break;
      // Nation 4 puts the text before the bracketed item, the others after it.
      if (g_iNationCode == 4)
        SystemLine(FormatNoticeLine("%s %s%s%s", text, NoticeText(TEXT_ITEM_OPEN), item, NoticeText(TEXT_ITEM_CLOSE)));
      else
        SystemLine(CountedItemLine(item, line.iText));
      AddSystemChatMsg(NoticeText(621));
      break;
    case RESULT_FORM_GAIN_NUMBER: {
      // Back to the signed value the four bytes stand for, since iValue holds them as unsigned.
      const int32_t number = int32_t(uint32_t(f.iValue));
      if (g_iNationCode == 4) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", number);
        SystemLine(SplitAroundLine(line.iText, digits));
      } else {
        SystemLine(FormatNoticeLine("%s%d%s%s", NoticeText(TEXT_ITEM_OPEN), number, NoticeText(TEXT_ITEM_CLOSE), text));
      }
      AddSystemChatMsg(NoticeText(621));
      break;
    }
    case RESULT_FORM_ITEM_NOTICE: {
      if (!ItemName(f.iValue, item)) break;
      // In zone 28 the line leaves out the name and takes text 1487 in place of the row's own
      // text.
      const NoticeLine notice = g_iCurrentZone.load() == kZoneShortItemNotice
                                    ? FormatNoticeLine("[%s] - %s", item, NoticeText(1487))
                                    : FormatNoticeLine("[%s] - %s%s%s%s", item, NoticeText(TEXT_QUOTE_OPEN), name,
                                                       NoticeText(TEXT_QUOTE_CLOSE), text);
      // Goes out through the notice call with its own colour, unlike the other forms, which post
      // system lines.
      AddNoticeChatLine(notice.c_str(), kNoticeColour, 1);
      break;
    }
    default: break;
  }
}

// Maps a message id straight to its row, so finding one needs no search through the table. It
// holds pointers into kRows, which lives as long as the program. Ids without a row stay null, and
// ids outside the array are left out.
struct RowIndex {
  const ResultMsgRow* rows[MSG_ID_HIGHEST_HANDLED + 1] = {};
  RowIndex() {
    for (const ResultMsgRow& row : kRows)
      if (row.iMsgId >= 0 && row.iMsgId <= MSG_ID_HIGHEST_HANDLED) rows[row.iMsgId] = &row;
  }
};

}  // namespace

const ResultMsgRow* GetResultMsgRows(int* pCount) {
  // The count is optional: a caller that passes null gets the rows alone.
  if (pCount) *pCount = kRowCount;
  return kRows;
}

const ResultMsgRow* FindResultMsgRow(int iMsgId) {
  // Built on the first call and kept. The language makes that first build happen once even when
  // two threads arrive together.
  static const RowIndex index;
  // Must come before the lookup: the array ends at the highest handled id, and a negative id would
  // read in front of it.
  if (iMsgId < 0 || iMsgId > MSG_ID_HIGHEST_HANDLED) return nullptr;
  return index.rows[iMsgId];
}

void OnResultNoticeMsg(MsgContext& ctx) {
  const ResultMsgRow* row = FindResultMsgRow(ctx.m_iMsgId);
  if (row == nullptr) return;
  // Tested before the body is read, so a message dropped here leaves its fields unread.
  if (row->bNeedsZone && !g_bZoneActive.load()) return;
  MsgFields r{ctx.m_in};
  ResultFields f;
  ReadShape(row->iShape, r, f);
  // Comes after the read, because only then is it known whether the bytes were enough. A code
  // taken from a cut body is thus not shown, even if it matches a line.
  if (MsgIsShort(ctx.m_in) || !f.bHasCode) return;
  if (const ResultCodeLine* line = FindCodeLine(*row, f.iCode)) ShowLine(*line, f);
}

void RegisterNoticeMsgHandlers(MsgHandlerTable& table) {
  // One handler serves all the rows, as it finds its row again from the message id.
  for (const ResultMsgRow& row : kRows) table.Set(row.iMsgId, OnResultNoticeMsg);
}
