/*
 * Builds chat lines out of table texts: the quoted, item and split forms hand their parts to one
 * printf-style formatter, which returns the line by value, so no caller shares a buffer.
 */
#include "uimgr/messages/notice_lines.h"

#include <cstdio>
#include <vector>

#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"

const char* NoticeText(int id) {
  const char* text = g_bcTextList.GetText(id);
  return text ? text : "";
}

NoticeLine FormatNoticeLineV(const char* format, va_list args) {
  NoticeLine line;
  // Formatted whole first, so the cut can see the character it falls in.
  char scratch[NOTICE_LINE_SIZE * 2];
  va_list again;
  // The first vsnprintf uses args up, so the second pass over a long result needs its own copy,
  // which is ended on both ways out.
  va_copy(again, args);
  const int n = std::vsnprintf(scratch, sizeof scratch, format, args);
  if (n < 0) {
    va_end(again);
    return line;
  }
  if (n < int(sizeof scratch)) {
    SafeCopyDbcs(line.sz, scratch, NOTICE_LINE_SIZE - 1);
  } else {
    // n leaves out the closing zero: 2047 still fits the 2048-byte scratch, while 2048 comes here
    // and needs 2049 bytes.
    std::vector<char> whole(size_t(n) + 1);
    std::vsnprintf(whole.data(), whole.size(), format, again);
    SafeCopyDbcs(line.sz, whole.data(), NOTICE_LINE_SIZE - 1);
  }
  va_end(again);
  return line;
}

NoticeLine FormatNoticeLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  NoticeLine line = FormatNoticeLineV(format, args);
  va_end(args);
  return line;
}

NoticeLine QuotedNameLine(const char* name, int textId) {
  return FormatNoticeLine("%s%s%s%s", NoticeText(TEXT_QUOTE_OPEN), name ? name : "", NoticeText(TEXT_QUOTE_CLOSE),
                          NoticeText(textId));
}

NoticeLine CountedItemLine(const char* itemName, int textId) {
  return FormatNoticeLine("%s%s%s%s", NoticeText(TEXT_ITEM_OPEN), itemName ? itemName : "", NoticeText(TEXT_ITEM_CLOSE),
                          NoticeText(textId));
}

NoticeLine SplitAroundLine(int textId, const char* middle) {
  // Zeroed, so a half that the split leaves unwritten prints as empty. Pieces after the second are
  // not shown.
  char halves[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
  SplitBrText(NoticeText(textId), halves);
  return FormatNoticeLine("%s%s%s", halves[0], middle ? middle : "", halves[1]);
}
