// The result and notice messages: a result code that picks a text, or a
// name or an item quoted in a text, shown as a system chat line (or a
// notice line of the chat queue). They change nothing but the lines the
// chat shows.
//
// Every message is a row of one table: its id, the shape of its body, the
// zone rule and what each code shows. One reader per shape reads the whole
// body before anything is shown, so a body shorter than its shape shows
// nothing (the dispatcher logs it); a code the row does not list shows
// nothing.
//
// The handlers run on the connection's worker. They read the text table
// (loaded before the first connection), the zone gates through atomics and
// item names through the definition database's locked accessor.
#pragma once

#include "net/msg_dispatcher.h"

// What a row's body looks like; each has one reader.
enum ResultBodyShape {
  RESULT_SHAPE_U32_CODE,          // u32 code
  RESULT_SHAPE_U8_CODE,           // u8 code
  RESULT_SHAPE_U8_CODE_OF_4,      // 4 bytes, the first one the code
  RESULT_SHAPE_U8_CODE_OF_5,      // 5 bytes, the first one the code
  RESULT_SHAPE_SKIP_U8_CODE,      // u8 (ignored), u8 code
  RESULT_SHAPE_U8_IGNORED,        // u8 (ignored); code 0
  RESULT_SHAPE_U32_NONZERO,       // u32 value; code 1 when non-zero, else 0
  RESULT_SHAPE_KIND_CODE,         // u32 kind, then (kind 4 only) u32 code
  RESULT_SHAPE_KIND_SECONDS,      // u32 kind; kind 6: u32 seconds; code: the kind
  RESULT_SHAPE_KIND_VALUE,        // u32 kind; kind 4 or 6: u32 value
  RESULT_SHAPE_CODE_I64,          // u32 code, i64 value
  RESULT_SHAPE_CODE_NAME_AT1,     // 52 bytes: i8 code, name at +1
  RESULT_SHAPE_CODE_NAME_AT18,    // 52 bytes: i8 code, name at +18
  RESULT_SHAPE_CODE_ITEM_COUNT,   // u8 code, i32 definition id, u32 count
  RESULT_SHAPE_NOTICE_128,        // u8 sub-type, 8 bytes, name1, name2 (43 bytes)
  RESULT_SHAPE_RECORD_43,         // 43-byte record, a name at +26; code 0
  RESULT_SHAPE_NAME,              // name; code 0
  RESULT_SHAPE_TWO_COUNTED,       // u8 n + name A, u8 n + name B; code 0
  RESULT_SHAPE_VERSUS_RESULT,     // u8 code; code 0: three counted names
  RESULT_SHAPE_TWO_COUNTED_ITEM,  // two counted names, u32 item (the code), u32, u32
  RESULT_SHAPE_U8_CODE_NAME,      // u8 code, name
  RESULT_SHAPE_NAME_U32,          // name, u32 value (the code)
  RESULT_SHAPE_U8_CODE_COUNTED,   // u8 code, u8 n + name
  RESULT_SHAPE_U32_NUMBER,        // u32 number; code 0
  RESULT_SHAPE_FLAG_VALUE,        // u8 flag (the code), u32 item id or number
  RESULT_SHAPE_ITEM_RECORD_23,    // 23 bytes: name, i32 item id, 2 bytes; code 0
};

// What a code shows.
enum ResultLineForm {
  RESULT_FORM_TEXT,           // the text alone
  RESULT_FORM_QUOTED,         // the text with the name quoted
  RESULT_FORM_QUOTED_SPLIT4,  // quoted; the global edition puts the name between the text's halves
  RESULT_FORM_MINUTES,        // "%s[%s: %d%s]" (828, 384, minutes rounded up, 421)
  RESULT_FORM_MONEY,          // "[%lld%s]%s" (value, 58, the text)
  RESULT_FORM_ITEM_COUNT,     // "[%s] %u%s -- %s" (item, count, 263, the text)
  RESULT_FORM_BRACKET_NAME,   // "[%s] %s" (name, the text)
  RESULT_FORM_VERSUS,         // "A vs B" quoted, then the text
  RESULT_FORM_VERSUS_RESULT,  // the winner line and the "B vs C" line
  RESULT_FORM_WINNER,         // "[%s]%s %s%s%s%s" (A, 181, 1494, B, 1495, the text)
  RESULT_FORM_EMPTY,          // an empty system line
  RESULT_FORM_SPLIT_NUMBER,   // the text's halves with the number between
  RESULT_FORM_GAIN_ITEM,      // the item between 1496 and 1493, the text; then text 621
  RESULT_FORM_GAIN_NUMBER,    // the number between 1496 and 1493, the text; then text 621
  RESULT_FORM_ITEM_NOTICE,    // a notice line: the item and who found it
};

// Any code the row does not list otherwise.
inline constexpr int RESULT_CODE_OTHER = -0x7FFFFFFF;

struct ResultCodeLine {
  int iCode;
  int iText;
  int iForm;      // ResultLineForm
  int iNameSlot;  // the name the form quotes: 0, 1 or 2
};

inline constexpr int RESULT_ROW_CODES_MAX = 12;

struct ResultMsgRow {
  int iMsgId;
  int iShape;  // ResultBodyShape
  int bNeedsZone;
  int iCodeCount;
  ResultCodeLine codes[RESULT_ROW_CODES_MAX];
};

// The table's rows (one per id) and their count.
const ResultMsgRow* GetResultMsgRows(int* pCount);
// The row of an id, or null.
const ResultMsgRow* FindResultMsgRow(int iMsgId);

// The handler every row's id runs.
void OnResultNoticeMsg(MsgContext& ctx);

// Enters OnResultNoticeMsg for every id of the table (start-up).
void RegisterNoticeMsgHandlers(MsgHandlerTable& table);
