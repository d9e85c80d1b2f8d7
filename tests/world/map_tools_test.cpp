// The map tools the client keeps without caller: the table dump, the
// object file dump and the resolution doubler.
#include "devtools/map_tools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "map_fixture.h"
#include "support/map_info_writer.h"
#include "world/game_map_res_file.h"
#include "world/terrain.h"

namespace miw = map_info_writer;

namespace {
class MapToolsTest : public MapTest {
 protected:
  template <typename F>
  std::string Stdout(F f, int expected) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(f(), expected);
    return testing::internal::GetCapturedStdout();
  }
};

uint32_t Texel(const std::string& bytes, size_t index) {
  uint32_t v = 0;
  std::memcpy(&v, bytes.data() + index * 4, 4);
  return v;
}
}  // namespace

TEST_F(MapToolsTest, PrintInfoLoadListsEveryRecord) {
  miw::Record cut = miw::DefList(9, 4, {1});
  cut.cutBytes = 12;  // nothing behind the kind
  WriteFile("MAP/dump.RES",
            miw::TableBytes({miw::SpawnArea(7, 1, 2, 3, 4, {10001, 10002}), miw::StartPos(8, 100, 200, 3), cut,
                             miw::Portal(10, -5, 6, 7, 8, 9, {50120})}));
  const std::string out = Stdout([] { return GameMapResFile::PrintInfoLoad("dump"); }, 1);
  EXPECT_EQ(out,
            "************** GameMapResFile::PrintInfoLoad Begin[dump] **************\n"
            "7,1,2,3,4,0,0,\"10001,10002\"\n"
            "8,100,200,0,0,1,3,\n"
            "9,0,0,0,0,4,\n"
            "10,-5,6,7,8,3,9,\"50120\"\n"
            "************** GameMapResFile::PrintInfoLoad End **************\n");
  EXPECT_EQ(Stdout([] { return GameMapResFile::PrintInfoLoad("nosuch"); }, 0), "");
}

TEST_F(MapToolsTest, DumpNdfFilePrintsEveryRecordAndReportsTheVersion) {
  map_writer::MapSpec spec = SmallMapSpec();
  spec.props = {{50001, 1, 2, 3, 0, 1}, {50002, 4, 5, 6, 0, 1}};
  WriteMap("dump", map_writer::MakeMap(spec));
  EXPECT_EQ(Stdout([] { return DumpNdfFile("dump"); }, 1),
            "Doodad,50001\nDoodad,50002\nNPC,1200\nNPC,1201\nMON,19032\nMON,5000\nMON,19032\n");
  EXPECT_EQ(Logs(), std::vector<std::string>{});
  spec.objectVersion = 101;
  spec.props.clear();
  spec.npcs.clear();
  spec.monsters.clear();
  WriteMap("dump", map_writer::MakeMap(spec));
  EXPECT_EQ(Stdout([] { return DumpNdfFile("dump"); }, 1), "");
  EXPECT_EQ(Logs(), std::vector<std::string>{"DIF INVALID VERSION"});
  EXPECT_EQ(Stdout([] { return DumpNdfFile("nosuch"); }, 0), "");
}

