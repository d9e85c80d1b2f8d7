// The attribute window drawn by OpenGL and read back at fixed pixels: its
// body at (136, 0), tall enough for OK and Cancel at the bottom; the stat
// buttons shown only while there are free points; the settings' buttons
// and the close button always. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "platform/gfx/gfx_device.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/button.h"
#include "ui/panel_def.h"
#include "ui/realm_marks.h"
#include "uimgr/ui.h"
#include "windows/character/char_attr_panel.h"
#include "windows/character/character_window_gl_fixture.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kX = 136, kY = 0, kW = 340, kH = 690;
constexpr uint32_t kBody = 0x3A2C50u, kPlus = 0x20C040u, kMinus = 0xC04020u, kYes = 0x2060E0u, kNo = 0xE06020u,
                   kClose = 0xC02020u, kLuna = 0xE0E0F0u, kLand = 0x40A030u;

class CharAttrPanelGLTest : public CharacterWindowGLTest<BCCharAttrPanel> {
 protected:
  CharAttrPanelGLTest() : CharacterWindowGLTest(kX, kY) {}
  void Start() {
    if (!StartScreen()) return;
    Solid("img/inter/stat/stat.tga", kW, kH, kBody);
    const struct {
      const char* name;
      uint32_t rgb;
      int w, h;
    } buttons[] = {{"plus_", kPlus, 16, 16},
                   {"minus_", kMinus, 16, 16},
                   {"yes", kYes, 40, 20},
                   {"no", kNo, 40, 20},
                   {"menu_x", kClose, 16, 16}};
    for (const auto& b : buttons)
      for (int f = 0; f < 3; ++f)
        Solid("img/inter/common/" + std::string(b.name) + std::to_string(f) + ".tga", b.w, b.h, b.rgb);
    m_def.iPanelId = CHAR_ATTR_PANEL_INDEX;
    m_def.x = kX;
    m_def.y = kY;
    m_def.iWidth = 256;
    m_def.iHeight = 280;
    m_def.pszImage[0] = ".\\img\\inter\\stat\\stat.tga";
    ASSERT_EQ(m_win.Init(&m_def, 0), 1);
  }
  void TearDown() override {
    if (Started()) {
      m_win.CancelStats();
      m_win.Release();
      StopWorld();
      g_iNationCode = m_savedNation;
    }
    GlEngineDeviceTest::TearDown();
  }
};

TEST_F(CharAttrPanelGLTest, TheBodyButtonsAndTheStatButtonsOnlyWithFreePoints) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  m_me.m_wStatPoints = 7;
  ASSERT_EQ(m_win.Toggle(), 1);
  std::vector<uint32_t> px = Frame();
  EXPECT_EQ(At(px, 6, 330), kBody);
  EXPECT_EQ(At(px, kW - 10, 680), kBody) << "the body reaches below OK and Cancel";
  EXPECT_EQ(At(px, 58 + 20, 656 + 10), kYes);
  EXPECT_EQ(At(px, 201 + 20, 656 + 10), kNo);
  EXPECT_EQ(At(px, 315 + 8, 26 + 8), kClose);
  EXPECT_EQ(At(px, 285 + 8, 599 + 8), kPlus) << "setting 1's plus";
  EXPECT_EQ(At(px, 304 + 8, 624 + 8), kMinus) << "setting 2's minus";
  // The stat pairs in the order 1, 4, 2, 3, 5: plus at 136 or 284, minus 19
  // to the right, rows 246, 271, 296.
  for (int y : {246, 271}) {
    EXPECT_EQ(At(px, 136 + 8, y + 8), kPlus) << y;
    EXPECT_EQ(At(px, 155 + 8, y + 8), kMinus) << y;
    EXPECT_EQ(At(px, 284 + 8, y + 8), kPlus) << y;
    EXPECT_EQ(At(px, 303 + 8, y + 8), kMinus) << y;
  }
  EXPECT_EQ(At(px, 136 + 8, 296 + 8), kPlus);
  EXPECT_EQ(At(px, 284 + 8, 296 + 8), kBody) << "no fourth column in the last row";

  // No free points: the stat buttons are gone, the others stay.
  m_win.CancelStats();
  m_me.m_wStatPoints = 0;
  ASSERT_EQ(m_win.Toggle(), 1);
  px = Frame();
  EXPECT_EQ(At(px, 136 + 8, 246 + 8), kBody);
  EXPECT_EQ(At(px, 303 + 8, 271 + 8), kBody);
  EXPECT_EQ(At(px, 285 + 8, 599 + 8), kPlus);
  EXPECT_EQ(At(px, 58 + 20, 656 + 10), kYes);
}
// The realm mark at (15, 50): realm 1 draws one picture, any other non-zero
// realm the other, realm 0 none.
TEST_F(CharAttrPanelGLTest, TheRealmMarkFollowsTheRealmValue) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  Solid("img/inter/stat/stat_luna.tga", 20, 20, kLuna);
  Solid("img/inter/stat/stat_land.tga", 20, 20, kLand);
  BCImage luna, land;
  ASSERT_EQ(luna.LoadFile(".\\img\\inter\\stat\\stat_luna.tga", 0, 0), 1);
  ASSERT_EQ(land.LoadFile(".\\img\\inter\\stat\\stat_land.tga", 0, 0), 1);
  ASSERT_EQ(m_win.Toggle(), 1);
  BCImage* const saved[2] = {g_pStatLunaMark, g_pStatLandMark};
  g_pStatLunaMark = &luna;
  g_pStatLandMark = &land;
  const struct {
    int realm;
    uint32_t rgb;
  } cases[] = {{0, kBody}, {1, kLuna}, {2, kLand}, {-1, kLand}};
  for (const auto& c : cases) {
    m_me.SetRealmValue(c.realm);
    const std::vector<uint32_t> px = Frame();
    EXPECT_EQ(At(px, 15 + 10, 50 + 10), c.rgb) << "realm " << c.realm;
  }
  m_me.SetRealmValue(0);
  g_pStatLunaMark = saved[0];
  g_pStatLandMark = saved[1];
}
}  // namespace

