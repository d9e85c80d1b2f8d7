/*
 * Checks how BCTerrain loads and frees a map, by writing map files to disk and reading back what
 * the terrain holds. Most tests build the bytes of a map with map_writer, alter some of them,
 * write them with WriteMap and then run Load or LoadForInterface. The verdict comes from three
 * places: the return value, the exact log lines, and the terrain's arrays and counts. One terrain
 * often takes several loads in a row, so a later step also shows that nothing is left of the map
 * before it. Zone, pack mode and the map flags are globals that live longer than the terrain, so
 * tests set them before the load that reads them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "map_fixture.h"
#include "support/pack_writer.h"
#include "world/map_files.h"
#include "world/map_load_flags.h"
#include "world/terrain.h"

namespace {
using map_writer::Cell;
using map_writer::MapFiles;
using map_writer::MapSpec;

// Google Test builds a fresh fixture for each test, so loads share a terrain only within one test
// body.
class TerrainLoadTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    m_terrain = std::make_unique<BCTerrain>();
  }
  void TearDown() override {
    // The terrain goes before the base fixture is torn down, so it never outlives anything the
    // base sets up, such as the device of StartDevice.
    m_terrain.reset();
    g_bPackedMode = 0;
    // The pack test stores the address of a local BCPackFile here. Its lifetime ends with the test
    // body, so the slot and the mode are reset here, which also covers a body that an ASSERT left
    // early.
    g_bcPackTable[PACK_GROUP_MAP][0] = nullptr;
    MapTest::TearDown();
  }

  // Every array gone, every query answering nothing.
  void ExpectEmpty(const BCTerrain& t) {
    // Run after a refused load or a FreeMap. It looks at the queries and at the raw arrays, since
    // a query could answer nothing while an array behind it is still allocated.
    EXPECT_EQ(t.GetExtentX(), 0);
    EXPECT_EQ(t.GetExtentZ(), 0);
    EXPECT_EQ(t.GetSceneHeader()->iTilesX, 0);
    EXPECT_EQ(t.GetTileCell(0, 0), nullptr);
    float h = 0;
    EXPECT_EQ(t.GetHeightSample(0, 0, &h), 0);
    EXPECT_EQ(t.m_pHeightMap, nullptr);
    EXPECT_EQ(t.m_pHeightMin, nullptr);
    EXPECT_EQ(t.m_pTiles, nullptr);
    EXPECT_EQ(t.m_pWaterMask, nullptr);
    EXPECT_EQ(t.m_pShoreCells, nullptr);
    EXPECT_EQ(t.m_pNavBlockTriCount, nullptr);
    EXPECT_EQ(t.GetBaseTexture(), nullptr);
    for (int i = 0; i < ALPHA_LAYER_COUNT; ++i) EXPECT_EQ(t.GetAlphaLayer(i), nullptr);
    for (int i = 0; i < TILE_TEXTURE_COUNT; ++i) EXPECT_EQ(t.GetTileTexture(i)->pTexture, nullptr);
    EXPECT_EQ(t.m_npcPlacements.m_iCount, 0);
    for (CBTF* m : m_terrain->GetSkyDome().m_apModels) EXPECT_EQ(m, nullptr);
  }

  // Held by pointer so that TearDown can choose when the terrain dies; a plain member would live
  // on until after MapTest::TearDown.
  std::unique_ptr<BCTerrain> m_terrain;
};

TEST_F(TerrainLoadTest, LoadsEveryFileOfAMap) {
  // The checks for non-null textures below rely on a device. Tests that look only at parsed data
  // leave it out.
  StartDevice();
  MapSpec spec = SmallMapSpec();
  WriteMap("m_test", map_writer::MakeMap(spec));
  WriteTileTexture("grass");
  WriteTileTexture("rock");
  // Starts at 1 so that the 0 expected further down can only come from the load.
  g_bNoNpcPlacements = 1;
  ASSERT_EQ(m_terrain->Load("m_test"), 1);
  EXPECT_EQ(Logs(), std::vector<std::string>{});
  BCTerrain& t = *m_terrain;
  EXPECT_STREQ(t.m_szMapName, "m_test");
  EXPECT_EQ(t.GetSceneHeader()->iTilesX, 4);
  EXPECT_EQ(t.GetSceneHeader()->iWidth, 5);
  // A tile is 128 units wide, so 4 tiles span 512. Heights sit on tile corners, which is why
  // iWidth is 5.
  EXPECT_EQ(t.GetExtentX(), 512);
  EXPECT_EQ(t.GetExtentZ(), 512);
  EXPECT_EQ(t.m_iNavBlockCountX, 0);  // 4 / 16
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      float h = -1;
      ASSERT_EQ(t.GetHeightSample(i, j, &h), 1);
      // The value tells the two indices apart: sample (2, 3) is 23 and sample (3, 2) is 32, so
      // swapped axes would fail here.
      EXPECT_EQ(h, float(10 * i + j)) << i << "," << j;
    }
  int histogram[3] = {};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      const MapTileCell* cell = t.GetTileCell(c, r);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->byLayerCount, (c + r) % 3);
      // Counted from the same rule as the cells and compared with the loader's own histogram
      // below. Over 4 x 4 tiles it comes to 6 cells with no layer, 5 with one and 5 with two.
      ++histogram[(c + r) % 3];
    }
  // Column 4 is one past the last and row -1 is below the first; both must give null instead of a
  // neighbouring cell.
  EXPECT_EQ(t.GetTileCell(4, 0), nullptr);
  EXPECT_EQ(t.GetTileCell(0, -1), nullptr);
  EXPECT_EQ(t.m_iMaxTileLayers, 2);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(t.m_aiTileLayerHistogram[n], histogram[n]);
  EXPECT_NE(t.GetBaseTexture(), nullptr);
  EXPECT_NE(t.GetAlphaLayer(0), nullptr);
  EXPECT_NE(t.GetAlphaLayer(1), nullptr);
  EXPECT_EQ(t.GetAlphaLayer(2), nullptr);
  EXPECT_NE(t.GetTileTexture(3)->pTexture, nullptr);
  EXPECT_EQ(t.GetTileTexture(7)->byAlphaLayer, 1);
  EXPECT_EQ(t.GetTileTexture(7)->byLoaded, 1);
  EXPECT_EQ(t.GetTileTexture(4)->byLoaded, 0);
  EXPECT_EQ(t.m_npcPlacements.m_iCount, 2);
  float y = 0;
  EXPECT_EQ(t.m_npcPlacements.FindHeight(1201, 300.0f, 100.0f, &y), 1);
  EXPECT_EQ(y, 8.0f);
  EXPECT_EQ(g_bNoNpcPlacements, 0);
  for (CBTF* m : t.GetSkyDome().m_apModels) EXPECT_NE(m, nullptr);
  // No water arrays for this map, unlike the shore tests below, where water = 1 makes both of them
  // non-null.
  EXPECT_EQ(t.m_pWaterMask, nullptr);
  EXPECT_EQ(t.m_pWaterTilePhase, nullptr);
  EXPECT_EQ(t.m_iShoreCellCount, 0);
  EXPECT_EQ(t.m_pMonsterRecords, nullptr);  // held only during the load
  // Freeing twice is harmless and leaves it empty.
  EXPECT_EQ(t.FreeMap(), 1);
  EXPECT_EQ(t.FreeMap(), 1);
  ExpectEmpty(t);
}

TEST_F(TerrainLoadTest, TwoByTwoHeightsRunFromTheFarEdge) {
  MapFiles f = map_writer::MakeMap(MapSpec{});
  // Nine floats without a header: 2 tiles a side give 3 corners a side, and 9 x 4 bytes is the 36
  // checked next.
  f.hmf = map_writer::HeightBytes({1, 2, 3, 4, 5, 6, 7, 8, 9});
  ASSERT_EQ(f.hmf.size(), 36u);
  WriteMap("two", f);
  ASSERT_EQ(m_terrain->Load("two"), 1);
  float h = 0;
  // The file starts with the row of greatest z, so sample (i, j) is float (2 - j) * 3 + i. For (0,
  // 0) that is index 6, value 7; for (2, 1) it is index 5, value 6.
  m_terrain->GetHeightSample(0, 2, &h);  // x 0, z 256: the first float
  EXPECT_EQ(h, 1.0f);
  m_terrain->GetHeightSample(0, 0, &h);  // x 0, z 0: the seventh
  EXPECT_EQ(h, 7.0f);
  m_terrain->GetHeightSample(2, 1, &h);
  EXPECT_EQ(h, 6.0f);
  // The array keeps the order of the file. The flip in z belongs to GetHeightSample, so code that
  // indexes m_pHeightMap directly has to flip for itself.
  EXPECT_EQ(m_terrain->m_pHeightMap[0], 1.0f);
}

TEST_F(TerrainLoadTest, CellOneZeroIsTheSecondCellOfTheFile) {
  MapSpec spec;
  spec.tiles = 4;
  MapFiles f = map_writer::MakeMap(spec);
  std::vector<Cell> cells(16);
  for (int i = 0; i < 16; ++i) {
    cells[size_t(i)].layers = 1;
    // Ids run from 100 to 115, so each names its place in the file and stays inside the texture
    // table.
    cells[size_t(i)].ids[0] = int16_t(100 + i);
  }
  f.pti = map_writer::TileBytes(cells);
  WriteMap("cells", f);
  ASSERT_EQ(m_terrain->Load("cells"), 1);
  // Cell (c, r) is entry r * 4 + c: (1, 0) is entry 1 and (0, 1) is entry 4. Unlike the heights,
  // the rows are not flipped.
  EXPECT_EQ(int(m_terrain->GetTileCell(1, 0)->aTexId[0]), 101);
  EXPECT_EQ(int(m_terrain->GetTileCell(0, 1)->aTexId[0]), 104);
  EXPECT_EQ(int(m_terrain->GetTileCell(3, 3)->aTexId[0]), 115);
}

TEST_F(TerrainLoadTest, TileIdsOutsideTheTableAreDropped) {
  MapFiles f = map_writer::MakeMap(MapSpec{});
  std::vector<Cell> cells(4);
  // 200 and -1 lie outside the table while 199 is its last valid id. The two good ids close up to
  // slots 0 and 1, the count falls from 4 to 2, and the slots left over read 0.
  cells[0] = Cell{4, {5, 200, -1, 199}};
  cells[1] = Cell{2, {0, 7, 300}};  // the third id is past the count
  // Nine layers is the most a cell may have; the next test shows ten being refused.
  cells[2] = Cell{9, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
  cells[3] = Cell{0, {}};
  f.pti = map_writer::TileBytes(cells);
  WriteMap("ids", f);
  ASSERT_EQ(m_terrain->Load("ids"), 1);
  const MapTileCell* c = m_terrain->GetTileCell(0, 0);
  EXPECT_EQ(c->byLayerCount, 2);
  EXPECT_EQ(int(c->aTexId[0]), 5);
  EXPECT_EQ(int(c->aTexId[1]), 199);
  EXPECT_EQ(int(c->aTexId[2]), 0);
  EXPECT_EQ(m_terrain->GetTileCell(1, 0)->byLayerCount, 2);
  EXPECT_EQ(int(m_terrain->GetTileCell(1, 0)->aTexId[1]), 7);
  EXPECT_EQ(m_terrain->GetTileCell(0, 1)->byLayerCount, 9);
  EXPECT_EQ(int(m_terrain->GetTileCell(0, 1)->aTexId[8]), 9);
  EXPECT_EQ(m_terrain->m_iMaxTileLayers, 9);
}

TEST_F(TerrainLoadTest, ATileOfTenLayersRefusesTheMap) {
  for (int loader = 0; loader < 2; ++loader) {
    MapFiles f = map_writer::MakeMap(MapSpec{});
    std::vector<Cell> cells(4);
    // The bad cell is the last of the four, so the refusal comes after three cells were acceptable
    // and still has to leave the terrain empty.
    cells[3] = Cell{10, {1, 2, 3}};
    f.pti = map_writer::TileBytes(cells);
    WriteMap("layers", f);
    ClearLogs();
    int ok = loader ? m_terrain->LoadForInterface("layers") : m_terrain->Load("layers");
    EXPECT_EQ(ok, 0);
    // Comparing the whole log shows that this refusal writes its own line alone, without the
    // loader's usual Error line, and that both loaders word it alike.
    EXPECT_EQ(Logs(), std::vector<std::string>{"Too Big Tile Layer[10]"});
    ExpectEmpty(*m_terrain);
  }
}

TEST_F(TerrainLoadTest, AlphaSlotCounts) {
  StartDevice();
  // The case of 60 has all its flags set but only 50 maps behind them. It loads with 50 layers, so
  // the flags past the fiftieth ask for no map data.
  struct Case {
    uint32_t count;
    int maps;  // maps written (all flags set)
    int expectLayers;
  } cases[] = {{60, 50, 50}, {0, 0, 0}, {3, 3, 3}};
  for (const Case& c : cases) {
    MapFiles f = map_writer::MakeMap(MapSpec{});
    std::vector<uint8_t> flags(c.count, 1);
    std::vector<std::string> maps(size_t(c.maps), std::string(16, '\x80'));
    f.alp = map_writer::AlphaBytes(c.count, flags, maps);
    WriteMap("alpha", f);
    ASSERT_EQ(m_terrain->Load("alpha"), 1) << c.count;
    // The same terrain goes from 50 layers to none and then to 3, so a layer kept from the case
    // before would spoil the count.
    int layers = 0;
    for (int i = 0; i < ALPHA_LAYER_COUNT; ++i) layers += m_terrain->GetAlphaLayer(i) != nullptr;
    EXPECT_EQ(layers, c.expectLayers) << c.count;
  }
  // Flags pick the slots; the maps follow in slot order.
  MapFiles f = map_writer::MakeMap(MapSpec{});
  // Only slots 1 and 3 are flagged, so the first map in the file belongs to slot 1 and the second
  // to slot 3; cleared slots take up no bytes.
  f.alp = map_writer::AlphaBytes(4, {0, 1, 0, 1}, {std::string(16, 'a'), std::string(16, 'b')});
  WriteMap("alpha", f);
  ASSERT_EQ(m_terrain->Load("alpha"), 1);
  EXPECT_EQ(m_terrain->GetAlphaLayer(0), nullptr);
  EXPECT_NE(m_terrain->GetAlphaLayer(1), nullptr);
  EXPECT_EQ(m_terrain->GetAlphaLayer(2), nullptr);
  EXPECT_NE(m_terrain->GetAlphaLayer(3), nullptr);
}

TEST_F(TerrainLoadTest, ObjectFileOfAnotherVersionStillPlacesItsRecords) {
  MapSpec spec = SmallMapSpec();
  spec.objectVersion = 99;
  WriteMap("v99", map_writer::MakeMap(spec));
  ASSERT_EQ(m_terrain->Load("v99"), 1);
  // The version mismatch is reported but does not stop the load: the two NPC records are still
  // placed.
  EXPECT_EQ(CountLogged("DIF INVALID VERSION"), 1);
  EXPECT_EQ(m_terrain->m_npcPlacements.m_iCount, 2);
  // The front-end loader does not compare the version.
  ClearLogs();
  ASSERT_EQ(m_terrain->LoadForInterface("v99"), 1);
  EXPECT_EQ(CountLogged("DIF INVALID VERSION"), 0);
  // The front-end loader places no NPCs, and the two from the Load before it are gone as well.
  EXPECT_EQ(m_terrain->m_npcPlacements.m_iCount, 0);
}

TEST_F(TerrainLoadTest, MapNamesSetTheirFlags) {
  // Upper and lower case make no difference: KNIGHT_LAND acts as knight_land, and M_Land gets rule
  // flag 0. The whole name counts for knight_land, since knight_land2 is treated as an ordinary
  // name with rule flag 1.
  struct Case {
    const char* name;
    int knightLand, ruleFlag, safeAreas;
  } cases[] = {
      {"knight_land", 1, 0, 1}, {"KNIGHT_LAND", 1, 0, 1},  {"M_Land", 0, 0, 1},         {"k_hunt1", 0, 0, 1},
      {"m_hunt1", 0, 0, 1},     {"valley_hunt1", 0, 1, 1}, {"magic_dungeon2", 0, 1, 0}, {"knight_land2", 0, 1, 1},
  };
  for (const Case& c : cases) {
    WriteMap(c.name, map_writer::MakeMap(MapSpec{}));
    // 7 is a value the loader does not write for these names, so an expected 0 or 1 proves a write
    // and a remaining 7 proves there was none.
    g_bMapRuleFlag = 7;
    ASSERT_EQ(m_terrain->Load(c.name), 1) << c.name;
    EXPECT_EQ(m_terrain->m_bKnightLand, c.knightLand) << c.name;
    EXPECT_EQ(g_bMapRuleFlag, c.ruleFlag) << c.name;
    EXPECT_EQ(m_terrain->m_bSafeAreasAllowed, c.safeAreas) << c.name;
    // The front end touches none of them.
    g_bMapRuleFlag = 7;
    ASSERT_EQ(m_terrain->LoadForInterface(c.name), 1);
    // For knight_land the Load just before set this to 1, so the 0 shows that the earlier map's
    // flag does not carry over.
    EXPECT_EQ(m_terrain->m_bKnightLand, 0);
    EXPECT_EQ(g_bMapRuleFlag, 7);
  }
}

TEST_F(TerrainLoadTest, NpcRecordsClearTheNoPlacementFlagForGood) {
  MapSpec none = SmallMapSpec();
  none.npcs.clear();
  WriteMap("none", map_writer::MakeMap(none));
  WriteMap("some", map_writer::MakeMap(SmallMapSpec()));
  g_bNoNpcPlacements = 1;
  ASSERT_EQ(m_terrain->Load("none"), 1);
  EXPECT_EQ(g_bNoNpcPlacements, 1);
  ASSERT_EQ(m_terrain->Load("some"), 1);
  EXPECT_EQ(g_bNoNpcPlacements, 0);
  // A map without NPCs neither clears the flag nor sets it again, so after "some" it stays 0. The
  // placement list, by contrast, belongs to the map and is emptied.
  ASSERT_EQ(m_terrain->Load("none"), 1);
  EXPECT_EQ(g_bNoNpcPlacements, 0);
  EXPECT_EQ(m_terrain->m_npcPlacements.m_iCount, 0);
}

TEST_F(TerrainLoadTest, WaterLevelOnOneCornerMakesAShoreCell) {
  MapSpec spec;
  spec.water = 1;
  spec.waterLevel = 5.0f;
  // One corner lies exactly at the water level and the others 5 above it. Touching the level is
  // enough to make a shore cell, and just one cell has corner (0, 0).
  spec.height = [](int i, int j) { return i == 0 && j == 0 ? 5.0f : 10.0f; };
  WriteMap("shore", map_writer::MakeMap(spec));
  ASSERT_EQ(m_terrain->Load("shore"), 1);
  ASSERT_EQ(m_terrain->m_iShoreCellCount, 1);
  const ShoreCell& s = m_terrain->m_pShoreCells[0];
  EXPECT_EQ(s.iColumn, 0);
  EXPECT_EQ(s.iRow, 1);  // rows from the far edge: z 0 to 128 is the last row
  // None of the other cells is wholly under water, so the shore cell has no submerged neighbour.
  EXPECT_EQ(s.bySubmergedCount, 0);
  ASSERT_NE(m_terrain->m_pWaterMask, nullptr);
  ASSERT_NE(m_terrain->m_pWaterTilePhase, nullptr);
  EXPECT_EQ(m_terrain->m_pWaterTilePhase[3], 3);
}

TEST_F(TerrainLoadTest, ShoreCellsCountTheirSubmergedNeighbours) {
  MapSpec spec;
  spec.water = 1;
  spec.waterLevel = 5.0f;
  // The far row of corners is under water, the middle row at 0, the near
  // row at 10: the far cells are submerged, the near ones cross the level.
  spec.height = [](int, int j) { return j == 0 ? 10.0f : 0.0f; };
  WriteMap("lake", map_writer::MakeMap(spec));
  ASSERT_EQ(m_terrain->Load("lake"), 1);
  ASSERT_EQ(m_terrain->m_iShoreCellCount, 2);
  const ShoreCell& a = m_terrain->m_pShoreCells[0];
  const ShoreCell& b = m_terrain->m_pShoreCells[1];
  EXPECT_EQ(a.iColumn, 0);
  EXPECT_EQ(a.iRow, 1);
  EXPECT_EQ(b.iColumn, 1);
  EXPECT_EQ(b.iRow, 1);
  // Entry 0 is the neighbour in the next row towards the far edge, entry 1 the one beside it at
  // column + 1, and entry 7 the one at column - 1. Neighbours outside the map count as 0, which is
  // why the cell in column 0 has entry 7 clear and the cell in column 1 has entry 1 clear.
  const uint8_t wantA[8] = {1, 1, 0, 0, 0, 0, 0, 0};
  const uint8_t wantB[8] = {1, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(std::memcmp(a.abySubmerged, wantA, 8), 0);
  EXPECT_EQ(std::memcmp(b.abySubmerged, wantB, 8), 0);
  EXPECT_EQ(a.bySubmergedCount, 2);
  EXPECT_EQ(b.bySubmergedCount, 2);
}

TEST_F(TerrainLoadTest, ZoneThirtyFiveMarksItsSpecialMonsters) {
  WriteMap("z35", map_writer::MakeMap(SmallMapSpec()));
  // A mark on the third marker. It survives both loads, which shows that a load writes only the
  // markers it has a monster for and does not reset the rest.
  m_terrain->m_vSpecialMarkers[2][0] = 99.0f;
  g_iCurrentZone = 4;
  // The same map in another zone leaves the markers alone: the zone number decides, not the
  // content of the map.
  ASSERT_EQ(m_terrain->Load("z35"), 1);
  EXPECT_EQ(m_terrain->m_vSpecialMarkers[0][0], 0.0f);
  g_iCurrentZone = 35;
  ASSERT_EQ(m_terrain->Load("z35"), 1);
  EXPECT_EQ(m_terrain->m_vSpecialMarkers[0][0], 10.0f);
  EXPECT_EQ(m_terrain->m_vSpecialMarkers[0][2], 30.0f);
  EXPECT_EQ(m_terrain->m_vSpecialMarkers[1][0], 40.0f);
  EXPECT_EQ(m_terrain->m_vSpecialMarkers[1][1], 50.0f);
  EXPECT_EQ(m_terrain->m_vSpecialMarkers[2][0], 99.0f);
  // The zone is a global that the terrain's destruction does not reset, so it is put back for the
  // tests that follow.
  g_iCurrentZone = 0;
}

// Every shorter length of every file, and every missing file, refuses the
// map with one line naming the loader and the file.
TEST_F(TerrainLoadTest, EveryTruncationRefusesTheMap) {
  // A 2 x 2 map with records in every file; no sky and no device, so that
  // each of the many loads is quick.
  MapSpec spec = SmallMapSpec();
  spec.tiles = 2;
  spec.tileTextures.clear();
  const MapFiles good = map_writer::MakeMap(spec);
  for (const char* ext : map_writer::kMapExtensions) {
    // Starts again from the good files for each extension, so only one file is damaged at a time.
    MapFiles f = good;
    // A copy, because the string that FileByExtension refers to is overwritten with each shorter
    // prefix below.
    const std::string full = map_writer::FileByExtension(f, ext);
    const std::string line = std::string("BCTerrain::Load Error[.\\MAP\\cut.") + ext + "]";
    // The last pass, at full length, is not a truncation: the file is written whole and then
    // removed, which makes it the missing-file case.
    for (size_t len = 0; len <= full.size(); ++len) {
      map_writer::FileByExtension(f, ext) = full.substr(0, len);
      WriteFile(std::string("MAP/cut.") + ext, map_writer::FileByExtension(f, ext));
      // The whole folder is written once per extension. This brings back the file that the
      // previous extension's last pass removed; later passes rewrite only the file under test.
      if (len == 0) {
        ASSERT_EQ(map_writer::WriteMapFolder(m_dir, "cut", f), 1);
      }
      if (len == full.size()) std::remove(("MAP/cut." + std::string(ext)).c_str());
      ClearLogs();
      ASSERT_EQ(m_terrain->Load("cut"), 0) << ext << " " << len;
      EXPECT_EQ(CountLogged("BCTerrain::Load Error"), 1) << ext << " " << len;
      // The count before this one allows a single Error line of whatever file; this one requires
      // that it names the file that was cut.
      ASSERT_EQ(CountLogged(line), 1) << ext << " " << len;
      ExpectEmpty(*m_terrain);
    }
  }
}

TEST_F(TerrainLoadTest, FrontEndLoaderReadsNoMoreThanTheProps) {
  MapFiles f = map_writer::MakeMap(SmallMapSpec());
  // Cut just behind the props: the NPC and monster counts are gone.
  f.ndf = map_writer::ObjectBytes(100, {{50001, 1, 2, 3, 0, 1}}, {}, {}).substr(0, 8 + 24);
  WriteMap("front", f);
  EXPECT_EQ(m_terrain->LoadForInterface("front"), 1);
  // The very same files fail here because Load goes on to the NPC and monster counts that were cut
  // off.
  EXPECT_EQ(m_terrain->Load("front"), 0);
  EXPECT_EQ(CountLogged("BCTerrain::Load Error[.\\MAP\\front.NDF]"), 1);
  for (const char* ext : map_writer::kMapExtensions) {
    // Written anew in each pass, since the pass before removed one of the files.
    WriteMap("front", map_writer::MakeMap(SmallMapSpec()));
    std::remove(("MAP/front." + std::string(ext)).c_str());
    ClearLogs();
    // The front end uses less of the data, yet it still refuses the map when one of the files is
    // absent.
    EXPECT_EQ(m_terrain->LoadForInterface("front"), 0) << ext;
    EXPECT_EQ(CountLogged(std::string("BCTerrain::LoadForInterface Error[.\\MAP\\front.") + ext + "]"), 1);
    ExpectEmpty(*m_terrain);
  }
}

// The four bytes of a value as they lie in memory. The explicit length matters: without it the
// string would end at the first zero byte, and Word(0) would be empty.
std::string Word(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

TEST_F(TerrainLoadTest, DamagedHeadersAndCountsRefuseTheMap) {
  // Each scene case breaks one rule and keeps the others where it can, so that no other check
  // hides the one meant. The counts claim more records than there are bytes: 0x7FFFFFFF props of
  // 24 bytes would not even fit a 32-bit size.
  struct Case {
    const char* what;
    const char* ext;
    std::function<void(MapFiles&)> damage;
  } cases[] = {
      {"scene of 107 bytes", "SCE", [](MapFiles& f) { f.sce.resize(107); }},
      {"W not TX + 1", "SCE",
       [](MapFiles& f) {
         f.sce = map_writer::SceneBytes({101, 4, 3, 2, 2, 0, 0, 0});
       }},
      {"H not TZ + 1", "SCE",
       [](MapFiles& f) {
         f.sce = map_writer::SceneBytes({101, 3, 2, 2, 2, 0, 0, 0});
       }},
      {"TX not TZ", "SCE",
       [](MapFiles& f) {
         // Width is still TX + 1 (5 and 4) and height TZ + 1 (3 and 2), so only the unequal sides
         // can refuse it.
         f.sce = map_writer::SceneBytes({101, 5, 3, 4, 2, 0, 0, 0});
       }},
      {"one tile", "SCE",
       [](MapFiles& f) {
         f.sce = map_writer::SceneBytes({101, 2, 2, 1, 1, 0, 0, 0});
       }},
      {"three tiles", "SCE",
       [](MapFiles& f) {
         f.sce = map_writer::SceneBytes({101, 4, 4, 3, 3, 0, 0, 0});
       }},
      {"no tiles", "SCE",
       [](MapFiles& f) {
         f.sce = map_writer::SceneBytes({101, 1, 1, 0, 0, 0, 0, 0});
       }},
      {"negative tiles", "SCE",
       [](MapFiles& f) {
         // -1 equals -2 + 1 and the sides match, so the corner rule alone would let this pass; the
         // range of the tile count has to catch it.
         f.sce = map_writer::SceneBytes({101, -1, -1, -2, -2, 0, 0, 0});
       }},
      {"2048 tiles", "SCE",
       [](MapFiles& f) {
         // Consistent in itself, but twice the largest size of 1024 tiles.
         f.sce = map_writer::SceneBytes({101, 2049, 2049, 2048, 2048, 0, 0, 0});
       }},
      {"alpha count past the file", "ALP", [](MapFiles& f) { f.alp = Word(1000) + std::string(16, '\1'); }},
      {"alpha count 0xFFFFFFFF", "ALP", [](MapFiles& f) { f.alp = Word(-1); }},
      {"prop count too big", "NDF", [](MapFiles& f) { f.ndf = Word(100) + Word(0x7FFFFFFF) + Word(0) + Word(0); }},
      {"npc count past the file", "NDF",
       [](MapFiles& f) { f.ndf = Word(100) + Word(0) + Word(2) + std::string(20, '\0') + Word(0); }},
      {"monster count past the file", "NDF",
       [](MapFiles& f) { f.ndf = Word(100) + Word(0) + Word(0) + Word(0x10000000); }},
  };
  for (const Case& c : cases) {
    MapFiles f = map_writer::MakeMap(MapSpec{});
    c.damage(f);
    WriteMap("bad", f);
    ClearLogs();
    EXPECT_EQ(m_terrain->Load("bad"), 0) << c.what;
    // Exactly one line, naming the damaged file, so the load stops at the first refusal and does
    // not go on to report others.
    EXPECT_EQ(Logs(), std::vector<std::string>{std::string("BCTerrain::Load Error[.\\MAP\\bad.") + c.ext + "]"})
        << c.what;
    ExpectEmpty(*m_terrain);
  }
}

TEST_F(TerrainLoadTest, ValuesNoMapHoldsRefuseTheMap) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Fills all nine corners with v, or only index 4, the centre corner, to show that a single bad
  // height is enough.
  const auto heights = [](float v, bool all) {
    std::vector<float> h(9, 0.0f);
    for (size_t i = 0; i < h.size(); ++i)
      if (all || i == 4) h[i] = v;
    return map_writer::HeightBytes(h);
  };
  const auto objects = [](std::vector<map_writer::Prop> props, std::vector<map_writer::Npc> npcs,
                          std::vector<map_writer::Monster> monsters) {
    return map_writer::ObjectBytes(100, props, npcs, monsters);
  };
  struct Case {
    const char* what;
    const char* ext;
    std::function<void(MapFiles&)> damage;
  } cases[] = {
      {"NaN water level", "SCE",
       [&](MapFiles& f) {
         f.sce = map_writer::SceneBytes({101, 3, 3, 2, 2, 0, 1, nan});
       }},
      {"NaN water level without water", "SCE",
       [&](MapFiles& f) {
         // The level is checked even with the water flag at 0, where no water would be drawn from
         // it.
         f.sce = map_writer::SceneBytes({101, 3, 3, 2, 2, 0, 0, nan});
       }},
      {"infinite water level", "SCE",
       [&](MapFiles& f) {
         f.sce = map_writer::SceneBytes({101, 3, 3, 2, 2, 0, 1, -inf});
       }},
      {"water level 3e38", "SCE",
       [&](MapFiles& f) {
         // 3e38 is still a finite float, so a test for NaN and infinity alone would accept it; the
         // loader also limits the size of a value.
         f.sce = map_writer::SceneBytes({101, 3, 3, 2, 2, 0, 1, 3e38f});
       }},
      {"heights all NaN", "HMF", [&](MapFiles& f) { f.hmf = heights(nan, true); }},
      {"heights all infinite", "HMF", [&](MapFiles& f) { f.hmf = heights(inf, true); }},
      {"heights all +3e38", "HMF", [&](MapFiles& f) { f.hmf = heights(3e38f, true); }},
      {"heights all -3e38", "HMF", [&](MapFiles& f) { f.hmf = heights(-3e38f, true); }},
      {"one NaN height", "HMF", [&](MapFiles& f) { f.hmf = heights(nan, false); }},
      {"prop at NaN", "NDF",
       [&](MapFiles& f) {
         f.ndf = objects({{50001, nan, 0, 0, 0, 1}}, {}, {});
       }},
      {"prop of infinite scale", "NDF",
       [&](MapFiles& f) {
         f.ndf = objects({{50001, 1, 0, 1, 0, inf}}, {}, {});
       }},
      {"npc at infinite z", "NDF",
       [&](MapFiles& f) {
         f.ndf = objects({}, {{12001, 1, 0, -inf, 0}}, {});
       }},
      {"npc facing NaN", "NDF",
       [&](MapFiles& f) {
         f.ndf = objects({}, {{12001, 1, 0, 1, nan}}, {});
       }},
      {"monster at 3e38", "NDF",
       [&](MapFiles& f) {
         // Monsters obey the same limit as heights and water level: a finite but huge coordinate
         // refuses the map.
         f.ndf = objects({}, {}, {{13001, 1, 3e38f, 1, 0}});
       }},
      {"object file cut after the counts", "NDF",
       [&](MapFiles& f) { f.ndf = Word(100) + Word(1) + Word(1) + Word(1); }},
  };
  for (const Case& c : cases) {
    MapFiles f = map_writer::MakeMap(MapSpec{});
    c.damage(f);
    WriteMap("bad", f);
    ClearLogs();
    EXPECT_EQ(m_terrain->Load("bad"), 0) << c.what;
    EXPECT_EQ(Logs(), std::vector<std::string>{std::string("BCTerrain::Load Error[.\\MAP\\bad.") + c.ext + "]"})
        << c.what;
    ExpectEmpty(*m_terrain);
  }
}

TEST_F(TerrainLoadTest, OddValuesTheMapCanDoWithoutLoadWithALine) {
  struct Case {
    const char* what;
    std::function<void(MapFiles&)> change;
    const char* line;
  } cases[] = {
      {"scene version 7",
       [](MapFiles& f) {
         f.sce = map_writer::SceneBytes({7, 3, 3, 2, 2, 0, 0, 0});
       },
       "BCTerrain::Load Version[7][.\\MAP\\odd.SCE]"},
      {"scene version -1",
       [](MapFiles& f) {
         f.sce = map_writer::SceneBytes({-1, 3, 3, 2, 2, 0, 0, 0});
       },
       "BCTerrain::Load Version[-1][.\\MAP\\odd.SCE]"},
      // Alpha maps of 16 bytes (2 x 2 tiles of 2 x 2 texels); one left
      // behind by a cleared flag or a count short of the maps that follow.
      {"alpha flag cleared before its map",
       [](MapFiles& f) {
         // The file holds two maps of 16 bytes but the second flag is clear, so one map is read
         // and 16 bytes are left.
         f.alp = map_writer::AlphaBytes(2, {1, 0}, {std::string(16, 'a'), std::string(16, 'b')});
       },
       "BCTerrain::Load Trailing Bytes[16][.\\MAP\\odd.ALP]"},
      {"alpha count 1 before two maps",
       [](MapFiles& f) {
         // With a count of 1 only one flag is read. The map then starts at the second flag byte
         // and ends one byte short of the first map's end, leaving 1 + 16 = 17 bytes.
         f.alp = map_writer::AlphaBytes(1, {1, 1}, {std::string(16, 'a'), std::string(16, 'b')});
       },
       "BCTerrain::Load Trailing Bytes[17][.\\MAP\\odd.ALP]"},
      {"alpha file with a byte past its map",
       [](MapFiles& f) { f.alp = map_writer::AlphaBytes(1, {1}, {std::string(17, 'a')}); },
       "BCTerrain::Load Trailing Bytes[1][.\\MAP\\odd.ALP]"},
      {"tile ids 200, 0x7FFF, -1 and -32768",
       [](MapFiles& f) {
         // Four ids are dropped over three cells, and the line gives the total for the file rather
         // than one line per cell.
         std::vector<Cell> cells(4);
         cells[0] = Cell{2, {200, 3}};
         cells[1] = Cell{1, {0x7FFF}};
         cells[2] = Cell{3, {-1, 4, -32768}};
         f.pti = map_writer::TileBytes(cells);
       },
       "BCTerrain::Load Tile Ids Dropped[4][.\\MAP\\odd.PTI]"},
  };
  // The tile id case has to stay last: the checks after this loop read the cells of the map it
  // leaves loaded.
  for (const Case& c : cases) {
    MapFiles f = map_writer::MakeMap(MapSpec{});
    c.change(f);
    WriteMap("odd", f);
    ClearLogs();
    EXPECT_EQ(m_terrain->Load("odd"), 1) << c.what;
    EXPECT_EQ(Logs(), std::vector<std::string>{c.line}) << c.what;
  }
  // The dropped layers draw as nothing; what is left stays in order.
  EXPECT_EQ(m_terrain->GetTileCell(0, 0)->byLayerCount, 1);
  EXPECT_EQ(int(m_terrain->GetTileCell(0, 0)->aTexId[0]), 3);
  EXPECT_EQ(m_terrain->GetTileCell(1, 0)->byLayerCount, 0);
  EXPECT_EQ(int(m_terrain->GetTileCell(0, 1)->aTexId[0]), 4);
}

TEST_F(TerrainLoadTest, LargestMapSizeLoads) {
  // 1024 tiles is the top of the range; a 16-tile map sizes its navigation
  // blocks.
  MapSpec spec;
  spec.tiles = 16;
  WriteMap("nav", map_writer::MakeMap(spec));
  ASSERT_EQ(m_terrain->Load("nav"), 1);
  // Navigation blocks cover 16 tiles a side, so 16 / 16 gives the first map with a block; the
  // 4-tile map earlier has none.
  EXPECT_EQ(m_terrain->m_iNavBlockCountX, 1);
  EXPECT_NE(m_terrain->m_pNavBlockTriCount, nullptr);
  EXPECT_NE(m_terrain->m_pNavBlockStart, nullptr);
  map_writer::Scene big{101, 1025, 1025, 1024, 1024, 0, 0, 0};
  MapSceneHeader h;
  std::string bytes = map_writer::SceneBytes(big);
  // The upper limit is tried on the header parser alone, which spares the test from writing and
  // loading more than a million heights.
  EXPECT_EQ(ParseSceneHeader(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), &h), 1);
}

TEST_F(TerrainLoadTest, LoadFreesThePreviousMap) {
  StartDevice();
  WriteMap("big", map_writer::MakeMap(SmallMapSpec()));
  WriteMap("small", map_writer::MakeMap(MapSpec{}));
  ASSERT_EQ(m_terrain->Load("big"), 1);
  ASSERT_EQ(m_terrain->Load("small"), 1);
  // 2 tiles of 128 units; the 4-tile map before it gave 512.
  EXPECT_EQ(m_terrain->GetExtentX(), 256);
  EXPECT_EQ(m_terrain->GetAlphaLayer(0), nullptr);
  EXPECT_EQ(m_terrain->m_npcPlacements.m_iCount, 0);
  // A refused map after a good one leaves nothing of either.
  ASSERT_EQ(m_terrain->Load("missing"), 0);
  ExpectEmpty(*m_terrain);
  BCTerrain never;
  EXPECT_EQ(never.FreeMap(), 1);
  // A terrain that never loaded a map accepts FreeMap, and its monster count is -1 rather than 0.
  EXPECT_EQ(never.m_iMonsterRecordCount, -1);
}

TEST_F(TerrainLoadTest, MapFromTheMapPackEqualsTheMapFromTheFolder) {
  MapFiles f = map_writer::MakeMap(SmallMapSpec());
  WriteMap("packed", f);
  ASSERT_EQ(m_terrain->Load("packed"), 1);
  BCTerrain fromFolder;
  // The reference copy has to be loaded while the loose files still exist, before they are removed
  // below.
  ASSERT_EQ(fromFolder.Load("packed"), 1);

  std::vector<PackWriterFile> files;
  for (auto& [name, bytes] : map_writer::MapPackEntries("packed", f)) files.push_back({name, bytes});
  WritePackPair("mappack", files);
  // The loose map files are gone: only the pack can answer.
  for (const char* ext : map_writer::kMapExtensions) std::remove(("MAP/packed." + std::string(ext)).c_str());
  // The table keeps a bare pointer, so the pack must live as long as loads may use it. Being
  // declared before fromPack, it is also destroyed after it.
  BCPackFile pack;
  ASSERT_EQ(pack.Open("mappack"), 1);
  g_bcPackTable[PACK_GROUP_MAP][0] = &pack;
  g_bPackedMode = 1;
  BCTerrain fromPack;
  ASSERT_EQ(fromPack.Load("packed"), 1);
  EXPECT_EQ(std::memcmp(fromPack.GetSceneHeader(), fromFolder.GetSceneHeader(), sizeof(MapSceneHeader)), 0);
  // 25 is the 5 x 5 corners and 16, on the next line, the 4 x 4 tiles of this map. memcmp also
  // covers padding and unused entries, so both ways of loading must fill the memory identically.
  EXPECT_EQ(std::memcmp(fromPack.m_pHeightMap, fromFolder.m_pHeightMap, 25 * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(fromPack.m_pTiles, fromFolder.m_pTiles, 16 * sizeof(MapTileCell)), 0);
  EXPECT_EQ(std::memcmp(&fromPack.m_npcPlacements, &fromFolder.m_npcPlacements, sizeof(NpcPlacementList)), 0);
  EXPECT_EQ(fromPack.m_iMaxTileLayers, fromFolder.m_iMaxTileLayers);
  for (int i = 0; i < TILE_TEXTURE_COUNT; ++i)
    EXPECT_EQ(fromPack.GetTileTexture(i)->byAlphaLayer, fromFolder.GetTileTexture(i)->byAlphaLayer);
  // A map the pack lacks is refused like a missing file.
  EXPECT_EQ(fromPack.Load("elsewhere"), 0);
  // The error names the same .\MAP path as a folder load does, even though the pack was asked.
  EXPECT_EQ(CountLogged("BCTerrain::Load Error[.\\MAP\\elsewhere.SCE]"), 1);
}

TEST_F(TerrainLoadTest, ProgressLinesFollowTheSteps) {
  WriteMap("steps", map_writer::MakeMap(MapSpec{}));
  // The progress lines go to standard output and not to the log that Logs returns, so they are
  // captured here.
  testing::internal::CaptureStdout();
  ASSERT_EQ(m_terrain->Load("steps"), 1);
  ASSERT_EQ(m_terrain->LoadForInterface("steps"), 1);
  std::string out = testing::internal::GetCapturedStdout();
  size_t at = 0;
  for (const char* line :
       {"BCTerrain::Load[0]3\n", "BCTerrain::Load[0]3-1\n", "BCTerrain::Load[0]3-4\n", "BCTerrain::Load[0]4\n",
        "BCTerrain::Load[0]13\n", "BCTerrain::Load[0]14\n", "BCTerrain::LoadForInterface[0]1\n",
        "BCTerrain::LoadForInterface[0]10\n", "BCTerrain::LoadForInterface[0],[0,0]11-1\n",
        "BCTerrain::LoadForInterface[0],[0,0]11-2\n", "BCTerrain::LoadForInterface[0]12\n"}) {
    // Each search starts at the previous match, so the lines must come in this order while others
    // may lie between them. The line break in each text keeps step 3 from matching 3-1 or 3-4.
    size_t found = out.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << out;
    at = found;
  }
}

}  // namespace
