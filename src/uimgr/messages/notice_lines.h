// The forms every server notice builds its lines in, shared by the result
// and notice handlers and the server notice: a line formatted into its
// 1,024-byte buffer and cut on a character boundary, a name quoted between
// texts 1494 and 1495, an item name between texts 1496 and 1493, and a text
// split at its line break with a value put between the halves (the global
// edition's word order). Texts come from the main text table by id; a
// missing text reads as empty.
#pragma once

#include <cstdarg>

inline constexpr int NOTICE_LINE_SIZE = 1024;  // 1023 bytes and the zero

inline constexpr int TEXT_QUOTE_OPEN = 1494;
inline constexpr int TEXT_QUOTE_CLOSE = 1495;
inline constexpr int TEXT_ITEM_OPEN = 1496;
inline constexpr int TEXT_ITEM_CLOSE = 1493;

struct NoticeLine {
  char sz[NOTICE_LINE_SIZE] = {};
  const char* c_str() const { return sz; }
};

// The text of an id, or "" when the table has none.
const char* NoticeText(int id);

// printf into the line; a longer result is cut to 1023 bytes without
// splitting a double-byte character. Answers the line.
NoticeLine FormatNoticeLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
NoticeLine FormatNoticeLineV(const char* format, va_list args);

// "%s%s%s%s": text 1494, the name, text 1495, the text of textId.
NoticeLine QuotedNameLine(const char* name, int textId);
// "%s%s%s%s": text 1496, the item name, text 1493, the text of textId.
NoticeLine CountedItemLine(const char* itemName, int textId);
// The text of textId split at its first line break with `middle` between
// the halves ("%s%s%s").
NoticeLine SplitAroundLine(int textId, const char* middle);
