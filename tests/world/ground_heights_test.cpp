// The height query over the navigation mesh and the ground picks: whole
// units off the mesh, the grid on plain triangles, the higher of the grid
// and a flagged triangle's plane, and the pick's first flagged triangle in
// index order before the height grid.
#include <gtest/gtest.h>

#include <cmath>

#include "core/state/main_window_state.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/geometry/pick_rays.h"
#include "engine/scene/camera.h"
#include "grid_terrain.h"
#include "map_fixture.h"
#include "platform/math/matrix.h"
#include "support/nav_mesh_writer.h"
#include "world/nav_tri_height.h"
#include "world/terrain.h"
#include "world/terrain_height_grid.h"
#include "world/terrain_hooks.h"

namespace {
constexpr int kTiles = 16;  // one navigation block
constexpr int kWidth = 800, kHeight = 600;
constexpr float kCell = 128.0f;

float Hills(int i, int j) { return 20.0f * std::sin(i * 0.8f) + 15.0f * std::cos(j * 0.6f) + 40.37f; }

// Cells of the mesh: (0, 0) and (3, 3) are holes; cells 8..9 x 8..9 are a
// flagged ramp rising far above the grid; cells 12..13 x 2..3 are flagged
// but sunk 30 below it. One more flagged triangle, the last, floats at 300
// over cell (8, 8).
bool Kept(int c, int r) { return !(c == 0 && r == 0) && !(c == 3 && r == 3); }
bool OnRamp(float x, float z) { return x >= 1024 && x <= 1280 && z >= 1024 && z <= 1280; }
bool Sunk(float x, float z) { return x >= 1536 && x <= 1792 && z >= 256 && z <= 512; }

class GroundHeightTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    StartDevice();
    map_writer::MapSpec spec;
    spec.tiles = kTiles;
    spec.height = Hills;
    WriteMap("ground", map_writer::MakeMap(spec));
    ASSERT_EQ(m_terrain.Load("ground"), 1);
    // Vertex heights from the grid's corners: exact at the grid's vertices.
    nav_writer::NavFile f = nav_writer::GridMesh(kTiles, kTiles, kCell, 0, 0, Kept, [](float x, float z) {
      const float grid = Hills(int(x / kCell), int(z / kCell));
      if (OnRamp(x, z)) return grid + 100.0f + (x - 1024.0f) * 0.5f;
      if (Sunk(x, z)) return grid - 30.0f;
      return grid;
    });
    for (nav_writer::Triangle& t : f.triangles) {
      float x = 0, z = 0;
      for (int32_t v : t.v) x += f.vertices[size_t(v)].x / 3, z += f.vertices[size_t(v)].z / 3;
      t.flag = OnRamp(x, z) || Sunk(x, z);
    }
    const int32_t base = int32_t(f.vertices.size());
    f.vertices.push_back({1024, 300, 1024});
    f.vertices.push_back({1024, 300, 1152});
    f.vertices.push_back({1152, 300, 1024});
    nav_writer::Triangle bridge;
    bridge.v[0] = base, bridge.v[1] = base + 1, bridge.v[2] = base + 2;
    bridge.flag = 1;
    f.triangles.push_back(bridge);
    m_bridge = int(f.triangles.size()) - 1;
    nav_writer::LinkNeighbours(f);
    nav_writer::IndexBlocks(f, kTiles);
    WriteFile("MAP/ground.NAM", nav_writer::NavBytes(f));
    ASSERT_EQ(m_terrain.LoadNavMesh("ground"), 1);
    ASSERT_EQ(m_terrain.m_pNavMesh->m_iNavMeshCount, int(f.triangles.size()));

