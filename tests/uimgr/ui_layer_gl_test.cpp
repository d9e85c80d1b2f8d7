// One frame's UI layer drawn by OpenGL and read back at fixed pixels: two
// status boxes at their anchors, the target information box at the top
// centre with its bar cut to the unit's health, a centred notice and a
// right-aligned panel over its dark box.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/status_text_state.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "objects/control_unit_sel.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/shared_button_images.h"
#include "uimgr/hud/hud_pictures.h"
#include "uimgr/hud/hud_status_texts.h"
#include "uimgr/hud/hud_target_box.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"

namespace {

constexpr uint32_t kGrey = 0xFF808080u, kBox = 0xFF102030u, kHp = 0xFFFF0000u;
constexpr uint32_t kFrame = 0xFF00FF00u, kBar = 0xFF0000FFu;

class UILayerGLTest : public GlEngineDeviceTest {
 protected:
  void Start() {
    StartDevice(1024, 240);
    if (!Started()) return;
    g_iScreenWidth = 1024;
    g_iScreenHeight = 240;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    WriteFile("img/inter/basic_info/basic_info.tga", WriteTga(180, 100, std::vector<uint32_t>(180 * 100, kBox)));
    WriteFile("img/inter/basic_info/hp_bar.tga", WriteTga(100, 10, std::vector<uint32_t>(100 * 10, kHp)));
    WriteFile("img/frame.tga", WriteTga(240, 50, std::vector<uint32_t>(240 * 50, kFrame)));
    WriteFile("img/bar.tga", WriteTga(160, 8, std::vector<uint32_t>(160 * 8, kBar)));
    ASSERT_EQ(InitHudAtlas(), 1);
    ASSERT_EQ(m_frame.Load(".\\img\\frame.tga", GFX_POOL_MANAGED), 1);
    ASSERT_EQ(m_bar.Load(".\\img\\bar.tga", GFX_POOL_MANAGED), 1);
    g_pSharedButtonImages[TARGET_BOX_BAR_PICTURE] = &m_bar;
    m_ui.m_pTargetBoxImage = &m_frame;
    g_iNationCode = 0;
    InitUILayout();
    g_clientOptions.m_iNoStatusIcons = 1;
    g_clientOptions.m_iHideScreenTexts = 0;
    g_clientOptions.m_iForceAttackLock = 0;
    PlatSetFakeClock(5000);
    for (int k = 0; k < UI_STATUS_BOX_COUNT; ++k) m_ui.m_ptStatusBoxTopLeft[k] = {0, 100 * k};
  }
  void TearDown() override {
    if (Started()) {
      g_pSharedButtonImages[TARGET_BOX_BAR_PICTURE] = nullptr;
      m_ui.m_pTargetBoxImage = nullptr;
      FreeHudPictures();
      m_frame.Release();
      m_bar.Release();
      delete g_pSolidQuad;
      g_pSolidQuad = nullptr;
      delete g_pWhiteSpriteTex;
      g_pWhiteSpriteTex = nullptr;
      m_fonts.Release();
    }
    g_bcMyUnit.Set(nullptr);
    g_bcControlUnitSel.Clear();
    g_statusTextState.Clear();
    g_eventTimerState.Clear();
    PlatClearFakeClock();
    g_clientOptions.m_iNoStatusIcons = 0;
    GlEngineDeviceTest::TearDown();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu; }
  static bool Near(uint32_t got, uint32_t want, int tolerance = 12) {
    for (int shift : {0, 8, 16})
      if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > tolerance) return false;
    return true;
  }
  bool AnyNear(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1, uint32_t want) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Near(At(px, x, y), want)) return true;
    return false;
  }

  UiFontSet m_fonts;
  BCImage m_frame, m_bar;
  BCUI m_ui;
};

