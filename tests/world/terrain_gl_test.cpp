// The sample zone's terrain drawn on the OpenGL back end from a fixed
// camera and read back at pixels found by projecting ground points: the
// base colour, the road layer through its alpha over the grass, and the
// fog colour near the far plane; fixed-function, by the cascade shadow
// map's programs and by the batched shader path. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/render_path.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/scene/camera.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/terrain_light.h"
#include "engine/scene/zone_colour.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "sample_zone_files.h"
#include "support/effect_files.h"
#include "support/gl_engine_device.h"
#include "world/terrain.h"
#include "world/terrain_buffers.h"
#include "world/terrain_tex_set.h"
#include "world/view_frustums.h"

namespace {

constexpr uint32_t kW = 160, kH = 120;
constexpr uint32_t kBase = 0x4A7A3Au;  // the sample zone's base colour
constexpr ZoneColour kFog{200, 40, 160};
const Vec3 kEye{4096, 600, 3000};

struct Rgb {
  int r, g, b;
};

class TerrainGlTest : public GlEngineDeviceTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    StartDevice(kW, kH);
    if (!Started()) return;
    WriteSampleZoneFiles(m_dir);
    ASSERT_EQ(CreateTerrainBuffers(), 1);
    for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i) g_frustumMid[i] = g_frustumFar[i] = Plane{};
    g_bcCamera.m_vEye = kEye;
    m_view = MatrixLookAtLH(kEye, {4096, 0, 3800}, {0, 1, 0});
    m_proj = MatrixPerspectiveFovLH(1.0f, float(kW) / float(kH), 10.0f, 6000.0f);
    GfxSetTransform(GFX_TS_VIEW, &m_view);
    GfxSetTransform(GFX_TS_PROJECTION, &m_proj);
    GfxViewport full{0, 0, kW, kH, 0.0f, 1.0f};
    GfxSetViewport(&full);
    g_zoneColor = kFog;
    g_iTerrainColor[0] = g_iTerrainColor[1] = g_iTerrainColor[2] = 255;
    g_fFogStart = 1800.0f;
    g_fFogEnd = 3000.0f;
    // The state cache outlives devices: tell it the new device's state.
    GfxSetFogEnable(0, 1);
    GfxSetFogTableMode(GFX_FOG_NONE, 1);
    GfxSetFogStart(0.0f, 1);
    GfxSetFogEnd(0.0f, 1);
    GfxSetFogColor(0, 1);
    GfxSetAlphaBlendEnable(0, 1);
    GfxSetCullMode(GFX_CULL_NONE, 1);
  }
  void TearDown() override {
    g_bcTerrain.FreeMap();
    g_bcDxEffectMgr.Release();
    ReleaseTerrainBuffers();
    g_renderPathFlags = 0;
    GlEngineDeviceTest::TearDown();
  }
  void LoadZone() { ASSERT_EQ(g_bcTerrain.Load("valley_hunt1"), 1); }
  void LoadEffects() {
    for (const char* p : kEffectFilePaths) WriteFile(p, MakeEffectFileImage(p));
    ASSERT_EQ(g_bcDxEffectMgr.LoadShadowEffects(), 1);
  }
  // No leaf inside the third frustum: no tile records, the base pass alone.
  static void HideTileLayers() { g_frustumFar[0] = Plane{0, 0, 0, 1}; }

  template <typename Draw>
  std::vector<uint32_t> Frame(Draw draw) {
    EXPECT_EQ(GfxBeginScene(1), 1);
    GfxClearEx(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    draw();
    GfxEndScene();
    std::vector<uint32_t> px = ReadBackBuffer();
    return px;
  }
  // The pixel over the ground at (x, z).
  Rgb At(const std::vector<uint32_t>& px, float x, float z) const {
    const Vec3 p{x, g_bcTerrain.GetGridHeightF(x, z), z};
    const Vec3 ndc = Vec3TransformCoord(p, MatrixMultiply(m_view, m_proj));
    const int col = int((ndc.x + 1.0f) * 0.5f * kW), row = int((1.0f - ndc.y) * 0.5f * kH);
    EXPECT_TRUE(col >= 0 && col < int(kW) && row >= 0 && row < int(kH)) << x << "," << z;
    if (col < 0 || col >= int(kW) || row < 0 || row >= int(kH)) return Rgb{-1, -1, -1};
    const uint32_t c = px[size_t(row) * kW + size_t(col)];
    return Rgb{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
  }
  static bool Near(const Rgb& c, uint32_t rgb, int tolerance) {
    return std::abs(c.r - int((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(c.g - int((rgb >> 8) & 0xFF)) <= tolerance && std::abs(c.b - int(rgb & 0xFF)) <= tolerance;
  }
  // Grass (either shade of its check) is green; the road is brown, red above
  // green above blue.
  static bool IsGrass(const Rgb& c) { return c.g > c.r + 0x20 && c.g > c.b + 0x20; }
  static bool IsRoad(const Rgb& c) { return c.r > c.g + 0x10 && c.g > c.b + 0x10 && c.r >= 0x70; }
  // The checks every path must pass with its tile layers on.
  void ExpectLayersAndFog(const std::vector<uint32_t>& px) {
    ASSERT_EQ(px.size(), size_t(kW) * kH);
    // Inside tiles, off the camera's own column along which a tile edge is
    // seen edge on.
    const Rgb grass = At(px, 4160, 3500), road = At(px, 4032, 4064), far = At(px, 4160, 6800);
    EXPECT_TRUE(IsGrass(grass)) << grass.r << " " << grass.g << " " << grass.b;
    EXPECT_TRUE(IsRoad(road)) << road.r << " " << road.g << " " << road.b;
    EXPECT_TRUE(Near(far, 0xC828A0u, 4)) << far.r << " " << far.g << " " << far.b;
  }

  Mat4 m_view, m_proj;
};

TEST_F(TerrainGlTest, FixedFunctionShowsTheBaseColourWithoutTileLayers) {
  if (!Started()) return;
  LoadZone();
  HideTileLayers();
  const std::vector<uint32_t> px = Frame([] { g_bcTerrain.DrawFixedFunction(0); });
  ASSERT_EQ(px.size(), size_t(kW) * kH);
  for (float z : {3500.0f, 4064.0f}) {
    const Rgb c = At(px, 4160, z);
    EXPECT_TRUE(Near(c, kBase, 3)) << z << ": " << c.r << " " << c.g << " " << c.b;
  }
  EXPECT_TRUE(Near(At(px, 4160, 6800), 0xC828A0u, 4));
}

TEST_F(TerrainGlTest, FixedFunctionBlendsTheRoadOverTheGrassAndFogsTheDistance) {
  if (!Started()) return;
  LoadZone();
  const std::vector<uint32_t> px = Frame([] { g_bcTerrain.DrawFixedFunction(0); });
  ExpectLayersAndFog(px);
}

TEST_F(TerrainGlTest, CascadeShadowMapProgramsDrawTheSameGround) {
  if (!Started()) return;
  LoadZone();
  LoadEffects();
  HideTileLayers();
  std::vector<uint32_t> px = Frame([] { g_bcTerrain.DrawByCascadeShadowMap(); });
  ASSERT_EQ(px.size(), size_t(kW) * kH);
  const Rgb base = At(px, 4160, 3500);
  EXPECT_TRUE(Near(base, kBase, 3)) << base.r << " " << base.g << " " << base.b;
  g_frustumFar[0] = Plane{};
  px = Frame([] { g_bcTerrain.DrawByCascadeShadowMap(); });
  ExpectLayersAndFog(px);
  // The terrain colour tints the tile layers, not the fog.
  g_iTerrainColor[1] = 0;
  px = Frame([] { g_bcTerrain.DrawByCascadeShadowMap(); });
  const Rgb road = At(px, 4032, 4064);
  EXPECT_TRUE(road.r > 0x80 && road.g < 4) << road.r << " " << road.g << " " << road.b;
  EXPECT_TRUE(Near(At(px, 4160, 6800), 0xC828A0u, 4));
}

TEST_F(TerrainGlTest, BatchedShaderPathDrawsTheSameGroundFromTheAtlas) {
  if (!Started()) return;
  g_renderPathFlags |= RENDER_PATH_BATCHED_TERRAIN;  // the system copies load with the map
  LoadZone();
  LoadEffects();
  ASSERT_EQ(g_bcTerrain.PrepareShaderTerrain(), 1);
  ASSERT_NE(g_bcTerrain.GetTileAtlas(), nullptr);
  const std::vector<uint32_t> px = Frame([] { g_bcTerrain.DrawBatchByCascadeShadowMap(0); });
  ExpectLayersAndFog(px);
}

// The camera looks along the tile edge x = 4096, so the middle column's
// pixel centres lie on it and every read there is at the edge of a tile's
// atlas cell. Each of its ground pixels must be a colour the per-tile draw
// shows in that row near the edge (grass, road, their checks, the fog),
// never a blend with another cell of the atlas.
TEST_F(TerrainGlTest, BatchedTileEdgesShowOnlyTheTilesOwnTexels) {
  if (!Started()) return;
  g_renderPathFlags |= RENDER_PATH_BATCHED_TERRAIN;
  LoadZone();
  LoadEffects();
  ASSERT_EQ(g_bcTerrain.PrepareShaderTerrain(), 1);
  const std::vector<uint32_t> batched = Frame([] { g_bcTerrain.DrawBatchByCascadeShadowMap(0); });
  const std::vector<uint32_t> tiled = Frame([] { g_bcTerrain.DrawByCascadeShadowMap(); });
  ASSERT_EQ(batched.size(), size_t(kW) * kH);
  ASSERT_EQ(tiled.size(), size_t(kW) * kH);
  const int edge = int(kW / 2);
  // The edge's column on the screen: x = 4096 projects to the middle.
  const Vec3 ndc = Vec3TransformCoord(Vec3{4096, 0, 3500}, MatrixMultiply(m_view, m_proj));
  ASSERT_EQ(int((ndc.x + 1.0f) * 0.5f * kW), edge);
  auto rgb = [](uint32_t c) { return Rgb{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)}; };
  for (int y = 0; y < int(kH); ++y) {
    const Rgb got = rgb(batched[size_t(y) * kW + size_t(edge)]);
    bool seen = false;
    for (int x = edge - 6; x <= edge + 6 && !seen; ++x)
      seen = Near(got, tiled[size_t(y) * kW + size_t(x)] & 0xFFFFFFu, 6);
    EXPECT_TRUE(seen) << "row " << y << ": " << got.r << " " << got.g << " " << got.b;
  }
}

}  // namespace
