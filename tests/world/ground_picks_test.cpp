// The ground picks through the screen: the height-grid picks through a
// screen point, the cursor and the camera's own view, against a test of
// every tile along the same ray, and the pick that falls back to the map's
// border planes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/state/main_window_state.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/geometry/pick_rays.h"
#include "engine/scene/camera.h"
#include "grid_terrain.h"
#include "map_fixture.h"
#include "platform/math/matrix.h"
#include "world/terrain.h"
#include "world/terrain_height_grid.h"

namespace {
constexpr int kWidth = 800;
constexpr int kHeight = 600;

float Hills(int i, int j) { return 40.0f * std::sin(i * 0.7f) * std::cos(j * 0.5f) + 5.0f * i; }

class GroundPickTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    StartDevice();
    g_iScreenWidth = kWidth;
    g_iScreenHeight = kHeight;
    const Mat4 projection = MatrixPerspectiveFovLH(0.785398f, float(kWidth) / float(kHeight), 10.0f, 50000.0f);
    GfxSetTransform(GFX_TS_PROJECTION, &projection);
  }
  static void LookAt(const Vec3& eye, const Vec3& at) {
    const Mat4 view = MatrixLookAtLH(eye, at, Vec3{0, 1, 0});
    GfxSetTransform(GFX_TS_VIEW, &view);
  }
  static Vec3 Far() { return Vec3{PICK_FAR_AWAY, PICK_FAR_AWAY, PICK_FAR_AWAY}; }
};

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}
}  // namespace

TEST_F(GroundPickTest, APointPickMeetsTheTileTheRayMeetsFirst) {
  auto t = MakeGridTerrain(8, 8, Hills);
  ASSERT_EQ(t->InitWorldBounds(), 1);
  LookAt(Vec3{-300, 700, -200}, Vec3{600, 0, 500});
  int hits = 0;
  for (int sx = 0; sx <= kWidth; sx += 80)
    for (int sy = 0; sy <= kHeight; sy += 60) {
      Vec3 origin, dir, want;
      ASSERT_EQ(GetPickRayFromPoint(&origin, &dir, float(sx), float(sy)), 1);
      const int expected = ReferencePick(8, 8, Hills, origin, dir, nullptr, &want);
      Vec3 got = Far();
      ASSERT_EQ(t->PickHeightGridFromPoint(sx, sy, &got), expected) << sx << "," << sy;
      // The ray stays behind for the prop picks.
      ExpectNear(g_vPickRayOrigin, origin, 1e-3f);
      ExpectNear(g_vPickRayDir, dir, 1e-5f);
      if (!expected) continue;
      ++hits;
      ExpectNear(got, want, 0.05f);
    }
  EXPECT_GT(hits, 20);
}

TEST_F(GroundPickTest, TheCursorOnTheSkyPicksNothing) {
  auto t = MakeGridTerrain(4, 4, Hills);
  ASSERT_EQ(t->InitWorldBounds(), 1);
  LookAt(Vec3{256, 300, -400}, Vec3{256, 320, 0});  // looking a little up
  g_wMouseX = kWidth / 2;
  g_wMouseY = 10;
  Vec3 got = Far();
  EXPECT_EQ(t->PickHeightGridFromCursor(&got), 0);
  EXPECT_EQ(got.x, PICK_FAR_AWAY);
  // Looking down at the map the same cursor finds the ground.
  LookAt(Vec3{256, 600, 256}, Vec3{256, 0, 260});
  g_wMouseY = kHeight / 2;
  ASSERT_EQ(t->PickHeightGridFromCursor(&got), 1);
  EXPECT_NEAR(got.x, 256.0f, 2.0f);
}

TEST_F(GroundPickTest, TheRayPickUsesTheCamerasOwnView) {
  auto t = MakeGridTerrain(4, 4, Hills);
  ASSERT_EQ(t->InitWorldBounds(), 1);
  LookAt(Vec3{0, 500, 0}, Vec3{0, 600, 100});  // the device looks at the sky
  g_bcCamera.m_vEye = Vec3{100, 800, 100};
  g_bcCamera.m_vTarget = Vec3{300, 0, 320};
  Vec3 origin, dir, want, got = Far();
  ASSERT_EQ(GetPickRayFromScreen(kWidth / 2.0f, kHeight / 2.0f, &origin, &dir), 1);
  ASSERT_EQ(ReferencePick(4, 4, Hills, origin, dir, nullptr, &want), 1);
  ASSERT_EQ(t->PickHeightGridFromRay(&got, kWidth / 2, kHeight / 2), 1);
  ExpectNear(got, want, 0.05f);
}

