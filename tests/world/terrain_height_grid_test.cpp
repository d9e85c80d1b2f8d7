// The height grid: the samplers with their alternating diagonals against an
// interpolation of the corners, vertex access, water classification and
// flags, the pick bounds, and the ray pick down the implicit quadtree
// (also on odd tile counts) against a test of every tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "grid_terrain.h"
#include "support/error_logs.h"
#include "support/temp_dir.h"
#include "world/terrain.h"
#include "world/terrain_height_grid.h"
#include "world/view_frustums.h"

namespace {
float Bumpy(int i, int j) {
  return 10.0f * std::sin(i * 1.3f) + 7.0f * std::cos(j * 0.9f) + 3.0f * i - 2.0f * j + 0.37f;
}

void SetFrustum(const Plane& p) {
  for (Plane& q : g_frustumView) q = Plane{};
  g_frustumView[0] = p;
}

class HeightGridTest : public TempDirTest {
 protected:
  void TearDown() override {
    for (Plane& q : g_frustumView) q = Plane{};
    TempDirTest::TearDown();
  }
};
}  // namespace

TEST_F(HeightGridTest, GridHeightIsTheTileTriangleEverywhere) {
  // 5 x 3 tiles: both parities in both directions, and a size the map
  // loader would refuse.
  const int tx = 5, tz = 3;
  auto t = MakeGridTerrain(tx, tz, Bumpy);
  for (int x = -40; x <= 128 * tx + 40; x += 13)
    for (int z = -40; z <= 128 * tz + 40; z += 11) {
      const int cx = std::clamp(x, 0, 128 * tx), cz = std::clamp(z, 0, 128 * tz);
      const double want = ReferenceGridHeight(tx, tz, Bumpy, cx, cz);
      const float got = t->GetGridHeightF(float(x) + 0.9f * (x >= 0 ? 1 : -1), float(z) + 0.6f * (z >= 0 ? 1 : -1));
      ASSERT_NEAR(got, want, 1e-3) << x << "," << z;
      const int whole = t->GetGridHeight(x, z);
      EXPECT_EQ(whole, int(got)) << x << "," << z;
    }
}

TEST_F(HeightGridTest, BorderPointsUseTheBorderTiles) {
  const int tx = 4, tz = 4, xs = 512, zs = 512;
  auto t = MakeGridTerrain(tx, tz, Bumpy);
  auto mean = [](float a, float b) { return (a + b) / 2.0f; };
  struct Case {
    int x, z;
    float want;
  } cases[] = {
      {xs, zs, Bumpy(tx, tz)},  // row 0 and the last column, u = 128, v = 0
      {0, zs, Bumpy(0, tz)},
      {xs, 0, Bumpy(tx, 0)},
      {0, 0, Bumpy(0, 0)},
      {xs, 64, mean(Bumpy(tx, 0), Bumpy(tx, 1))},
      {64, zs, mean(Bumpy(0, tz), Bumpy(1, tz))},
      {-100, zs + 100, Bumpy(0, tz)},  // outside: clamped to the border
      {xs + 1000, -5, Bumpy(tx, 0)},
  };
  for (const Case& c : cases) EXPECT_NEAR(t->GetGridHeightF(float(c.x), float(c.z)), c.want, 1e-3) << c.x << "," << c.z;
}

TEST_F(HeightGridTest, AFlatTileAnswersItsHeightEverywhere) {
  // Tile (1, 1) of a bumpy map is flat at 42.
  auto h = [](int i, int j) { return (i == 1 || i == 2) && (j == 1 || j == 2) ? 42.0f : Bumpy(i, j) + 100.0f; };
  auto t = MakeGridTerrain(4, 4, h);
  for (int x = 128; x <= 256; x += 16)
    for (int z = 128; z <= 256; z += 16) {
      EXPECT_FLOAT_EQ(t->GetGridHeightF(float(x), float(z)), 42.0f) << x << "," << z;
      EXPECT_EQ(t->GetGridHeight(x, z), 42);
    }
}

