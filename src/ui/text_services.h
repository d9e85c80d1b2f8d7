// Text services the windows share: breaking a text into screen lines of a
// pixel width, writing an amount with thousands separators, and the unit
// word of a large amount of money. Texts are bytes in the edition's code
// page.
#pragma once

#include <cstdint>

#include "core/text/number_text.h"

// Every output line of the wrapper is a buffer of this many bytes; a line
// holds at most one byte less and its terminating zero.
inline constexpr int WRAP_LINE_BYTES = 256;
inline constexpr int WRAP_LINE_MAX_TEXT = WRAP_LINE_BYTES - 1;
// The slot of g_pTextureFonts that the wrapper measures with.
inline constexpr int WRAP_TEXT_FONT = 6;

// Breaks text into at most maxLines lines no wider than maxWidth pixels in
// the 9-point texture font, at any character (never inside a double-byte
// one), and at each "<br>" tag (either case). Control bytes are dropped. A
// line that would pass 255 bytes ends before the character that would not
// fit. Answers the number of lines written; 0 for a null text or no room.
int WrapTextToLines(const char* text, int maxWidth, int maxLines, char (*lines)[WRAP_LINE_BYTES]);

// The text of the unit word for the amount's order of magnitude, or null
// below one million.
const char* GetMoneyMagnitudeText(int64_t amount);
