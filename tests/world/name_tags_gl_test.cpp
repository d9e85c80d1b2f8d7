// A name tag over a unit of the sample zone, drawn by RenderFrame on the
// OpenGL back end: the name's glyphs in the karma colour above the unit's
// feet, and the box under the name darkening the scene behind it by the
// box alpha of 0.35. Runs under a display (scripts/with-display.sh);
// skipped without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Share/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/state/zone_facts.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/shadow_map.h"
#include "engine/image/image.h"
#include "engine/scene/camera.h"
#include "engine/scene/world_clock.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "sample_zone_files.h"
#include "support/gl_engine_device.h"
#include "support/ui_font_set.h"
#include "world/name_tag_rules.h"
#include "world/name_tags.h"
#include "world/render_frame.h"
#include "world/terrain.h"
#include "world/terrain_buffers.h"

namespace {

constexpr uint32_t kW = 320, kH = 240;

std::vector<uint32_t>* g_pCapture = nullptr;
GlEngineDeviceTest* g_pTest = nullptr;
BCVoUnit* g_pUnit = nullptr;
NameTagDrawList g_drawn;

BCInstFrameLists& Lists() { return const_cast<BCInstFrameLists&>(g_bcInstMgr.GetFrameLists()); }

class NameTagGlTest : public GlEngineDeviceTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    StartDevice(kW, kH);
    if (!Started()) return;
    WriteSampleZoneFiles(m_dir);
    ASSERT_EQ(CreateTerrainBuffers(), 1);
    ASSERT_EQ(g_bcTerrain.Load("valley_hunt1"), 1);
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    g_iScreenWidth = int(kW);
    g_iScreenHeight = int(kH);
    g_bAppActive = 1;
    g_clientOptions.m_iWindowed = 1;
    g_clientOptions.m_iViewDistance = 0;
    g_clientOptions.m_iGlowEffect = 0;
    g_clientOptions.m_iNoWeather = 1;
    g_iCurrentZone = 4;
    g_iZoneDungeonKind = 0;
    g_bZoneActive = 1;
    SetShadowMapEnabled(0);
    InstallWorldFrameHooks();
    GfxViewport full{0, 0, kW, kH, 0.0f, 1.0f};
    GfxSetViewport(&full);
    const float ux = 4096.0f, uz = 3600.0f;
    m_ground = g_bcTerrain.GetHeight(ux, uz);
    m_unit.m_vPos = Vec3{ux, m_ground, uz};
    m_unit.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    // The head point stands 60 units above the ground.
    m_unit.m_fGroundY = m_ground + 60.0f;
    m_unit.SetNickName("HHHH");
    m_unit.m_sPkProtectCount = -5;  // the blue name
    g_bcMyUnit.SetUnit(&m_unit);
    g_bcControlUnitSel.Select(&m_unit);
    g_bcCamera.m_vTarget = Vec3{ux, m_ground, uz};
    g_bcCamera.m_vEye = Vec3{ux, m_ground + 100.0f, uz - 300.0f};
    g_bcCamera.m_fPitchGoal = CAMERA_NO_PITCH_GOAL;
    g_pUnit = &m_unit;
    // The unit pass is left out; in its place the tag list gets the unit.
    g_worldFramePasses.unitsFixed = [] {
      Lists().Clear();
      Lists().m_nameTagUnits.push_back(g_pUnit);
    };
    g_worldFramePasses.nameTags = [] {
      CollectNameTags(&g_drawn);
      DrawNameTagList(g_drawn);
    };
    g_pTest = this;
    g_pCapture = &m_pixels;
    g_worldFramePasses.messageMenus = [] { *g_pCapture = static_cast<NameTagGlTest*>(g_pTest)->ReadBackBuffer(); };
  }
  void TearDown() override {
    g_worldFramePasses = DefaultWorldFramePasses();
    Lists().Clear();
    g_bcControlUnitSel.Clear();
    g_bcMyUnit.Reset();
    g_bShowCharTags = 1;
    g_bZoneActive = 0;
    if (Started()) {
      m_fonts.Release();
      g_bcTerrain.FreeMap();
      ReleaseTerrainBuffers();
    }
    GlEngineDeviceTest::TearDown();
  }
  uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) const {
    if (x < 0 || x >= int(kW) || y < 0 || y >= int(kH) || pixels.size() != size_t(kW) * kH) return 0;
    return pixels[size_t(y) * kW + size_t(x)] & 0x00FFFFFFu;
  }
  static int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s = 0; s < 24; s += 8) d = std::max(d, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
    return d;
  }
  // The colour c darkened by a black box at alpha 0.35.
  static uint32_t UnderBox(uint32_t c) {
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8) out |= uint32_t(float((c >> s) & 0xFF) * 0.65f + 0.5f) << s;
    return out;
  }

  UiFontSet m_fonts;
  BCVoUnit m_unit;
  float m_ground = 0.0f;
  std::vector<uint32_t> m_pixels;
};

}  // namespace