    g_iScreenWidth = kWidth;
    g_iScreenHeight = kHeight;
    const Mat4 projection = MatrixPerspectiveFovLH(0.785398f, float(kWidth) / kHeight, 10.0f, 50000.0f);
    GfxSetTransform(GFX_TS_PROJECTION, &projection);
  }
  void TearDown() override {
    m_terrain.FreeMap();
    MapTest::TearDown();
  }
  static void LookDownAt(float x, float z) {
    const Mat4 view = MatrixLookAtLH(Vec3{x, 2000, z}, Vec3{x, 0, z + 0.01f}, Vec3{0, 1, 0});
    GfxSetTransform(GFX_TS_VIEW, &view);
    g_wMouseX = kWidth / 2;
    g_wMouseY = kHeight / 2;
  }
  static float Ref(float x, float z) { return float(ReferenceGridHeight(kTiles, kTiles, Hills, int(x), int(z))); }

  BCTerrain m_terrain;
  int m_bridge = -1;
};
}  // namespace

TEST_F(GroundHeightTest, OffTheMeshTheHeightIsTheGridsInWholeUnits) {
  ASSERT_EQ(m_terrain.GetNavIndex(10.9f, 20.7f), -1);
  const float h = m_terrain.GetHeight(10.9f, 20.7f);
  EXPECT_EQ(h, std::trunc(h));
  EXPECT_EQ(h, std::trunc(Ref(10, 20)));
  EXPECT_NE(Ref(10, 20), std::trunc(Ref(10, 20)));  // the grid itself is not whole there
  // The other hole, and points off the map.
  EXPECT_EQ(m_terrain.GetHeight(400.5f, 450.5f), std::trunc(Ref(400, 450)));
  EXPECT_EQ(m_terrain.GetHeight(-3000.0f, 100.0f), float(m_terrain.GetGridHeight(0, 100)));
}

TEST_F(GroundHeightTest, OnThePlainMeshTheHeightIsTheGrids) {
  for (float x = 150.3f; x < 2000; x += 211)
    for (float z = 140.7f; z < 2000; z += 199) {
      const int t = m_terrain.GetNavIndex(x, z);
      if (t == -1 || m_terrain.m_pNavMesh->m_pNavMesh[t].byFlag) continue;
      EXPECT_NEAR(m_terrain.GetHeight(x, z), Ref(x, z), 1e-3) << x << "," << z;
    }
}

TEST_F(GroundHeightTest, AFlaggedTriangleRaisesTheGroundToItsPlaneButNeverLowersIt) {
  // The ramp: its own plane, far above the grid.
  const float x = 1100.2f, z = 1200.6f;
  const int ramp = m_terrain.GetNavIndex(x, z);
  ASSERT_GE(ramp, 0);
  ASSERT_TRUE(m_terrain.m_pNavMesh->m_pNavMesh[ramp].byFlag);
  const float h = m_terrain.GetHeight(x, z);
  EXPECT_GT(h, Ref(x, z) + 50.0f);
  EXPECT_NEAR(h, m_terrain.GetNavTriHeight(x, z, ramp), 1e-4);
  // Sunk below a higher grid: the grid's height wins.
  const float sx = 1600.4f, sz = 300.8f;
  const int sunk = m_terrain.GetNavIndex(sx, sz);
  ASSERT_GE(sunk, 0);
  ASSERT_TRUE(m_terrain.m_pNavMesh->m_pNavMesh[sunk].byFlag);
  EXPECT_NEAR(m_terrain.GetHeight(sx, sz), m_terrain.GetGridHeightF(sx, sz), 1e-4);
  EXPECT_NEAR(m_terrain.GetHeight(sx, sz), Ref(sx, sz), 1e-3);
}

