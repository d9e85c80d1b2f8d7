// Effects on the OpenGL back end, read back under a real display: the blur
// program's five taps and the shadow program's depth. Skipped without a
// display or GL context.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/effects/effect_descs.h"
#include "platform/gfx/gfx_effect.h"
#include "platform/gfx/gfx_gl_device.h"
#include "platform/math/matrix.h"
#include "support/gl_availability.h"
#include "support/gl_test_device.h"

namespace {

// The blur test makes its source texture this size too, so one texel falls on one pixel and
// columns can be compared directly.
constexpr uint32_t kW = 32, kH = 8;

struct ClipVertex {
  float x, y, z, u, v;
};

class GlEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Done before any test calls Create, which asks for effects by name.
    RegisterEngineEffects();
    if (std::string why = m_gl.Open(kW, kH, "effect test"); !why.empty()) ORUN_GL_UNAVAILABLE(why);
    m_dev = m_gl.m_dev;
    m_dev->SetRenderState(GFX_RS_LIGHTING, 0);
    m_dev->SetRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
  }
  // The caller owns the returned effect and must release it.
  GfxEffect* Create(const char* name) {
    GfxEffect* e = nullptr;
    EXPECT_EQ(m_dev->CreateEffect(name, "fx", 2, &e), GFX_OK);
    return e;
  }
  // The whole target covered by one clip-space quad.
  void DrawQuad(float z) {
    // Two triangles written out as a list, with u and v running from 0 at the top left to 1 at the
    // bottom right. Under identity matrices z is the depth that gets written.
    const ClipVertex v[6] = {{-1, 1, z, 0, 0}, {1, 1, z, 1, 0},  {-1, -1, z, 0, 1},
                             {1, 1, z, 1, 0},  {1, -1, z, 1, 1}, {-1, -1, z, 0, 1}};
    m_dev->SetFVF(GFX_FVF_XYZ | GFX_FVF_TEX1);
    ASSERT_EQ(m_dev->DrawPrimitiveUP(GFX_PT_TRIANGLELIST, 2, v, sizeof(ClipVertex)), GFX_OK);
  }
  // Copies a render target into a system memory surface and returns its raw 32-bit pixels. Size
  // and format must be those of the target, and the format must take 4 bytes a pixel; for
  // GFX_FMT_R32F each element holds the bits of a float, not a colour.
  std::vector<uint32_t> Read(GfxSurface* target, GfxFormat format, uint32_t w, uint32_t h) {
    GfxSurface* mem = nullptr;
    m_dev->CreateOffscreenPlainSurface(w, h, format, GFX_POOL_SYSTEMMEM, &mem);
    EXPECT_EQ(m_dev->GetRenderTargetData(target, mem), GFX_OK);
    GfxLockedRect r;
    mem->LockRect(&r, nullptr, GFX_LOCK_READONLY);
    std::vector<uint32_t> out(size_t(w) * h);
    for (uint32_t y = 0; y < h; ++y)
      std::memcpy(&out[size_t(y) * w], static_cast<uint8_t*>(r.pBits) + size_t(y) * uint32_t(r.Pitch), w * 4);
    mem->UnlockRect();
    mem->Release();
    return out;
  }

  GlTestDevice m_gl;
  GfxDevice* m_dev = nullptr;
};

TEST_F(GlEffectTest, HorizontalBlurSpreadsOneColumnByTheBinomialTaps) {
  // A black texture with one white column at 16.
  GfxTexture* src = nullptr;
  ASSERT_EQ(m_dev->CreateTexture(kW, kH, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &src), GFX_OK);
  GfxLockedRect r;
  src->LockRect(0, &r, nullptr, 0);
  for (uint32_t y = 0; y < kH; ++y)
    for (uint32_t x = 0; x < kW; ++x) {
      uint32_t c = x == 16 ? 0xFFFFFFFFu : 0xFF000000u;
      std::memcpy(static_cast<uint8_t*>(r.pBits) + size_t(y) * uint32_t(r.Pitch) + x * 4, &c, 4);
    }
  src->UnlockRect(0);

  GfxEffect* blur = Create(".\\fx\\gblur.fxo");
  // One texel's width in texture coordinates, so neighbouring taps fall on neighbouring columns.
  blur->SetFloat("g_blurSourceWidthStep", 1.0f / float(kW));
  blur->SetTexture("blurSourceTex", src);
  ASSERT_EQ(blur->SetTechnique(blur->GetTechniqueByName("techSimpleBlurHorizontal5")), GFX_OK);
  // As in the unit shadow pass: no depth test.
  m_dev->SetRenderState(GFX_RS_ZENABLE, 0);
  m_dev->BeginScene();
  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  // The draw must lie between BeginPass and EndPass, and the parameters are set before Begin, so
  // that the program runs with them.
  blur->Begin(nullptr, 0);
  blur->BeginPass(0);
  DrawQuad(0.5f);
  blur->EndPass();
  blur->End();
  m_dev->EndScene();
  // Drops the effect's use of the source before either is released.
  blur->SetTexture("blurSourceTex", nullptr);

  GfxSurface* back = nullptr;
  m_dev->GetBackBuffer(0, 0, 0, &back);
  std::vector<uint32_t> px = Read(back, GFX_FMT_X8R8G8B8, kW, kH);
  back->Release();
  // Columns 13 to 19. The white column 16 is the centre tap for itself (96), one step away for 15
  // and 17 (64) and two for 14 and 18 (16). Columns 13 and 19 are three steps away, beyond the
  // reach of five taps, and stay black.
  const int want[] = {0, 16, 64, 96, 64, 16, 0};  // 255 x {1, 4, 6, 4, 1} / 16
  for (int i = 0; i < 7; ++i) {
    // The picture is grey, so the lowest byte stands for every channel. Row 4 is as good as any,
    // since the source has the same content in each row.
    int got = int(px[size_t(4) * kW + size_t(13 + i)] & 0xFF);
    EXPECT_NEAR(got, want[i], 2) << "column " << 13 + i;
  }
  blur->Release();
  src->Release();
}

