// The sample zone's props drawn over its terrain on the OpenGL back end and
// read back at pixels found by projecting the props' points: a tree on the
// southern hill and the house (drawn alone), and the plateau's grass (the
// grass batches), with shadow maps off (the fixed-function passes) and on
// (the cascade passes after the shadow renderer). Each point is compared
// with the same frame drawn without props. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../tools/sampledata/sample_props.h"
#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/cache/btf_manager.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/effect_hooks.h"
#include "engine/effects/shadow_map.h"
#include "engine/image/image.h"
#include "engine/model/model_draw_state.h"
#include "engine/model/model_settings.h"
#include "engine/scene/camera.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/terrain_light.h"
#include "engine/scene/world_light.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad_def.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "sample_zone_files.h"
#include "support/def_writer.h"
#include "support/effect_files.h"
#include "support/gl_engine_device.h"
#include "world/map_def_preload.h"
#include "world/prop_batch_buffers.h"
#include "world/prop_pass_hooks.h"
#include "world/terrain.h"
#include "world/terrain_buffers.h"
#include "world/terrain_draw.h"
#include "world/view_frustums.h"

namespace {

namespace sp = sample_props;
constexpr uint32_t kW = 160, kH = 120;
// The sample props' one texture.
constexpr uint32_t kPropColour = 0xFF806040u;

struct Rgb {
  int r, g, b;
};

BCImage* g_pPropPicture = nullptr;
BCImage* PropPicture(const char*, int, int, int) { return g_pPropPicture; }
int OneFrame(BCImage*) { return 1; }
GfxTexture* FrameTexture(BCImage* p, int frame) { return p->GetFrameTexture(frame); }

class SampleZonePropsGlTest : public GlEngineDeviceTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    StartDevice(kW, kH);
    if (!Started()) return;
    WriteSampleZoneWithProps(m_dir);
    UseSampleDoodadModels();
    ASSERT_EQ(CreateTerrainBuffers(), 1);
    ASSERT_EQ(CreatePropBatchBuffers(), 1);
    // The props' texture as the shared textures would give it.
    m_picture = new BCImage;
    ASSERT_EQ(m_picture->CreateBlank(4, 4, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    m_picture->Fill(kPropColour);
    g_pPropPicture = m_picture;
    SetModelTextureSource(PropPicture);
    SetModelPictureFrameFunctions(OneFrame, FrameTexture);

    ASSERT_EQ(PreloadMapDefs("valley_hunt1"), 1);
    ASSERT_EQ(g_bcTerrain.Load("valley_hunt1"), 1);
    ASSERT_EQ(g_bcTerrain.InitQuadTrees(), 1);
    g_bcTerrain.AddDoodadsToQuadTrees();
    for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i) g_frustumMid[i] = g_frustumFar[i] = Plane{};
    g_bZoneActive = 0;
    g_iTerrainColor[0] = g_iTerrainColor[1] = g_iTerrainColor[2] = 255;
    g_fFogStart = 100000.0f;
    g_fFogEnd = 200000.0f;
    g_worldLight = GfxLight{};
    g_worldLight.Type = GFX_LIGHT_DIRECTIONAL;
    g_worldLight.Direction = Vec3{0.3f, -0.8f, 0.5f};
    g_worldLight.Diffuse = {0.7f, 0.7f, 0.7f, 1.0f};
    g_worldLight.Ambient = {0.5f, 0.5f, 0.5f, 1.0f};
    // The state cache outlives devices: tell it the new device's state.
    GfxSetZEnable(1, 1);
    GfxSetZWriteEnable(1, 1);
    GfxSetAlphaBlendEnable(0, 1);
    GfxSetCullMode(GFX_CULL_NONE, 1);
    GfxSetFogEnable(0, 1);
  }
  void TearDown() override {
    g_bcTerrain.FreeQuadTrees();
    g_bcTerrain.FreeMap();
    g_bcVoDefMgr.Clear();
    g_bcDoodadBTFMgr.FreeAll();
    ClearModelTextureLoader();
    SetModelTextureSource(nullptr);
    SetModelPictureFrameFunctions(nullptr, nullptr);
    delete m_picture;
    g_pPropPicture = nullptr;
    g_bcDxEffectMgr.Release();
    ReleaseShadowMapTextures();
    g_effectPassHooks = EffectPassHooks{};
    ReleasePropBatchBuffers();
    ReleaseTerrainBuffers();
    GlEngineDeviceTest::TearDown();
  }

