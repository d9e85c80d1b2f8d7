// The sample zone drawn by RenderFrame on the OpenGL back end with its
// minimap: the sky and the ground of the zone, the minimap's frame, the map
// picture inside the octagon, the player's marker at the octagon's centre
// and a monster's marker where the tile formula puts it, each checked at
// fixed pixels. Runs under a display (scripts/with-display.sh); skipped
// without one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sample_zone_gl_fixture.h"

#include "../../tools/sampledata/sample_maps.h"
#include "../../tools/sampledata/sample_minimap.h"
#include "Share/unit/vo_unit.h"
#include "app/render_frame.h"
#include "core/state/app_globals.h"
#include "engine/device/render_state_cache.h"
#include "engine/scene/world_clock.h"
#include "engine/scene/zone_colour.h"
#include "objects/inst_mgr.h"
#include "ui/shared_button_images.h"
#include "ui/world_overlay/minimap.h"
#include "uimgr/hud/hud_pictures.h"

namespace {

constexpr uint32_t kW = 320, kH = 240;

BCVoUnit* g_pMonster = nullptr;

BCInstFrameLists& NearLists() { return const_cast<BCInstFrameLists&>(g_bcInstMgr.GetFrameLists()); }

class MinimapGlTest : public SampleZoneGlTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    LoadSampleZone(kW, kH);
    if (!Started() || HasFatalFailure()) return;
    SetFrameState();
    g_iNationCode = 1;
    GfxSetFogEnable(0, 1);
    GfxSetAlphaBlendEnable(0, 1);
    GfxSetAlphaTestEnable(0, 1);
    GfxSetCullMode(GFX_CULL_NONE, 1);
    // The markers come from the HUD's picture table, loaded at start-up.
    ASSERT_EQ(InitHudAtlas(), 1);
    ASSERT_EQ(g_bcMinimap.Load("valley_hunt1", 128, 128, 0), 1);
    FollowUnit(&m_unit);
    // A monster four tiles east and three north of the player.
    m_monster.m_vPos = Vec3{m_unit.m_vPos.x + 512.0f, 0.0f, m_unit.m_vPos.z + 384.0f};
    m_monster.m_byUnitCategory = UNIT_CATEGORY_OTHER;
    m_monster.m_iDefId = 2001;
    g_pMonster = &m_monster;
    // The unit pass is left out; in its place the near list gets the monster.
    g_worldFramePasses.unitsFixed = [] {
      NearLists().Clear();
      NearLists().m_apNearUnits[NearLists().m_iNearUnitCount++] = g_pMonster;
    };
    CaptureFrames();
  }
  void TearDown() override {
    NearLists().Clear();
    g_bcMinimap.Free();
    FreeHudPictures();
    FreeSampleZone();
    g_iNationCode = 0;
    GlEngineDeviceTest::TearDown();
  }
  uint32_t At(int x, int y) const {
    EXPECT_TRUE(x >= 0 && x < int(kW) && y >= 0 && y < int(kH)) << x << "," << y;
    if (x < 0 || x >= int(kW) || y < 0 || y >= int(kH) || m_pixels.size() != size_t(kW) * kH) return 0;
    return m_pixels[size_t(y) * kW + size_t(x)] & 0x00FFFFFFu;
  }

  BCVoUnit m_unit, m_monster;
};

}  // namespace

TEST_F(MinimapGlTest, SampleZoneWithItsMinimap) {
  if (!Started()) return;
  g_iWorldClock = 100;
  RenderFrame();
  RenderFrame();  // the first frame's clear comes before the hour's fog
  ASSERT_EQ(m_pixels.size(), size_t(kW) * kH);

  // The sky above the horizon, left of the minimap, is the zone's sky model
  // under the day's white tint.
  EXPECT_LE(RgbDistance(At(40, 2), SAMPLE_SKY_COLOUR & 0xFFFFFFu), 2) << std::hex << At(40, 2);
  // The ground in front of the unit, low in the picture: grass.
  const uint32_t ground = At(int(kW) / 2, int(kH) - 10);
  EXPECT_GT(int((ground >> 8) & 0xFF), int((ground >> 16) & 0xFF) + 0x18) << std::hex << ground;

  const int x = g_bcMinimap.m_iX, y = g_bcMinimap.m_iY;
  ASSERT_EQ(x, int(kW) - 141);
  // The frame around the square.
  EXPECT_LE(RgbDistance(At(x + 5, y + 20), SAMPLE_MINIMAP_FRAME & 0xFFFFFF), 2) << std::hex << At(x + 5, y + 20);
  EXPECT_LE(RgbDistance(At(x + 130, y + 100), SAMPLE_MINIMAP_FRAME & 0xFFFFFF), 2);
  // The map picture inside the octagon, left of the centre: the plateau's grass.
  const int cx = x + 18 + 53, cy = y + 39 + 53;
  EXPECT_LE(RgbDistance(At(cx - 30, cy), 0x3C8C32u), 4) << std::hex << At(cx - 30, cy);
  // The player's marker at the octagon's centre.
  EXPECT_LE(RgbDistance(At(cx, cy), SAMPLE_MARK_CHA & 0xFFFFFF), 2) << std::hex << At(cx, cy);
  // The monster's marker: 8 pixels per tile on this 64-tile map, 4 tiles
  // east and 3 north of the player (the marker grid is aligned to tiles).
  std::vector<MinimapMark> marks;
  ASSERT_EQ(g_bcMinimap.CollectSmallMarks(&m_unit, &marks), 1);
  ASSERT_EQ(marks.size(), 2u);
  ASSERT_EQ(marks[0].iPicture, MINIMAP_PIC_MON);
  const int mx = marks[0].x + SAMPLE_MARK_SIDE / 2, my = marks[0].y + SAMPLE_MARK_SIDE / 2;
  EXPECT_NEAR(mx - cx, 32, 8);
  EXPECT_NEAR(cy - my, 24, 8);
  EXPECT_LE(RgbDistance(At(mx, my), SAMPLE_MARK_MON & 0xFFFFFF), 2) << std::hex << At(mx, my);
  if (const char* dump = std::getenv("ORUN_DUMP_FRAME")) DumpPixels(std::string(dump) + "minimap.ppm");
}
