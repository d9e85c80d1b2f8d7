/*
 * Builds a PNG in memory: PngBytes turns the samples into scanlines, Stored wraps those as a zlib
 * stream, and Chunk frames the result with length, type and CRC. Nothing is compressed, so the
 * size follows from the dimensions, depth and pass layout. The samples are indexed without a
 * bounds check, so the array must hold every value the dimensions call for.
 */
#include "support/png_writer.h"

namespace png_writer {
namespace {

uint32_t Crc(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    // CRC-32 in its reflected form, low bit first: when the bit shifted out is 1, the polynomial
    // is folded in.
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

void PutBe32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xFF));
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  PutBe32(out, uint32_t(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  // The CRC covers the type and the data but not the length word.
  PutBe32(out, Crc(body));
}

// zlib stream of stored deflate blocks with its Adler-32.
std::string Stored(const std::string& raw) {
  std::string out = "\x78\x01";
  size_t at = 0;
  // The test comes last so that empty input still yields the one final block a deflate stream
  // needs; 70000 bytes become blocks of 65535 and 4465.
  do {
    const size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
    const bool last = at + n == raw.size();
    out.push_back(char(last ? 1 : 0));
    out.push_back(char(n & 0xFF));
    out.push_back(char(n >> 8));
    // The length is followed by its one's complement: n = 5 is written as 05 00 FA FF.
    out.push_back(char(~n & 0xFF));
    out.push_back(char((~n >> 8) & 0xFF));
    out.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // Adler-32 goes out big-endian, unlike the block lengths; the single byte 01 gives a = 2, b = 2
  // and so 00 02 00 02.
  PutBe32(out, (b << 16) | a);
  return out;
}

// First pixel and steps of a pass: {4, 0, 8, 8} takes x = 4, 12, ... on rows 0, 8, ...
struct Pass {
  int x0, y0, dx, dy;
};
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

}  // namespace

int Channels(int colourType) {
  switch (colourType) {
    case kGrey: return 1;
    case kGreyAlpha: return 2;
    case kRgb: return 3;
    default: return 4;
  }
}

std::string PngBytes(int width, int height, int colourType, int bitDepth, bool interlaced,
                     const std::vector<uint16_t>& samples) {
  const int channels = Channels(colourType);
  auto putPixel = [&](std::string& raw, int x, int y) {
    for (int c = 0; c < channels; ++c) {
      // In an RGB image 4 pixels wide, pixel (1, 2) starts at sample (2 * 4 + 1) * 3 = 27.
      const uint16_t v = samples[(size_t(y) * width + x) * channels + c];
      if (bitDepth == 16) raw.push_back(char(v >> 8));
      raw.push_back(char(v & 0xFF));
    }
  };
  std::string raw;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) {
      raw.push_back('\0');
      for (int x = 0; x < width; ++x) putPixel(raw, x, y);
    }
  } else {
    for (const Pass& p : kAdam7) {
      if (p.x0 >= width || p.y0 >= height) continue;  // an empty pass has no rows
      for (int y = p.y0; y < height; y += p.dy) {
        raw.push_back('\0');
        for (int x = p.x0; x < width; x += p.dx) putPixel(raw, x, y);
      }
    }
  }
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  PutBe32(ihdr, uint32_t(width));
  PutBe32(ihdr, uint32_t(height));
  ihdr.push_back(char(bitDepth));
  ihdr.push_back(char(colourType));
  ihdr.push_back('\0');  // deflate
  ihdr.push_back('\0');  // adaptive filtering
  ihdr.push_back(char(interlaced ? 1 : 0));
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", Stored(raw));
  Chunk(out, "IEND", "");
  return out;
}

}  // namespace png_writer
