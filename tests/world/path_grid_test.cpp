#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/error_logs.h"
#include "support/path_grid_writer.h"
#include "support/temp_dir.h"
#include "world/a_star.h"
#include "world/path_grid.h"

namespace {

class PathGridTest : public TempDirTest {
 protected:
  void TearDown() override {
    FreePathGridFinder2();
    TempDirTest::TearDown();
  }
  // A 1024 x 512-unit map: 32 x 16 cells, 65 bytes of bits.
  void MakeGrid() { ASSERT_EQ(SetupPathGridFinder(1024, 512), 1); }
  void WritePath(const std::string& name, const std::string& bytes) { WriteFile("MAP/" + name + ".PTH", bytes); }
};

// Cells blocked in the file's numbering: a wall at x = 10 for z 0 .. 12.
bool Wall(int x, int z) { return x == 10 && z <= 12; }

TEST_F(PathGridTest, TheFilesBitsAreTheGridsCellsMostSignificantBitFirst) {
  MakeGrid();
  EXPECT_EQ(g_pathGrid.m_iCellsX, 32);
  EXPECT_EQ(g_pathGrid.m_iCellsZ, 16);
  EXPECT_EQ(g_pathGrid.m_iBitBytes, 65);
  WritePath("walls", path_writer::PathBytes(path_writer::GridBits(32, 16, Wall)));
  ASSERT_EQ(LoadPathGrid("walls"), 1);
  for (int z = 0; z < 16; ++z)
    for (int x = 0; x < 32; ++x) {
      EXPECT_EQ(g_pathGrid.IsBlocked(x, z), Wall(x, z) ? 1 : 0) << x << "," << z;
      // The free-cell tests count z from the other side.
      EXPECT_EQ(g_pathGrid.IsCellFree(x, 15 - z), Wall(x, z) ? 0 : 1) << x << "," << z;
    }
  // Cell 0 is the top bit of byte 0.
  g_pathGrid.SetBlocked(0, 15, 1);
  EXPECT_EQ(g_pathGrid.m_pBits[0], 0x80);
  EXPECT_EQ(g_pathGrid.IsBlocked(0, 0), 1);
  g_pathGrid.SetBlocked(0, 15, 0);
  EXPECT_EQ(g_pathGrid.IsBlocked(0, 0), 0);
}

TEST_F(PathGridTest, AFileOfTheWrongSizeLeavesTheGridPassable) {
  MakeGrid();
  const std::string all(65, char(0xFF));
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"count one short", path_writer::PathBytes(64, std::string(64, char(0xFF)))},
      {"count one over", path_writer::PathBytes(66, std::string(66, char(0xFF)))},
      {"bytes short of the count", path_writer::PathBytes(65, std::string(40, char(0xFF)))},
      {"no count", std::string(2, '\0')},
  };
  RemoveErrorLogs();
  for (const Case& c : cases) {
    WritePath("bad", c.bytes);
    EXPECT_EQ(LoadPathGrid("bad"), 0) << c.what;
    EXPECT_EQ(g_pathGrid.IsAreaFree(0, 0, 31, 15), 1) << c.what;
    // One line naming the loader and the file.
    const std::vector<std::string> logs = TakeErrorLogs();
    ASSERT_EQ(logs.size(), 1u) << c.what;
    EXPECT_EQ(logs[0].rfind("LoadPathGrid Error[.\\MAP\\bad.PTH]", 0), 0u) << c.what << ": " << logs[0];
  }
  EXPECT_EQ(LoadPathGrid("missing"), 0);
  WritePath("full", path_writer::PathBytes(all));
  EXPECT_EQ(LoadPathGrid("full"), 1);
  EXPECT_EQ(g_pathGrid.IsAreaFree(3, 3, 3, 3), 0);
}

