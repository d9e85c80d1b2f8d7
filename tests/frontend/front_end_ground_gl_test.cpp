// The character view's ground drawn on the OpenGL back end through the
// front end's own scene pass and read back at fixed pixels: a flat
// front-end map with one grass layer shows the grass tinted by the front
// end's evening colour, not black. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/scene/time_of_day.h"
#include "frontend/front_end_scene.h"
#include "frontend/sel_char_menu.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/map_writer.h"
#include "world/terrain.h"
#include "world/terrain_buffers.h"
#include "world/view_frustums.h"

namespace {
constexpr uint32_t kW = 160, kH = 120;
constexpr uint32_t kGrass = 0xFF3C8C32u;

class FrontEndGroundGlTest : public GlEngineDeviceTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    StartDevice(kW, kH);
    if (!Started()) return;
    // A flat 128-tile map (16384 units) under the view's places, grass on
    // every cell through a full alpha layer.
    map_writer::MapSpec spec;
    spec.tiles = 128;
    spec.cell = [](int, int) {
      map_writer::Cell cell;
      cell.layers = 1;
      cell.ids[0] = 0;
      return cell;
    };
    spec.baseColour = 0xFF000000u;
    spec.alpha = {[](int, int) { return uint8_t(255); }};
    spec.tileTextures = {{0, 0, "fe_grass"}};
    ASSERT_EQ(map_writer::WriteMapFolder(m_dir, "LOGIN", map_writer::MakeMap(spec)), 1);
    WriteFile("img/tertile/fe_grass.dds", WriteDdsArgb(8, 8, std::vector<uint32_t>(64, kGrass)));
    ASSERT_EQ(CreateTerrainBuffers(), 1);
    ASSERT_EQ(g_bcTerrain.LoadForInterface("LOGIN"), 1);
    ASSERT_EQ(g_bcTerrain.InitQuadTrees(), 1);
    for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i) g_frustumMid[i] = g_frustumFar[i] = Plane{};
    GfxViewport full{0, 0, kW, kH, 0.0f, 1.0f};
    GfxSetViewport(&full);
    GfxSetFogEnable(0, 1);
    GfxSetAlphaBlendEnable(0, 1);
    GfxSetCullMode(GFX_CULL_NONE, 1);
    // No zone has run: the colour a zone's light update would leave is
    // unset.
    for (int32_t& c : g_skyColor) c = 0;
  }
  void TearDown() override {
    g_bcTerrain.FreeMap();
    ReleaseTerrainBuffers();
    g_bcSelCharMenu.m_iMode = SC_MENU_ID_SEL_CHAR;
    GlEngineDeviceTest::TearDown();
  }
};

TEST_F(FrontEndGroundGlTest, TheCharacterViewsGroundShowsItsTintedGrass) {
  if (!Started()) return;
  g_bcSelCharMenu.m_iMode = SC_MENU_ID_SEL_CHAR;
  // The view's base eye, looking down at the ground before the places.
  const Mat4 view = MatrixLookAtLH(g_vGlideBaseEye, Vec3{8281.0f, 0.0f, 3979.0f}, Vec3{0.0f, 1.0f, 0.0f});
  EXPECT_EQ(GfxBeginScene(1), 1);
  GfxClearEx(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  GfxSetTransform(GFX_TS_VIEW, &view);
  g_bcSelCharMenu.DrawCharScene();
  GfxEndScene();
  const std::vector<uint32_t> px = ReadBackBuffer();
  ASSERT_EQ(px.size(), size_t(kW) * kH);
  for (const auto& [x, y] : {std::pair{kW / 2, kH / 2}, std::pair{20u, kH - 10}, std::pair{kW - 20, kH - 10}}) {
    const uint32_t c = px[size_t(y) * kW + x];
    const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    // The grass times (150, 150, 83) / 255: about (35, 82, 16).
    EXPECT_NEAR(g, 0x8C * 150 / 255, 14) << x << "," << y << ": " << r << " " << g << " " << b;
    EXPECT_GT(g, r + 30) << x << "," << y;
    EXPECT_GT(g, b + 30) << x << "," << y;
  }
  for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(g_skyColor[ch], FRONT_END_SKY_COLOUR[ch]);
}
}  // namespace