TEST_F(GlEffectTest, ShadowDepthProgramWritesLightSpaceDepthAsAFloat) {
  GfxTexture* map = nullptr;
  ASSERT_EQ(m_dev->CreateTexture(16, 16, 1, GFX_USAGE_RENDERTARGET, GFX_FMT_R32F, GFX_POOL_DEFAULT, &map), GFX_OK);
  GfxTexture* depth = nullptr;
  ASSERT_EQ(m_dev->CreateTexture(16, 16, 1, GFX_USAGE_DEPTHSTENCIL, GFX_FMT_D24S8, GFX_POOL_DEFAULT, &depth), GFX_OK);
  GfxSurface *target = nullptr, *ds = nullptr;
  map->GetSurfaceLevel(0, &target);
  depth->GetSurfaceLevel(0, &ds);
  m_dev->SetRenderTarget(0, target);
  m_dev->SetDepthStencilSurface(ds);
  // Comes after both surfaces are bound, so it clears the map and its depth. Red at full strength
  // puts 1.0 in the float map, which differs from both depths expected below.
  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFFFF0000u, 1.0f, 0);

  // Two quads: the nearer one (depth 0.25) drawn after the farther (0.75)
  // on the left half only, so the depth test decides what stays.
  GfxEffect* shadow = Create(".\\fx\\shadowmap.fxo");
  Mat4 identity;
  // With identity matrices the light-space depth is the vertex z, so the map should hold 0.25 and
  // 0.75 themselves.
  shadow->SetMatrix("g_matLightWorld", &identity);
  shadow->SetMatrix("g_matLightViewProj", &identity);
  shadow->SetTechnique(shadow->GetTechniqueByName("techUnitMakeShadowMap"));
  m_dev->SetRenderState(GFX_RS_ZENABLE, 1);
  // The first quad has to leave its depth behind, or the second would overwrite it on the left.
  m_dev->SetRenderState(GFX_RS_ZWRITEENABLE, 1);
  m_dev->BeginScene();
  shadow->Begin(nullptr, 0);
  shadow->BeginPass(0);
  const ClipVertex nearLeft[6] = {{-1, 1, 0.25f, 0, 0}, {0, 1, 0.25f, 1, 0},  {-1, -1, 0.25f, 0, 1},
                                  {0, 1, 0.25f, 1, 0},  {0, -1, 0.25f, 1, 1}, {-1, -1, 0.25f, 0, 1}};
  m_dev->SetFVF(GFX_FVF_XYZ | GFX_FVF_TEX1);
  ASSERT_EQ(m_dev->DrawPrimitiveUP(GFX_PT_TRIANGLELIST, 2, nearLeft, sizeof(ClipVertex)), GFX_OK);
  // Covers the whole map at 0.75. It fails against the stored 0.25 in columns 0 to 7 and passes
  // against the cleared 1.0 in columns 8 to 15.
  DrawQuad(0.75f);
  shadow->EndPass();
  shadow->End();
  m_dev->EndScene();

  std::vector<uint32_t> raw = Read(target, GFX_FMT_R32F, 16, 16);
  float left, right;
  // Copies the bits instead of converting the integer's value. Both samples are in row 8: column 3
  // in the left half, column 12 in the right.
  std::memcpy(&left, &raw[8 * 16 + 3], 4);
  std::memcpy(&right, &raw[8 * 16 + 12], 4);
  EXPECT_NEAR(left, 0.25f, 1e-4f) << "the nearer caster wins the depth test";
  EXPECT_NEAR(right, 0.75f, 1e-4f);
  GfxSurface* back = nullptr;
  m_dev->GetBackBuffer(0, 0, 0, &back);
  // The back buffer becomes the target again before the map's surfaces are released, so the device
  // is not left drawing into them.
  m_dev->SetRenderTarget(0, back);
  back->Release();
  m_dev->SetDepthStencilSurface(nullptr);
  target->Release();
  ds->Release();
  shadow->Release();
  map->Release();
  depth->Release();
}

}  // namespace