TEST_F(PathGridTest, AreasAreClippedAndWhollyOutsideIsNotFree) {
  MakeGrid();
  WritePath("walls", path_writer::PathBytes(path_writer::GridBits(32, 16, Wall)));
  ASSERT_EQ(LoadPathGrid("walls"), 1);
  // Row z (free-cell numbering) is file row 15 - z: the wall spans 3 .. 15.
  struct Case {
    int x0, z0, x1, z1, expected;
  } cases[] = {
      {0, 0, 9, 15, 1},   {0, 0, 10, 15, 0},   {10, 0, 10, 2, 1},         {10, 3, 10, 3, 0},
      {-5, -5, 2, 2, 1},  {30, 14, 40, 40, 1}, {-9, 0, -1, 15, 0},        {32, 0, 40, 15, 0},
      {0, 16, 31, 20, 0}, {9, 15, 0, 0, 1},    {-100, -100, -50, -50, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g_pathGrid.IsAreaFree(c.x0, c.z0, c.x1, c.z1), c.expected)
        << c.x0 << "," << c.z0 << " .. " << c.x1 << "," << c.z1;
  EXPECT_EQ(g_pathGrid.IsCellFree(-1, 0), 0);
  EXPECT_EQ(g_pathGrid.IsBlocked(32, 0), 1);
}

TEST_F(PathGridTest, FreeSpotsAreDistinctFreeCellsAroundTheRectangle) {
  MakeGrid();
  // Everything blocked but a few cells.
  const std::set<std::pair<int, int>> open = {{5, 5}, {6, 3}, {2, 2}};
  for (int z = 0; z < 16; ++z)
    for (int x = 0; x < 32; ++x) g_pathGrid.SetBlocked(x, z, open.count({x, z}) ? 0 : 1);
  int spots[6];
  ASSERT_EQ(g_pathGrid.FindFreeSpots(4, 4, 4, 4, 3, spots), 1);
  std::set<std::pair<int, int>> got;
  for (int i = 0; i < 3; ++i) got.insert({spots[2 * i], spots[2 * i + 1]});
  EXPECT_EQ(got, (std::set<std::pair<int, int>>{
                     {5 * 32 + 16, 5 * 32 + 16}, {6 * 32 + 16, 3 * 32 + 16}, {2 * 32 + 16, 2 * 32 + 16}}));
  // The nearest ring first: (5, 5) lies on ring 1, its bottom row first.
  EXPECT_EQ(spots[0], 5 * 32 + 16);
  EXPECT_EQ(g_pathGrid.FindFreeSpots(4, 4, 4, 4, 4, spots), 0);
}

TEST_F(PathGridTest, TheGridSearchGoesRoundAWall) {
  MakeGrid();
  WritePath("walls", path_writer::PathBytes(path_writer::GridBits(32, 16, Wall)));
  ASSERT_EQ(LoadPathGrid("walls"), 1);
  ASSERT_EQ(g_bcAStar.FindPath(5, 2, 15, 2, 0), 1);
  const int n = g_bcAStar.GetPathLength();
  const PathGridStep* p = g_bcAStar.GetPath();
  ASSERT_GT(n, 11);
  EXPECT_EQ(p[0].iX, 15);
  EXPECT_EQ(p[n - 1].iX, 5);
  bool over = false;
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(g_pathGrid.IsBlocked(p[i].iX, p[i].iZ), 0);
    over = over || p[i].iZ > 12;
    if (i) {
      EXPECT_LE(std::abs(p[i].iX - p[i - 1].iX) + std::abs(p[i].iZ - p[i - 1].iZ), 2);
    }
  }
  EXPECT_TRUE(over);
  // Within the tolerance the search stops early; the same cell at once.
  ASSERT_EQ(g_bcAStar.FindPath(5, 2, 9, 2, 3), 1);
  EXPECT_EQ(g_bcAStar.GetPathLength(), 2);
  ASSERT_EQ(g_bcAStar.FindPath(7, 7, 7, 7, 0), 1);
  EXPECT_EQ(g_bcAStar.GetPathLength(), 1);
  // A walled-in goal.
  for (int z = 0; z < 16; ++z) g_pathGrid.SetBlocked(20, z, 1);
  EXPECT_EQ(g_bcAStar.FindPath(5, 2, 25, 2, 0), 0);
}

TEST_F(PathGridTest, TheWorldSearchShortensThePathToFreeLines) {
  MakeGrid();
  WritePath("walls", path_writer::PathBytes(path_writer::GridBits(32, 16, Wall)));
  ASSERT_EQ(LoadPathGrid("walls"), 1);
  float out[64];
  // Cells (5, 2) and (15, 2) in the file's rows: z = 512 - 1 - 2 * 32 - 16.
  const int n = g_bcAStar.FindPathWorld(176, 431, 496, 431, 0, out, 32);
  ASSERT_GE(n, 3);
  EXPECT_EQ(out[0], 176);
  EXPECT_EQ(out[1], 512 - (2 * 32 + 16));
  EXPECT_EQ(out[2 * (n - 1)], 15 * 32 + 16);
  EXPECT_LT(n, g_bcAStar.GetPathLength());
}