TEST_F(HeightGridTest, TilesOfEqualParityCutAlongADAndTheOthersAlongBC) {
  // A 2 x 2 map; the top row of tiles (row 0, from the far edge) spans
  // z 128 .. 256. Tile (0, 0) has equal parities, tile (1, 0) not.
  auto h = [](int i, int j) {
    if (i == 1 && j == 2) return 128.0f;  // B of tile (0, 0), A of tile (1, 0)
    return 0.0f;
  };
  auto t = MakeGridTerrain(2, 2, h);
  const int zs = 256;
  struct Case {
    int column, u, v;
    float want;
  } cases[] = {
      {0, 96, 32, 64.0f},  // A-D cut: triangle A B D (through B)
      {0, 32, 96, 0.0f},   // triangle A D C, no B
      {1, 96, 64, 0.0f},   // B-C cut: triangle B D C, no A
      {1, 32, 32, 64.0f},  // triangle A B C
  };
  for (const Case& c : cases) {
    const int x = 128 * c.column + c.u, z = zs - c.v;
    EXPECT_NEAR(t->GetGridHeightF(float(x), float(z)), c.want, 1e-3) << c.column << " " << c.u << "," << c.v;
  }
  // The pick always cuts along P0-P3 (A-D): straight down at (224, 192) on
  // tile (1, 0) it meets the triangle A B D at 32, where the sampler gives 0.
  Vec3 nearest{PICK_FAR_AWAY, PICK_FAR_AWAY, PICK_FAR_AWAY};
  ASSERT_EQ(t->InitWorldBounds(), 1);
  ASSERT_GT(t->PickTerrainNode(t->GetRootNode(), Vec3{224, 1000, 192}, Vec3{0, -1, 0}, &nearest), 0);
  EXPECT_NEAR(nearest.y, 32.0f, 1e-3);
  EXPECT_NEAR(t->GetGridHeightF(224, 192), 0.0f, 1e-3);
}

TEST_F(HeightGridTest, VertexAccessAndTheEditorSetters) {
  auto t = MakeGridTerrain(4, 2, Bumpy);
  EXPECT_FLOAT_EQ(t->GetVertexHeight(3, 1), Bumpy(3, 1));
  EXPECT_FLOAT_EQ(t->GetVertexHeight(5, 0), 0.0f);  // outside
  EXPECT_FLOAT_EQ(t->GetVertexHeight(0, -1), 0.0f);
  EXPECT_FLOAT_EQ(t->GetVertexHeightClamped(9, -3), Bumpy(4, 0));
  EXPECT_FLOAT_EQ(t->GetVertexHeightClamped2(-1, 7), Bumpy(0, 2));

  t->SetVertexHeight(2, 1, 5.0f);
  t->AddVertexHeight(2, 1, 1.5f);
  EXPECT_FLOAT_EQ(t->GetVertexHeight(2, 1), 6.5f);
  t->SetVertexHeight(5, 1, 99.0f);  // ignored
  t->AddVertexHeight(-1, 0, 99.0f);
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 2; ++j)
      if (i != 2 || j != 1) {
        EXPECT_FLOAT_EQ(t->GetVertexHeight(i, j), Bumpy(i, j)) << i << "," << j;
      }
  t->ScaleHeights(2.0f);
  EXPECT_FLOAT_EQ(t->GetVertexHeight(2, 1), 13.0f);
}

TEST_F(HeightGridTest, TileMeanRoundsHalfAwayFromZero) {
  struct Case {
    float a, b, c, d;
    int want;
  } cases[] = {{1, 1, 1, 2, 1}, {1, 2, 2, 2, 2}, {0, 0, 1, 1, 1}, {0, 0, -1, -1, -1}, {-3, -3, -3, -2, -3}};
  for (const Case& c : cases) {
    // Tile (0, 0) of a 1 x 1 map: its upper edge is j = 1.
    auto h = [&](int i, int j) { return j == 1 ? (i == 0 ? c.a : c.b) : (i == 0 ? c.c : c.d); };
    auto t = MakeGridTerrain(1, 1, h);
    EXPECT_EQ(t->GetTileMeanHeight(0, 0), c.want) << c.a << " " << c.b << " " << c.c << " " << c.d;
  }
}

