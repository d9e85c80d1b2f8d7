// The lens flare: where the sun lands on the screen, the screen margin,
// the depth range, the pictures' places along the flare line, and when the
// flare is not drawn at all.
#include "engine/scene/lens_flare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/zone_setup_steps.h"
#include "core/state/current_zone.h"
#include "engine/device/graphics_device.h"
#include "engine/scene/sky_dome.h"
#include "engine/scene/sky_draw_calls.h"
#include "engine/scene/time_of_day.h"
#include "platform/math/matrix.h"

namespace {

constexpr float W = 1024, H = 768;

TEST(LensFlareTest, ScreenMarginIsFifteenPixels) {
  // With identity transforms the point is its own projection, so these
  // land exactly on the screen positions named.
  Mat4 id = MatrixIdentity();
  struct Case {
    float x, y;  // screen position
    int drawn;
  } cases[] = {
      {512, 384, 1}, {-15, 384, 1}, {-15.5f, 384, 0}, {1038, 384, 1},   {1038.5f, 384, 0},
      {512, -15, 1}, {512, -16, 0}, {512, 782, 1},    {512, 782.5f, 0},
  };
  for (const Case& c : cases) {
    Vec3 p{(c.x - W / 2) * 2 / W, (H / 2 - c.y) * 2 / H, 0.5f};
    float sx = -1, sy = -1;
    EXPECT_EQ(ProjectLensFlareSun(p, id, id, W, H, &sx, &sy), c.drawn) << c.x << "," << c.y;
    if (c.drawn) {
      EXPECT_EQ(sx, c.x);
      EXPECT_EQ(sy, c.y);
    }
  }
}

TEST(LensFlareTest, DepthRangeAndNotANumber) {
  Mat4 id = MatrixIdentity();
  float sx, sy;
  for (float z : {0.0f, 1.0f}) EXPECT_EQ(ProjectLensFlareSun(Vec3{0, 0, z}, id, id, W, H, &sx, &sy), 1) << z;
  for (float z : {-0.001f, 1.001f}) EXPECT_EQ(ProjectLensFlareSun(Vec3{0, 0, z}, id, id, W, H, &sx, &sy), 0) << z;
  // w = 0: every component is 0 / 0.
  Mat4 flat = id;
  flat.m[3][3] = 0;
  EXPECT_EQ(ProjectLensFlareSun(Vec3{0, 0, 0}, id, flat, W, H, &sx, &sy), 0);
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(ProjectLensFlareSun(Vec3{nan, 0, 0.5f}, id, id, W, H, &sx, &sy), 0);
}

TEST(LensFlareTest, BehindTheCameraIsNotDrawn) {
  Mat4 view = MatrixLookAtLH(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 1, 0});
  Mat4 proj = MatrixPerspectiveFovRH(0.78539819f, W / H, 100, 50000);
  float sx, sy;
  // The right-handed sky projection looks down -z of the view.
  EXPECT_EQ(ProjectLensFlareSun(Vec3{0, 0, -700}, view, proj, W, H, &sx, &sy), 1);
  EXPECT_NEAR(sx, W / 2, 1e-3);
  EXPECT_EQ(ProjectLensFlareSun(Vec3{0, 0, 700}, view, proj, W, H, &sx, &sy), 0);
}

TEST(LensFlareTest, PicturesLieAlongTheLineThroughTheCentre) {
  const int order[LENS_FLARE_PICTURES] = {0, 1, 4, 2, 5, 3, 6};
  const float along[LENS_FLARE_PICTURES] = {1, 0.5f, 1 / 3.0f, 0.125f, -0.5f, -0.25f, -1 / 5.5f};
  for (int i = 0; i < LENS_FLARE_PICTURES; ++i) {
    EXPECT_EQ(g_lensFlareElements[i].picture, order[i]);
    float x, y;
    LensFlareElementCentre(i, 812, 84, W, H, &x, &y);  // 300 right of and 300 above the centre
    EXPECT_FLOAT_EQ(x, 512 + along[i] * 300) << i;
    EXPECT_FLOAT_EQ(y, 384 - along[i] * 300) << i;
    LensFlareElementCentre(i, 512, 384, W, H, &x, &y);
    EXPECT_EQ(x, 512);
    EXPECT_EQ(y, 384);
  }
}