// The doubled copy loads with the map loader: twice the tiles, the old
// heights at even corners and means between them, every cell, texel and
// alpha texel repeated 2 x 2, the objects at twice their x and z.
TEST_F(MapToolsTest, DoubledMapLoadsWithTwiceTheTiles) {
  StartDevice();
  map_writer::MapSpec spec = SmallMapSpec();
  spec.height = [](int i, int j) { return float(10 * i + j + (i * j) % 3); };
  int texel = 0;
  spec.baseColour = 0;
  spec.props = {{50001, 64.0f, 3.0f, 96.0f, 0.5f, 2.0f}};
  map_writer::MapFiles files = map_writer::MakeMap(spec);
  // Distinct base texels, so a misplaced copy shows.
  for (size_t i = 0; i + 4 <= files.bse.size(); i += 4, ++texel) {
    const uint32_t v = 0xFF000000u | uint32_t(texel * 2654435761u >> 8);
    std::memcpy(&files.bse[i], &v, 4);
  }
  WriteMap("small", files);
  WriteTileTexture("grass");
  WriteTileTexture("rock");
  ASSERT_EQ(Stdout([] { return DoubleMapResolution("small"); }, 1), "");
  WriteSky("small_new");

  auto terrain = std::make_unique<BCTerrain>();
  testing::internal::CaptureStdout();
  ASSERT_EQ(terrain->Load("small_new"), 1);
  testing::internal::GetCapturedStdout();
  // The one prop has no definition here: only the object file's copy is
  // looked at, below.
  EXPECT_EQ(Logs(), std::vector<std::string>{"BCTerrain::Load Unknown Prop Ids[1][.\\MAP\\small_new.NDF]"});
  const MapSceneHeader* h = terrain->GetSceneHeader();
  EXPECT_EQ(h->iVersion, 101);
  EXPECT_EQ(h->iTilesX, 8);
  EXPECT_EQ(h->iTilesZ, 8);
  EXPECT_EQ(h->iWidth, 9);
  EXPECT_EQ(terrain->GetExtentX(), 1024);

  auto old = [&](int i, int j) { return spec.height(i, j); };
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j) {
      float expected;
      if (i % 2 == 0 && j % 2 == 0)
        expected = old(i / 2, j / 2);
      else if (j % 2 == 0)
        expected = (old(i / 2, j / 2) + old(i / 2 + 1, j / 2)) / 2;
      else if (i % 2 == 0)
        expected = (old(i / 2, j / 2) + old(i / 2, j / 2 + 1)) / 2;
      else
        expected = (old(i / 2, j / 2) + old(i / 2 + 1, j / 2) + old(i / 2, j / 2 + 1) + old(i / 2 + 1, j / 2 + 1)) / 4;
      float got = -1;
      ASSERT_EQ(terrain->GetHeightSample(i, j, &got), 1);
      EXPECT_FLOAT_EQ(got, expected) << i << "," << j;
    }
  for (int c = 0; c < 8; ++c)
    for (int r = 0; r < 8; ++r)
      EXPECT_EQ(terrain->GetTileCell(c, r)->byLayerCount, (c / 2 + r / 2) % 3) << c << "," << r;
  // The NPC at (100.5, 200) now stands at (201, 400), at its old height.
  float y = 0;
  EXPECT_EQ(terrain->m_npcPlacements.FindHeight(1200, 201.0f, 400.0f, &y), 1);
  EXPECT_EQ(y, 7.0f);

  // The base and alpha texels, read from the files.
  const std::string bse = ReadFile("MAP/small_new.BSE");
  ASSERT_EQ(bse.size(), size_t(32 * 32 * 4));
  for (int yy = 0; yy < 32; ++yy)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(Texel(bse, size_t(yy) * 32 + x), Texel(files.bse, size_t(yy / 2) * 16 + x / 2));
  const std::string alp = ReadFile("MAP/small_new.ALP");
  ASSERT_EQ(alp.size(), size_t(4 + 50 + 2 * 16 * 16));
  EXPECT_EQ(alp[4], 1);
  EXPECT_EQ(alp[5], 1);
  EXPECT_EQ(alp[6], 0);
  const size_t oldStart = 4 + 2, newStart = 4 + 50;
  for (int layer = 0; layer < 2; ++layer)
    for (int yy = 0; yy < 16; ++yy)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(alp[newStart + size_t(layer) * 256 + size_t(yy) * 16 + x],
                  files.alp[oldStart + size_t(layer) * 64 + size_t(yy / 2) * 8 + x / 2]);
  // The prop: x and z doubled, the rest as it was.
  const std::string ndf = ReadFile("MAP/small_new.NDF");
  float prop[5];
  std::memcpy(prop, ndf.data() + 12, sizeof prop);
  EXPECT_EQ(prop[0], 128.0f);
  EXPECT_EQ(prop[1], 3.0f);
  EXPECT_EQ(prop[2], 192.0f);
  EXPECT_EQ(prop[3], 0.5f);
  EXPECT_EQ(prop[4], 2.0f);
  EXPECT_EQ(ReadFile("MAP/small_new_tile.RES"), files.tileList);
}

// A map that is missing, or that would pass the largest size, writes no copy.
TEST_F(MapToolsTest, DoublingRefusesMissingAndLargestMaps) {
  EXPECT_EQ(DoubleMapResolution("nosuch"), 0);
  map_writer::Scene scene;
  scene.tilesX = scene.tilesZ = 1024;
  scene.width = scene.height = 1025;
  WriteFile("MAP/big.SCE", map_writer::SceneBytes(scene));
  EXPECT_EQ(DoubleMapResolution("big"), 0);
  EXPECT_FALSE(Exists("MAP/big_new.SCE"));
  EXPECT_EQ(Logs(),
            (std::vector<std::string>{"DoubleMapResolution Error[nosuch.SCE]", "DoubleMapResolution Error[big.SCE]"}));
}
