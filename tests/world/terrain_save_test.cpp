// The map editor's save: the cells under the props' models blocked in the
// passability grid, the collision boxes, the ".PTH" file read back, the
// touched-cell list that never runs past its 10,000 entries, and a name
// that would leave the map folder refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "prop_map_fixture.h"
#include "world/path_grid.h"
#include "world/terrain.h"

namespace {
using map_writer::Prop;
constexpr int kBlock = 50010;
constexpr int kHuge = 50011;

Prop At(int def, float x, float z) {
  Prop p;
  p.def = def;
  p.x = x;
  p.z = z;
  return p;
}

class TerrainSaveTest : public PropMapTest {
 protected:
  void SetUp() override {
    PropMapTest::SetUp();
    WriteBlockModel("block", 50, 0, 100);
    WriteBlockModel("huge", 1700, 0, 10);
    AddPropDef(kBlock, 1, "block");
    AddPropDef(kHuge, 1, "huge");
  }
  void TearDown() override {
    g_pathGrid.Free();
    PropMapTest::TearDown();
  }
  // The cell (x, z), in world cells, of the grid read back from the file.
  static int SavedBlocked(const std::string& bytes, int cellsX, int cellsZ, int cx, int cz) {
    BCPathGrid grid;
    grid.Init(cellsX * 32, cellsZ * 32);
    if (!grid.LoadBits(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()))) return -1;
    return grid.IsCellFree(cx, cz) ? 0 : 1;
  }
};
}  // namespace

TEST_F(TerrainSaveTest, ThePropsCellsAreBlockedAndTheFileReadsBack) {
  ASSERT_EQ(LoadPropMap("zone", {At(kBlock, 300, 300), At(kBlock, 700, 200)}), 1);
  ASSERT_EQ(g_bcTerrain.InitQuadTrees(), 1);
  ASSERT_EQ(g_bcTerrain.Save("zone"), 1);
  const std::string bytes = ReadFile("MAP/zone.PTH");
  // 1024 units: 32 x 32 cells, 1024 / 8 + 1 bytes after the count.
  ASSERT_EQ(bytes.size(), size_t(4 + 129));
  EXPECT_EQ(uint8_t(bytes[0]), 129);
  struct Case {
    int cx, cz, blocked;
  };
  const Case cases[] = {{9, 9, 1}, {8, 10, 1}, {10, 8, 1}, {21, 6, 1}, {5, 5, 0}, {9, 12, 0}, {30, 30, 0}};
  for (const Case& c : cases) EXPECT_EQ(SavedBlocked(bytes, 32, 32, c.cx, c.cz), c.blocked) << c.cx << "," << c.cz;
  EXPECT_EQ(g_bcTerrain.GetCollisionBoxCount(), 2);
  EXPECT_EQ(g_bcTerrain.m_saveState.iMinX, 7);
  EXPECT_EQ(g_bcTerrain.m_saveState.iMaxX, 23);
}

TEST_F(TerrainSaveTest, TheTouchedListStopsAtTenThousandCellsWithOneErrorCode) {
  // 3400 units square: about 107 x 107 cells under the prop.
  ASSERT_EQ(LoadPropMap("zone", {At(kHuge, 2048, 2048)}, 1, 32), 1);
  ASSERT_EQ(g_bcTerrain.InitQuadTrees(), 1);
  ASSERT_EQ(g_bcTerrain.Save("zone"), 1);
  EXPECT_EQ(g_bcTerrain.m_saveState.iTouchedCount, TERRAIN_SAVE_TOUCHED_MAX);
  EXPECT_EQ(CountLogged("552351"), 1);
  // Cells past the list are still blocked.
  const std::string bytes = ReadFile("MAP/zone.PTH");
  EXPECT_EQ(SavedBlocked(bytes, 128, 128, 64 + 50, 64 + 50), 1);
  EXPECT_EQ(SavedBlocked(bytes, 128, 128, 64, 64), 1);
  EXPECT_EQ(SavedBlocked(bytes, 128, 128, 5, 5), 0);
}

TEST_F(TerrainSaveTest, ANameThatLeavesTheMapFolderIsRefused) {
  ASSERT_EQ(LoadPropMap("zone", {At(kBlock, 300, 300)}), 1);
  ASSERT_EQ(g_bcTerrain.InitQuadTrees(), 1);
  for (const char* name : {"../zone", "a/b", "c:\\x", "", "a\\..\\b"}) {
    EXPECT_EQ(g_bcTerrain.Save(name), 0) << name;
  }
  EXPECT_EQ(CountLogged("BCTerrain::Save Error"), 5);
}

namespace {
// A ring of blocked cells from (x0, z0) to (x1, z1) on a 32 x 32 grid, the
// save's touched range set to it.
void BlockRing(BCTerrain& t, int x0, int z0, int x1, int z1) {
  t.m_saveState = TerrainSaveState{};
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z)
      if (x == x0 || x == x1 || z == z0 || z == z1) g_pathGrid.SetBlocked(x, z, 1);
  t.m_saveState.iMinX = x0;
  t.m_saveState.iMaxX = x1;
  t.m_saveState.iMinZ = z0;
  t.m_saveState.iMaxZ = z1;
}
int FreeInside(int x0, int z0, int x1, int z1) {
  int n = 0;
  for (int x = x0 + 1; x < x1; ++x)
    for (int z = z0 + 1; z < z1; ++z) n += g_pathGrid.IsCellFree(x, z);
  return n;
}
}  // namespace

TEST(TerrainSavePassTest, ACellShutInByFourBlockedCellsIsBlocked) {
  auto t = std::make_unique<BCTerrain>();
  ASSERT_EQ(g_pathGrid.Init(1024, 1024), 1);
  BlockRing(*t, 4, 4, 6, 6);
  EXPECT_EQ(t->BlockEnclosedCells(), 1);
  EXPECT_EQ(g_pathGrid.IsCellFree(5, 5), 0);
  // A wider pocket keeps its cells: each has a free neighbour.
  BlockRing(*t, 10, 10, 14, 14);
  EXPECT_EQ(t->BlockEnclosedCells(), 0);
  EXPECT_EQ(FreeInside(10, 10, 14, 14), 9);
  g_pathGrid.Free();
}

TEST(TerrainSavePassTest, APocketTheGridSearchCannotLeaveIsBlockedAndAnOpenOneIsNot) {
  auto t = std::make_unique<BCTerrain>();
  ASSERT_EQ(g_pathGrid.Init(1024, 1024), 1);
  BlockRing(*t, 10, 10, 14, 14);
  EXPECT_EQ(t->BlockUnreachableCells(), 9);
  EXPECT_EQ(FreeInside(10, 10, 14, 14), 0);
  // With a gap in the ring the pocket stays free.
  BlockRing(*t, 20, 20, 24, 24);
  g_pathGrid.SetBlocked(22, 20, 0);
  EXPECT_EQ(t->BlockUnreachableCells(), 0);
  EXPECT_EQ(FreeInside(20, 20, 24, 24), 9);
  g_pathGrid.Free();
}
