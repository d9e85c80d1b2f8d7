// The wrap the help windows share: a text with <br> break tags (and, for the
// tip banner, <qo> quote tags) laid into fixed rows no wider than a pixel
// limit, measured by the caller's font.
#pragma once

// The width in pixels of a text.
using TextMeasureFn = int (*)(const char* text, void* context);

struct TaggedTextWrap {
  int maxLines;  // the rest is dropped after this many stored lines
  int maxWidth;  // pixels
  int quoteTag;  // 1: <qo> becomes a double quote
  int rowSize;   // bytes of a row, terminator included
};

// Clears rowCount rows of rowSize bytes at rows and lays the text into at
// most maxLines of them: <br> (either case) ends a line, a double-byte
// character stays whole, bytes 1 to 31 and 127 are dropped and a character
// that makes the line wider than maxWidth (or longer than its row) begins
// the next line. A line that would be empty holds one blank. A null text
// gives no lines. The number of stored lines.
int WrapTaggedText(const char* text, const TaggedTextWrap& wrap, TextMeasureFn measure, void* context, char* rows,
                   int rowCount);

// Measures with a BCDxFont passed as the context (0 without one).
int MeasureWithDxFont(const char* text, void* font);
