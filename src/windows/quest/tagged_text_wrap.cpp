/*
 * Lays text into fixed rows by trying each character on a scratch line and measuring the result
 * through the caller's callback. A character that does not fit stores the line and is tried again
 * on a fresh one. Both bytes of a double-byte character are added in one step, so a line break
 * cannot split them.
 */
#include "windows/quest/tagged_text_wrap.h"

#include <cstring>
#include <vector>

#include "engine/text/dx_font.h"
#include "platform/text/code_page.h"

namespace {
// The tests stop at the terminator, so a text ending in a bare '<' is not read past its end.
bool IsTag(const unsigned char* p, char a, char b) {
  return p[0] == '<' && (p[1] | 0x20) == a && p[2] != 0 && (p[2] | 0x20) == b && p[3] == '>';
}
}  // namespace

int MeasureWithDxFont(const char* text, void* font) {
  PlatTextSize size;
  auto* f = static_cast<BCDxFont*>(font);
  if (f == nullptr || !f->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

int WrapTaggedText(const char* text, const TaggedTextWrap& wrap, TextMeasureFn measure, void* context, char* rows,
                   int rowCount) {
  // A row must hold a double-byte character and its terminator, hence at least 3 bytes.
  if (rows == nullptr || rowCount <= 0 || wrap.rowSize < 3) return 0;
  std::memset(rows, 0, size_t(rowCount) * size_t(wrap.rowSize));
  if (text == nullptr) return 0;
  const int maxLines = wrap.maxLines < rowCount ? wrap.maxLines : rowCount;
  const int rowBytes = wrap.rowSize - 1;
  std::vector<char> line(size_t(wrap.rowSize), 0);
  int stored = 0, length = 0;
  auto store = [&] {
    if (length == 0) line[size_t(length++)] = ' ';
    std::memcpy(rows + size_t(stored) * size_t(wrap.rowSize), line.data(), size_t(length));
    ++stored;
    length = 0;
    std::fill(line.begin(), line.end(), 0);
  };
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p && stored < maxLines) {
    if (IsTag(p, 'b', 'r')) {
      store();
      p += 4;
      continue;
    }
    char piece[2];
    int pieceLength = 1, advance = 1;
    if (wrap.quoteTag && IsTag(p, 'q', 'o')) {
      piece[0] = '"';
      advance = 4;
    } else if (PlatIsLeadByte(p[0]) && p[1] != 0) {
      piece[0] = char(p[0]);
      piece[1] = char(p[1]);
      pieceLength = advance = 2;
    } else if (p[0] < 32 || p[0] == 127) {
      ++p;
      continue;
    } else {
      piece[0] = char(p[0]);
    }
    const bool roomy = length + pieceLength <= rowBytes;
    if (roomy) {
      std::memcpy(line.data() + length, piece, size_t(pieceLength));
      line[size_t(length + pieceLength)] = 0;
    }
    // Each retry raises stored, so even a character wider than maxWidth by itself ends the loop at
    // maxLines.
    if (!roomy || (measure && measure(line.data(), context) > wrap.maxWidth)) {
      line[size_t(length)] = 0;
      store();  // the piece is read again on the next line
      continue;
    }
    length += pieceLength;
    p += advance;
  }
  // The open line is stored even when empty: "A<br>" gives "A" and then a blank row.
  if (stored < maxLines) store();
  return stored;
}
