/*
 * Builds whole image files as byte strings: the header fields go out first in file order, then the
 * pixels or level bytes. WriteTga and WriteBmp take top-row-first ARGB words and reorder the rows
 * for storage, and in their palette modes they first collect the distinct colours. WriteDds copies
 * ready-made level bytes behind its header, and WriteDdsArgb is the one-level case on top of it.
 * The pixel vectors must hold width times height words, as their sizes are not checked.
 */
#include "support/image_file_writer.h"

#include <algorithm>
#include <map>

#include "support/le_bytes.h"

namespace {
// One pixel in the TGA's stored layout, appended to the file's bytes.
void PutTgaPixel(std::string& s, uint32_t c, const TgaOptions& o, const std::map<uint32_t, int>& index) {
  uint32_t a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  // The order of these tests matters: a colour map wins over grey, and both win over bitsPerPixel,
  // in step with the type and depth WriteTga puts in the header.
  if (o.colorMapped) {
    PutLe8(s, uint32_t(index.at(c)));
  } else if (o.grey) {
    PutLe8(s, r);
  } else if (o.bitsPerPixel == 16) {
    // One alpha bit, then five bits each of red, green and blue: 0xFFE04040 gives 0x8000, 28 <<
    // 10, 8 << 5 and 8, together 0xF108.
    PutLe16(s, (a >= 128 ? 0x8000u : 0u) | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
  } else {
    const char bgra[4] = {char(b), char(g), char(r), char(a)};
    s.append(bgra, o.bitsPerPixel == 32 ? 4 : 3);
  }
}
}  // namespace

std::string WriteTga(int width, int height, const std::vector<uint32_t>& argb, const TgaOptions& o) {
  std::map<uint32_t, int> index;
  std::vector<uint32_t> palette;
  // emplace reports true only for a colour not seen before, so a colour's index is its place in
  // the palette. Indices are stored in one byte, so the picture may have at most 256 distinct
  // colours.
  if (o.colorMapped)
    for (uint32_t c : argb)
      if (index.emplace(c, int(palette.size())).second) palette.push_back(c);
  std::string s;
  PutLe8(s, 0);                      // id length
  PutLe8(s, o.colorMapped ? 1 : 0);  // colour-map type
  uint32_t type = o.colorMapped ? 1 : o.grey ? 3 : 2;
  // Adding 8 turns types 1, 2 and 3 into their run-length forms 9, 10 and 11.
  PutLe8(s, type + (o.runLength ? 8 : 0));
  PutLe16(s, 0);                                             // first map entry
  PutLe16(s, o.colorMapped ? uint32_t(palette.size()) : 0);  // map length
  PutLe8(s, o.colorMapped ? 32 : 0);                         // map entry bits
  PutLe16(s, 0);
  PutLe16(s, 0);
  PutLe16(s, uint32_t(width));
  PutLe16(s, uint32_t(height));
  int bpp = o.colorMapped || o.grey ? 8 : o.bitsPerPixel;
  PutLe8(s, uint32_t(bpp));
  int alphaBits = o.alphaBits >= 0 ? o.alphaBits : (bpp == 32 ? 8 : bpp == 16 ? 1 : 0);
  PutLe8(s, uint32_t(alphaBits) | (o.rightToLeft ? 0x10u : 0u) | (o.topDown ? 0x20u : 0u));
  for (uint32_t c : palette) PutLe32(s, c);  // B, G, R, A
  // Pixels in stored order.
  std::vector<uint32_t> order;
  order.reserve(argb.size());
  for (int row = 0; row < height; ++row) {
    int y = o.topDown ? row : height - 1 - row;
    for (int col = 0; col < width; ++col) {
      int x = o.rightToLeft ? width - 1 - col : col;
      order.push_back(argb[size_t(y) * width + x]);
    }
  }
  if (!o.runLength) {
    s.reserve(s.size() + order.size() * 4);
    for (uint32_t c : order) PutTgaPixel(s, c, o, index);
    return s;
  }
  size_t i = 0;
  while (i < order.size()) {
    size_t run = 1;
    while (i + run < order.size() && run < 128 && order[i + run] == order[i]) ++run;
    if (run > 1) {
      PutLe8(s, 0x80 | uint32_t(run - 1));
      PutTgaPixel(s, order[i], o, index);
      i += run;
    } else {
      size_t raw = 1;
      // A raw packet stops before a pixel that equals its successor, so the pair can start a run.
      // The pixels A B C C C become header 01 with A and B, then header 82 with a single C.
      while (i + raw < order.size() && raw < 128 &&
             (i + raw + 1 >= order.size() || order[i + raw] != order[i + raw + 1]))
        ++raw;
      PutLe8(s, uint32_t(raw - 1));
      for (size_t k = 0; k < raw; ++k) PutTgaPixel(s, order[i + k], o, index);
      i += raw;
    }
  }
  return s;
}

std::string WriteBmp(int width, int height, const std::vector<uint32_t>& argb, int bpp, bool topDown) {
  std::map<uint32_t, int> index;
  std::vector<uint32_t> palette;
  if (bpp == 8)
    for (uint32_t c : argb)
      if (index.emplace(c, int(palette.size())).second) palette.push_back(c);
  // BMP rows are padded to a multiple of four bytes: three 24-bit pixels take 9 bytes, and (72 +
  // 31) / 32 * 4 gives a stride of 12.
  const uint32_t stride = ((uint32_t(width) * uint32_t(bpp) + 31) / 32) * 4;
  const uint32_t paletteBytes = uint32_t(palette.size()) * 4;
  const uint32_t offBits = 14 + 40 + paletteBytes;
  std::string s;
  PutLe8(s, 'B');
  PutLe8(s, 'M');
  PutLe32(s, offBits + stride * uint32_t(height));
  PutLe32(s, 0);
  PutLe32(s, offBits);
  PutLe32(s, 40);
  PutLe32(s, uint32_t(width));
  PutLe32(s, topDown ? uint32_t(-height) : uint32_t(height));
  PutLe16(s, 1);
  PutLe16(s, uint32_t(bpp));
  PutLe32(s, 0);  // BI_RGB
  PutLe32(s, stride * uint32_t(height));
  PutLe32(s, 2835);
  PutLe32(s, 2835);
  PutLe32(s, uint32_t(palette.size()));
  PutLe32(s, 0);
  for (uint32_t c : palette) PutLe32(s, c & 0x00FFFFFFu);
  for (int row = 0; row < height; ++row) {
    int y = topDown ? row : height - 1 - row;
    std::string line;
    for (int x = 0; x < width; ++x) {
      uint32_t c = argb[size_t(y) * width + x];
      if (bpp == 8)
        PutLe8(line, uint32_t(index.at(c)));
      else if (bpp == 24) {
        PutLe8(line, c);
        PutLe8(line, c >> 8);
        PutLe8(line, c >> 16);
      } else
        PutLe32(line, c);
    }
    line.resize(stride, '\0');
    s += line;
  }
  return s;
}

std::string WriteDds(int width, int height, const DdsPixelFormat& f, const std::vector<std::string>& levels) {
  std::string s = "DDS ";
  PutLe32(s, 124);
  PutLe32(s, 0x1 | 0x2 | 0x4 | 0x1000 | (levels.size() > 1 ? 0x20000u : 0u));  // caps, height, width, format, mips
  PutLe32(s, uint32_t(height));
  PutLe32(s, uint32_t(width));
  PutLe32(s, levels.empty() ? 0 : uint32_t(levels[0].size()));
  PutLe32(s, 0);
  PutLe32(s, uint32_t(levels.size()));
  for (int i = 0; i < 11; ++i) PutLe32(s, 0);
  PutLe32(s, 32);
  // A four-character code excludes the RGB flag, and the alpha flag is set only when there is an
  // alpha mask.
  PutLe32(s, f.fourCC ? 0x4u : (0x40u | (f.a ? 0x1u : 0u)));
  PutLe32(s, f.fourCC);
  PutLe32(s, f.bits);
  PutLe32(s, f.r);
  PutLe32(s, f.g);
  PutLe32(s, f.b);
  PutLe32(s, f.a);
  PutLe32(s, 0x1000 | (levels.size() > 1 ? 0x400008u : 0u));
  for (int i = 0; i < 4; ++i) PutLe32(s, 0);
  for (const std::string& l : levels) s += l;
  return s;
}

std::string WriteDdsArgb(int width, int height, const std::vector<uint32_t>& argb) {
  std::string level;
  for (uint32_t c : argb) PutLe32(level, c);  // bytes blue, green, red, alpha
  return WriteDds(width, height, DdsPixelFormat{0, 32, 0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u}, {level});
}