TEST_F(HeightGridTest, TheSecondLayerIsSampledLikeTheFirst) {
  auto t = MakeGridTerrain(3, 3, Bumpy);
  EXPECT_FLOAT_EQ(t->GetGridHeight2(100, 100), 0.0f);  // no second layer
  t->m_pHeightMap2 = new float[16]();
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 3; ++j) t->SetVertexHeight2(i, j, Bumpy(i, j));
  EXPECT_FLOAT_EQ(t->GetVertexHeight2(2, 3), Bumpy(2, 3));
  for (int x = 0; x < 384; x += 37)
    for (int z = 1; z < 384; z += 41)
      EXPECT_NEAR(t->GetGridHeight2(x, z), ReferenceGridHeight(3, 3, Bumpy, x, z), 1e-3);
  // Unclamped: off the map there is no tile to read.
  EXPECT_FLOAT_EQ(t->GetGridHeight2(-10, 100), 0.0f);
  EXPECT_FLOAT_EQ(t->GetGridHeight2(100, 400), 0.0f);
  EXPECT_FLOAT_EQ(t->GetGridHeight2(384, 100), 0.0f);
}

TEST_F(HeightGridTest, WaterClassificationOfATile) {
  // Tile (0, 0) of a 1 x 1 map with corners 10, 20, 30, 40.
  auto h = [](int i, int j) { return 10.0f + 10.0f * i + 20.0f * (1 - j); };
  struct Case {
    float level;
    int want;
  } cases[] = {{5, 0}, {45, 1}, {25, 2}, {10, 2}, {40, 2}, {9.99f, 0}, {40.01f, 1}};
  for (const Case& c : cases) {
    auto t = MakeGridTerrain(1, 1, h, 1, c.level);
    EXPECT_EQ(t->ClassifyTileWater(0, 0), c.want) << c.level;
    EXPECT_EQ(t->ClassifyTileWater(1, 0), 0);  // no such tile
  }
}

TEST_F(HeightGridTest, SplitsHalveEvenSidesAndGiveTheLongerOddPartToLowXAndHighZ) {
  struct Case {
    TerrainNode node;
    std::vector<TerrainNode> want;
  } cases[] = {
      {{0, 0, 128, 128}, {}},
      {{0, 0, 256, 256}, {{0, 128, 128, 128}, {128, 128, 128, 128}, {0, 0, 128, 128}, {128, 0, 128, 128}}},
      {{0, 0, 384, 128}, {{0, 0, 256, 128}, {256, 0, 128, 128}}},
      {{0, 0, 128, 384}, {{0, 128, 128, 256}, {0, 0, 128, 128}}},
      {{128, 256, 640, 384}, {{128, 384, 384, 256}, {512, 384, 256, 256}, {128, 256, 384, 128}, {512, 256, 256, 128}}},
  };
  for (const Case& c : cases) {
    TerrainNode out[4];
    const int n = SplitTerrainNode(c.node, out);
    ASSERT_EQ(n, int(c.want.size()));
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(out[k].iMinX, c.want[k].iMinX) << k;
      EXPECT_EQ(out[k].iMinZ, c.want[k].iMinZ) << k;
      EXPECT_EQ(out[k].iWidth, c.want[k].iWidth) << k;
      EXPECT_EQ(out[k].iDepth, c.want[k].iDepth) << k;
    }
  }
}

// Taken when the program starts, before any test loads a map (the globals
// are constant-initialised, so they hold their values before this runs).
const float kMinHeightAtStart = g_fTerrainMinHeight;
const float kMaxHeightAtStart = g_fTerrainMaxHeight;

TEST_F(HeightGridTest, TheHeightRangeStartsEmpty) {
  EXPECT_EQ(kMinHeightAtStart, FLT_MAX);
  EXPECT_EQ(kMaxHeightAtStart, FLT_MIN);
}