TEST_F(NameTagGlTest, TagOverAUnitOfTheSampleZone) {
  if (!Started()) return;
  g_iWorldClock = 100;
  // The scene without the tag, then with it.
  g_bShowCharTags = 0;
  RenderFrame();
  RenderFrame();
  const std::vector<uint32_t> bare = m_pixels;
  ASSERT_EQ(bare.size(), size_t(kW) * kH);
  g_bShowCharTags = 1;
  RenderFrame();
  ASSERT_EQ(m_pixels.size(), size_t(kW) * kH);

  const NameTagDraw* box = nullptr;
  const NameTagDraw* name = nullptr;
  for (const NameTagDraw& d : g_drawn) {
    if (d.kind == NameTagDrawKind::kSolidBox && !box) box = &d;
    if (d.kind == NameTagDrawKind::kText && d.text == "HHHH") name = &d;
  }
  ASSERT_NE(box, nullptr);
  ASSERT_NE(name, nullptr);
  ASSERT_GT(name->w, 8);
  // Above the unit: the name's line ends above the feet's pixel row.
  int footX = 0, footY = 0;
  const float head = m_unit.m_fGroundY;
  m_unit.m_fGroundY = m_ground;
  m_unit.GetScreenAnchor(&footX, &footY);
  m_unit.m_fGroundY = head;
  EXPECT_LT(name->y + name->h, footY);
  EXPECT_GE(name->y, 0);

  // The name's glyphs: pixels of the karma colour inside its line.
  int blue = 0;
  for (int y = name->y; y < name->y + name->h; ++y)
    for (int x = name->x; x < name->x + name->w; ++x) blue += Distance(At(m_pixels, x, y), 0x6A88FAu) <= 6;
  EXPECT_GE(blue, 8) << "glyph pixels in 0x6A88FA";
  // Outside the line the scene is untouched.
  EXPECT_EQ(At(m_pixels, name->x - 3, name->y + name->h / 2), At(bare, name->x - 3, name->y + name->h / 2));

  // The box: its top and bottom rows, where capital letters leave the box
  // alone, darkened to 65 % of the bare scene.
  ASSERT_GE(box->h, 4);
  int boxed = 0, looked = 0;
  for (int y : {box->y, box->y + box->h - 1})
    for (int x = box->x; x < box->x + box->w; ++x) {
      ++looked;
      boxed += Distance(At(m_pixels, x, y), UnderBox(At(bare, x, y))) <= 3;
    }
  EXPECT_EQ(boxed, looked) << "box pixels at 0.35";
  // Just outside the box the scene is untouched.
  EXPECT_EQ(At(m_pixels, box->x + 2, box->y - 1), At(bare, box->x + 2, box->y - 1));
  EXPECT_EQ(At(m_pixels, box->x + 2, box->y + box->h), At(bare, box->x + 2, box->y + box->h));
}
