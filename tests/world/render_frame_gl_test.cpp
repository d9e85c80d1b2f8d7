// The sample zone drawn by RenderFrame on the OpenGL back end, following a
// unit, at noon and at night: the ground near the unit in the terrain's
// colours, the zone's sky model above the horizon under the hour's tint,
// and the distant ground in the fog colour of the time of day; and, with
// the zone's prop definitions loaded as the client loads them, its props
// where their points project. The picture is read back inside the frame,
// right before the scene ends. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../tools/sampledata/sample_maps.h"
#include "../../tools/sampledata/sample_props.h"
#include "sample_zone_files.h"
#include "sample_zone_gl_fixture.h"

#include "Share/unit/vo_unit.h"
#include "app/render_frame.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_draw_state.h"
#include "engine/model/model_settings.h"
#include "engine/scene/camera.h"
#include "engine/scene/time_of_day.h"
#include "engine/scene/world_clock.h"
#include "engine/scene/zone_colour.h"
#include "objects/vo_def_mgr.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "world/map_def_preload.h"
#include "world/prop_batch_buffers.h"
#include "world/terrain.h"
#include "world/terrain_buffers.h"
#include "world/view_frustums.h"
#include "world/zone_fog_light.h"

namespace {

constexpr uint32_t kW = 160, kH = 120;

struct Rgb {
  int r, g, b;
};

class RenderFrameGlTest : public SampleZoneGlTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    // The client's definition loads leave a model cache's texture loader set
    // when the zone loads; the zone's sky is read from its own folder all
    // the same.
    SetModelTextureLoader(FillDefTextureParams, 1);
    LoadSampleZone(kW, kH);
    ClearModelTextureLoader();
    if (!Started() || HasFatalFailure()) return;
    SetFrameState();
    // The state cache outlives devices: tell it the new device's state.
    GfxSetFogEnable(0, 1);
    GfxSetAlphaBlendEnable(0, 1);
    GfxSetCullMode(GFX_CULL_NONE, 1);
    // A unit on the plateau, the camera behind it looking north.
    FollowUnit(&m_unit);
    // The picture, read right before the frame's scene ends.
    CaptureFrames();
  }
  void TearDown() override {
    FreeSampleZone();
    GlEngineDeviceTest::TearDown();
  }
  std::vector<uint32_t> DrawAt(uint32_t clock) {
    g_iWorldClock = clock;
    m_pixels.clear();
    RenderFrame();
    EXPECT_EQ(m_pixels.size(), size_t(kW) * kH);
    if (const char* dump = std::getenv("ORUN_DUMP_FRAME"))
      DumpPixels(std::string(dump) + std::to_string(clock) + ".ppm");
    return m_pixels;
  }
  // The pixel over the ground at (x, z), through the frame's own view and
  // projection.
  Rgb Ground(const std::vector<uint32_t>& px, float x, float z) const {
    const Vec3 p{x, g_bcTerrain.GetGridHeightF(x, z), z};
    const Mat4 view = MatrixLookAtLH(g_bcCamera.m_vEye, g_bcCamera.m_vTarget, Vec3{0, 1, 0});
    const Vec3 ndc = Vec3TransformCoord(p, MatrixMultiply(view, WorldProjection(g_fViewFar)));
    return Pixel(px, int((ndc.x + 1.0f) * 0.5f * kW), int((1.0f - ndc.y) * 0.5f * kH));
  }
  static Rgb Pixel(const std::vector<uint32_t>& px, int col, int row) {
    EXPECT_TRUE(col >= 0 && col < int(kW) && row >= 0 && row < int(kH)) << col << "," << row;
    if (col < 0 || col >= int(kW) || row < 0 || row >= int(kH) || px.size() != size_t(kW) * kH) return Rgb{-1, -1, -1};
    const uint32_t c = px[size_t(row) * kW + size_t(col)];
    return Rgb{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
  }
  static bool Near(const Rgb& c, const ZoneColour& z, int tolerance) {
    return std::abs(c.r - z.r) <= tolerance && std::abs(c.g - z.g) <= tolerance && std::abs(c.b - z.b) <= tolerance;
  }
  static int Brightness(const Rgb& c) { return c.r + c.g + c.b; }

  BCVoUnit m_unit;
};

}  // namespace

int Distance(const Rgb& c, const ZoneColour& z) {
  return std::max({std::abs(c.r - z.r), std::abs(c.g - z.g), std::abs(c.b - z.b)});
}

