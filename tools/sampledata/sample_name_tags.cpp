/*
 * Draws discs, diamonds and flags pixel by pixel for the rank, mark and guild pictures, and adds
 * one icon record. Each shape function starts from transparent pixels, colours those inside its
 * outline and returns finished TGA bytes, which WriteFile puts on disk unchanged. The icon record
 * and its picture come from separate calls and are tied by the name "name_mark".
 */
#include "sample_name_tags.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/def_writer.h"
#include "support/image_file_writer.h"
#include "support/res_writer.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  // Binary mode keeps picture bytes from being altered as line ends on Windows, and truncation
  // leaves no tail of a longer earlier file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A disc of the colour on a transparent ground, with a darker rim.
std::string Disc(int side, uint32_t argb) {
  std::vector<uint32_t> px(size_t(side) * side, 0);
  // An even side puts the centre between pixels: for 16, c is 7.5 and r is 8. Pixel (0, 0) has d2
  // = 112.5, above 64, and stays transparent; (0, 7) has 56.5, above 6.5 squared (42.25), and
  // falls in the rim.
  const float c = (side - 1) / 2.0f, r = side / 2.0f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d2 = (x - c) * (x - c) + (y - c) * (y - c);
      if (d2 > r * r) continue;
      px[size_t(y) * side + x] = d2 > (r - 1.5f) * (r - 1.5f) ? (argb & 0xFF000000u) | ((argb >> 1) & 0x7F7F7Fu) : argb;
    }
  return WriteTga(side, side, px);
}

// A diamond of the colour on a transparent ground.
std::string Diamond(int side, uint32_t argb) {
  std::vector<uint32_t> px(size_t(side) * side, 0);
  // For side 12 the centre is pixel (6, 6): row 0 gets the single pixel x = 6 and row 6 its full
  // width.
  const int h = side / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (std::abs(x - h) + std::abs(y - h) <= h) px[size_t(y) * side + x] = argb;
  return WriteTga(side, side, px);
}

// A flag: a pole on the left and a field of the colour.
std::string Flag(int w, int h, uint32_t argb) {
  std::vector<uint32_t> px(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The pole takes columns 0 and 1 at full height. At 30 by 16 the field fills rows 0 to 9, as
      // 16 * 2 / 3 is 10, and the rest below it stays transparent.
      if (x < 2)
        px[size_t(y) * w + x] = 0xFF604020u;
      else if (y < h * 2 / 3)
        px[size_t(y) * w + x] = argb;
    }
  return WriteTga(w, h, px);
}

}  // namespace

void AddSampleNameTagIcons(ResFileWriter& icons) {
  icons.Add(SAMPLE_NAME_MARK_ICON, IconRecordBytes("name_mark", {"NULL", "NULL", "NULL", "NULL", "NULL"},
                                                   {"NULL", "NULL", "NULL", "NULL", "NULL"}));
}

void WriteSampleNameTagPictures(const fs::path& root) {
  const fs::path rank = root / "img" / "rank";
  for (int i = 0; i < 24; ++i) {
    // Bronze to gold through the ranks.
    const uint32_t g = uint32_t(0x60 + i * 6), b = uint32_t(0x20 + i * 2);
    char name[32];
    std::snprintf(name, sizeof name, "rank%d.tga", i);
    // Rank 0 is 0xFFE06020 and rank 23 is 0xFFE0EA4E. Green fits its byte up to i = 26; beyond
    // that it would spill into red.
    WriteFile(rank / name, Disc(16, 0xFFE00000u | (g << 8) | b));
  }
  WriteFile(rank / "gm.tga", Disc(16, 0xFFFFFFFFu));
  const fs::path color = root / "img" / "color";
  const char* const marks[] = {"danjang_mark.tga", "budanjang_mark.tga", "chamo_mark.tga", "heang_mark.tga",
                               "dan_mark.tga"};
  // Paired with marks by index, so a new mark needs an entry in both arrays and a higher loop
  // bound.
  const uint32_t markColors[] = {0xFFFFD700u, 0xFFC0C0C0u, 0xFF40C0C0u, 0xFF80C040u, 0xFFA0A0A0u};
  for (int i = 0; i < 5; ++i) WriteFile(color / marks[i], Diamond(12, markColors[i]));
  std::vector<uint32_t> black(8 * 8, 0xFF000000u);
  WriteFile(color / "black_tex.bmp", WriteBmp(8, 8, black));
  const fs::path guild = root / "img" / "inter" / "guild";
  WriteFile(guild / "luna_mark.tga", Flag(30, 16, SAMPLE_LUNA_MARK_COLOR));
  WriteFile(guild / "land_mark.tga", Flag(30, 16, SAMPLE_LAND_MARK_COLOR));
  WriteFile(guild / "siege_attack.tga", Flag(30, 16, 0xFFE02020u));
  WriteFile(guild / "siege_defence.tga", Flag(30, 16, 0xFF2080E0u));
  // The icon cache adds ".DDS" to an icon's name; the picture readers go by
  // the bytes.
  WriteFile(root / "img" / "invimg" / "name_mark.dds", Diamond(14, SAMPLE_NAME_MARK_COLOR));
}