  void LookFrom(const Vec3& eye, const Vec3& target) {
    g_bcCamera.m_vEye = eye;
    g_bcCamera.m_vTarget = target;
    m_view = MatrixLookAtLH(eye, target, {0, 1, 0});
    m_proj = MatrixPerspectiveFovLH(1.0f, float(kW) / float(kH), 10.0f, 8000.0f);
    GfxSetTransform(GFX_TS_VIEW, &m_view);
    GfxSetTransform(GFX_TS_PROJECTION, &m_proj);
    GfxViewport full{0, 0, kW, kH, 0.0f, 1.0f};
    GfxSetViewport(&full);
    UpdateTerrainViewFrustum();
    std::copy(g_frustumView, g_frustumView + FRUSTUM_PLANE_COUNT, g_frustumNear);
  }
  // One frame: the terrain, then (with props) the prop pass.
  std::vector<uint32_t> Frame(bool shadowMaps, bool props) {
    EXPECT_EQ(GfxBeginScene(1), 1);
    GfxClearEx(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    const Vec3& t = g_bcCamera.m_vTarget;
    if (shadowMaps) {
      g_bcTerrain.DrawByCascadeShadowMap();
      if (props) {
        EXPECT_EQ(g_bcTerrain.DrawDoodadsByCascadeShadowMap(t.x, 0.0f, t.z, 0), 1);
      }
    } else {
      g_bcTerrain.DrawFixedFunction(0);
      if (props) {
        EXPECT_EQ(g_bcTerrain.DrawDoodads(t.x, 0.0f, t.z, 0), 1);
      }
    }
    GfxEndScene();
    return ReadBackBuffer();
  }
  Rgb At(const std::vector<uint32_t>& px, const Vec3& p) const {
    const Vec3 ndc = Vec3TransformCoord(p, MatrixMultiply(m_view, m_proj));
    const int col = int((ndc.x + 1.0f) * 0.5f * kW), row = int((1.0f - ndc.y) * 0.5f * kH);
    EXPECT_TRUE(col >= 0 && col < int(kW) && row >= 0 && row < int(kH)) << p.x << "," << p.y << "," << p.z;
    if (col < 0 || col >= int(kW) || row < 0 || row >= int(kH) || px.size() < size_t(kW) * kH) return Rgb{-1, -1, -1};
    const uint32_t c = px[size_t(row) * kW + size_t(col)];
    return Rgb{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
  }
  // The prop texture's brown, lit: red above green above blue.
  static bool IsProp(const Rgb& c) { return c.r > c.g + 0x08 && c.g > c.b + 0x08 && c.r >= 0x30; }
  static bool Same(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

  void ExpectProps(bool shadowMaps) {
    SCOPED_TRACE(shadowMaps ? "shadow maps on" : "shadow maps off");
    // The tree south of the plateau (the thirteenth round the plateau) and
    // the house, from the south.
    LookFrom({4000, 700, 900}, {3800, 0, 3000});
    const Vec3 tree{4096.0f, 220.0f, 1896.0f};
    const Vec3 house{sp::kHouseX, sp::kHouseRoof / 2, sp::kHouseZ - sp::kHouseHalf};
    const std::vector<uint32_t> with = Frame(shadowMaps, true), without = Frame(shadowMaps, false);
    for (const auto& [what, p] : {std::pair{"tree", tree}, std::pair{"house", house}}) {
      const Rgb c = At(with, p), ground = At(without, p);
      EXPECT_TRUE(IsProp(c)) << what << ": " << c.r << " " << c.g << " " << c.b;
      EXPECT_FALSE(Same(c, ground)) << what;
    }
    // The grass tufts, from close by.
    LookFrom({4100, 300, 4300}, {4100, 0, 4760});
    const std::vector<uint32_t> grass = Frame(shadowMaps, true), bare = Frame(shadowMaps, false);
    const Vec3 tuft{3700.0f + 70.0f * 6, 0.0f, 4700.0f + 40.0f * 2};
    const Rgb c = At(grass, tuft);
    EXPECT_TRUE(IsProp(c)) << "grass: " << c.r << " " << c.g << " " << c.b;
    EXPECT_FALSE(Same(c, At(bare, tuft))) << "grass";
  }

  BCImage* m_picture = nullptr;
  Mat4 m_view, m_proj;
};

}  // namespace

TEST_F(SampleZonePropsGlTest, TheTreeTheHouseAndTheGrassShowWithShadowMapsOffAndOn) {
  if (!Started()) return;
  ExpectProps(false);
  for (const char* p : kEffectFilePaths) WriteFile(p, MakeEffectFileImage(p));
  ASSERT_EQ(g_bcDxEffectMgr.LoadShadowEffects(), 1);
  ASSERT_EQ(_G_InitShadowMapTextures(), 1);
  InstallPropPassHooks();
  g_clientOptions.m_iShadowMode = 2;
  ASSERT_EQ(RenderShadowMapPass(4000.0f, 0.0f, 3000.0f, 0), 1);
  ExpectProps(true);
}
