// The effect manager, the shadow-map targets and pass, the unit shadow
// texture and the glow targets on the recording null device, and their
// release and restore around a lost device.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/effect_hooks.h"
#include "engine/effects/glow_effect.h"
#include "engine/effects/shadow_map.h"
#include "engine/effects/unit_shadow.h"
#include "frontend/option_file.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/math/vector.h"
#include "support/effect_files.h"
#include "support/temp_dir.h"

namespace {

// One adapter description shared by the factory and the fixture, which sets it back to the typical
// one before each test.
GfxNullAdapter& Adapter() {
  static GfxNullAdapter a = GfxNullAdapter::Typical();
  return a;
}
GfxApi* MakeApi() { return new GfxNullApi(Adapter()); }

int g_iCasterCalls = 0;
std::string g_sCasterTechnique;
void UnitCasters(GfxEffect*, GfxTechnique t, int minDistance, int maxDistance) {
  ++g_iCasterCalls;
  // Keeps the last call as text, such as "techUnitMakeShadowMap 0-1000", so a test can compare
  // technique and distance range in one go.
  g_sCasterTechnique = t->name + std::string(" ") + std::to_string(minDistance) + "-" + std::to_string(maxDistance);
}
// Adds to the same counter as UnitCasters, so a pass that calls both hooks once counts 2.
void TerrainCasters(float, float, float, GfxEffect*, GfxTechnique, GfxTechnique, GfxTechnique, int, int) {
  ++g_iCasterCalls;
}

// Prepares the factory and the global state but leaves the device to Start(), since the texel
// snapping test needs none. Effects, targets and hooks are globals that outlive a test, so
// TearDown drops them.
class EffectMgrTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Adapter() = GfxNullAdapter::Typical();
    GfxSetApiFactory(&MakeApi);
    g_iCasterCalls = 0;
    // The snapped eye position persists between passes; from zero, a test can tell whether a pass
    // moved it.
    g_vShadowSnapPos = Vec3{};
  }
  void TearDown() override {
    g_bcDxEffectMgr.Release();
    ReleaseShadowMapTextures();
    ReleaseGlowTargets();
    ReleaseUnitShadowTextures();
    // The hooks may hold addresses of a test's local variables, which are gone by now.
    g_effectPassHooks = EffectPassHooks{};
    TempDirTest::TearDown();
  }
  void Start() {
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
  }
  // Puts a generated image at each path in kEffectFilePaths; tests of missing files write single
  // files instead.
  void WriteEffects() {
    for (const char* p : kEffectFilePaths) WriteFile(p, MakeEffectFileImage(p));
  }
  GfxNullDevice* Device() { return static_cast<GfxNullDevice*>(g_pD3DDevice); }
  // Joins the text of every file in the test folder whose name starts with ORUN_ERR; rfind at
  // position 0 is the prefix test. Without such a file the result is empty.
  std::string ErrorLog() {
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(m_dir))
      if (e.path().filename().string().rfind("ORUN_ERR", 0) == 0) all += ReadFile(e.path().filename()) + "\n";
    return all;
  }
};

TEST_F(EffectMgrTest, EffectFilesLoadWhenPresentAndTheShaderModelAllows) {
  Start();
  WriteEffects();
  ASSERT_EQ(g_bcDxEffectMgr.LoadShadowEffects(), 1);
  ASSERT_EQ(g_bcDxEffectMgr.LoadBlurEffect(), 1);
  GfxEffect* shadow = g_bcDxEffectMgr.m_pShadowMapEffect;
  GfxEffect* draw = g_bcDxEffectMgr.m_pDrawByShadowMapEffect;
  GfxEffect* blur = g_bcDxEffectMgr.m_pBlurEffect;
  for (const char* t :
       {"techShadowMap0", "techShadowMap1", "techShadowMapAlpha", "techShadowMapAlphaBatch", "techUnitMakeShadowMap"})
    EXPECT_NE(shadow->GetTechniqueByName(t), nullptr) << t;
  for (const char* t : {"techSimpleBlurHorizontal5", "techSimpleBlurVertical5"})
    EXPECT_NE(blur->GetTechniqueByName(t), nullptr) << t;
  for (const char* p : {"g_diffLightDir", "g_diffLightDirForUnit", "g_matViewProj", "g_fGlobalAlpha",
                        "g_fUseDaljakEffect", "daljackEffectTex", "g_matTransTexCoord0", "tex0"})
    EXPECT_TRUE(draw->HasParameter(p)) << p;
  EXPECT_EQ(g_bcDxEffectMgr.Release(), 1);
  EXPECT_EQ(g_bcDxEffectMgr.m_pShadowMapEffect, nullptr);
}

