// The option window's display page and the in-game main menu drawn on the
// OpenGL back end from the sample world's pictures and read back at fixed
// pixels. Runs under a display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../../tools/sampledata/sample_option_pages.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/device/screen_size.h"
#include "frontend/in_game_menu.h"
#include "frontend/option_panel.h"
#include "menu_gl_fixture.h"
#include "ui/panel_def.h"

namespace {
constexpr int kW = 1024, kH = 768;

class OptionMenuGlTest : public MenuGlTest {
 protected:
  void SetUp() override {
    MenuGlTest::SetUp();
    StartMenuDevice();
  }
  void TearDown() override {
    g_bcInGameMenu.Reset();
    MenuGlTest::TearDown();
  }
  static uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFFu; }
};
}  // namespace

TEST_F(OptionMenuGlTest, DisplayPageShowsCheckMarksAtTheLiveValues) {
  if (!Started()) return;
  PanelDef def;
  def.iPanelId = 19;
  def.x = 242;
  def.y = 84;
  def.iWidth = 540;
  def.iHeight = 600;
  def.pszImage[0] = ".\\img\\inter\\option\\option_video.tga";
  def.pszImage[1] = ".\\img\\inter\\option\\option_video2.tga";
  def.pszImage[2] = ".\\img\\inter\\option\\option_video3.tga";
  g_clientOptions.SetDefaults();
  g_clientOptions.m_iScreenWidth = kW;
  g_clientOptions.m_iScreenHeight = kH;
  g_clientOptions.m_iShadowMode = 2;         // boxes (25, 90), (99, 90), (173, 90)
  g_clientOptions.m_iNoFloatingNumbers = 1;  // boxes (174, 401), (100, 401)
  BCOptionPanel window;
  ASSERT_EQ(window.Init(&def, 0), 1);
  window.Open();
  const std::vector<uint32_t> px = Frame([&] { window.Draw(); });
  const int x0 = 242, y0 = 84;
  // A mark covers its box moved 2 right and 4 up; the other boxes show.
  const uint32_t mark = Rgb(SAMPLE_OPTION_CHECK_COLOUR), box = Rgb(SAMPLE_OPTION_BOX_COLOUR);
  EXPECT_EQ(At(px, x0 + 173 + 8, y0 + 90 + 4), mark);
  EXPECT_EQ(At(px, x0 + 25 + 8, y0 + 90 + 4), box);
  EXPECT_EQ(At(px, x0 + 99 + 8, y0 + 90 + 4), box);
  EXPECT_EQ(At(px, x0 + 100 + 8, y0 + 401 + 4), mark);
  EXPECT_EQ(At(px, x0 + 174 + 8, y0 + 401 + 4), box);
  // The mark's own corner: 2 right and 4 up of the box.
  EXPECT_EQ(At(px, x0 + 175, y0 + 86), mark);
  EXPECT_EQ(At(px, x0 + 174, y0 + 86), Rgb(SAMPLE_OPTION_PAGE_COLOUR));
  EXPECT_EQ(At(px, x0 + 5, y0 + 5), Rgb(SAMPLE_OPTION_PAGE_COLOUR));
  EXPECT_EQ(At(px, x0 - 2, y0 + 5), 0u);
}

TEST_F(OptionMenuGlTest, MainMenuIsCentredWithItsButtons) {
  if (!Started()) return;
  g_bcInGameMenu.ChangeMode(IN_GAME_MENU_MAIN);
  g_bcInGameMenu.RunModal();
  const std::vector<uint32_t> px = Frame([] { g_bcInGameMenu.Draw(); });
  const int left = (kW - SAMPLE_MAIN_MENU_WIDTH) / 2, top = (kH - SAMPLE_MAIN_MENU_HEIGHT) / 2;
  EXPECT_EQ(At(px, left + 3, top + 3), Rgb(SAMPLE_MAIN_MENU_COLOUR));
  EXPECT_EQ(At(px, left + SAMPLE_MAIN_MENU_WIDTH - 2, top + SAMPLE_MAIN_MENU_HEIGHT - 2), Rgb(SAMPLE_MAIN_MENU_COLOUR));
  EXPECT_EQ(At(px, left - 2, top + 3), 0u);
  EXPECT_EQ(At(px, left + 3, top + SAMPLE_MAIN_MENU_HEIGHT + 1), 0u);
  // The first and the quit buttons at x + 26, y + 49 and y + 161.
  EXPECT_EQ(At(px, left + 26 + 10, top + 49 + 10), Rgb(SAMPLE_MAIN_BUTTON_COLOUR));
  EXPECT_EQ(At(px, left + 26 + 10, top + 161 + 10), Rgb(SAMPLE_MAIN_BUTTON_COLOUR));
  EXPECT_EQ(At(px, left + 20, top + 49 + 10), Rgb(SAMPLE_MAIN_MENU_COLOUR));
  // Closed, it draws nothing.
  g_bcInGameMenu.Close();
  const std::vector<uint32_t> closed = Frame([] { g_bcInGameMenu.Draw(); });
  EXPECT_EQ(At(closed, left + 3, top + 3), 0u);
}
