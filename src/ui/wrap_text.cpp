#include "ui/wrap_text.h"

#include <cstring>

#include "engine/text/dx_font.h"
#include "platform/text/code_page.h"

namespace {

bool IsBreakTag(const unsigned char* p) {
  return p[0] == '<' && (p[1] == 'b' || p[1] == 'B') && (p[2] == 'r' || p[2] == 'R') && p[3] == '>';
}

// The advance of one character: a text's width is the sum of its
// characters', so a line's width grows by each character measured alone
// instead of measuring the whole line again for every character.
int CharWidth(BCDxFont* font, const unsigned char* p, int length) {
  char one[3] = {char(p[0]), length > 1 ? char(p[1]) : char(0), 0};
  PlatTextSize size;
  if (font) font->GetTextExtent(one, &size);
  return size.cx;
}

}  // namespace

int WrapText(const char* text, BCDxFont* font, int maxWidth, WrapTextLineCallback callback, int maxLines, intptr_t user,
             intptr_t argument) {
  char line[WRAP_TEXT_LINE_SIZE];
  int length = 0, width = 0, count = 0;
  line[0] = 0;
  auto emit = [&] {
    line[length] = 0;
    if (callback) callback(user, argument, line);
  };
  const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
  while (*p) {
    const bool isBreak = IsBreakTag(p);
    int step = 0, charWidth = 0;
    bool overflow = false;
    if (!isBreak) {
      if (PlatIsLeadByte(*p)) {
        if (p[1] == 0) break;  // a lead byte without its trail ends the text
        step = 2;
      } else if ((*p >= 1 && *p <= 31) || *p == 127) {
        ++p;
        continue;
      } else {
        step = 1;
      }
      charWidth = CharWidth(font, p, step);
      // The line buffer full counts as a full line: the character starts
      // the next one.
      overflow = length + step > WRAP_TEXT_LINE_SIZE - 1 || width + charWidth > maxWidth;
    }
    if (isBreak || overflow) {
      // A character wider than the whole width makes only empty lines;
      // without a line limit nothing would end them.
      if (overflow && length == 0 && maxLines <= 0) return count;
      emit();
      ++count;
      length = 0;
      width = 0;
      if (count == maxLines) return count;
      if (isBreak) p += 4;
      continue;
    }
    std::memcpy(line + length, p, size_t(step));
    length += step;
    width += charWidth;
    p += step;
  }
  emit();
  return count + 1;
}