TEST_F(EffectMgrTest, MissingFileOrShaderSupportLeavesEffectsUnloaded) {
  // The second shadow file missing: the first stays loaded, the answer is 0.
  Start();
  WriteFile("fx/shadowmap.fxo", MakeEffectFileImage("shadowmap"));
  EXPECT_EQ(g_bcDxEffectMgr.LoadShadowEffects(), 0);
  EXPECT_NE(g_bcDxEffectMgr.m_pShadowMapEffect, nullptr);
  EXPECT_EQ(g_bcDxEffectMgr.m_pDrawByShadowMapEffect, nullptr);
  EXPECT_EQ(g_bcDxEffectMgr.LoadBlurEffect(), 0);
  WriteFile("fx/gblur.fxo", "");
  EXPECT_EQ(g_bcDxEffectMgr.LoadBlurEffect(), 0) << "an empty file is not an effect";
  EXPECT_NE(ErrorLog().find(std::string("LoadEffectFile Empty File[") + BLUR_EFFECT_FILE + "]"), std::string::npos)
      << ErrorLog();
  // The first shadow effect is still loaded from the half above and would spoil the null check
  // below.
  g_bcDxEffectMgr.Release();

  // No pixel flow control: nothing loads even with every file there.
  WriteEffects();
  g_D3DCaps.PS20DynamicFlowControlDepth = 0;
  EXPECT_EQ(g_bcDxEffectMgr.LoadShadowEffects(), 0);
  EXPECT_EQ(g_bcDxEffectMgr.m_pShadowMapEffect, nullptr);
  // The flow control depth is still 0 here, so the blur effect is refused with both limits
  // lowered.
  g_D3DCaps.PixelShaderVersion = GfxPixelShaderVersion(1, 4);
  EXPECT_EQ(g_bcDxEffectMgr.LoadBlurEffect(), 0);
  EXPECT_EQ(CheckShadowMapSupport(), 0);
}

TEST_F(EffectMgrTest, ShadowMapSizeFollowsTheTextureLimits) {
  // In these cases the map is a square whose side is the smaller limit: 2048 by 1024 gives 1024 by
  // 1024.
  struct Case {
    uint32_t maxW, maxH;
    float want;
  } cases[] = {{4096, 2048, 2048}, {2048, 1024, 1024}, {2048, 2048, 2048}};
  Start();
  for (const Case& c : cases) {
    g_D3DCaps.MaxTextureWidth = c.maxW;
    g_D3DCaps.MaxTextureHeight = c.maxH;
    // Runs three times with no release in between, so a repeated call has to replace the textures
    // of the previous size.
    ASSERT_EQ(_G_InitShadowMapTextures(), 1);
    EXPECT_EQ(g_fShadowMapWidth, c.want);
    EXPECT_EQ(g_fShadowMapHeight, c.want);
    GfxSurfaceDesc d;
    g_pShadowMapTex[1]->GetLevelDesc(0, &d);
    EXPECT_EQ(d.Format, GFX_FMT_R32F);
    EXPECT_EQ(d.Width, uint32_t(c.want));
    g_pShadowDepthTex->GetLevelDesc(0, &d);
    EXPECT_EQ(d.Format, g_DepthStencilFormat);
  }
  EXPECT_EQ(CheckShadowMapSupport(), 1);
}

