// Writes small BMP, TGA and DDS files byte by byte from each format's
// header layout, so the image readers are tested against files built from
// the formats' own tables. Pixels are given as ARGB words, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TgaOptions {
  int bitsPerPixel = 32;   // 16, 24 or 32 (true colour), 8 (grey or colour-mapped)
  bool runLength = false;  // run-length packets (runs of equal pixels, else raw packets)
  bool topDown = false;    // rows stored top first (else bottom first)
  bool rightToLeft = false;
  bool colorMapped = false;  // 8-bit indices into a 32-bit map of the distinct colours
  bool grey = false;         // 8-bit grey from the red channel
  int alphaBits = -1;        // descriptor alpha bits (-1: 8 for 32-bit, 1 for 16-bit, else 0)
};
std::string WriteTga(int width, int height, const std::vector<uint32_t>& argb, const TgaOptions& options = {});

// 24-bit (bottom-up) or 32-bit BMP; 8-bit writes a palette of the distinct
// colours. topDown writes a negative height.
std::string WriteBmp(int width, int height, const std::vector<uint32_t>& argb, int bitsPerPixel = 24,
                     bool topDown = false);

// A DDS file: the level bytes as given (already in the file's layout), with
// a four-character code or RGB masks.
struct DdsPixelFormat {
  uint32_t fourCC = 0;  // non-zero: compressed
  uint32_t bits = 0, r = 0, g = 0, b = 0, a = 0;
};
std::string WriteDds(int width, int height, const DdsPixelFormat& format, const std::vector<std::string>& levels);

// An uncompressed 32-bit DDS file of one level (masks A8R8G8B8), pixels as
// ARGB words, top row first.
std::string WriteDdsArgb(int width, int height, const std::vector<uint32_t>& argb);