// The sample sky's colour under the hour's sky tint (the texture times the
// tint, as the sky pass draws it).
ZoneColour SkyUnder(const int32_t (&tint)[3]) {
  const uint32_t sky = SAMPLE_SKY_COLOUR;
  return ZoneColour{int32_t(((sky >> 16) & 0xFF) * uint32_t(tint[0]) / 255),
                    int32_t(((sky >> 8) & 0xFF) * uint32_t(tint[1]) / 255),
                    int32_t((sky & 0xFF) * uint32_t(tint[2]) / 255)};
}

// The farthest ground seen in the middle column: the first pixel from the
// top that is not the sky.
Rgb FarthestGround(const std::vector<uint32_t>& px, const ZoneColour& sky, int* row) {
  for (int y = 0; y < int(kH); ++y) {
    const uint32_t c = px[size_t(y) * kW + kW / 2];
    Rgb rgb{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    if (Distance(rgb, sky) > 2) {
      *row = y;
      return rgb;
    }
  }
  *row = -1;
  return Rgb{-1, -1, -1};
}

TEST_F(RenderFrameGlTest, NoonAndNightOfTheSampleZone) {
  if (!Started()) return;
  // The frame clears before the hour's fog is decided: each hour is drawn
  // twice so that its clear colour is its own.
  DrawAt(100);
  const std::vector<uint32_t> noon = DrawAt(100);
  const ZoneColour noonSky = SkyUnder(g_skyColor);
  const ZoneColour noonFog = g_zoneFogLightTable[4];
  ASSERT_EQ(g_zoneColor.r, noonFog.r);
  ASSERT_EQ(g_zoneColor.b, noonFog.b);
  DrawAt(3500);
  const std::vector<uint32_t> night = DrawAt(3500);
  const ZoneColour nightSky = SkyUnder(g_skyColor);
  const ZoneColour nightFog = g_zoneNightFogTable[4];
  ASSERT_EQ(g_zoneColor.g, nightFog.g);
  if (::testing::Test::HasFatalFailure() || noon.size() != size_t(kW) * kH || night.size() != noon.size()) return;

  // Above the horizon the zone's sky model shows, in its own colour at noon
  // (the tint is white) and darker under the night's tint; neither is the
  // fog colour the frame clears to.
  ASSERT_EQ(noonSky.r, int32_t((SAMPLE_SKY_COLOUR >> 16) & 0xFF));
  ASSERT_LT(nightSky.g + 40, noonSky.g);
  for (int col : {4, int(kW) / 2, int(kW) - 5}) {
    const Rgb skyNoon = Pixel(noon, col, 2), skyNight = Pixel(night, col, 2);
    EXPECT_LE(Distance(skyNoon, noonSky), 2) << col << ": " << skyNoon.r << " " << skyNoon.g << " " << skyNoon.b;
    EXPECT_LE(Distance(skyNight, nightSky), 2) << col << ": " << skyNight.r << " " << skyNight.g << " " << skyNight.b;
    EXPECT_GE(Distance(skyNoon, noonFog), 60) << col;
  }

  // The ground near the unit: grass, well away from the fog colour, darker
  // under the night's terrain colour.
  const Rgb nearNoon = Ground(noon, 4160.0f, 3500.0f), nearNight = Ground(night, 4160.0f, 3500.0f);
  EXPECT_GT(nearNoon.g, nearNoon.r + 0x18) << nearNoon.r << " " << nearNoon.g << " " << nearNoon.b;
  EXPECT_GT(nearNoon.g, nearNoon.b + 0x18);
  EXPECT_GE(Distance(nearNoon, noonFog), 60);
  EXPECT_LT(Brightness(nearNight) + 40, Brightness(nearNoon));

  // The ground at the map's far edge (beyond the fog's end from the eye)
  // takes the fog colour; the fog is computed per vertex over large
  // far leaves, so it is near, not exact.
  int rowNoon = -1, rowNight = -1;
  const Rgb farNoon = FarthestGround(noon, noonSky, &rowNoon);
  const Rgb farNight = FarthestGround(night, nightSky, &rowNight);
  ASSERT_GT(rowNoon, 2);
  ASSERT_GT(rowNight, 2);
  EXPECT_LE(Distance(farNoon, noonFog), 30) << farNoon.r << " " << farNoon.g << " " << farNoon.b;
  EXPECT_LE(Distance(farNight, nightFog), 30) << farNight.r << " " << farNight.g << " " << farNight.b;
}

namespace {

// The props' one texture (the sample props' colour).
constexpr uint32_t kPropColour = 0xFF806040u;
BCImage* g_pPropPicture = nullptr;
BCImage* PropPicture(const char*, int, int, int) { return g_pPropPicture; }
int OneFrame(BCImage*) { return 1; }
GfxTexture* FrameTexture(BCImage* p, int frame) { return p->GetFrameTexture(frame); }

// The zone as the client loads it: its prop definitions preloaded, its
// props placed in the quad trees, their batch buffers made.
class RenderFramePropsGlTest : public SampleZoneGlTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    StartDevice(kW, kH);
    if (!Started()) return;
    WriteSampleZoneWithProps(m_dir);
    UseSampleDoodadModels();
    ASSERT_EQ(CreateTerrainBuffers(), 1);
    ASSERT_EQ(CreatePropBatchBuffers(), 1);
    // The props' one texture, as the shared textures would give it.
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
    SetFrameState();
    GfxSetFogEnable(0, 1);
    GfxSetAlphaBlendEnable(0, 1);
    GfxSetCullMode(GFX_CULL_NONE, 1);
    FollowUnit(&m_unit);
    CaptureFrames();
  }
  void TearDown() override {
    if (Started()) {
      g_bcTerrain.FreeQuadTrees();
      g_bcVoDefMgr.Clear();
      g_bcDoodadBTFMgr.FreeAll();
      ClearModelTextureLoader();
      InstallSharedModelTextures();
      ReleasePropBatchBuffers();
    }
    delete m_picture;
    g_pPropPicture = nullptr;
    FreeSampleZone();
    GlEngineDeviceTest::TearDown();
  }
  std::vector<uint32_t> Draw() {
    m_pixels.clear();
    RenderFrame();
    EXPECT_EQ(m_pixels.size(), size_t(kW) * kH);
    if (const char* dump = std::getenv("ORUN_DUMP_FRAME")) DumpPixels(std::string(dump) + "props.ppm");
    return m_pixels;
  }
  // The pixel at a point through the frame's own view and projection.
  Rgb At(const std::vector<uint32_t>& px, const Vec3& p) const {
    const Mat4 view = MatrixLookAtLH(g_bcCamera.m_vEye, g_bcCamera.m_vTarget, Vec3{0, 1, 0});
    const Vec3 ndc = Vec3TransformCoord(p, MatrixMultiply(view, WorldProjection(g_fViewFar)));
    const int col = int((ndc.x + 1.0f) * 0.5f * kW), row = int((1.0f - ndc.y) * 0.5f * kH);
    EXPECT_TRUE(col >= 0 && col < int(kW) && row >= 0 && row < int(kH)) << p.x << "," << p.y << "," << p.z;
    if (col < 0 || col >= int(kW) || row < 0 || row >= int(kH) || px.size() != size_t(kW) * kH) return Rgb{-1, -1, -1};
    const uint32_t c = px[size_t(row) * kW + size_t(col)];
    return Rgb{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
  }
  // The props' brown texture under the night's light: red above green
  // above blue (the ground about them is green).
  static bool IsProp(const Rgb& c) { return c.r > c.g + 0x06 && c.g > c.b + 0x06; }

  BCVoUnit m_unit;
  BCImage* m_picture = nullptr;
};

}  // namespace

