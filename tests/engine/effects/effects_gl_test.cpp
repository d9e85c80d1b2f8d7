// The shadow map and the glow drawn on the OpenGL back end and read back.
// Runs under a display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/effect_hooks.h"
#include "engine/effects/glow_effect.h"
#include "engine/effects/shadow_map.h"
#include "engine/model/btf.h"
#include "engine/model/btf_draw_flags.h"
#include "frontend/option_file.h"
#include "platform/math/matrix.h"
#include "support/effect_files.h"
#include "support/gl_engine_device.h"
#include "support/model_writer.h"

namespace {

namespace mw = model_writer;

constexpr uint32_t kW = 128, kH = 128;

CBTF* g_pCaster = nullptr;

void DrawCasterBox(GfxEffect* effect, GfxTechnique technique, int, int) {
  g_pCaster->DrawToShadowMap(effect, 0, technique, technique);
}

// A posed model whose combined matrices are then moved by m.
void LoadPosed(CBTF& model, const mw::File& file, const Mat4& m) {
  std::string image = mw::Write(file);
  std::vector<uint8_t> bytes(image.begin(), image.end());
  ASSERT_EQ(model.LoadB3DFromMemory(bytes.data(), uint32_t(bytes.size())), 1);
  model.UpdatePose();
  model.MultiplyCombinedMatrices(m);
}

class EffectsGlTest : public GlEngineDeviceTest {
 protected:
  void TearDown() override {
    g_bcDxEffectMgr.Release();
    ReleaseShadowMapTextures();
    ReleaseGlowTargets();
    g_effectPassHooks = EffectPassHooks{};
    SetStaticShadowCallback(nullptr);
    GlEngineDeviceTest::TearDown();
  }
  void WriteEffects() {
    for (const char* p : kEffectFilePaths) WriteFile(p, MakeEffectFileImage(p));
  }
};

TEST_F(EffectsGlTest, BoxCastsItsShadowOntoThePlaneAwayFromTheLight) {
  StartDevice(kW, kH);
  if (!Started()) return;
  WriteEffects();
  ASSERT_EQ(g_bcDxEffectMgr.LoadShadowEffects(), 1);
  ASSERT_EQ(_G_InitShadowMapTextures(), 1);

  // A 400-unit box standing on the origin, and a 4000-unit ground plane.
  CBTF box, plane;
  LoadPosed(box, mw::MakeBox(), MatrixMultiply(MatrixScaling(400, 400, 400), MatrixTranslation(-600, 0, -200)));
  LoadPosed(plane, mw::MakeGrid(2, 2),
            MatrixMultiply(MatrixScaling(4000, 1, 4000), MatrixTranslation(-2000, 0, -2000)));
  box.m_dwDrawFlags = BTF_DRAW_NO_CULL;
  plane.m_dwDrawFlags = BTF_DRAW_NO_CULL;
  g_pCaster = &box;
  g_effectPassHooks.drawShadowMapCasters = &DrawCasterBox;
  g_clientOptions.m_iShadowMode = 2;
  ASSERT_EQ(RenderShadowMapPass(0, 0, 0, 0), 1);

  // The plane alone, seen from straight above, lit by the shadow map.
  Mat4 view = MatrixLookAtLH({0, 3000, 0}, {0, 0, 0}, {0, 0, 1});
  Mat4 proj = MatrixOrthoLH(1280, 1280, 100, 5000);
  Mat4 vp = MatrixMultiply(view, proj);
  GfxEffect* draw = g_bcDxEffectMgr.m_pDrawByShadowMapEffect;
  draw->SetMatrix("g_matViewProj", &vp);
  draw->SetMatrix("g_matLightViewProj", &g_matLightViewProj);
  draw->SetMatrix("g_matLightViewProjTex", &g_matShadowTexProj);
  draw->SetTexture("shadowMapTex", g_pShadowMapTex[0]);
  GfxViewport full{0, 0, kW, kH, 0.0f, 1.0f};
  GfxSetViewport(&full);
  ASSERT_EQ(GfxBeginScene(1), 1);
  GfxClearEx(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  GfxTechnique t = draw->GetTechniqueByName("techDrawUnitBySM");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(plane.DrawWithEffect(draw, t, t), 1);
  GfxEndScene();
  draw->SetTexture("shadowMapTex", nullptr);
  std::vector<uint32_t> px = ReadBackBuffer();

  // World (x, z) to the pixel under it: 10 units a pixel, x to the right,
  // z upwards.
  auto at = [&](float x, float z) {
    int col = int(x / 10.0f + 64.0f), row = int(64.0f - z / 10.0f);
    return px[size_t(row) * kW + size_t(col)] & 0xFF;
  };
  struct Case {
    float x, z;
    bool shadowed;
    const char* what;
  } cases[] = {
      {0, 0, true, "under the box"},           {250, 0, true, "cast beyond the box, away from the light"},
      {-300, 0, false, "on the light's side"}, {350, 0, false, "past the shadow's end"},
      {0, 300, false, "beside the box"},       {-500, -500, false, "open ground"},
  };
  for (const Case& c : cases) {
    uint32_t v = at(c.x, c.z);
    if (c.shadowed)
      EXPECT_NEAR(int(v), 128, 3) << c.what;
    else
      EXPECT_GE(v, 250u) << c.what;
  }
}

TEST_F(EffectsGlTest, GlowCubesTheSceneAtHalfSize) {
  StartDevice(kW, kH);
  if (!Started()) return;
  ASSERT_EQ(CreateGlowTargets(), 1);
  GfxSurfaceDesc d;
  g_pGlowTarget->GetLevelDesc(0, &d);
  EXPECT_EQ(d.Width, kW / 2);
  EXPECT_EQ(d.Height, kH / 2);

  // Left half 0.5 grey, right half white. Without blur taps (radius 0, one
  // tap of full weight) the target holds the cubed scene itself; with the
  // four taps a side an even area keeps its value up to the rounding of
  // each 8-bit tap.
  struct Case {
    int radius;
    int tolerance;
  } cases[] = {{0, 1}, {4, 5}};
  for (const Case& c : cases) {
    g_iGlowBlurRadius = c.radius;
    GfxRect left{0, 0, int32_t(kW / 2), int32_t(kH)}, right{int32_t(kW / 2), 0, int32_t(kW), int32_t(kH)};
    GfxClearEx(1, &left, GFX_CLEAR_TARGET, 0xFF808080u, 1.0f, 0);
    GfxClearEx(1, &right, GFX_CLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
    RenderGlowPostEffect();

    GfxSurface* target = nullptr;
    ASSERT_EQ(g_pGlowTarget->GetSurfaceLevel(0, &target), GFX_OK);
    std::vector<uint32_t> glow = ReadTarget(target);
    target->Release();
    ASSERT_EQ(glow.size(), size_t(kW / 2) * (kH / 2));
    uint32_t grey = glow[size_t(32) * (kW / 2) + 16], white = glow[size_t(32) * (kW / 2) + 48];
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR(int((grey >> shift) & 0xFF), 32, c.tolerance) << "0.5 cubed is 0.125, radius " << c.radius;
      EXPECT_NEAR(int((white >> shift) & 0xFF), 255, c.tolerance) << "1.0 stays 1.0, radius " << c.radius;
    }
  }
  g_iGlowBlurRadius = 4;
}

}  // namespace