TEST_F(GroundHeightTest, TheRampHeightIsItsTrianglesPlane) {
  // Straight from the triangle's vertices, by barycentric weights.
  const BCNavMesh& m = *m_terrain.m_pNavMesh;
  int checked = 0;
  for (float x = 1030.5f; x < 1280; x += 37)
    for (float z = 1033.25f; z < 1280; z += 41) {
      const int t = m_terrain.GetNavIndex(x, z);
      ASSERT_GE(t, 0);
      const NavMesh& n = m.m_pNavMesh[t];
      if (!n.byFlag || t == m_bridge) continue;
      const Vec3 &a = m.m_pVertices[n.aiVertex[0]], &b = m.m_pVertices[n.aiVertex[1]],
                 &c = m.m_pVertices[n.aiVertex[2]];
      const double d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
      const double wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
      const double wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
      const double plane = wa * a.y + wb * b.y + (1 - wa - wb) * c.y;
      EXPECT_NEAR(m_terrain.GetHeight(x, z), std::max(plane, double(Ref(x, z))), 1e-2) << x << "," << z;
      ++checked;
    }
  EXPECT_GT(checked, 10);
}

TEST_F(GroundHeightTest, ATriangleOutsideTheMeshGivesZero) {
  const int count = m_terrain.m_pNavMesh->m_iNavMeshCount;
  for (int t : {-1, -1234, count, count + 100}) EXPECT_EQ(m_terrain.GetNavTriHeight(500, 500, t), 0.0f) << t;
  EXPECT_NEAR(m_terrain.GetNavTriHeight(500.5f, 500.5f, count - 2), Ref(500, 500), 1e-3);
}

TEST_F(GroundHeightTest, AnEmptyTerrainAnswersNothing) {
  BCTerrain empty;  // never loaded
  EXPECT_EQ(empty.GetHeight(100, 100), 0.0f);
  EXPECT_EQ(empty.GetNavTriHeight(100, 100, 0), 0.0f);
  LookDownAt(600, 600);
  Vec3 point;
  int tri = -5;
  EXPECT_EQ(empty.PickGround(&point, &tri), 0);
  EXPECT_EQ(empty.PickGroundAtKeyPoint(&point, &tri, 17, 30), 0);
  // Between zones: the map is freed with its mesh.
  m_terrain.FreeMap();
  EXPECT_EQ(m_terrain.GetHeight(600, 600), 0.0f);
  EXPECT_EQ(m_terrain.GetNavTriHeight(600, 600, 3), 0.0f);
  EXPECT_EQ(m_terrain.PickGround(&point, &tri), 0);
}

TEST_F(GroundHeightTest, ThePickTakesTheFlaggedTriangleOfLowestIndexNotTheNearest) {
  // Straight down over cell (8, 8): the bridge (the last triangle) is met
  // first, the ramp below it has the lower index.
  LookDownAt(1050, 1060);
  Vec3 point;
  int tri = -5;
  ASSERT_EQ(m_terrain.PickGround(&point, &tri), 1);
  EXPECT_NE(tri, m_bridge);
  EXPECT_TRUE(m_terrain.m_pNavMesh->m_pNavMesh[tri].byFlag);
  EXPECT_NEAR(point.x, 1050.0f, 0.5f);
  EXPECT_NEAR(point.z, 1060.0f, 0.5f);
  EXPECT_NEAR(point.y, m_terrain.GetNavTriHeight(point.x, point.z, tri), 0.5f);
  EXPECT_LT(point.y, 300.0f);
}

TEST_F(GroundHeightTest, WithoutAFlaggedHitThePickMeetsTheGrid) {
  LookDownAt(600.5f, 900.5f);
  Vec3 point;
  int tri = -5;
  ASSERT_EQ(m_terrain.PickGround(&point, &tri), 1);
  EXPECT_NEAR(point.x, 600.5f, 0.5f);
  EXPECT_NEAR(point.z, 900.5f, 0.5f);
  EXPECT_EQ(tri, m_terrain.GetNavIndex(point.x, point.z));
  EXPECT_FALSE(m_terrain.m_pNavMesh->m_pNavMesh[tri].byFlag);
  // The grid pick left its ray for the prop picks.
  Vec3 origin, dir;
  GetPickRayFromCursor(&origin, &dir);
  EXPECT_NEAR(g_vPickRayOrigin.y, origin.y, 1e-3);
  // Over a hole the grid is hit but no triangle is under it.
  LookDownAt(60, 60);
  EXPECT_EQ(m_terrain.PickGround(&point, &tri), 0);
}

