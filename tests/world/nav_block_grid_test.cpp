// The point query through the finer cells over the block index against the
// plain scan of the block's list: the same triangle (the first of the list
// that holds the point) on meshes with jittered, thin, flat, reversed and
// overlapping triangles, for random points, points near corners and points
// just inside and outside the edges' tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "nav_fixture.h"
#include "world/nav_mesh.h"
#include "world/terrain_height_grid.h"

namespace {
using nav_writer::NavFile;

class NavBlockGridTest : public NavTest {};

// The block's list in order, as the query is specified.
int PlainScan(const BCTerrain& t, float x, float z) {
  const float block = float(NAV_BLOCK_SIZE);
  if (!(x > -block && z > -block && x < block * float(t.m_iNavBlockCountX) && z < block * float(t.m_iNavBlockCountZ)))
    return -1;
  const int bx = int(x / block), bz = int(z / block);
  if (bx < 0 || bz < 0 || bx >= t.m_iNavBlockCountX || bz >= t.m_iNavBlockCountZ) return -1;
  const int b = bx * t.m_iNavBlockCountZ + bz;
  for (int i = 0; i < t.m_pNavBlockTriCount[b]; ++i) {
    const int tri = t.m_pNavBlockList[t.m_pNavBlockStart[b] + i];
    if (t.m_pNavMesh->HoldsPoint(tri, x, z)) return tri;
  }
  return -1;
}

int AddTriangle(NavFile& f, nav_writer::Vertex a, nav_writer::Vertex b, nav_writer::Vertex c) {
  const int32_t v = int32_t(f.vertices.size());
  f.vertices.push_back(a);
  f.vertices.push_back(b);
  f.vertices.push_back(c);
  nav_writer::Triangle t;
  t.v[0] = v, t.v[1] = v + 1, t.v[2] = v + 2;
  f.triangles.push_back(t);
  return int(f.triangles.size()) - 1;
}

// A 4096-unit map (2 x 2 blocks): a grid of 48-unit cells with jittered
// corners, then odd triangles, listed by their boxes and then shuffled
// within each block so that overlaps are met in no tidy order.
NavFile OddMesh(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> jitter(-9.0f, 9.0f);
  NavFile f = nav_writer::GridMesh(80, 80, 48, 100, 100);
  for (nav_writer::Vertex& v : f.vertices) {
    v.x += jitter(rng);
    v.z += jitter(rng);
  }
  // A sliver, a flat (collinear) triangle, a wrongly wound tiny one, a
  // zero-length edge, one across all four blocks, one past the map's
  // lower corner, a needle along z and a thin one on the block edge.
  AddTriangle(f, {500, 0, 700}, {1500, 0, 700.01f}, {500, 0, 699.99f});
  AddTriangle(f, {300, 0, 300}, {800, 0, 800}, {1800, 0, 1800});
  AddTriangle(f, {1000, 0, 1000}, {1000.0005f, 0, 1000}, {1000, 0, 1000.0005f});
  AddTriangle(f, {1200, 0, 1200}, {1200, 0, 1200}, {1300, 0, 1250});
  AddTriangle(f, {1000, 0, 3000}, {3000, 0, 3000}, {2000, 0, 1000});
  AddTriangle(f, {-1500, 0, 40}, {60, 0, 40}, {-1500, 0, -1500});
  AddTriangle(f, {2500, 0, 100}, {2500.02f, 0, 3900}, {2499.98f, 0, 100});
  AddTriangle(f, {2040, 0, 2500}, {2048, 0, 2600}, {2047.9f, 0, 2500});
  nav_writer::IndexBlocks(f, 32);
  for (nav_writer::Block& b : f.blocks) std::shuffle(f.list.begin() + b.start, f.list.begin() + b.start + b.count, rng);
  return f;
}

TEST_F(NavBlockGridTest, TheCellsFindTheTriangleThePlainScanFinds) {
  for (unsigned seed : {1u, 2u}) {
    m_terrain = std::make_unique<BCTerrain>();
    const NavFile f = OddMesh(seed);
    ASSERT_EQ(LoadWithMesh("odd" + std::to_string(seed), 32, f), 1);
    const BCTerrain& t = *m_terrain;
    ASSERT_TRUE(t.m_navBlockGrid.IsFor(t.m_pNavMesh, t.m_pNavBlockList));
    // The dense blocks are cut finely: a point meets a few entries, not
    // the block's thousands.
    ASSERT_GT(t.m_pNavBlockTriCount[0], 3000);
    EXPECT_GE(t.m_navBlockGrid.CellsPerEdge(0), 32);
    EXPECT_LT(t.m_navBlockGrid.CellEntryCount(0, 900, 1500), 40);

    std::mt19937 rng(seed * 7);
    std::uniform_real_distribution<float> any(-2100.0f, 4200.0f), unit(0.0f, 1.0f), tiny(-0.01f, 0.01f);
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 12000; ++i) points.emplace_back(any(rng), any(rng));
    // Near corners, and across edges within and past the 0.001 tolerance.
    const float across[] = {-0.0015f, -0.001f, -0.0009f, -0.0002f, 0.0f, 0.0003f, 0.0011f};
    for (int i = 0; i < 8000; ++i) {
      const nav_writer::Triangle& tri = f.triangles[size_t(rng() % f.triangles.size())];
      const nav_writer::Vertex& a = f.vertices[size_t(tri.v[rng() % 3])];
      points.emplace_back(a.x + tiny(rng), a.z + tiny(rng));
      const int k = int(rng() % 3);
      const nav_writer::Vertex &p = f.vertices[size_t(tri.v[k])], &q = f.vertices[size_t(tri.v[(k + 1) % 3])];
      const float ex = q.x - p.x, ez = q.z - p.z, len = std::sqrt(ex * ex + ez * ez);
      if (len == 0) continue;
      const float s = unit(rng), d = across[rng() % 7];
      // The inner side of edge p -> q is along (ez, -ex).
      points.emplace_back(p.x + s * ex + d * ez / len, p.z + s * ez - d * ex / len);
    }
    // Along the flat triangle's line, where its tolerance reaches.
    for (int i = 0; i < 2000; ++i) {
      const float s = any(rng);
      points.emplace_back(s, s + tiny(rng) * 0.2f);
    }
    int held = 0, odd = 0;
    for (const auto& [x, z] : points) {
      const int expected = PlainScan(t, x, z);
      ASSERT_EQ(t.GetNavIndex(x, z), expected) << "seed " << seed << " at " << x << ", " << z;
      held += expected >= 0;
      odd += expected >= 80 * 80 * 2;
    }
    // The cases are met: most points on the mesh, some on the odd ones.
    EXPECT_GT(held, int(points.size()) / 3);
    EXPECT_GT(odd, 50);
  }
}

