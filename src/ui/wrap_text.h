// WrapText: cuts a text into lines that fit a pixel width in a font, for
// the quest windows' message windows. "<br>" (either case) breaks a line,
// a double-byte character is never split, and control bytes are dropped.
#pragma once

#include <cstdint>

class BCDxFont;

// A line holds at most 1023 bytes.
inline constexpr int WRAP_TEXT_LINE_SIZE = 1024;

// Called once per line with the caller's two values.
typedef void (*WrapTextLineCallback)(intptr_t user, intptr_t argument, const char* line);

// Answers the number of lines made; a null callback only counts them.
// With maxLines > 0 the wrap stops once that many lines were made. An
// empty text is one empty line.
int WrapText(const char* text, BCDxFont* font, int maxWidth, WrapTextLineCallback callback, int maxLines, intptr_t user,
             intptr_t argument);
