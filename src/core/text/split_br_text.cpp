/*
 * Walks a text by single bytes, or by two at a double-byte character, collecting one line at a
 * time and storing it when a tag or the end of the text is reached.
 */
#include "core/text/split_br_text.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "platform/text/code_page.h"

void SplitBrText(const char* text, char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE]) {
  if (!text || !lines) return;
  char current[SPLIT_BR_LINE_SIZE];
  int length = 0, count = 0;
  bool full = false;  // a character did not fit: the rest up to the next tag is dropped
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    if (p[0] == '<' && (p[1] == 'b' || p[1] == 'B') && (p[2] == 'r' || p[2] == 'R') && p[3] == '>') {
      if (length == 0) current[length++] = ' ';
      std::memcpy(lines[count], current, size_t(length));
      lines[count][length] = 0;
      length = 0;
      full = false;
      p += 4;
      if (++count == SPLIT_BR_MAX_LINES) return;
      continue;
    }
    int step = 1;
    if (PlatIsLeadByte(*p)) {
      if (p[1] == 0) break;  // a lead byte without its trail ends the text
      step = 2;
    } else if ((*p >= 1 && *p <= 31) || *p == 127) {
      ++p;
      continue;
    }
    // A two-byte character at length 254 would make 256, over the 255 allowed, so it is dropped
    // whole; full then keeps a later single byte from slipping in behind it.
    if (!full && length + step > SPLIT_BR_LINE_SIZE - 1) full = true;
    if (!full) {
      std::memcpy(current + length, p, size_t(step));
      length += step;
    }
    p += step;
  }
  std::memcpy(lines[count], current, size_t(length));
  lines[count][length] = 0;
}

int FormatNumberBetweenBrLines(char* out, size_t size, const char* text, int64_t number) {
  // Zeroed because SplitBrText leaves unused lines alone: a text without a tag then puts nothing
  // after the number.
  char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
  SplitBrText(text, lines);
  return std::snprintf(out, size, "%s%" PRId64 "%s", lines[0], number, lines[1]);
}
