// A straight shot's beam drawn through the projectile pass on the OpenGL
// back end and read back at fixed pixels. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/device/render_state_cache.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/zone_colour.h"
#include "objects/bullet.h"
#include "objects/bullet_def.h"
#include "objects/bullet_pool.h"
#include "support/gl_scene_fixture.h"

namespace {

class BulletBeamGlTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    StartScene(64, 64);
    if (!Started()) return;
    ClearBulletList();
    g_fFogStart = 1000.0f;  // fog far behind everything drawn
    g_fFogEnd = 2000.0f;
  }
  void TearDown() override {
    ClearBulletList();
    g_fFogStart = g_fFogEnd = 0.0f;
    g_zoneColor = g_zoneFogLightTable[0];
    GlSceneTest::TearDown();
  }
};

TEST_F(BulletBeamGlTest, AStraightBoltIsABeamBetweenItsStartAndItself) {
  if (!Started()) return;
  BCBulletDef def(nullptr, 61900);
  def.m_iFlightKind = BULLET_FLIGHT_STRAIGHT;
  def.m_fSpeed = 5.0f;
  def.m_iBeamWidth = 8;
  def.m_pImage = Picture("red");
  BCBullet shot;
  shot.Init(&def);
  shot.m_byOrigin = BULLET_ORIGIN_HEAP;
  // From (-20, 6) towards (60, 6): after 8 ticks it has flown 40 units.
  shot.m_vStart = Vec3{-20, 6, 0};
  shot.m_vTarget = Vec3{60, 6, 0};
  shot.SetPos(shot.m_vStart);
  for (int i = 0; i < 8; ++i) ASSERT_EQ(shot.Tick(nullptr), 1);
  ASSERT_FLOAT_EQ(shot.m_vPos.x, 20.0f);
  PushBulletList(&shot);

  Begin();
  DrawAllBullets();
  const std::vector<uint32_t> pixels = End();
  for (float x : {-18.0f, -10.0f, 0.0f, 10.0f, 18.0f})
    for (float y : {3.0f, 6.0f, 9.0f}) EXPECT_EQ(At(pixels, x, y), Rgb(GL_SCENE_RED)) << x << " " << y;
  EXPECT_EQ(At(pixels, 0, 12), 0u) << "wider than the beam";
  EXPECT_EQ(At(pixels, 0, 0), 0u);
  EXPECT_EQ(At(pixels, 24, 6), 0u) << "ahead of the projectile: not flown yet";
  EXPECT_EQ(At(pixels, -24, 6), 0u) << "behind the start";
  RemoveBulletList(&shot);
  shot.Invalidate();
}

}  // namespace

namespace {

// With the fog ending in front of the beam, the beam shows in the zone's
// fog colour: the pass takes it from the zone being played.
TEST_F(BulletBeamGlTest, TheBeamFadesIntoTheZonesFogColour) {
  if (!Started()) return;
  g_fFogStart = 0.0f;
  g_fFogEnd = 1.0f;
  g_zoneColor = ZoneColour{0, 255, 0};
  BCBulletDef def(nullptr, 61901);
  def.m_iFlightKind = BULLET_FLIGHT_STRAIGHT2;
  def.m_fSpeed = 5.0f;
  def.m_iBeamWidth = 8;
  def.m_pImage = Picture("red");
  BCBullet shot;
  shot.Init(&def);
  shot.m_byOrigin = BULLET_ORIGIN_HEAP;
  shot.m_vStart = Vec3{-20, 0, 0};
  shot.m_vTarget = Vec3{60, 0, 0};
  shot.SetPos(shot.m_vStart);
  for (int i = 0; i < 8; ++i) ASSERT_EQ(shot.Tick(nullptr), 1);
  PushBulletList(&shot);
  Begin();
  // The opposite of what the pass needs, forced, so the pass must set them.
  GfxSetFogEnable(0, 1);
  GfxSetFogColor(0xFF000000u, 1);
  DrawAllBullets();
  const std::vector<uint32_t> pixels = End();
  EXPECT_EQ(At(pixels, 0, 0), Rgb(GL_SCENE_GREEN));
  EXPECT_EQ(At(pixels, 0, 12), 0u) << "the clear colour is not fogged";
  RemoveBulletList(&shot);
  shot.Invalidate();
}

}  // namespace
