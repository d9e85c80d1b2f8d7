// The projectile pass on the null device: the list's states, the order of
// the draws and the lightning ribbon written into the shared buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/scene/camera.h"
#include "engine/scene/fog_distances.h"
#include "objects/bullet.h"
#include "objects/bullet_def.h"
#include "objects/bullet_pool.h"
#include "objects/lightning_vertex_buffer.h"
#include "platform/gfx/gfx_null_device.h"
#include "registry_fixture.h"
#include "support/state_cache_sync.h"

namespace {

// Owns the definitions, images and textures that the bolts point to, so these outlive the
// projectiles. The null device records each draw with its states, and the tests read that record
// instead of pixels.
class BulletDrawTest : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    GfxPresentParams params;
    params.BackBufferWidth = 1024;
    params.BackBufferHeight = 768;
    m_device = new GfxNullDevice(GfxNullAdapter::Typical(), params, nullptr);
    ASSERT_EQ(m_device->Init(), GFX_OK);
    g_pD3DDevice = m_device;
    // The render state cache is global while the device is new for each test, so the two are
    // matched before any state goes through the cache.
    SyncStateCacheWithDevice();
    ASSERT_EQ(CreateLightningVertexBuffer(), 1);
    InitBulletPool(500, 100);
    ClearBulletList();
    g_bcCamera.SetEye(Vec3{0, 100, -200});
  }
  void TearDown() override {
    // The images only borrow the textures. They are detached first so that none points at a
    // texture that has been released.
    for (auto& image : m_images) image->m_ppTextures = nullptr;
    for (GfxTexture* t : m_textures) t->Release();
    // The list runs through the pooled projectiles themselves, so it is emptied before their
    // memory goes. The vertex buffer is released while its device still exists.
    ClearBulletList();
    FreeBulletPool();
    ReleaseLightningVertexBuffer();
    g_pD3DDevice = nullptr;
    m_device->Release();
    RegistryTest::TearDown();
  }
  // A bolt from start to target with its own picture, listed at the head.
  BCBullet* Bolt(const Vec3& s, const Vec3& t, int beamWidth) {
    m_defs.push_back(std::make_unique<BCBulletDef>(nullptr, 60100 + int(m_defs.size())));
    BCBulletDef* d = m_defs.back().get();
    d->m_iFlightKind = BULLET_FLIGHT_LIGHTNING;
    d->m_iBeamWidth = beamWidth;
    GfxTexture* texture = nullptr;
    EXPECT_EQ(GfxCreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &texture), GFX_OK);
    m_textures.push_back(texture);
    m_images.push_back(std::make_unique<BCImage>());
    // This keeps the address of a vector element, so m_textures must not grow past its capacity
    // while an earlier image is in use. A test that makes several bolts has to reserve first.
    m_images.back()->m_ppTextures = &m_textures.back();
    m_images.back()->m_iFrameCount = 1;
    d->m_pImage = m_images.back().get();
    BCBullet* b = NewPooledBullet();
    b->Init(d);
    PushBulletList(b);
    EXPECT_EQ(b->Fire(s.x, s.y, s.z, t.x, t.y, t.z, nullptr, nullptr), 1);
    EXPECT_EQ(b->Tick(nullptr), 1);  // builds the bolt's points
    return b;
  }

  GfxNullDevice* m_device = nullptr;
  std::vector<std::unique_ptr<BCBulletDef>> m_defs;
  std::vector<std::unique_ptr<BCImage>> m_images;
  std::vector<GfxTexture*> m_textures;
};