TEST_F(HeightGridTest, WorldBoundsAreTheHeightRangeAndEachNodeKeepsItsOwn) {
  auto h = [](int i, int j) { return float(i * 10 - j * 3); };
  auto t = MakeGridTerrain(4, 4, h);
  ASSERT_EQ(t->InitWorldBounds(), 1);
  EXPECT_FLOAT_EQ(g_fTerrainMinHeight, -12.0f);
  EXPECT_FLOAT_EQ(g_fTerrainMaxHeight, 40.0f);
  // The root's centre tile is (2, 2) (stride: tiles x); the low-x/high-z
  // child (x 0..256, z 256..512) has centre tile (1, 1).
  EXPECT_FLOAT_EQ(t->m_pHeightMin[2 * 4 + 2], -12.0f);
  EXPECT_FLOAT_EQ(t->m_pHeightMax[2 * 4 + 2], 40.0f);
  EXPECT_FLOAT_EQ(t->m_pHeightMin[1 * 4 + 1], -12.0f);
  EXPECT_FLOAT_EQ(t->m_pHeightMax[1 * 4 + 1], 20.0f - 6.0f);
  // The high-x/low-z child (x 256..512, z 0..256): centre tile (3, 3).
  EXPECT_FLOAT_EQ(t->m_pHeightMin[3 * 4 + 3], 20.0f - 6.0f);
  EXPECT_FLOAT_EQ(t->m_pHeightMax[3 * 4 + 3], 40.0f);
}

TEST_F(HeightGridTest, WaterFlagsCountWetLeavesAndMarkTheirAncestors) {
  // Only tile (column 3, z 0..128) dips to -5 at its corner (4, 0); the
  // level is -1.
  auto h = [](int i, int j) { return i == 4 && j == 0 ? -5.0f : 10.0f; };
  auto t = MakeGridTerrain(4, 4, h, 1, -1.0f);
  EXPECT_EQ(t->BuildWaterFlags(t->GetRootNode()), 1);
  const int w = 5;
  EXPECT_EQ(t->m_pWaterMask[2 * w + 2], 1);  // the root
  EXPECT_EQ(t->m_pWaterMask[3 * w + 3], 1);  // the high-x/low-z child
  EXPECT_EQ(t->m_pWaterMask[1 * w + 1], 0);  // the other three
  EXPECT_EQ(t->m_pWaterMask[1 * w + 3], 0);
  EXPECT_EQ(t->m_pWaterMask[3 * w + 1], 0);
  // A level at a corner's height counts as wet.
  auto level = MakeGridTerrain(4, 4, h, 1, 10.0f);
  EXPECT_EQ(level->BuildWaterFlags(level->GetRootNode()), 16);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(HeightGridTest, AWaterFlagBeyondTheGridIsLoggedAndNotStored) {
  // A node reaching far below z = 0: its centre tiles lie past W x H. The
  // mask holds exactly W x H bytes, so a store there would overrun it.
  auto t = MakeGridTerrain(
      4, 4, [](int, int) { return 0.0f; }, 1, 5.0f);
  const TerrainNode tall{0, -1536, 512, 2048};
  const int wet = t->BuildWaterFlags(tall);
  EXPECT_EQ(wet, 4 * 16);
  EXPECT_TRUE(ErrorLogged("ERROR CODE[666123]"));
  // The nodes inside the grid still got their flags.
  EXPECT_EQ(t->m_pWaterMask[1 * 5 + 1], 1);
}

TEST_F(HeightGridTest, MarkWaterCellsRunsOnlyOnWaterMaps) {
  auto dry = MakeGridTerrain(2, 2, Bumpy);
  dry->MarkWaterCells();  // no mask: nothing to write
  EXPECT_EQ(dry->m_pWaterMask, nullptr);
  auto wet = MakeGridTerrain(
      2, 2, [](int, int) { return 0.0f; }, 1, 1.0f);
  wet->MarkWaterCells();
  EXPECT_EQ(wet->m_pWaterMask[1 * 3 + 1], 1);
}

TEST_F(HeightGridTest, PicksAgreeWithATestOfEveryTile) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  struct Map {
    int tx, tz;
  } maps[] = {{4, 4}, {5, 3}, {3, 7}, {1, 1}, {1, 2}};
  for (const Map& m : maps) {
    auto t = MakeGridTerrain(m.tx, m.tz, Bumpy);
    ASSERT_EQ(t->InitWorldBounds(), 1);
    const float xs = 128.0f * m.tx, zs = 128.0f * m.tz;
    for (int k = 0; k < 400; ++k) {
      // From above the map toward a point a little around it, some rays
      // nearly flat.
      const Vec3 origin{unit(rng) * xs * 1.4f - 0.2f * xs, 20.0f + unit(rng) * 300.0f,
                        unit(rng) * zs * 1.4f - 0.2f * zs};
      const Vec3 target{unit(rng) * xs * 1.2f - 0.1f * xs, -20.0f + unit(rng) * 40.0f,
                        unit(rng) * zs * 1.2f - 0.1f * zs};
      const Vec3 dir{target.x - origin.x, target.y - origin.y, target.z - origin.z};
      Vec3 want, got{PICK_FAR_AWAY, PICK_FAR_AWAY, PICK_FAR_AWAY};
      const int hit = ReferencePick(m.tx, m.tz, Bumpy, origin, dir, nullptr, &want);
      const int leaves = t->PickTerrainNode(t->GetRootNode(), origin, dir, &got);
      ASSERT_EQ(leaves > 0, hit == 1) << m.tx << "x" << m.tz << " ray " << k;
      if (!hit) {
        EXPECT_EQ(got.x, PICK_FAR_AWAY);
        continue;
      }
      EXPECT_NEAR(got.x, want.x, 1e-2) << k;
      EXPECT_NEAR(got.y, want.y, 1e-2) << k;
      EXPECT_NEAR(got.z, want.z, 1e-2) << k;
    }
  }
}