TEST_F(GroundHeightTest, TheCursorOnTheSkyPicksNothing) {
  const Mat4 view = MatrixLookAtLH(Vec3{1000, 500, -500}, Vec3{1000, 900, 0}, Vec3{0, 1, 0});
  GfxSetTransform(GFX_TS_VIEW, &view);
  g_wMouseX = kWidth / 2;
  g_wMouseY = kHeight / 4;
  Vec3 point;
  int tri = -5;
  EXPECT_EQ(m_terrain.PickGround(&point, &tri), 0);
}

TEST_F(GroundHeightTest, TheKeyPointMovesTwentyPixelsPerKey) {
  const Mat4 view = MatrixLookAtLH(Vec3{700, 1500, 300}, Vec3{750, 0, 900}, Vec3{0, 1, 0});
  GfxSetTransform(GFX_TS_VIEW, &view);
  struct Case {
    int keyY, keyX, dx, dy;
  } cases[] = {{0, 0, 0, 0},   {17, 0, 0, -20},   {31, 0, 0, 20}, {0, 30, -20, 0},
               {0, 32, 20, 0}, {17, 32, 20, -20}, {5, 99, 0, 0}};
  for (const Case& c : cases) {
    Vec3 got, want;
    int gotTri = -5, wantTri = -6;
    const int hit = m_terrain.PickGroundAtKeyPoint(&got, &gotTri, c.keyY, c.keyX);
    g_wMouseX = uint16_t(kWidth / 2 + c.dx);
    g_wMouseY = uint16_t(kHeight / 2 + c.dy);
    ASSERT_EQ(m_terrain.PickGround(&want, &wantTri), hit) << c.keyY << " " << c.keyX;
    ASSERT_EQ(hit, 1);
    EXPECT_EQ(gotTri, wantTri);
    EXPECT_NEAR(got.x, want.x, 1e-2);
    EXPECT_NEAR(got.z, want.z, 1e-2);
  }
}

TEST_F(GroundHeightTest, TheCameraKeepsItsEyeAboveTheZonesGround) {
  InstallTerrainHooks();
  FillGridTerrain(g_bcTerrain, kTiles, kTiles, [](int, int) { return 500.0f; });
  EXPECT_EQ(GetCameraGroundHeight(300.5f, 700.5f), 500.0f);
  // An eye that would sink into ground at 500 is tilted down over it.
  g_bcCamera.SetOrbit(1.4f, 0.0f, 800.0f, 1000.0f, 300.0f, 1000.0f, 0, 0);
  EXPECT_GE(g_bcCamera.m_vEye.y, 500.0f);
  SetCameraTerrainHeightFn(nullptr);
  g_bcTerrain.FreeMap();
}

// Items, body parts and effects put down on the ground ask GetNavTriHeight;
// the world installs the zone's navigation mesh as its answer.
TEST_F(GroundHeightTest, ObjectsPutDownOnTheGroundTakeTheZonesNavigationHeight) {
  InstallTerrainHooks();
  ASSERT_EQ(g_bcTerrain.Load("ground"), 1);
  ASSERT_EQ(g_bcTerrain.LoadNavMesh("ground"), 1);
  const float x = 1100.2f, z = 1200.6f;
  const int ramp = g_bcTerrain.GetNavIndex(x, z);
  ASSERT_GE(ramp, 0);
  EXPECT_GT(GetNavTriHeight(x, z, ramp), Ref(x, z) + 50.0f) << "the ramp's plane, not the grid";
  EXPECT_EQ(GetNavTriHeight(x, z, ramp), g_bcTerrain.GetNavTriHeight(x, z, ramp));
  EXPECT_EQ(GetNavTriHeight(x, z, -1), 0.0f);
  SetNavTriHeightFunction(nullptr);
  SetCameraTerrainHeightFn(nullptr);
  g_bcTerrain.FreeMap();
}
