/*
 * Writes small square maps to a path file, loads them back and checks which free cell a
 * ring-by-ring search from a world point settles on. The cell size is 32 units and answers are
 * cell centres, so cell 3 answers 112. The cell grid and the path data are globals: both are sized
 * before the file is loaded, and teardown releases them for the next test. The box and ring-offset
 * checks at the end read no path file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "support/path_grid_writer.h"
#include "support/temp_dir.h"
#include "world/cell_grid.h"
#include "world/cell_search.h"
#include "world/path_grid.h"

namespace {
using CellSet = std::set<std::pair<int, int>>;

class NearestFreeCellTest : public TempDirTest {
 protected:
  void TearDown() override {
    g_cellGrid.Free();
    FreePathGridFinder2();
    TempDirTest::TearDown();
  }
  // A square map of `cells` cells a side whose only free cells are `free`,
  // given as the free-cell tests number them (the file counts z from the
  // other side).
  void MakeGrid(int cells, const CellSet& free) {
    ASSERT_EQ(SetupPathGridFinder(cells * 32, cells * 32), 1);
    g_cellGrid.Init(cells * 32, cells * 32);
    // Flips z between the two numberings: in a 16-cell map the free cell (3, 3) is left open at
    // file row 12, because 16 - 1 - 12 = 3.
    auto blocked = [&](int x, int z) { return free.count({x, cells - 1 - z}) == 0; };
    WriteFile("MAP/cells.PTH", path_writer::PathBytes(path_writer::GridBits(cells, cells, blocked)));
    ASSERT_EQ(LoadPathGrid("cells"), 1);
  }
};

// Each ring is scanned far row first, then the sides from the smaller x, then the near row. From
// (100, 100), cell (3, 3), both (3, 1) and (1, 5) lie on ring 2; the corner (1, 5) wins although
// (3, 1) is closer, giving 48, 176.
TEST_F(NearestFreeCellTest, RingsFindTheFirstFreeCellInBorderOrder) {
  struct Case {
    const char* what;
    CellSet free;
    float x, z;
    int found;
    float outX, outZ;
  } cases[] = {
      {"the start cell", {{3, 3}}, 100, 100, 1, 112, 112},
      {"far row from the smallest x", {{2, 4}, {4, 4}}, 100, 100, 1, 80, 144},
      {"a side before the near row", {{2, 2}, {4, 3}}, 100, 100, 1, 144, 112},
      {"the smaller x side first", {{4, 3}, {2, 3}}, 100, 100, 1, 80, 112},
      {"order, not distance, on one ring", {{3, 1}, {1, 5}}, 100, 100, 1, 48, 176},
      {"a nearer ring first", {{1, 5}, {4, 2}}, 100, 100, 1, 144, 80},
      {"clipped at the grid's corner", {{0, 3}}, 10, 10, 1, 16, 112},
      {"clipped at the far edge", {{15, 12}}, 500, 500, 1, 496, 400},
      // -20 / 32 truncates to cell 0, not -1.
      {"negative x truncates toward zero", {{0, 3}}, -20, 100, 1, 16, 112},
      // Cell -5 never meets the grid: the square does not grow.
      {"start outside the grid", {{0, 3}, {1, 3}, {0, 0}}, -170, 100, 0, -170, 100},
      {"start past the far edge", {{15, 15}}, 520, 200, 0, 520, 200},
      {"nothing free", {}, 100, 100, 0, 100, 100},
  };
  for (const Case& c : cases) {
    MakeGrid(16, c.free);
    // The -1 start values show that a failed search still writes its outputs, handing back the
    // start point.
    float x = -1, z = -1;
    EXPECT_EQ(g_cellGrid.FindNearestFreeCell(7, 9, c.x, c.z, &x, &z), c.found) << c.what;
    EXPECT_EQ(x, c.outX) << c.what;
    EXPECT_EQ(z, c.outZ) << c.what;
    FreePathGridFinder2();
  }
}

TEST_F(NearestFreeCellTest, TwentyRingsAndNoMore) {
  // Start cell (0, 0); ring r is at distance r.
  for (int ring : {18, 19, 20, 21}) {
    // At 64 cells a side, ring 21 is still inside the map, so a miss comes from the ring limit and
    // not from the edge.
    MakeGrid(64, {{ring, 5}});
    float x = 0, z = 0;
    const int found = g_cellGrid.FindNearestFreeCell(0, 0, 16, 16, &x, &z);
    // The start cell counts as ring 0, so the twenty rings are 0 to 19: a cell at 19 is found at x
    // = 624, one at 20 is not.
    EXPECT_EQ(found, ring < 20 ? 1 : 0) << ring;
    EXPECT_EQ(x, ring < 20 ? float(ring * 32 + 16) : 16.0f) << ring;
    EXPECT_EQ(z, ring < 20 ? 176.0f : 16.0f) << ring;
    FreePathGridFinder2();
  }
  // Points no cell can hold answer 0 and keep the point.
  MakeGrid(16, {{0, 0}});
  float x = 0, z = 0;
  // 3e38 / 32 is far beyond the range of an int, so the point has to be refused without relying on
  // a converted cell number.
  EXPECT_EQ(g_cellGrid.FindNearestFreeCell(0, 0, 3e38f, 10, &x, &z), 0);
  EXPECT_EQ(x, 3e38f);
  EXPECT_EQ(z, 10.0f);
}

TEST_F(NearestFreeCellTest, ThePathCellTestIsOneCellOfThePassabilityGrid) {
  MakeGrid(16, {{2, 3}, {15, 0}});
  EXPECT_EQ(IsPathCellFree(0, 0, 2, 3), 1);
  // The first two arguments change here without affecting the answer; only the cell in the last
  // two counts.
  EXPECT_EQ(IsPathCellFree(-8, 123, 15, 0), 1);
  EXPECT_EQ(IsPathCellFree(0, 0, 3, 2), 0);
  EXPECT_EQ(IsPathCellFree(0, 0, 2, 4), 0);
  EXPECT_EQ(IsPathCellFree(0, 0, -1, 3), 0);
  EXPECT_EQ(IsPathCellFree(0, 0, 16, 0), 0);
  EXPECT_EQ(IsPathCellFree(0, 0, 2, 16), 0);
}

TEST_F(NearestFreeCellTest, TheCellGridBoxFlipsYByTheGridsRows) {
  // Unequal sides make the flip visible: y = 7 becomes row 32 - 1 - 7 = 24, and the box reaches 16
  // to either side, 8 to 40. Corners are not clipped, hence -16 and 47.
  g_cellGrid.Init(512, 1024);  // 32 rows of 32 units
  ASSERT_EQ(g_cellGrid.GetCellCountZ(), 32);
  struct Case {
    int x, y;
    int c1x, c1z, c2x, c2z;
  } cases[] = {
      {5, 7, -11, 8, 21, 40},
      {0, 0, -16, 15, 16, 47},
      {100, 31, 84, -16, 116, 16},
  };
  for (const Case& c : cases) {
    int c1[2] = {1, 1}, c2[2] = {1, 1};
    EXPECT_EQ(GetCellGridBox(99, c.x, c.y, c1, c2), 1);
    EXPECT_EQ(c1[0], c.c1x) << c.x << "," << c.y;
    EXPECT_EQ(c1[1], c.c1z) << c.x << "," << c.y;
    EXPECT_EQ(c2[0], c.c2x) << c.x << "," << c.y;
    EXPECT_EQ(c2[1], c.c2z) << c.x << "," << c.y;
  }
}

TEST(CellRingOffsets, ThreeRingsWalkedFromTheirLowCorner) {
  CellRingOffset out[CELL_RING_OFFSET_COUNT + 1];
  // The spare last element is a sentinel that would reveal a write past the table.
  out[CELL_RING_OFFSET_COUNT] = {99, 99};
  EXPECT_EQ(BuildCellRingOffsets(out), -4);
  EXPECT_EQ(out[CELL_RING_OFFSET_COUNT].dx, 99);  // nothing written past 48
  const int ring1[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(out[i].dx, ring1[i][0]) << i;
    EXPECT_EQ(out[i].dz, ring1[i][1]) << i;
  }
  // Rings 2 and 3: 16 and 24 cells, from (-r, -r) to (-r, -r + 1), each a
  // step from the last, every cell of the ring once.
  int at = 8;
  for (int r = 2; r <= 3; ++r) {
    std::set<std::pair<int, int>> seen;
    EXPECT_EQ(out[at].dx, -r);
    EXPECT_EQ(out[at].dz, -r);
    EXPECT_EQ(out[at + 1].dx, -r + 1);
    EXPECT_EQ(out[at + 1].dz, -r);
    for (int i = 0; i < 8 * r; ++i) {
      const CellRingOffset o = out[at + i];
      EXPECT_EQ(std::max(std::abs(o.dx), std::abs(o.dz)), r) << r << " " << i;
      seen.insert({o.dx, o.dz});
      // Consecutive offsets differ by one step along one axis, so a ring has no diagonal jumps;
      // the step between rings is not checked.
      if (i > 0) {
        EXPECT_EQ(std::abs(o.dx - out[at + i - 1].dx) + std::abs(o.dz - out[at + i - 1].dz), 1);
      }
    }
    EXPECT_EQ(seen.size(), size_t(8 * r));
    EXPECT_EQ(out[at + 8 * r - 1].dx, -r);
    EXPECT_EQ(out[at + 8 * r - 1].dz, -r + 1);
    at += 8 * r;
  }
  EXPECT_EQ(at, CELL_RING_OFFSET_COUNT);
}
}  // namespace