TEST_F(HeightGridTest, AHitOutsideTheFrustumIsRefusedEvenWhenNearest) {
  // A ridge at x = 128 .. 256; the ray enters its front face near x = 92
  // and leaves its back face near x = 361.
  auto h = [](int i, int) { return i == 1 || i == 2 ? 100.0f : 0.0f; };
  auto t = MakeGridTerrain(4, 4, h);
  ASSERT_EQ(t->InitWorldBounds(), 1);
  const Vec3 origin{0, 90, 64}, dir{1, -0.2f, 0};
  Vec3 open{PICK_FAR_AWAY, PICK_FAR_AWAY, PICK_FAR_AWAY};
  ASSERT_GT(t->PickTerrainNode(t->GetRootNode(), origin, dir, &open), 0);
  EXPECT_NEAR(open.x, 91.8f, 0.5f);
  // Everything at x < 300 is outside the view.
  const Plane cut{-1, 0, 0, 300};
  SetFrustum(cut);
  Vec3 seen{PICK_FAR_AWAY, PICK_FAR_AWAY, PICK_FAR_AWAY};
  ASSERT_GT(t->PickTerrainNode(t->GetRootNode(), origin, dir, &seen), 0);
  EXPECT_NEAR(seen.x, 361.0f, 1.0f);
  Vec3 want;
  ASSERT_EQ(ReferencePick(4, 4, h, origin, dir, g_frustumView, &want), 1);
  EXPECT_NEAR(seen.x, want.x, 1e-2);
  // Straight down at x = 100 the only hit is outside: nothing, the preset
  // point stays.
  Vec3 none{1, 2, 3};
  EXPECT_EQ(t->PickTerrainNode(t->GetRootNode(), Vec3{100, 500, 64}, Vec3{0, -1, 0}, &none), 0);
  EXPECT_EQ(none.x, 1.0f);
  EXPECT_EQ(none.z, 3.0f);
}

TEST_F(HeightGridTest, ARayAwayFromTheGroundLeavesTheNearestPoint) {
  auto t = MakeGridTerrain(4, 4, Bumpy);
  ASSERT_EQ(t->InitWorldBounds(), 1);
  Vec3 nearest{7, 8, 9};
  EXPECT_EQ(t->PickTerrainNode(t->GetRootNode(), Vec3{200, 100, 200}, Vec3{0.3f, 1, 0.1f}, &nearest), 0);
  EXPECT_EQ(nearest.x, 7.0f);
  EXPECT_EQ(nearest.y, 8.0f);
  EXPECT_EQ(nearest.z, 9.0f);
}