TEST_F(UILayerGLTest, StatusBoxesTargetBoxNoticeAndPanelAtTheirPixels) {
  Start();
  if (!Started()) return;
  BCVoUnit player, other, monster;
  for (BCVoUnit* u : {&player, &other}) {
    u->m_iDefId = 10000;
    u->m_wLevel = 10;
    u->m_i64MaxHP = 100;
  }
  player.m_i64HP = 30;
  other.m_i64HP = 20;
  player.SetControlSelected();
  other.SetControlSelected();
  g_bcMyUnit.Set(&player);
  g_bcControlUnitSel.m_apUnits[0] = &player;
  g_bcControlUnitSel.m_apUnits[1] = &other;
  g_bcControlUnitSel.m_iCount = 2;
  // Health 19022 measures against its SP: a quarter.
  monster.m_iDefId = 19022;
  monster.m_i64HP = 20;
  monster.m_iSP = 80;
  monster.SetNickName("monster");
  EventTimerState timer{1, 5, 60};
  g_eventTimerState.Write(timer);
  StatusTextState s;
  s.iContestKind = 1;
  s.iContestSeconds = 1234;
  g_statusTextState.Write(s);
  g_iCurrentZone = 35;

  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, kGrey, 1.0f, 0);
  ASSERT_EQ(m_dev->BeginScene(), GFX_OK);
  m_ui.m_bBatchedDraw = 0;
  m_ui.DrawCompat();
  m_ui.DrawTargetBox(&monster);
  int line = STATUS_NOTICE_FIRST_Y;
  DrawZoneStatusTexts(&line);
  ASSERT_EQ(m_dev->EndScene(), GFX_OK);
  const std::vector<uint32_t> px = ReadBackBuffer();
  ASSERT_EQ(px.size(), size_t(m_width) * m_height);
  g_iCurrentZone = 0;

  // The two boxes: 30 and 20 of 100 on the HP rows of each.
  EXPECT_TRUE(Near(At(px, 37, 40), kHp & 0xFFFFFFu)) << std::hex << At(px, 37, 40);
  EXPECT_TRUE(Near(At(px, 38, 40), kBox & 0xFFFFFFu)) << std::hex << At(px, 38, 40);
  EXPECT_TRUE(Near(At(px, 27, 140), kHp & 0xFFFFFFu)) << std::hex << At(px, 27, 140);
  EXPECT_TRUE(Near(At(px, 28, 140), kBox & 0xFFFFFFu)) << std::hex << At(px, 28, 140);
  EXPECT_TRUE(Near(At(px, 185, 50), kGrey & 0xFFFFFFu)) << std::hex << At(px, 185, 50);

  // The target box: frame at x = (1024 - 240) / 2 = 392, a quarter of the
  // 160-pixel bar from x = 415 on rows 31 to 38.
  EXPECT_TRUE(Near(At(px, 392, 2), kFrame & 0xFFFFFFu)) << std::hex << At(px, 392, 2);
  EXPECT_TRUE(Near(At(px, 391, 2), kGrey & 0xFFFFFFu)) << std::hex << At(px, 391, 2);
  EXPECT_TRUE(Near(At(px, 415, 34), kBar & 0xFFFFFFu)) << std::hex << At(px, 415, 34);
  EXPECT_TRUE(Near(At(px, 454, 34), kBar & 0xFFFFFFu)) << std::hex << At(px, 454, 34);
  EXPECT_TRUE(Near(At(px, 455, 34), kFrame & 0xFFFFFFu)) << std::hex << At(px, 455, 34);
  // Its name in white on the frame's row 9 on.
  EXPECT_TRUE(AnyNear(px, 392, 9, 632, 30, 0xFFFFFF));

  // The notice: white glyphs centred below the frame (rows 50 to 62).
  EXPECT_TRUE(AnyNear(px, 380, 50, 644, 63, 0xFFFFFF));
  EXPECT_FALSE(AnyNear(px, 200, 50, 380, 63, 0xFFFFFF));

  // The panel: right-aligned 144 pixels from the edge at y 37, over black
  // at 0.6 (grey 0x80 becomes 0x33); right of it the screen stays grey.
  EXPECT_TRUE(AnyNear(px, 800, 38, 880, 48, 0x333333));
  EXPECT_TRUE(Near(At(px, 1024 - 143, 42), kGrey & 0xFFFFFFu)) << std::hex << At(px, 1024 - 143, 42);
}

}  // namespace