TEST_F(NavBlockGridTest, PointsOnCellBordersHeldOnlyWithinTheTolerance) {
  // 32-unit squares over a block cut into 64 x 64 cells: every edge lies on
  // a cell border, and with the lists shuffled the triangle across the
  // border often comes first, holding the point by the tolerance alone.
  NavFile f = nav_writer::GridMesh(128, 128, 32, 0, 0);
  nav_writer::IndexBlocks(f, 32);
  std::mt19937 rng(9);
  for (nav_writer::Block& b : f.blocks) std::shuffle(f.list.begin() + b.start, f.list.begin() + b.start + b.count, rng);
  ASSERT_EQ(LoadWithMesh("aligned", 32, f), 1);
  const BCTerrain& t = *m_terrain;
  ASSERT_TRUE(t.m_navBlockGrid.IsFor(t.m_pNavMesh, t.m_pNavBlockList));
  ASSERT_EQ(t.m_navBlockGrid.CellsPerEdge(0), 64);
  std::uniform_real_distribution<float> any(0.0f, 4096.0f);
  const float across[] = {-0.0015f, -0.0009f, -0.0003f, 0.0003f, 0.0009f, 0.0015f};
  int pastEdge = 0;
  for (int i = 0; i < 20000; ++i) {
    const float border = 32.0f * float(rng() % 128), d = across[rng() % 6], along = any(rng);
    const float x = i % 2 ? border + d : along, z = i % 2 ? along : border + d;
    const int expected = PlainScan(t, x, z);
    ASSERT_EQ(t.GetNavIndex(x, z), expected) << x << ", " << z;
    // The answer lies on the other side of the border from the point.
    if (expected >= 0) {
      float cx, cz;
      t.m_pNavMesh->GetCentroid(expected, &cx, &cz);
      pastEdge += (i % 2 ? (cx - border) * d : (cz - border) * d) < 0;
    }
  }
  EXPECT_GT(pastEdge, 1000);
}