TEST_F(HeightGridTest, ThePropTriangleCallbackKeepsTheLastAcceptedHit) {
  const Vec3 a{0, 0, 0}, b{100, 0, 0}, c{0, 0, 100};
  g_vPickRayOrigin = Vec3{10, 50, 20};
  g_vPickRayDir = Vec3{0, -1, 0};
  g_bPickHit = 0;
  EXPECT_EQ(BCTerrain::PickTriangleCallback(a, b, c, nullptr), 1);
  EXPECT_EQ(g_bPickHit, 1);
  EXPECT_NEAR(g_vPickHitPoint.x, 10.0f, 1e-4);
  EXPECT_NEAR(g_vPickHitPoint.z, 20.0f, 1e-4);
  // A later hit overwrites the earlier one, nearer or not.
  g_vPickRayOrigin = Vec3{30, 50, 5};
  EXPECT_EQ(BCTerrain::PickTriangleCallback(a, b, c, nullptr), 1);
  EXPECT_NEAR(g_vPickHitPoint.x, 30.0f, 1e-4);
  // A miss changes nothing.
  g_vPickRayOrigin = Vec3{300, 50, 300};
  EXPECT_EQ(BCTerrain::PickTriangleCallback(a, b, c, nullptr), 0);
  EXPECT_NEAR(g_vPickHitPoint.x, 30.0f, 1e-4);
  // A hit outside the view is stored but not accepted.
  g_bPickHit = 0;
  SetFrustum(Plane{1, 0, 0, -20});  // x > 20 is outside
  g_vPickRayOrigin = Vec3{40, 50, 10};
  EXPECT_EQ(BCTerrain::PickTriangleCallback(a, b, c, nullptr), 0);
  EXPECT_EQ(g_bPickHit, 0);
  EXPECT_NEAR(g_vPickHitPoint.x, 40.0f, 1e-4);
}