TEST_F(EffectMgrTest, LightEyeMovesInWholeTexelsAcrossTheLight) {
  // Set by hand because no textures are made here. With 1024 texels across 7200 units, one texel
  // is 7.03125 units.
  g_fShadowMapWidth = g_fShadowMapHeight = 1024.0f;
  const float texel = 7200.0f / 1024.0f;
  // Builds the light's own axes: l along the light, r across it and u upwards, all of unit length,
  // so a dot product with one of them gives the movement in that direction.
  Vec3 l = Vec3Normalize(SHADOW_LIGHT_OFFSET);
  Vec3 r = Vec3Normalize(Vec3Cross(Vec3{0, 1, 0}, l));
  Vec3 u = Vec3Normalize(Vec3Cross(l, r));
  // Movement across the light is cut towards zero to whole texels, so 2.5 gives 2 and -2.5 gives
  // -2, not -3. Along the light the result is in units: 0.7 gives 0.5 and 0.2 gives 0.
  struct Case {
    float across, up, along;  // in texels, texels and units
    float wantAcross, wantUp, wantAlong;
  } cases[] = {
      {0.9f, 0, 0, 0, 0, 0}, {2.5f, 0, 0, 2, 0, 0},    {-2.5f, 0, 0, -2, 0, 0},
      {0, 1.2f, 0, 0, 1, 0}, {0, 0, 0.7f, 0, 0, 0.5f}, {0, 0, 0.2f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Set again for each case so that every offset starts from the same point.
    g_vShadowSnapPos = Vec3{100, 200, 300};
    Vec3 p = Vec3Add(g_vShadowSnapPos, Vec3Add(Vec3Scale(r, c.across * texel),
                                               Vec3Add(Vec3Scale(u, c.up * texel), Vec3Scale(l, c.along))));
    Vec3 s = SnapShadowEye(p);
    Vec3 d = Vec3Subtract(s, Vec3{100, 200, 300});
    EXPECT_NEAR(Vec3Dot(d, r) / texel, c.wantAcross, 1e-3) << c.across;
    EXPECT_NEAR(Vec3Dot(d, u) / texel, c.wantUp, 1e-3) << c.up;
    EXPECT_NEAR(Vec3Dot(d, l), c.wantAlong, 1e-3) << c.along;
  }
}

TEST_F(EffectMgrTest, PassRendersIntoTheShadowMapAndPutsTheTargetsBack) {
  Start();
  WriteEffects();
  ASSERT_EQ(g_bcDxEffectMgr.LoadShadowEffects(), 1);
  ASSERT_EQ(_G_InitShadowMapTextures(), 1);
  Plane frustums[3][6];
  // A marker value in the world's frustums, looked up after the pass to show that they hold their
  // old contents again.
  frustums[1][2].d = 77.0f;
  g_effectPassHooks.cullFrustums = frustums;
  g_effectPassHooks.drawShadowMapCasters = &UnitCasters;
  g_effectPassHooks.drawShadowCasters = &TerrainCasters;
  GfxSurface* before = nullptr;
  // The call hands out a reference, so both this surface and the one fetched after the pass are
  // released below.
  GfxGetRenderTarget(&before);

  // A non-zero flag touches nothing.
  uint32_t clears = Device()->Counts().clear;
  EXPECT_EQ(RenderShadowMapPass(10, 0, 20, 1), 0);
  EXPECT_EQ(Device()->Counts().clear, clears);
  // The snap position is still zero, so the refused pass returned before moving the light's eye.
  EXPECT_EQ(g_vShadowSnapPos.x, 0.0f);

  // Shadow level 0: the map is cleared, no caster is drawn.
  g_clientOptions.m_iShadowMode = 0;
  ASSERT_EQ(RenderShadowMapPass(10, 0, 20, 0), 1);
  EXPECT_EQ(g_iCasterCalls, 0);
  EXPECT_EQ(Device()->Counts().clear, clears + 1);
  g_clientOptions.m_iShadowMode = 2;
  ASSERT_EQ(RenderShadowMapPass(10, 0, 20, 0), 1);
  // One call from the unit hook and one from the terrain hook.
  EXPECT_EQ(g_iCasterCalls, 2);
  EXPECT_EQ(g_sCasterTechnique, "techUnitMakeShadowMap 0-1000");

  GfxSurface* after = nullptr;
  GfxGetRenderTarget(&after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(frustums[1][2].d, 77.0f) << "the world's frustums come back";
  after->Release();
  before->Release();
  // The texture matrix maps the player's ground point into the map.
  Vec4 c = Vec3Transform(Vec3{10, 0, 20}, g_matShadowTexProj);
  // After the divide by w, 0.5 is the middle of the texture. The tolerance leaves room for
  // snapping, as one texel of a 1024 map is below 0.001.
  EXPECT_NEAR(c.x / c.w, 0.5, 0.01);
  EXPECT_NEAR(c.y / c.w, 0.5, 0.01);
  Vec4 dir;
  g_bcDxEffectMgr.m_pDrawByShadowMapEffect->GetVector("g_diffLightDirForUnit", &dir);
  EXPECT_EQ(dir.x, -1.0f);
  // The static casters' callback sets the shadow effect's light-world matrix.
  Mat4 m;
  // The 9 marks the matrix, so finding it in the effect proves that the callback passed this one
  // on.
  m.m[3][1] = 9;
  GetStaticShadowCallback()(&m);
  Mat4 got;
  g_bcDxEffectMgr.m_pShadowMapEffect->GetMatrix("g_matLightWorld", &got);
  EXPECT_EQ(got.m[3][1], 9.0f);
}

TEST_F(EffectMgrTest, UnitShadowBlursBothWaysAndSkipsModeZeroWithoutShadows) {
  Start();
  WriteEffects();
  ASSERT_EQ(CreateUnitShadowTextures(), 1);
  ASSERT_EQ(g_bcDxEffectMgr.LoadBlurEffect(), 1);
  GfxVertexBuffer* batch = nullptr;
  // 120 bytes are six vertices of 20 bytes, position plus one texture coordinate pair, which is
  // enough for two triangles.
  ASSERT_EQ(GfxCreateVertexBuffer(120, 0, 0x102, GFX_POOL_SYSTEMMEM, &batch), GFX_OK);
  // The hook takes the address of the pointer, not the buffer itself, so batch must stay in scope
  // while the texture is rendered.
  g_effectPassHooks.batchVertexBuffer = &batch;

  g_clientOptions.m_iShadowMode = 0;
  uint32_t clears = Device()->Counts().clear;
  // The last argument is the mode. Mode 0 does nothing at shadow level 0, while mode 1 below
  // ignores that level.
  RenderUnitShadowTexture(0, 0, 0, 0);
  EXPECT_EQ(Device()->Counts().clear, clears) << "mode 0 needs a shadow level";
  RenderUnitShadowTexture(0, 0, 0, 1);
  EXPECT_EQ(Device()->Counts().clear, clears + 3) << "the selection screen renders anyway";
  // The blur passes each drew the two-triangle quad through their technique.
  std::vector<std::string> techniques;
  for (const auto& call : g_bcDxEffectMgr.m_pBlurEffect->Calls())
    if (call.op == "Draw") techniques.push_back(call.name);
  // The order matters: the vertical pass comes first and the horizontal one second.
  EXPECT_EQ(techniques, (std::vector<std::string>{"techSimpleBlurVertical5", "techSimpleBlurHorizontal5"}));
  // Only the two blur quads were drawn, into the two textures in turn.
  ASSERT_EQ(Device()->Draws().size(), 2u);
  for (const auto& d : Device()->Draws()) EXPECT_EQ(d.fvf, uint32_t(GFX_FVF_XYZ | GFX_FVF_TEX1));
  GfxSurface *shadow = nullptr, *blurTarget = nullptr;
  g_pUnitShadowTex->GetSurfaceLevel(0, &shadow);
  g_pUnitShadowBlurTex->GetSurfaceLevel(0, &blurTarget);
  // The first pass draws into the blur texture and the second back into the shadow texture, so the
  // finished picture ends up in g_pUnitShadowTex.
  EXPECT_EQ(Device()->Draws()[0].renderTarget, blurTarget);
  EXPECT_EQ(Device()->Draws()[1].renderTarget, shadow);
  shadow->Release();
  blurTarget->Release();
  batch->Release();
}

TEST_F(EffectMgrTest, GlowTargetsAreHalfTheScreenInIntegers) {
  // Odd sizes round down: 1025 gives 512 and 769 gives 384. The scene copy keeps the full width of
  // 1025.
  struct Case {
    int w, h;
    uint32_t hw, hh;
  } cases[] = {{1025, 769, 512, 384}, {1024, 768, 512, 384}};
  Start();
  for (const Case& c : cases) {
    g_iScreenWidth = c.w;
    g_iScreenHeight = c.h;
    ASSERT_EQ(CreateGlowTargets(), 1);
    GfxSurfaceDesc d;
    g_pGlowTarget->GetLevelDesc(0, &d);
    EXPECT_EQ(d.Width, c.hw);
    EXPECT_EQ(d.Height, c.hh);
    EXPECT_EQ(d.Usage, uint32_t(GFX_USAGE_RENDERTARGET));
    g_pGlowSceneCopyTex->GetLevelDesc(0, &d);
    EXPECT_EQ(d.Pool, GFX_POOL_SYSTEMMEM);
    EXPECT_EQ(d.Width, uint32_t(c.w));
  }
}

// The release and restore callbacks as the program's start-up installs them
// for these resources.
void ReleaseObjects() {
  // The effects stay loaded and are just told of the loss, whereas the textures and targets are
  // released outright and have to be created again after the reset.
  g_bcDxEffectMgr.OnLostDevice();
  ReleaseShadowMapTextures();
  ReleaseUnitShadowTextures();
  ReleaseGlowTargets();
}
void RestoreObjects() {
  g_bcDxEffectMgr.OnResetDevice();
  _G_InitShadowMapTextures();
  CreateGlowTargets();
}

TEST_F(EffectMgrTest, LostDeviceReleasesAndRestoresEffectsAndTargets) {
  Start();
  WriteEffects();
  ASSERT_EQ(g_bcDxEffectMgr.LoadShadowEffects(), 1);
  ASSERT_EQ(g_bcDxEffectMgr.LoadBlurEffect(), 1);
  ASSERT_EQ(_G_InitShadowMapTextures(), 1);
  ASSERT_EQ(CreateGlowTargets(), 1);
  GfxSetReleaseCallback(&ReleaseObjects);
  GfxSetRestoreCallback(&RestoreObjects);

  Device()->LoseDevice(true);
  testing::internal::CaptureStdout();
  // Presenting is what notices the loss and runs the release callback, the reset and the restore
  // callback, so its printed output is captured around this call.
  GfxPresent();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("BCDxEffectMgr::OnResetDevice ...................1\n"
                     "BCDxEffectMgr::OnResetDevice ...................2\n"
                     "BCDxEffectMgr::OnResetDevice ...................3\n"
                     "BCDxEffectMgr::OnResetDevice ...................4\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Reset Success"), std::string::npos) << out;
  EXPECT_FALSE(Device()->IsLost());
  for (GfxEffect* e :
       {g_bcDxEffectMgr.m_pShadowMapEffect, g_bcDxEffectMgr.m_pDrawByShadowMapEffect, g_bcDxEffectMgr.m_pBlurEffect}) {
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->IsLost());
    ASSERT_GE(e->Calls().size(), 2u);
    // The last two recorded calls must be the loss and the reset in this order, with no other
    // effect call between them.
    EXPECT_EQ(e->Calls()[e->Calls().size() - 2].op, "OnLostDevice");
    EXPECT_EQ(e->Calls().back().op, "OnResetDevice");
  }
  EXPECT_NE(g_pShadowMapTex[0], nullptr);
  EXPECT_NE(g_pShadowDepthTex, nullptr);
  EXPECT_NE(g_pGlowTarget, nullptr);

  // Without the effects' loss step the reset cannot succeed.
  GfxSetReleaseCallback([] {
    // Leaves out OnLostDevice on purpose, so the effects still hold on to the device when it is
    // reset.
    ReleaseShadowMapTextures();
    ReleaseGlowTargets();
  });
  Device()->LoseDevice(true);
  testing::internal::CaptureStdout();
  GfxPresent();
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("RESET D3DERR_INVALIDCALL"), std::string::npos) << out;
  // The callbacks are global, so they are cleared to keep later tests from running them.
  GfxSetReleaseCallback(nullptr);
  GfxSetRestoreCallback(nullptr);
}

}  // namespace
