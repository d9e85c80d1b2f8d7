// What each flight kind draws on the null device: the straight shots'
// camera-facing beam, the model or flight effect of instant, homing and
// lobbed shots, and the fog colour of the projectile pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "engine/model/btf.h"
#include "engine/scene/camera.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/sfx_bsi.h"
#include "engine/scene/unit_draw_scale.h"
#include "engine/scene/zone_colour.h"
#include "objects/bullet.h"
#include "objects/bullet_def.h"
#include "objects/bullet_pool.h"
#include "objects/sfx_def.h"
#include "objects/sfx_fixture.h"
#include "support/model_writer.h"

namespace {

// Adds projectiles to the effect fixture. All definitions share one picture with one texture,
// which belongs to the fixture, so a recorded draw with that texture can only be a projectile's
// beam.
class BulletFlightDrawTest : public SfxWorldTest {
 protected:
  void SetUp() override {
    SfxWorldTest::SetUp();
    // The beam is written to the shared billboard buffer, so the quad buffers must exist before a
    // draw. They are made after the base set-up and released before the base tear-down, while the
    // device is there.
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    InitBulletPool(500, 100);
    ClearBulletList();
    g_bcCamera.m_vEye = Vec3{0, 0, -50};
    // A scale other than 1 makes a missing multiplication visible in the world matrix.
    g_fUnitDrawScale = 0.5f;
    ASSERT_EQ(GfxCreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &m_texture), GFX_OK);
    m_picture.m_ppTextures = &m_texture;
    m_picture.m_iFrameCount = 1;
    m_picture.m_iWidth = m_picture.m_iHeight = 4;
  }
  void TearDown() override {
    // The picture borrows the texture, so it lets go before the texture is released.
    m_picture.m_ppTextures = nullptr;
    m_texture->Release();
    ClearBulletList();
    FreeBulletPool();
    GfxReleaseSharedQuadBuffers();
    // The fog test overwrites this global colour; the first table entry is put back for the tests
    // that follow.
    g_zoneColor = g_zoneFogLightTable[0];
    SfxWorldTest::TearDown();
  }
  // A definition of the flight kind with the test picture, speed 10.
  BCBulletDef* Def(int kind) {
    // The definitions are held by pointer, so the address returned stays valid when the vector
    // grows with the next call.
    m_defs.push_back(std::make_unique<BCBulletDef>(nullptr, 61000 + int(m_defs.size())));
    BCBulletDef* d = m_defs.back().get();
    d->m_iFlightKind = kind;
    d->m_fSpeed = 10.0f;
    d->m_iBeamWidth = 6;
    d->m_pImage = &m_picture;
    return d;
  }
  BCBullet* Fire(BCBulletDef* def, const Vec3& s, const Vec3& t) {
    BCBullet* b = NewPooledBullet();
    // Init clears the projectile, so it must come before Fire and before a test sets a level, a
    // model or a position.
    b->Init(def);
    PushBulletList(b);
    EXPECT_EQ(b->Fire(s.x, s.y, s.z, t.x, t.y, t.z, nullptr, nullptr), 1);
    return b;
  }

  std::vector<std::unique_ptr<BCBulletDef>> m_defs;
  GfxTexture* m_texture = nullptr;
  BCImage m_picture;
};