TEST_F(RenderFramePropsGlTest, TheZonesPropsShowInTheFrame) {
  if (!Started()) return;
  // At night: no sun, so no lens flare over the view.
  g_iWorldClock = 3500;
  // From the south of the plateau, looking at the house and the tree on the
  // southern hill, as the props' own test does.
  g_bcCamera.m_vEye = Vec3{4000.0f, 700.0f, 900.0f};
  g_bcCamera.m_vTarget = Vec3{3800.0f, 0.0f, 3000.0f};
  const Vec3 tree{4096.0f, 220.0f, 1896.0f};
  const Vec3 house{sample_props::kHouseX, sample_props::kHouseRoof / 2,
                   sample_props::kHouseZ - sample_props::kHouseHalf};
  Draw();
  const std::vector<uint32_t> with = Draw();
  // The same frame without the prop passes.
  g_worldFramePasses.propsFixed = [](float, float, float) {};
  g_worldFramePasses.propsCascade = [](float, float, float) {};
  const std::vector<uint32_t> without = Draw();
  if (with.size() != size_t(kW) * kH || without.size() != with.size()) return;
  for (const auto& [what, p] : {std::pair{"tree", tree}, std::pair{"house", house}}) {
    const Rgb c = At(with, p), bare = At(without, p);
    EXPECT_TRUE(IsProp(c)) << what << ": " << c.r << " " << c.g << " " << c.b;
    EXPECT_FALSE(c.r == bare.r && c.g == bare.g && c.b == bare.b) << what;
  }
}