TEST_F(GroundPickTest, AMissFallsBackToTheFirstBorderPlaneOnTheMapsEdge) {
  auto t = MakeGridTerrain(4, 4, [](int, int) { return 0.0f; });
  ASSERT_EQ(t->InitWorldBounds(), 1);
  const float s = 512.0f;
  struct Case {
    Vec3 eye, at, want;
  } cases[] = {
      // Outside, below z = 0, looking up over the map: z = 0 first.
      {{256, 500, -1000}, {256, 600, 0}, {256, 600, 0}},
      // Level over the map toward +z: z = 0 lies behind, z = Zs ahead.
      {{200, 500, 100}, {200, 500, 300}, {200, 500, s}},
      // Toward -x, parallel to both z planes: x = 0.
      {{300, 500, 100}, {100, 500, 100}, {0, 500, 100}},
      // Toward +x: x = Xs.
      {{300, 500, 100}, {400, 500, 100}, {s, 500, 100}},
      // Across z = 0 off the map's edge (x = -50), then z = Zs at x = 462.
      {{-100, 500, -50}, {0, 500, 50}, {462, 500, s}},
  };
  for (const Case& c : cases) {
    LookAt(c.eye, c.at);
    Vec3 got = Far();
    ASSERT_EQ(t->PickHeightGridOrBorder(&got, kWidth / 2, kHeight / 2), 1) << c.want.x << "," << c.want.z;
    ExpectNear(got, c.want, 0.5f);
  }
  // A ray that leaves the map through no border in front of it.
  LookAt(Vec3{-100, 500, -100}, Vec3{-200, 500, -300});
  Vec3 got = Far();
  EXPECT_EQ(t->PickHeightGridOrBorder(&got, kWidth / 2, kHeight / 2), 0);
  // The grid hit comes first when there is one.
  LookAt(Vec3{256, 600, 256}, Vec3{256, 0, 260});
  ASSERT_EQ(t->PickHeightGridOrBorder(&got, kWidth / 2, kHeight / 2), 1);
  EXPECT_NEAR(got.y, 0.0f, 1e-3);
}

TEST_F(GroundPickTest, TheLoadersBuildTheBoundsAndTheWaterFlags) {
  map_writer::MapSpec spec;
  spec.tiles = 4;
  spec.height = [](int i, int j) { return i == 4 && j == 0 ? -8.0f : float(i + 2 * j); };
  spec.water = 1;
  spec.waterLevel = -1.0f;
  WriteMap("wet", map_writer::MakeMap(spec));
  for (int front = 0; front < 2; ++front) {
    BCTerrain t;
    g_fTerrainMinHeight = g_fTerrainMaxHeight = 0.0f;
    ASSERT_EQ(front ? t.LoadForInterface("wet") : t.Load("wet"), 1);
    EXPECT_EQ(g_fTerrainMinHeight, -8.0f);
    EXPECT_EQ(g_fTerrainMaxHeight, 4.0f + 8.0f);
    ASSERT_NE(t.m_pWaterMask, nullptr);
    EXPECT_EQ(t.m_pWaterMask[2 * 5 + 2], 1);  // the root: one wet tile below it
    EXPECT_EQ(t.m_pWaterMask[3 * 5 + 3], 1);  // its high-x/low-z child
    EXPECT_EQ(t.m_pWaterMask[1 * 5 + 1], 0);
    // The pick bounds are in place: a pick straight down meets the ground.
    Vec3 nearest = Far();
    ASSERT_GT(t.PickTerrainNode(t.GetRootNode(), Vec3{100, 500, 100}, Vec3{0, -1, 0}, &nearest), 0);
    EXPECT_NEAR(nearest.y, t.GetGridHeightF(100, 100), 0.5f);
  }
}

TEST_F(GroundPickTest, AFreshTextureSetForTheEditor) {
  auto t = MakeGridTerrain(4, 2, Hills);
  t->m_pTiles = new MapTileCell[8];
  std::memset(t->m_pTiles, 0x5A, sizeof(MapTileCell) * 8);
  ASSERT_EQ(GenerateTileAlphaMap(t.get()), 1);
  for (int layer = 0; layer < ALPHA_LAYER_COUNT; ++layer) EXPECT_NE(t->GetAlphaLayer(layer), nullptr) << layer;
  EXPECT_NE(t->GetBaseTexture(), nullptr);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(t->m_pTiles[k].byLayerCount, 0);
}
