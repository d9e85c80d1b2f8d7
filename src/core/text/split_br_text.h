// SplitBrText: splits a text-table text at its "<BR>" tags (any letter
// case) into at most nine lines, for the descriptions and notices that put
// a number or a name between two halves of a text.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int SPLIT_BR_MAX_LINES = 9;
inline constexpr int SPLIT_BR_LINE_SIZE = 256;

// Line i of the text goes to lines[i], at most 255 bytes cut on a
// character boundary; an empty line before a tag becomes one space, and
// control bytes are dropped. Lines past the text's are not touched (the
// callers clear them), nor is anything past the ninth line.
void SplitBrText(const char* text, char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE]);
// The number between the text's first two lines (as "%s%lld%s"), cut to
// size as snprintf cuts; answers what snprintf answers.
int FormatNumberBetweenBrLines(char* out, size_t size, const char* text, int64_t number);
