// Code-page characters to Unicode code points, for drawing and measuring
// game text. Each code page's characters are converted once (through the
// code-page layer) into a table, so a string is decoded without a
// conversion call per draw.
#pragma once

#include <cstdint>
#include <vector>

// The code point shown for a byte sequence the code page does not define.
inline constexpr uint32_t PLAT_REPLACEMENT_CHAR = '?';

// Decodes length bytes of text (length < 0: up to the terminating zero) in
// the code page into code points. A lead byte takes the byte after it; a
// lead byte standing last is dropped.
void PlatDecodeCodePageText(int codePage, const char* text, int length, std::vector<uint32_t>* out);