TEST_F(PathGridTest, TheZoneLoadKeepsTheBitsAndFreesTheSearch) {
  MakeGrid();
  g_pathGrid.SetBlocked(3, 3, 1);
  EXPECT_EQ(FreePathGridFinder(), 1);
  EXPECT_EQ(g_pathGrid.m_pCells, nullptr);
  EXPECT_EQ(g_pathGrid.IsCellFree(3, 3), 0);
  EXPECT_EQ(g_pathGrid.IsCellFree(4, 3), 1);
  EXPECT_EQ(g_bcAStar.FindPath(0, 0, 5, 5, 0), 0);
  EXPECT_EQ(FreePathGridFinder2(), 1);
  EXPECT_EQ(g_pathGrid.m_pBits, nullptr);
  EXPECT_EQ(g_pathGrid.IsAreaFree(0, 0, 1, 1), 0);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

}  // namespace

namespace {
std::vector<std::pair<int, int>> PathOf(const BCAStar& finder) {
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i < finder.GetPathLength(); ++i) cells.emplace_back(finder.GetPath()[i].iX, finder.GetPath()[i].iZ);
  return cells;
}
}  // namespace

// The finder keeps its node pool from one zone load to the next: set up
// again after searches that left nodes open and closed (one that failed,
// one that stopped within its tolerance), it finds what a new finder finds,
// on the same grid and on a grid of another size.
TEST_F(PathGridTest, AFinderSetUpAgainSearchesAsANewOne) {
  struct Case {
    int width, height;
    int sx, sz, gx, gz, tolerance;
  };
  const Case cases[] = {{1024, 512, 5, 2, 15, 2, 0}, {1024, 512, 2, 14, 25, 1, 0}, {640, 640, 1, 1, 18, 3, 1}};
  auto wall = [](int x, int z) { return (x == 10 && z <= 12) || (x == 7 && z >= 3 && z < 15); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // What the kept pool last held: a walled-in search that closed every
    // reachable cell, then one stopped early with cells still open.
    ASSERT_EQ(SetupPathGridFinder(1024, 512), 1);
    for (int z = 0; z < 16; ++z) g_pathGrid.SetBlocked(20, z, 1);
    EXPECT_EQ(g_bcAStar.FindPath(5, 2, 25, 2, 0), 0);
    EXPECT_EQ(g_bcAStar.FindPath(1, 1, 18, 1, 4), 1);
    FreePathGridFinder();
    FreePathGridFinder2();

    ASSERT_EQ(SetupPathGridFinder(c.width, c.height), 1);
    const std::string bits =
        path_writer::PathBytes(path_writer::GridBits(g_pathGrid.m_iCellsX, g_pathGrid.m_iCellsZ, wall));
    WritePath("walls", bits);
    ASSERT_EQ(LoadPathGrid("walls"), 1);
    ASSERT_EQ(g_bcAStar.FindPath(c.sx, c.sz, c.gx, c.gz, c.tolerance), 1);
    const std::vector<std::pair<int, int>> reused = PathOf(g_bcAStar);

    // A new finder over a grid of its own with the same bits (the search
    // marks the grid's cells).
    BCPathGrid grid;
    ASSERT_EQ(grid.Init(c.width, c.height), 1);
    ASSERT_EQ(grid.LoadBits(reinterpret_cast<const uint8_t*>(bits.data()), uint32_t(bits.size())), 1);
    BCAStar fresh;
    ASSERT_EQ(fresh.Init(ASTAR_GRID_POOL), 1);
    fresh.SetGrid(&grid);
    ASSERT_EQ(fresh.FindPath(c.sx, c.sz, c.gx, c.gz, c.tolerance), 1);
    EXPECT_EQ(reused, PathOf(fresh));
    EXPECT_GT(reused.size(), 3u);
    // And a second search on the same set-up, which resets the first.
    ASSERT_EQ(g_bcAStar.FindPath(c.sx, c.sz, c.gx, c.gz, c.tolerance), 1);
    EXPECT_EQ(PathOf(g_bcAStar), reused);
    FreePathGridFinder2();
  }
}