TEST_F(NavBlockGridTest, AnOpenedDoorWithOtherCornersMovesItsCells) {
  // The door's stored triangle lies elsewhere than the loaded one: once
  // restored, the query finds it where it now lies.
  NavFile f = LinkedGrid(8, 512, 32);
  nav_writer::Triangle moved = f.triangles[9];
  moved.v[0] = f.triangles[40].v[0], moved.v[1] = f.triangles[40].v[1], moved.v[2] = f.triangles[40].v[2];
  f.hasDoors = true;
  f.doors = {nav_writer::DoorBlock{12, {{9, moved}}}};
  ASSERT_EQ(LoadWithMesh("siege_land", 32, f), 1);
  BCTerrain& t = *m_terrain;
  float cx, cz;
  t.m_pNavMesh->GetCentroid(40, &cx, &cz);
  const int before = t.GetNavIndex(cx, cz);
  EXPECT_EQ(before, PlainScan(t, cx, cz));
  t.OpenDoorNavBlock(12);
  ASSERT_TRUE(t.m_navBlockGrid.IsFor(t.m_pNavMesh, t.m_pNavBlockList));
  std::mt19937 rng(4);
  std::uniform_real_distribution<float> any(0.0f, 4096.0f);
  for (int i = 0; i < 5000; ++i) {
    const float x = any(rng), z = any(rng);
    ASSERT_EQ(t.GetNavIndex(x, z), PlainScan(t, x, z)) << x << ", " << z;
  }
  // Triangle 9 now covers 40 and its blocks list it first.
  EXPECT_EQ(before, 40);
  EXPECT_EQ(t.GetNavIndex(cx, cz), 9);
}
// Points every query table shares: the borders of every cell size the grid
// may choose (2048 / n for n = 1 .. 64 lands on multiples of 32 for the
// finest), a hair to either side of them, the map's edges, points outside
// the map and coordinates that are no number.
std::vector<std::pair<float, float>> BorderAndOutsidePoints(unsigned seed) {
  std::vector<std::pair<float, float>> points;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> any(0.0f, 4096.0f);
  for (int k = 0; k <= 128; ++k) {
    const float border = 32.0f * float(k);
    for (float d : {-0.01f, -0.0005f, 0.0f, 0.0005f, 0.01f}) {
      points.emplace_back(border + d, any(rng));
      points.emplace_back(any(rng), border + d);
      points.emplace_back(border + d, border - d);
    }
  }
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  for (const auto& p : std::vector<std::pair<float, float>>{{-0.0005f, 10},
                                                            {10, -0.0005f},
                                                            {-2047.9f, 100},
                                                            {-2048.0f, 100},
                                                            {-5000, -5000},
                                                            {4096.0f, 100},
                                                            {100, 4096.0f},
                                                            {4095.999f, 4095.999f},
                                                            {9000, 100},
                                                            {1.0e30f, 1.0e30f},
                                                            {-1.0e30f, 5},
                                                            {inf, 5},
                                                            {5, -inf},
                                                            {nan, 5},
                                                            {5, nan}})
    points.push_back(p);
  return points;
}

// Block lists as a file may hold them, loaded and asked at the table's
// points: the cells answer as the plain scan of the block's list.
TEST_F(NavBlockGridTest, OddBlockListsLoadAndAnswerAsThePlainScan) {
  struct Case {
    const char* what;
    std::function<NavFile()> make;
    int held;  // whether some point must be held
  };
  const Case cases[] = {
      {"no vertices, no triangles, empty blocks",
       [] {
         NavFile f;
         nav_writer::IndexBlocks(f, 32);
         return f;
       },
       0},
      {"triangles but every block empty",
       [] {
         NavFile f = nav_writer::GridMesh(16, 16, 256, 0, 0);
         f.blocks.assign(4, nav_writer::Block{});
         return f;
       },
       0},
      {"one triangle over most of the map, listed in every block",
       [] {
         NavFile f;
         AddTriangle(f, {-100, 0, 5000}, {5000, 0, -100}, {-100, 0, -100});
         nav_writer::IndexBlocks(f, 32);
         return f;
       },
       1},
      {"triangles listed in a block they do not reach, twice, and shared lists",
       [] {
         NavFile f = nav_writer::GridMesh(16, 16, 256, 0, 0);
         nav_writer::IndexBlocks(f, 32);
         // Block 3 lists block 0's first triangles first, then one twice;
         // block 2 uses block 1's list as its own.
         std::vector<uint16_t> extra;
         for (uint16_t t = 0; t < 40; ++t) extra.push_back(t);
         extra.push_back(f.list[f.blocks[3].start]);
         extra.insert(extra.end(), f.list.begin() + f.blocks[3].start,
                      f.list.begin() + f.blocks[3].start + f.blocks[3].count);
         extra.push_back(f.list[f.blocks[3].start]);
         f.blocks[3].start = uint16_t(f.list.size());
         f.blocks[3].count = uint16_t(extra.size());
         f.list.insert(f.list.end(), extra.begin(), extra.end());
         f.blocks[2] = f.blocks[1];
         return f;
       },
       1},
      {"big triangles spanning many cells over a dense block",
       [] {
         NavFile f = nav_writer::GridMesh(64, 64, 32, 0, 0);
         AddTriangle(f, {100, 0, 1900}, {1900, 0, 1900}, {100, 0, 100});
         AddTriangle(f, {2100, 0, 4000}, {4000, 0, 2100}, {2100, 0, 2100});
         nav_writer::IndexBlocks(f, 32);
         // The big ones come first in their blocks' lists.
         for (nav_writer::Block& b : f.blocks)
           std::reverse(f.list.begin() + b.start, f.list.begin() + b.start + b.count);
         return f;
       },
       1},
  };
  for (const Case& c : cases) {
    m_terrain = std::make_unique<BCTerrain>();
    const NavFile f = c.make();
    ASSERT_EQ(LoadWithMesh("odd", 32, f), 1) << c.what;
    BCTerrain& t = *m_terrain;
    ASSERT_NE(t.m_pNavMesh, nullptr) << c.what;
    EXPECT_EQ(t.m_pNavMesh->m_iNavMeshCount, int(f.triangles.size())) << c.what;
    EXPECT_TRUE(t.m_navBlockGrid.IsFor(t.m_pNavMesh, t.m_pNavBlockList)) << c.what;
    int held = 0;
    for (const auto& [x, z] : BorderAndOutsidePoints(3)) {
      const int expected = PlainScan(t, x, z);
      ASSERT_EQ(t.GetNavIndex(x, z), expected) << c.what << " at " << x << ", " << z;
      held += expected >= 0;
      // Off the mesh the height is the grid's, in whole units.
      if (expected < 0 && std::isfinite(x) && std::isfinite(z) && std::fabs(x) < 1e6f && std::fabs(z) < 1e6f) {
        ASSERT_EQ(t.GetHeight(x, z), float(t.GetGridHeight(int(x), int(z)))) << c.what << " at " << x << ", " << z;
      }
    }
    EXPECT_EQ(held > 0, c.held != 0) << c.what;
  }
}