namespace {
// The settings drawn in font 6 beside their buttons: a right click on the
// first setting's plus (10) takes 95 to 99, which the window draws exactly
// as a window opened at 99 does, the second setting's row unchanged.
class CharAttrSettingGLTest : public CharAttrPanelGLTest {
 protected:
  void TearDown() override {
    if (Started()) m_fonts.Release();
    CharAttrPanelGLTest::TearDown();
  }
  // The pixels of a setting's row: x 140 .. 276, y 598 .. 618 (or 622 ..
  // 642 for the second) from the window's origin.
  std::vector<uint32_t> Row(const std::vector<uint32_t>& px, int top) const {
    std::vector<uint32_t> out;
    for (int dy = top; dy < top + 20; ++dy)
      for (int dx = 140; dx < 276; ++dx) out.push_back(At(px, dx, dy));
    return out;
  }
  static int Lit(const std::vector<uint32_t>& row) {
    int n = 0;
    for (uint32_t c : row) n += c != kBody ? 1 : 0;
    return n;
  }
  UiFontSet m_fonts;
};

TEST_F(CharAttrSettingGLTest, ARightClickOnPlusDrawsTheHeldNinetyNine) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  ASSERT_TRUE(m_fonts.Create());
  m_me.m_wStatPoints = 0;
  m_me.m_byStatAttr1 = 99;
  m_me.m_byStatAttr2 = 7;
  ASSERT_EQ(m_win.Toggle(), 1);
  const std::vector<uint32_t> at99 = Frame();
  m_win.CancelStats();

  m_me.m_byStatAttr1 = 95;
  ASSERT_EQ(m_win.Toggle(), 1);
  const std::vector<uint32_t> at95 = Frame();
  BCButton* plus = m_win.m_apButtons[3];
  ASSERT_NE(plus, nullptr);
  ASSERT_NE(plus->m_pfnRCallback, nullptr);
  // The callback acts on the window the UI manager holds.
  BCPanel* held = g_bcUI.GetPanel(CHAR_ATTR_PANEL_INDEX);
  g_bcUI.SetPanel(CHAR_ATTR_PANEL_INDEX, &m_win);
  plus->m_pfnRCallback(plus->m_iRArg1, plus->m_iRArg2, plus);
  g_bcUI.SetPanel(CHAR_ATTR_PANEL_INDEX, held);
  EXPECT_EQ(m_win.m_byExtra1, 99);
  const std::vector<uint32_t> after = Frame();

  EXPECT_GT(Lit(Row(at95, 598)), 0) << "the value is drawn in its row";
  EXPECT_NE(Row(at95, 598), Row(at99, 598)) << "95 and 99 draw apart";
  EXPECT_EQ(Row(after, 598), Row(at99, 598)) << "the right click gives 99";
  EXPECT_EQ(Row(after, 622), Row(at95, 622)) << "the second setting stays 7";
  EXPECT_EQ(At(after, 285 + 8, 599 + 8), kPlus) << "the button itself stays drawn";
}
}  // namespace