TEST_F(BulletDrawTest, DrawsEveryProjectileHeadFirstWithThePassStates) {
  // Room for all three textures up front: without it the second or third push could move the
  // elements and leave the first image with a dangling pointer.
  m_textures.reserve(8);
  Bolt(Vec3{0, 0, 0}, Vec3{100, 0, 0}, 10);
  Bolt(Vec3{0, 0, 0}, Vec3{0, 0, 100}, 10);
  Bolt(Vec3{0, 0, 0}, Vec3{50, 0, 50}, 10);
  g_fFogStart = 300;
  g_fFogEnd = 900;
  // The opposite of what the pass needs, forced, so the pass must set them.
  GfxSetFogEnable(0, 1);
  GfxSetZWriteEnable(1, 1);
  GfxSetAlphaRef(77, 1);
  GfxSetLighting(1, 1);
  // Empties the record so that it holds the draws of this pass alone.
  m_device->ClearRecord();
  DrawAllBullets();
  const auto& draws = m_device->Draws();
  ASSERT_EQ(draws.size(), 3u);
  // Head first: the last bolt pushed is drawn first.
  EXPECT_EQ(draws[0].textures[0], m_textures[2]);
  EXPECT_EQ(draws[1].textures[0], m_textures[1]);
  EXPECT_EQ(draws[2].textures[0], m_textures[0]);
  for (const auto& d : draws) {
    EXPECT_EQ(d.type, GFX_PT_TRIANGLELIST);
    // The 20 points of a bolt bound 19 quads of two triangles each, which makes 38.
    EXPECT_EQ(d.primitiveCount, 38u);
    EXPECT_EQ(d.renderStates[GFX_RS_FOGENABLE], 1u);
    EXPECT_EQ(d.renderStates[GFX_RS_FOGTABLEMODE], uint32_t(GFX_FOG_LINEAR));
    EXPECT_EQ(d.renderStates[GFX_RS_LIGHTING], 0u);
    EXPECT_EQ(d.renderStates[GFX_RS_ZWRITEENABLE], 0u);
    EXPECT_EQ(d.renderStates[GFX_RS_CULLMODE], uint32_t(GFX_CULL_NONE));
    EXPECT_EQ(d.renderStates[GFX_RS_ALPHATESTENABLE], 1u);
    EXPECT_EQ(d.renderStates[GFX_RS_ALPHAREF], 1u);
    EXPECT_EQ(d.renderStates[GFX_RS_ALPHAFUNC], uint32_t(GFX_CMP_GREATEREQUAL));
    EXPECT_EQ(d.renderStates[GFX_RS_ALPHABLENDENABLE], 1u);
  }
  // The bolt gives the alpha reference back.
  uint32_t ref = 0;
  ASSERT_EQ(m_device->GetRenderState(GFX_RS_ALPHAREF, &ref), GFX_OK);
  EXPECT_EQ(ref, 77u);
}

TEST_F(BulletDrawTest, EmptyListSetsThePassStatesAndDrawsNothing) {
  GfxSetFogEnable(0, 1);
  GfxSetAlphaTestEnable(1, 1);
  m_device->ClearRecord();
  DrawAllBullets();
  EXPECT_TRUE(m_device->Draws().empty());
  // Both variables start at the opposite of the expected value, so a state query that writes
  // nothing cannot pass. Alpha testing was on before the pass and must be off after it, as no bolt
  // is there to turn it on.
  uint32_t fog = 0, alphaTest = 1;
  m_device->GetRenderState(GFX_RS_FOGENABLE, &fog);
  m_device->GetRenderState(GFX_RS_ALPHATESTENABLE, &alphaTest);
  EXPECT_EQ(fog, 1u);
  EXPECT_EQ(alphaTest, 0u);
}

