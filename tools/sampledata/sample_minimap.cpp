/*
 * Paints a zone's two map pictures by asking the caller's colour function about the ground cell
 * under each pixel, and paints the zone-independent overlay pictures from fixed colours. Both
 * entry points write to the same folder: the zone's pictures as DDS files under the map's name,
 * the others as TGA files. Neither depends on the other having run.
 */
#include "sample_minimap.h"

#include <fstream>
#include <vector>

#include "support/image_file_writer.h"

namespace fs = std::filesystem;

namespace {

// The frame's open square, where the map shows through.
constexpr int kFrameW = 141, kFrameH = 170;
// The square covers x 18 to 125 and y 39 to 146, which must stay within the 141 by 170 frame
// because the clearing loop does not clip.
constexpr int kSquareX = 18, kSquareY = 39, kSquare = 108;

void WriteMinimapFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

fs::path Folder(const fs::path& root) { return root / "img" / "inter" / "minimap"; }

std::string Dds32(int w, int h, const std::vector<uint32_t>& argb) {
  std::string level;
  level.reserve(argb.size() * 4);
  // The lowest byte goes first, so 0xFF3C8C32 is stored as 32 8C 3C FF. That is the little-endian
  // order the four masks below describe; change one and the other must follow.
  for (uint32_t c : argb)
    for (int b = 0; b < 4; ++b) level.push_back(char((c >> (8 * b)) & 0xFF));
  DdsPixelFormat f;
  f.bits = 32;
  f.r = 0x00FF0000u;
  f.g = 0x0000FF00u;
  f.b = 0x000000FFu;
  f.a = 0xFF000000u;
  return WriteDds(w, h, f, {level});
}

std::string Solid(int w, int h, uint32_t argb) { return WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, argb)); }

}  // namespace

void WriteSampleZoneMinimap(const fs::path& root, const std::string& mapName, int tiles,
                            const SampleCellColour& colour) {
  const int side = SAMPLE_MINIMAP_SIDE;
  std::vector<uint32_t> small(size_t(side) * side), big(small.size());
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Picture rows run from the map's far edge down to z = 0.
      const int c = x * tiles / side, r = (side - 1 - y) * tiles / side;
      // With 64 tiles a cell fills 8 by 8 pixels: x = 511 gives c = 63, and y = 0 gives r = 63.
      // Multiplying before dividing matters, since x / side alone would be 0 throughout. The
      // callback is asked only for cells 0 to tiles - 1.
      const uint32_t argb = colour(c, r);
      small[size_t(y) * side + x] = argb;
      // The mask drops the bit each channel shifts into its neighbour, and alpha is kept:
      // 0xFF3C8C32 becomes 0xFF1E4619.
      big[size_t(y) * side + x] = (argb & 0xFF000000u) | ((argb >> 1) & 0x007F7F7Fu);  // darker
    }
  WriteMinimapFile(Folder(root) / (mapName + "_minimap.dds"), Dds32(side, side, small));
  WriteMinimapFile(Folder(root) / (mapName + "_minimap2.dds"), Dds32(side, side, big));
}

void WriteSampleMinimapPictures(const fs::path& root) {
  const fs::path dir = Folder(root);
  WriteMinimapFile(dir / "minimap_alpha.tga", Solid(128, 128, 0xFFFFFFFFu));
  std::vector<uint32_t> frame(size_t(kFrameW) * kFrameH, SAMPLE_MINIMAP_FRAME);
  for (int y = kSquareY; y < kSquareY + kSquare; ++y)
    for (int x = kSquareX; x < kSquareX + kSquare; ++x) frame[size_t(y) * kFrameW + x] = 0;
  WriteMinimapFile(dir / "minimap.tga", WriteTga(kFrameW, kFrameH, frame));
  const struct {
    const char* name;
    uint32_t colour;
  } marks[] = {{"map_cha", SAMPLE_MARK_CHA},     {"map_noncha", SAMPLE_MARK_NONCHA}, {"map_npc", SAMPLE_MARK_NPC},
               {"map_party", SAMPLE_MARK_PARTY}, {"map_pvp", SAMPLE_MARK_PVP},       {"map_mon", SAMPLE_MARK_MON},
               {"map_mine", SAMPLE_MARK_MINE},   {"map_quest", SAMPLE_MARK_QUEST}};
  for (const auto& m : marks)
    WriteMinimapFile(dir / (std::string(m.name) + ".tga"), Solid(SAMPLE_MARK_SIDE, SAMPLE_MARK_SIDE, m.colour));
  WriteMinimapFile(dir / "minimap_plus0.tga", Solid(16, 16, 0xFFC8B478u));
  WriteMinimapFile(dir / "minimap_plus1.tga", Solid(16, 16, 0xFF8C7850u));
}
