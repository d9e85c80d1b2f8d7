// Writes PNG files for fixtures from the format's own rules: the signature,
// IHDR, one IDAT of stored (uncompressed) deflate blocks in a zlib wrapper,
// IEND; every scanline with filter 0. Interlaced files are laid out in the
// seven Adam7 passes. It includes nothing of the client.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace png_writer {

// PNG colour types.
inline constexpr int kGrey = 0;
inline constexpr int kRgb = 2;
inline constexpr int kGreyAlpha = 4;
inline constexpr int kRgba = 6;

// Channels per pixel of the colour type (1 to 4).
int Channels(int colourType);

// samples: width * height * Channels(colourType) values, row-major from the
// top row, each channel in file order (grey; grey, alpha; R, G, B; R, G, B,
// A); bitDepth 8 or 16.
std::string PngBytes(int width, int height, int colourType, int bitDepth, bool interlaced,
                     const std::vector<uint16_t>& samples);

}  // namespace png_writer