TEST_F(BulletFlightDrawTest, StraightShotsDrawABeamFromTheStartToTheProjectile) {
  for (int kind : {BULLET_FLIGHT_STRAIGHT, BULLET_FLIGHT_STRAIGHT2}) {
    BCBullet* shot = Fire(Def(kind), Vec3{0, 5, 0}, Vec3{100, 5, 0});
    // Three ticks at speed 10 bring the shot to x = 30, well short of the target at 100, so the
    // beam's length must come from the distance flown.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(shot->Tick(nullptr), 1);
    ASSERT_FLOAT_EQ(shot->m_vPos.x, 30.0f);
    m_device->ClearRecord();
    EXPECT_EQ(shot->Draw(0, 0, 0), 1);
    const auto& draws = m_device->Draws();
    ASSERT_EQ(draws.size(), 1u) << kind;
    const GfxRecordedDraw& d = draws[0];
    EXPECT_EQ(d.primitiveCount, 2u);
    EXPECT_EQ(d.textures[0], m_texture);
    // Centred between start and projectile, its long axis the direction,
    // its width across, facing the eye.
    EXPECT_FLOAT_EQ(d.world.m[3][0], 15.0f);
    EXPECT_FLOAT_EQ(d.world.m[3][1], 5.0f);
    // Row 1 of the matrix is the quad's long axis, here along x. Row 0 is its width axis: no x
    // part and unit length in y and z, so it stands square to the flight and does not stretch the
    // quad.
    EXPECT_FLOAT_EQ(d.world.m[1][0], 1.0f);
    EXPECT_FLOAT_EQ(d.world.m[0][1] * d.world.m[0][1] + d.world.m[0][2] * d.world.m[0][2], 1.0f);
    EXPECT_FLOAT_EQ(d.world.m[0][0], 0.0f);
    // The quad is as long as the flown distance and as wide as the beam.
    void* data = nullptr;
    ASSERT_EQ(g_pBillboardVB->Lock(0, 0, &data, 0), GFX_OK);
    // A vertex takes five floats with x and y in front, and startVertex finds this draw's quad
    // inside the shared buffer.
    const float* v = static_cast<const float*>(data) + d.startVertex * 5;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 6; ++i) {
      minX = std::min(minX, v[5 * i]), maxX = std::max(maxX, v[5 * i]);
      minY = std::min(minY, v[5 * i + 1]), maxY = std::max(maxY, v[5 * i + 1]);
    }
    g_pBillboardVB->Unlock();
    // A straight beam uses its whole width of 6; a lightning ribbon uses half of the same field.
    EXPECT_FLOAT_EQ(maxX - minX, 6.0f);
    EXPECT_FLOAT_EQ(maxY - minY, 30.0f);
  }
}

TEST_F(BulletFlightDrawTest, AStraightShotWithoutAPictureDrawsNothing) {
  BCBulletDef* def = Def(BULLET_FLIGHT_STRAIGHT);
  // A missing picture is no failure: Draw still returns 1 and simply records nothing.
  def->m_pImage = nullptr;
  BCBullet* shot = Fire(def, Vec3{0, 0, 0}, Vec3{100, 0, 0});
  ASSERT_EQ(shot->Tick(nullptr), 1);
  m_device->ClearRecord();
  EXPECT_EQ(shot->Draw(0, 0, 0), 1);
  EXPECT_TRUE(m_device->Draws().empty());
}

TEST_F(BulletFlightDrawTest, AModelSetByTheFiringCodeFliesInPlaceOfTheEffect) {
  CBTF model;
  const std::string bytes = model_writer::Write(model_writer::MakeBox());
  ASSERT_EQ(model.LoadB3DFromMemory(bytes.data(), uint32_t(bytes.size())), 1);
  AddSfx(80001, [&] {
    SfxRecordSpec s;
    s.parts[0] = Part(4);
    return s;
  }());
  ASSERT_EQ(WriteAndOpen(), 1);
  for (int kind : {BULLET_FLIGHT_INSTANT, BULLET_FLIGHT_HOMING, BULLET_FLIGHT_ARC}) {
    BCBulletDef* def = Def(kind);
    def->m_apFlightDefs[0] = SfxDef(80001);
    BCBullet* shot = Fire(def, Vec3{0, 0, 0}, Vec3{100, 0, 0});
    // The position is set by hand and no tick follows, so the expected translation of 40, 7, 3 is
    // exact for all three kinds.
    shot->SetPos(Vec3{40, 7, 3});
    shot->m_pModel = &model;
    shot->m_iEffectFrame = 2;
    BCSfxBSI* part = SfxDef(80001)->GetPart(0);
    ASSERT_NE(part, nullptr);
    // The part belongs to the definition and is used again on each turn of the loop. Its pivot is
    // zeroed so that drawing the effect would show as x = 40.
    part->m_vPivot = Vec3{};
    m_device->ClearRecord();
    EXPECT_EQ(shot->Draw(0, 0, 0), 1);
    EXPECT_FALSE(m_device->Draws().empty()) << kind;
    EXPECT_FLOAT_EQ(model.m_matWorld.m[3][0], 40.0f);
    EXPECT_FLOAT_EQ(model.m_matWorld.m[3][1], 7.0f);
    EXPECT_FLOAT_EQ(model.m_matWorld.m[3][2], 3.0f);
    EXPECT_EQ(part->m_vPivot.x, 0.0f) << "the effect is not drawn with a model";
    // The model is a local variable while the projectile stays in the list until TearDown, so the
    // pointer is cleared before the model goes away.
    shot->m_pModel = nullptr;
  }
}