TEST_F(HeightGridTest, AnEmptyTerrainAnswersNothingWithoutReading) {
  BCTerrain t;  // never loaded: every array null, sizes 0
  EXPECT_EQ(t.GetGridHeight(10, 10), 0);
  EXPECT_EQ(t.GetGridHeightF(10, 10), 0.0f);
  EXPECT_EQ(t.GetGridHeight2(10, 10), 0.0f);
  EXPECT_EQ(t.GetVertexHeight(0, 0), 0.0f);
  EXPECT_EQ(t.GetVertexHeightClamped(0, 0), 0.0f);
  EXPECT_EQ(t.GetTileMeanHeight(0, 0), 0);
  EXPECT_EQ(t.ClassifyTileWater(0, 0), 0);
  t.SetVertexHeight(0, 0, 1.0f);
  t.AddVertexHeight(0, 0, 1.0f);
  t.ScaleHeights(2.0f);
  float lo = 1, hi = 2;
  EXPECT_EQ(t.BuildPickBounds(TerrainNode{0, 0, 256, 256}, &lo, &hi), 0);
  EXPECT_EQ(t.BuildWaterFlags(TerrainNode{0, 0, 256, 256}), 0);
  g_fTerrainMinHeight = 123.0f;
  EXPECT_EQ(t.InitWorldBounds(), 1);
  EXPECT_EQ(g_fTerrainMinHeight, 123.0f);
  t.MarkWaterCells();
  Vec3 nearest{1, 2, 3};
  EXPECT_EQ(t.PickTerrainNode(TerrainNode{0, 0, 256, 256}, Vec3{10, 100, 10}, Vec3{0, -1, 0}, &nearest), 0);
  EXPECT_EQ(nearest.y, 2.0f);
  EXPECT_EQ(GenerateTileAlphaMap(&t), 0);
  // A header that disagrees with its arrays counts as empty too.
  auto bad = MakeGridTerrain(2, 2, Bumpy);
  bad->m_sceneHeader.iWidth = 9;
  EXPECT_EQ(bad->GetGridHeight(10, 10), 0);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

namespace {
// The bounds of the vertices a node covers, read one by one; an inner node's
// upper bound never drops below FLT_MIN (its bounds start from FLT_MAX and
// FLT_MIN), a leaf's is its corners' own.
void VertexBounds(const BCTerrain& t, const TerrainNode& n, bool leaf, float* lo, float* hi) {
  *lo = FLT_MAX;
  *hi = leaf ? -FLT_MAX : FLT_MIN;
  for (int i = n.iMinX / 128; i <= (n.iMinX + n.iWidth) / 128; ++i)
    for (int j = n.iMinZ / 128; j <= (n.iMinZ + n.iDepth) / 128; ++j) {
      *lo = std::min(*lo, t.GetVertexHeight(i, j));
      *hi = std::max(*hi, t.GetVertexHeight(i, j));
    }
}

// Walks the tree as picking does, children before their parent, writing
// each inner node's vertex bounds at its centre tile (tiles-x stride).
void ExpectedPickBounds(const BCTerrain& t, const TerrainNode& n, std::vector<float>* mins, std::vector<float>* maxs) {
  TerrainNode children[4];
  const int count = SplitTerrainNode(n, children);
  if (count == 0) return;
  for (int k = 0; k < count; ++k) ExpectedPickBounds(t, children[k], mins, maxs);
  const int column = (2 * n.iMinX + n.iWidth) / 2 / 128;
  const int row = (t.m_iWorldSizeZ - (2 * n.iMinZ + n.iDepth) / 2) / 128;
  const int index = row * t.m_sceneHeader.iTilesX + column;
  if (index < 0 || index >= int(mins->size())) return;
  VertexBounds(t, n, false, &(*mins)[index], &(*maxs)[index]);
}
}  // namespace

// Every inner node's pick bounds are the bounds of the vertices it covers,
// kept at its centre tile, and the world bounds are the root's, on maps of
// odd and even sides with heights of both signs, all below zero or flat.
TEST_F(HeightGridTest, PickBoundsOfEveryNodeAreTheBoundsOfItsVertices) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> spread(-300.0f, 300.0f);
  std::vector<float> random(64 * 64);
  for (float& v : random) v = spread(rng);
  const struct {
    const char* what;
    std::function<float(int, int)> height;
  } kHeights[] = {
      {"both signs", [&](int i, int j) { return random[size_t(i * 64 + j)]; }},
      {"below zero", [&](int i, int j) { return -1.0f - std::fabs(random[size_t(i * 64 + j)]); }},
      {"flat", [](int, int) { return 0.0f; }},
  };
  const struct { int tx, tz; } kMaps[] = {{4, 4}, {5, 3}, {3, 7}, {1, 1}, {1, 2}, {16, 16}, {13, 9}, {32, 5}};
  for (const auto& h : kHeights)
    for (const auto& m : kMaps) {
      SCOPED_TRACE(std::string(h.what) + " " + std::to_string(m.tx) + "x" + std::to_string(m.tz));
      auto t = MakeGridTerrain(m.tx, m.tz, h.height);
      ASSERT_EQ(t->InitWorldBounds(), 1);
      const size_t cells = size_t(m.tx + 1) * (m.tz + 1);
      std::vector<float> mins(cells, 0.0f), maxs(cells, 0.0f);
      ExpectedPickBounds(*t, t->GetRootNode(), &mins, &maxs);
      size_t wrong = 0;
      for (size_t k = 0; k < cells; ++k) wrong += t->m_pHeightMin[k] != mins[k] || t->m_pHeightMax[k] != maxs[k];
      EXPECT_EQ(wrong, 0u);
      float lo, hi;
      VertexBounds(*t, t->GetRootNode(), m.tx == 1 && m.tz == 1, &lo, &hi);
      EXPECT_EQ(g_fTerrainMinHeight, lo);
      EXPECT_EQ(g_fTerrainMaxHeight, hi);
    }
}
