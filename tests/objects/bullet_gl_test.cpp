// A lightning bolt drawn on the OpenGL back end and read back at fixed
// pixels. Runs under a display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/scene/camera.h"
#include "objects/bullet.h"
#include "objects/bullet_def.h"
#include "objects/lightning_vertex_buffer.h"
#include "platform/math/matrix.h"
#include "support/gl_engine_device.h"

namespace {

constexpr uint32_t kW = 64, kH = 64;
constexpr uint32_t kRed = 0xFFFF0000u;

class BulletGlTest : public GlEngineDeviceTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    StartDevice(kW, kH);
    if (!Started()) return;
    ASSERT_EQ(CreateLightningVertexBuffer(), 1);
    ASSERT_EQ(m_picture.CreateBlank(4, 4, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    m_picture.Fill(kRed);
    g_bcCamera.m_vEye = Vec3{0, 0, -50};
    Mat4 view = MatrixLookAtLH({0, 0, -50}, {0, 0, 0}, {0, 1, 0});
    Mat4 proj = MatrixOrthoLH(float(kW), float(kH), 1.0f, 100.0f);
    GfxSetTransform(GFX_TS_VIEW, &view);
    GfxSetTransform(GFX_TS_PROJECTION, &proj);
  }
  void TearDown() override {
    ReleaseLightningVertexBuffer();
    GlEngineDeviceTest::TearDown();
  }
  static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
    const int px = int(kW) / 2 + x, py = int(kH) / 2 - y;
    return pixels[size_t(py) * kW + size_t(px)] & 0xFFFFFFu;
  }

  BCImage m_picture;
};

TEST_F(BulletGlTest, ALightningRibbonCoversTheBoltAndNothingElse) {
  if (!Started()) return;
  BCBulletDef def(nullptr, 60900);
  def.m_iFlightKind = BULLET_FLIGHT_LIGHTNING;
  def.m_iBeamWidth = 16;  // the ribbon stands 8 across the bolt
  def.m_pImage = &m_picture;
  BCBullet bolt;
  bolt.Init(&def);
  bolt.m_byOrigin = BULLET_ORIGIN_HEAP;
  bolt.m_vStart = Vec3{-20, 0, 0};
  bolt.m_vTarget = Vec3{20, 0, 0};
  ASSERT_EQ(bolt.Tick(nullptr), 1);  // builds the 20 points

  ASSERT_EQ(GfxBeginScene(1), 1);
  GfxClearEx(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  EXPECT_EQ(bolt.Draw(0, 0, 0), 1);
  GfxEndScene();
  const std::vector<uint32_t> pixels = ReadBackBuffer();
  ASSERT_EQ(pixels.size(), size_t(kW) * kH);
  // Every column along the bolt is lit over the ribbon's width, within 8 of
  // the line; the ribbon's random offset moves it, never widens it.
  for (int x : {-16, -8, 0, 8, 16}) {
    int lit = 0;
    for (int y = -12; y <= 12; ++y)
      if (At(pixels, x, y) == (kRed & 0xFFFFFFu)) {
        ++lit;
        EXPECT_LE(y, 8) << x;
        EXPECT_GE(y, -9) << x;
      }
    EXPECT_GE(lit, 7) << x;
    EXPECT_LE(lit, 9) << x;
  }
  // Beyond the bolt's ends and far from it the target stays clear.
  EXPECT_EQ(At(pixels, 26, 0), 0u);
  EXPECT_EQ(At(pixels, -26, 0), 0u);
  EXPECT_EQ(At(pixels, 0, 20), 0u);
  bolt.Invalidate();
}

}  // namespace