TEST_F(BulletDrawTest, BoltWritesTwentyPointsAsThirtyEightTriangles) {
  // A length of 190 over 19 gaps puts point k at x = 10k, which keeps the expected positions
  // simple.
  const Vec3 s{0, 10, 0}, t{190, 10, 0};
  BCBullet* b = Bolt(s, t, 11);  // half width 5 (integer halving)
  ASSERT_EQ(b->Draw(0, 0, 0), 1);
  void* data = nullptr;
  // The draw leaves its vertices in the shared buffer, so they can be read back until something
  // else writes there.
  ASSERT_EQ(g_pLightningVB->Lock(0, 0, &data, 0), GFX_OK);
  const LightningVertex* v = static_cast<const LightningVertex*>(data);
  // Quad k: a_k, b_k, a_k+1, a_k+1, b_k, b_k+1.
  for (int k = 0; k < 19; ++k) {
    // Six vertices make a quad: the last one, k = 18, starts at vertex 108 and ends at 113.
    const LightningVertex* q = v + 6 * k;
    // The picture is stretched once over the whole bolt, so u grows by 1/19 for each quad, while v
    // tells the two edges apart.
    EXPECT_FLOAT_EQ(q[0].u, float(k) / 19.0f) << k;
    EXPECT_FLOAT_EQ(q[5].u, float(k + 1) / 19.0f) << k;
    EXPECT_EQ(q[0].v, 0.0f);
    EXPECT_EQ(q[1].v, 1.0f);
    EXPECT_EQ(q[2].x, q[3].x);
    EXPECT_EQ(q[1].x, q[4].x);
    // The bolt's point lies between the two edges, which stand w apart
    // across the bolt (the bolt runs along x).
    const float px = 10.0f * float(k);
    EXPECT_NEAR(q[0].x, px, 1e-3) << k;
    EXPECT_NEAR(q[1].x, px, 1e-3) << k;
    const float a = q[0].y - 10.0f, bb = q[1].y - 10.0f, az = q[0].z, bz = q[1].z;
    // The width 11 is halved to 5, and that is the full distance between the edges. The next two
    // checks allow the ribbon to shift sideways, but by no more than leaves each edge within 5 of
    // the point.
    EXPECT_NEAR(std::hypot(a - bb, az - bz), 5.0f, 1e-3) << k;
    EXPECT_LE(std::hypot(a, az), 5.0f + 1e-3) << k;
    EXPECT_LE(std::hypot(bb, bz), 5.0f + 1e-3) << k;
    EXPECT_FALSE(std::isnan(q[0].y) || std::isnan(q[1].z));
  }
  g_pLightningVB->Unlock();
  ASSERT_FALSE(m_device->Draws().empty());
  EXPECT_EQ(m_device->Draws().back().primitiveCount, 38u);
  EXPECT_EQ(m_device->Draws().back().fvf, LIGHTNING_FVF);
}

TEST_F(BulletDrawTest, BoltSeenAlongItsLineStaysFinite) {
  // The eye on the bolt's own line: the side vector has no length.
  g_bcCamera.SetEye(Vec3{-100, 0, 0});
  // The view line and the bolt both run along x, so their cross product is zero and dividing by
  // its length would fill the vertices with NaN.
  BCBullet* b = Bolt(Vec3{0, 0, 0}, Vec3{100, 0, 0}, 10);
  ASSERT_EQ(b->Draw(0, 0, 0), 1);
  void* data = nullptr;
  ASSERT_EQ(g_pLightningVB->Lock(0, 0, &data, 0), GFX_OK);
  const LightningVertex* v = static_cast<const LightningVertex*>(data);
  // 114 is 19 quads of 6 vertices.
  for (int i = 0; i < 114; ++i) EXPECT_TRUE(std::isfinite(v[i].x) && std::isfinite(v[i].y) && std::isfinite(v[i].z));
  g_pLightningVB->Unlock();
}

TEST_F(BulletDrawTest, LightningBufferIsTheSharedSize) {
  EXPECT_EQ(LIGHTNING_VERTEX_BUFFER_BYTES, 2400u);
  EXPECT_GE(LIGHTNING_VERTEX_ROOM, 19 * 6);
  // The buffer made in SetUp has to go first, so that the next call really asks the device for a
  // new one. The device is then told to refuse that length.
  ReleaseLightningVertexBuffer();
  m_device->FailVertexBuffersOfLength(2400);
  // A failed creation reports 0 and leaves the pointer null. TearDown still calls the release
  // function afterwards, so that function has to cope with having no buffer.
  EXPECT_EQ(CreateLightningVertexBuffer(), 0);
  EXPECT_EQ(g_pLightningVB, nullptr);
}

}  // namespace
