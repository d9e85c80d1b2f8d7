// A lightning bolt drawn on the OpenGL back end and read back at fixed
// pixels. Runs under a display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <vector>

#include "objects/bullet.h"
#include "objects/bullet_def.h"
#include "objects/lightning_vertex_buffer.h"
#include "support/gl_scene_fixture.h"

namespace {

class BulletGlTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    StartScene(64, 64);
    if (!Started()) return;
    ASSERT_EQ(CreateLightningVertexBuffer(), 1);
  }
  void TearDown() override {
    ReleaseLightningVertexBuffer();
    GlSceneTest::TearDown();
  }
};

TEST_F(BulletGlTest, ALightningRibbonCoversTheBoltAndNothingElse) {
  if (!Started()) return;
  BCBulletDef def(nullptr, 60900);
  def.m_iFlightKind = BULLET_FLIGHT_LIGHTNING;
  def.m_iBeamWidth = 16;  // the ribbon stands 8 across the bolt
  def.m_pImage = Picture("red");
  BCBullet bolt;
  bolt.Init(&def);
  bolt.m_byOrigin = BULLET_ORIGIN_HEAP;
  bolt.m_vStart = Vec3{-20, 0, 0};
  bolt.m_vTarget = Vec3{20, 0, 0};
  ASSERT_EQ(bolt.Tick(nullptr), 1);  // builds the 20 points

  Begin();
  EXPECT_EQ(bolt.Draw(0, 0, 0), 1);
  const std::vector<uint32_t> pixels = End();
  ASSERT_EQ(pixels.size(), size_t(64) * 64);
  // Every column along the bolt is lit over the ribbon's width, within 8 of
  // the line; the ribbon's random offset moves it, never widens it.
  for (int x : {-16, -8, 0, 8, 16}) {
    int lit = 0;
    for (int y = -12; y <= 12; ++y)
      if (At(pixels, float(x), float(y)) == Rgb(GL_SCENE_RED)) {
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