// The whole flare with recording picture calls.
struct Placed {
  BCImage* picture;
  float x, y;
};
std::vector<Placed> g_placed;
void DrawPicture(BCImage* p, float x, float y) { g_placed.push_back({p, x, y}); }
Vec3 g_vFocus{0, 0, 0};
int g_bHasFocus = 1;
int FocusPosition(Vec3* p) {
  if (!g_bHasFocus) return 0;
  *p = g_vFocus;
  return 1;
}

class FlareDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iScreenWidth = int(W);
    g_iScreenHeight = int(H);
    SetSkyPictureHooks(nullptr, DrawPicture, nullptr);
    SetSkyFocusPositionFn(FocusPosition);
    g_bHasFocus = 1;
    g_placed.clear();
    for (int i = 0; i < LENS_PICTURE_COUNT; ++i) m_dome.m_apLens[i] = reinterpret_cast<BCImage*>(&m_store[i]);
    g_bSunVisible = 1;
    g_fSunAngle = 0.78539819f;
    g_iCurrentZone = 0;
    g_iZoneDungeonKind = 0;
    // Look straight at where the sun stands from the focus unit.
    Vec3 sun = SkyBodyPosition(g_vFocus, SKY_SUN_DISTANCE, g_fSunAngle);
    g_matSunView = MatrixLookAtLH(Vec3{0, 0, 0}, Vec3{-sun.x, -sun.y, -sun.z}, Vec3{0, 1, 0});
    g_matSunProjection = MatrixPerspectiveFovRH(0.78539819f, W / H, 100, 50000);
  }
  void TearDown() override {
    for (BCImage*& p : m_dome.m_apLens) p = nullptr;
    SetSkyPictureHooks(nullptr, nullptr, nullptr);
    SetSkyFocusPositionFn(nullptr);
  }
  BCSkyDome m_dome;
  char m_store[LENS_PICTURE_COUNT] = {};
};

TEST_F(FlareDrawTest, SunAtTheCentreStacksEveryPictureThere) {
  ASSERT_EQ(m_dome.DrawSunAndLensFlare(), 1);
  ASSERT_EQ(g_placed.size(), 7u);
  const int order[LENS_FLARE_PICTURES] = {0, 1, 4, 2, 5, 3, 6};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(g_placed[i].picture, m_dome.m_apLens[order[i]]);
    EXPECT_NEAR(g_placed[i].x, W / 2, 1e-2);
    EXPECT_NEAR(g_placed[i].y, H / 2, 1e-2);
  }
  // A missing picture is skipped; the flare still counts as drawn.
  g_placed.clear();
  m_dome.m_apLens[LENS_HALO2] = nullptr;
  EXPECT_EQ(m_dome.DrawSunAndLensFlare(), 1);
  EXPECT_EQ(g_placed.size(), 6u);
}

TEST_F(FlareDrawTest, NotDrawnWithoutFocusSunOrSky) {
  struct Case {
    int focus, visible, zone, kind;
  } cases[] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 26, 0}, {1, 1, 35, 0}, {1, 1, 42, 0}, {1, 1, 0, 1}, {1, 1, 0, 2}};
  for (const Case& c : cases) {
    g_bHasFocus = c.focus;
    g_bSunVisible = c.visible;
    g_iCurrentZone = c.zone;
    g_iZoneDungeonKind = c.kind;
    EXPECT_EQ(m_dome.DrawSunAndLensFlare(), 0) << c.focus << c.visible << c.zone << c.kind;
  }
  EXPECT_TRUE(g_placed.empty());
}

}  // namespace
