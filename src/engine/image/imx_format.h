// The run-length sprite sheet (".IMX"): a 9-byte header, then for each
// present layer one frame record per grid cell, row by row.
#pragma once

#include <cstdint>

inline constexpr uint32_t IMX_HEADER_SIZE = 9;          // width, height, rows - 1, columns - 1 (u16 each), flags (u8)
inline constexpr uint32_t IMX_RECORD_HEADER_SIZE = 12;  // length (u32), x, y, w, h (u16 each)
inline constexpr uint32_t IMX_LAYER_COUNT = 4;
// Largest sheet read (sides and pixels); a larger header is taken as damage.
inline constexpr uint64_t IMX_MAX_SHEET_PIXELS = 4096u * 4096u;

// Header flags.
inline constexpr uint8_t IMX_FLAG_ALPHA4 = 0x02;  // pixels are A4R4G4B4, else A1R5G5B5
inline constexpr uint8_t IMX_FLAG_COLOR_LAYER = 0x10;
inline constexpr uint8_t IMX_FLAG_LAYER2 = 0x20;
inline constexpr uint8_t IMX_FLAG_LAYER3 = 0x40;
inline constexpr uint8_t IMX_FLAG_LAYER4 = 0x80;
// The layer flags in body order.
inline constexpr uint8_t IMX_LAYER_FLAGS[IMX_LAYER_COUNT] = {IMX_FLAG_COLOR_LAYER, IMX_FLAG_LAYER2, IMX_FLAG_LAYER3,
                                                             IMX_FLAG_LAYER4};

// A run byte: the count in the low 7 bits; with the high bit, count 16-bit
// pixels follow; without it, count pixels are skipped.
inline constexpr uint8_t IMX_RUN_LITERAL = 0x80;
inline constexpr uint8_t IMX_RUN_COUNT_MASK = 0x7F;