// A second mesh loaded into the same terrain is answered from its own
// cells, also where the first one's would give another triangle; a damaged
// one leaves no cells behind.
TEST_F(NavBlockGridTest, AReloadAnswersFromTheNewMeshsCells) {
  NavFile first = nav_writer::GridMesh(64, 64, 32, 0, 0);
  nav_writer::IndexBlocks(first, 32);
  // The same squares, each cut along the other diagonal, listed backwards.
  NavFile second = nav_writer::GridMesh(64, 64, 32, 0, 0);
  for (size_t i = 0; i + 1 < second.triangles.size(); i += 2) {
    nav_writer::Triangle& a = second.triangles[i];
    nav_writer::Triangle& b = second.triangles[i + 1];
    // {(x, z+s), (x+s, z+s), (x, z)} and {(x+s, z+s), (x+s, z), (x, z)}
    // become {(x, z+s), (x+s, z+s), (x+s, z)} and {(x, z+s), (x+s, z), (x, z)}.
    const int32_t tl = a.v[0], tr = a.v[1], bl = a.v[2], br = b.v[1];
    a.v[0] = tl, a.v[1] = tr, a.v[2] = br;
    b.v[0] = tl, b.v[1] = br, b.v[2] = bl;
  }
  nav_writer::IndexBlocks(second, 32);
  for (nav_writer::Block& b : second.blocks)
    std::reverse(second.list.begin() + b.start, second.list.begin() + b.start + b.count);

  ASSERT_EQ(LoadWithMesh("first", 32, first), 1);
  BCTerrain& t = *m_terrain;
  std::mt19937 rng(6);
  std::uniform_real_distribution<float> any(0.0f, 2048.0f);
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 4000; ++i) points.emplace_back(any(rng), any(rng));
  std::vector<int> before;
  for (const auto& [x, z] : points) before.push_back(t.GetNavIndex(x, z));

  WriteNav("second", nav_writer::NavBytes(second));
  ASSERT_EQ(t.LoadNavMesh("second"), 1);
  ASSERT_TRUE(t.m_navBlockGrid.IsFor(t.m_pNavMesh, t.m_pNavBlockList));
  int moved = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const auto& [x, z] = points[i];
    const int expected = PlainScan(t, x, z);
    ASSERT_EQ(t.GetNavIndex(x, z), expected) << x << ", " << z;
    moved += expected != before[i];
  }
  EXPECT_GT(moved, int(points.size()) / 4);  // the meshes do differ

  std::string bytes = nav_writer::NavBytes(second);
  bytes.resize(bytes.size() - 2);
  WriteNav("second", bytes);
  EXPECT_EQ(t.LoadNavMesh("second"), 0);
  EXPECT_FALSE(t.m_navBlockGrid.IsFor(t.m_pNavMesh, t.m_pNavBlockList));
  EXPECT_EQ(t.m_navBlockGrid.MemoryBytes(), 0u);
  for (const auto& [x, z] : points) ASSERT_EQ(t.GetNavIndex(x, z), -1);
}
}  // namespace
