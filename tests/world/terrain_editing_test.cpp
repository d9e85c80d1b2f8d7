/*
 * Loads small maps written by the fixture, edits or saves their painted layers through the
 * terrain, and compares the results byte by byte. Alpha layers and the base texture go to disk and
 * are read back raw or through the map parser, so both the file layout and the loss of precision
 * on saving are checked. The last test needs no map, only a tile list and an image whose sampled
 * texels are known.
 */
#include <gtest/gtest.h>

#include <memory>

#include "map_fixture.h"
#include "support/image_file_writer.h"
#include "world/map_files.h"
#include "world/terrain.h"

namespace {
using map_writer::MapFiles;
using map_writer::MapSpec;

class TerrainEditingTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    StartDevice();
    m_terrain = std::make_unique<BCTerrain>();
  }
  void TearDown() override {
    // The terrain is destroyed before the base fixture is torn down, the reverse of the order in
    // SetUp.
    m_terrain.reset();
    MapTest::TearDown();
  }
  std::unique_ptr<BCTerrain> m_terrain;
};

// Saved alphas keep four bits: a -> (a * 15 / 255) * 17.
uint8_t Kept(uint8_t a) { return uint8_t((a * 15 / 255) * 17); }

TEST_F(TerrainEditingTest, SavedAlphaLayersReadBackInTheirLayout) {
  MapSpec spec;
  // The middle layer is absent, matching its 0 in the flags below.
  spec.alpha = {[](int x, int y) { return uint8_t(x * 60 + y * 5); }, nullptr,
                [](int, int y) { return uint8_t(y == 1 ? 255 : 16); }};
  WriteMap("edit", map_writer::MakeMap(spec));
  ASSERT_EQ(m_terrain->Load("edit"), 1);
  const uint8_t flags[3] = {1, 0, 1};
  // The backslash path arrives as MAP/saved.ALP: the save adds the extension.
  ASSERT_EQ(m_terrain->SaveAlphaLayers(".\\MAP\\saved", 4, 4, 3, flags), 1);
  std::string bytes = ReadFile("MAP/saved.ALP");
  // Four leading bytes, one flag byte per layer, then 16 bytes for each present layer; the absent
  // one takes no space.
  ASSERT_EQ(bytes.size(), 4u + 3u + 2u * 16u);
  MapSceneHeader header{};
  header.iTilesX = header.iTilesZ = 2;
  MapAlphaMaps maps;
  ASSERT_EQ(ParseAlphaMaps(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), header, &maps), 1);
  ASSERT_NE(maps.apMap[0], nullptr);
  EXPECT_EQ(maps.apMap[1], nullptr);
  ASSERT_NE(maps.apMap[2], nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(maps.apMap[0][y * 4 + x], Kept(uint8_t(x * 60 + y * 5))) << x << "," << y;
      // 16 * 15 / 255 truncates to 0, so the faint rows vanish, while 255 survives.
      EXPECT_EQ(maps.apMap[2][y * 4 + x], y == 1 ? 255 : 0);
    }
}

TEST_F(TerrainEditingTest, PaintingSkipsTexelsOutsideTheTexture) {
  MapSpec spec;
  spec.alpha = {[](int, int) { return uint8_t(0); }};
  spec.baseColour = 0xFF000000u;
  WriteMap("paint", map_writer::MakeMap(spec));
  ASSERT_EQ(m_terrain->Load("paint"), 1);
  // A 3 x 2 rectangle hanging over the right edge of the 4 x 4 layer.
  const uint8_t alphas[6] = {255, 255, 255, 136, 136, 136};
  // Columns 2 and 3 land and column 4 is dropped, yet the source still advances three values per
  // row, so row 2 starts at alphas[3].
  m_terrain->PaintAlphaLayer(0, 2, 1, 3, 2, alphas);
  const uint8_t flags[1] = {1};
  ASSERT_EQ(m_terrain->SaveAlphaLayers("painted", 4, 4, 1, flags), 1);
  std::string a = ReadFile("painted.ALP").substr(5);
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  EXPECT_EQ(a, std::string("\0\0\0\0"
                           "\0\0\xFF\xFF"
                           "\0\0\x88\x88"
                           "\0\0\0\0",
                           16));

  std::vector<uint32_t> colours = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u};
  m_terrain->PaintBaseTexture(-1, 7, 2, 2, colours.data());  // only (0, 7) lands
  ASSERT_EQ(m_terrain->SaveBaseTexture("painted", 8, 8), 1);
  std::vector<uint32_t> want(64, 0xFF000000u);
  // The texel at (0, 7) is the second source colour, as the first falls at x = -1.
  want[7 * 8 + 0] = 0xFF405060u;
  EXPECT_EQ(ReadFile("painted.BSE"), map_writer::BaseBytes(want));
  EXPECT_EQ(m_terrain->SaveBaseTexture("painted", 16, 8), 0);  // larger than the texture
}

TEST_F(TerrainEditingTest, AverageColourOfNineTexels) {
  std::vector<uint32_t> argb(256 * 256, 0xFF000000u);
  const int points[3] = {43, 128, 203};
  int k = 0;
  // Blue is 90 at the nine points and 0 elsewhere, so a sample taken off them would lower the
  // mean.
  for (int y : points)
    for (int x : points) argb[size_t(y) * 256 + x] = 0xFF000000u | uint32_t(k++ * 10) << 16 | 90u;
  WriteFile("img/tertile/avg.dds", WriteTga(256, 256, argb));
  WriteFile("MAP/tiles_tile.RES", map_writer::TileListBytes({{4, 0, "avg"}}));
  ASSERT_EQ(m_terrain->LoadTileTextures("tiles"), 1);
  float rgb[3] = {};
  ASSERT_EQ(m_terrain->GetTileAverageColour(4, rgb), 1);
  EXPECT_FLOAT_EQ(rgb[0], 40.0f);  // (0 + 10 + ... + 80) / 9
  EXPECT_FLOAT_EQ(rgb[1], 0.0f);
  EXPECT_FLOAT_EQ(rgb[2], 90.0f);
  EXPECT_EQ(m_terrain->GetTileTexture(4)->byColourCached, 0);
  EXPECT_EQ(m_terrain->GetTileAverageColour(5, rgb), 0);  // no texture
}

}  // namespace
