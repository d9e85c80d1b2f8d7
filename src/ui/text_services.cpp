/*
 * Splits text into lines that fit a pixel width, and picks a text for the size of a money amount.
 */
#include "ui/text_services.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "core/text/text_list.h"
#include "engine/text/ui_fonts.h"
#include "platform/text/code_page.h"

namespace {

// The texture font lines are measured in: 9 points.
constexpr int kWrapFont = WRAP_TEXT_FONT;

// The tests stop at the first mismatch, so a text ending inside a tag is not read past its end
// byte.
bool IsBreakTag(const unsigned char* p) {
  return p[0] == '<' && (p[1] == 'b' || p[1] == 'B') && (p[2] == 'r' || p[2] == 'R') && p[3] == '>';
}

int LineWidth(const char* line) {
  BCTextureFont* font = g_pTextureFonts[kWrapFont];
  PlatTextSize size;
  // Without a font or a measurement the width is 0, so only break tags and the byte limit end a
  // line.
  return font && font->GetTextExtent(line, &size) ? size.cx : 0;
}

void CopyLine(char* out, const char* line, int length) {
  std::memcpy(out, line, size_t(length));
  out[length] = 0;
}

}  // namespace

int WrapTextToLines(const char* text, int maxWidth, int maxLines, char (*lines)[WRAP_LINE_BYTES]) {
  if (!text || !lines || maxLines <= 0) return 0;
  char work[266] = {};
  int length = 0, count = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  for (;;) {
    if (*p == 0) {
      // The last line is stored even when empty, so an empty text gives one line.
      CopyLine(lines[count], work, length);
      return count + 1;
    }
    bool forced = IsBreakTag(p);
    bool full = false;
    int step = 0;
    if (!forced) {
      if (PlatIsLeadByte(*p)) {
        // A lead byte with nothing after it ends the text.
        if (p[1] == 0) {
          CopyLine(lines[count], work, length);
          return count + 1;
        }
        step = 2;
      } else if ((*p >= 1 && *p <= 31) || *p == 127) {
        // Control characters, line feeds included, are dropped and do not break the line.
        ++p;
        continue;
      } else {
        step = 1;
      }
      if (length + step > WRAP_LINE_MAX_TEXT) {
        full = true;  // the line buffer is full: the character starts the next line
      } else {
        std::memcpy(work + length, p, size_t(step));
        length += step;
        work[length] = 0;
      }
    }
    if (forced || full || LineWidth(work) > maxWidth) {
      // The character that made the line too wide is taken back. p has not moved past it, so it
      // opens the next line.
      if (!forced && !full) length -= step;
      // Two break tags in a row give a line holding one space.
      if (length == 0) {
        work[0] = ' ';
        length = 1;
      }
      CopyLine(lines[count], work, length);
      // Text beyond the last allowed line is dropped.
      if (++count >= maxLines) return count;
      length = 0;
      work[0] = 0;
      if (forced) p += 4;
      continue;
    }
    p += step;
  }
}

const char* GetMoneyMagnitudeText(int64_t amount) {
  struct Band {
    int64_t from;
    int textId;
  };
  // Highest first; each band runs up to the one above it.
  static constexpr Band kBands[] = {
      {10000000000000LL, 1703}, {1000000000000LL, 1169}, {100000000000LL, 1168}, {10000000000LL, 1167},
      {1000000000LL, 1166},     {100000000LL, 1165},     {10000000LL, 1164},     {1000000LL, 1163},
  };
  // The first band reached wins, so 2,500,000,000 gives text 1166; amounts below 1,000,000 give
  // null.
  for (const Band& band : kBands)
    if (amount >= band.from) return g_bcTextList.GetText(band.textId);
  return nullptr;
}