TEST_F(BulletFlightDrawTest, TheFlightEffectDrawsAtTheProjectileWhileEmitting) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(4);
  spec.parts[0].draw = 2;
  AddSfx(80001, spec);
  spec.parts[0] = Part(5);  // a file of its own
  spec.parts[0].draw = 2;
  AddSfx(80002, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCBulletDef* def = Def(BULLET_FLIGHT_HOMING);
  def->m_apFlightDefs[0] = SfxDef(80001);
  def->m_apFlightDefs[1] = SfxDef(80002);
  // The two bands are watched through their own parts. If both effects shared one part, its pivot
  // could not tell which band was drawn.
  BCSfxBSI* band0 = SfxDef(80001)->GetPart(0);
  BCSfxBSI* band1 = SfxDef(80002)->GetPart(0);
  ASSERT_TRUE(band0 && band1);
  BCBullet* shot = Fire(def, Vec3{0, 0, 0}, Vec3{100, 0, 0});
  shot->SetPos(Vec3{25, 4, 0});
  // The direction is turned away from the line of flight along x, so the axis z = 1 checked below
  // can only come from m_vDir.
  shot->m_vDir = Vec3{0, 0, 1};
  shot->m_iEffectFrame = 3;
  shot->m_iLevel = 7;  // band 1
  m_device->ClearRecord();
  EXPECT_EQ(shot->Draw(0, 0, 0), 1);
  EXPECT_FALSE(m_device->Draws().empty());
  EXPECT_EQ(band1->m_vPivot.x, 25.0f);
  EXPECT_EQ(band1->m_vPivot.y, 4.0f);
  EXPECT_EQ(band1->m_vAxis.z, 1.0f);
  EXPECT_EQ(band1->m_wFrame, 3);
  EXPECT_EQ(band1->m_byBillboard, 2) << "the part's draw byte";
  EXPECT_FLOAT_EQ(band1->m_matWorld.m[0][0], 0.5f) << "scaled by the unit draw scale";
  EXPECT_EQ(band0->m_vPivot.x, 0.0f) << "band 0 is not this level's";

  // Once it stops emitting (arrived, waiting for its trail) nothing shows.
  shot->m_bEmitting = 0;
  // The shot is moved as well, so a pivot still at 25 proves that the effect was not even placed,
  // besides not being drawn.
  shot->SetPos(Vec3{60, 0, 0});
  m_device->ClearRecord();
  EXPECT_EQ(shot->Draw(0, 0, 0), 1);
  EXPECT_TRUE(m_device->Draws().empty());
  EXPECT_EQ(band1->m_vPivot.x, 25.0f);
}

TEST_F(BulletFlightDrawTest, ThePassTakesTheZonesFogColour) {
  // Components outside 0 to 255 are clamped before they are packed: 300 becomes FF, -5 becomes 00
  // and 128 is 80, which with full alpha gives FFFF0080. Without the clamp they would spill into
  // the neighbouring channels.
  struct Case {
    ZoneColour colour;
    uint32_t argb;
  } cases[] = {{{1, 2, 3}, 0xFF010203u}, {{300, -5, 128}, 0xFFFF0080u}, {{130, 155, 198}, 0xFF829BC6u}};
  for (const Case& c : cases) {
    g_zoneColor = c.colour;
    // Another colour is forced in first, so the pass has to set its own. The list is empty, which
    // shows that the colour does not depend on there being a shot.
    GfxSetFogColor(0x12345678u, 1);
    DrawAllBullets();
    uint32_t fog = 0;
    ASSERT_EQ(m_device->GetRenderState(GFX_RS_FOGCOLOR, &fog), GFX_OK);
    EXPECT_EQ(fog, c.argb) << c.colour.r;
  }
}

}  // namespace
