#include "frontend/option_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/state/client_options.h"
#include "engine/device/graphics_device.h"
#include "frontend/apply_options.h"
#include "frontend/in_game_menu.h"
#include "support/error_logs.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "uimgr/ui.h"

namespace {
constexpr int kCheckSize = 12;

class OptionPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    WriteFile("img/inter/option/option_video_check.tga",
              WriteTga(kCheckSize, kCheckSize, std::vector<uint32_t>(kCheckSize * kCheckSize, 0xFF00FF00u)));
    for (const char* page : {"option_video", "option_video2", "option_video3"})
      WriteFile(std::string("img/inter/option/") + page + ".tga",
                WriteTga(540, 600, std::vector<uint32_t>(540 * 600, 0xFF202020u)));
    g_clientOptions.SetDefaults();
    g_clientOptions.m_iScreenWidth = 1024;
    g_clientOptions.m_iScreenHeight = 768;
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    m_window = dynamic_cast<BCOptionPanel*>(g_bcUI.GetPanel(OPTION_WINDOW_INDEX));
    ASSERT_NE(m_window, nullptr);
  }
  // A click (down and up) at a point of the window.
  void ClickAt(int rx, int ry) {
    m_window->OnLButtonDown(m_window->m_iLeft + rx, m_window->m_iTop + ry);
    m_window->OnLButtonUp(m_window->m_iLeft + rx, m_window->m_iTop + ry);
  }
  BCOptionPanel* m_window = nullptr;
};
}  // namespace

TEST_F(OptionPanelTest, StartsClosedWithItsControlsLaidOut) {
  EXPECT_EQ(m_window->m_bVisible, 0);
  EXPECT_EQ(m_window->m_apImages[0], nullptr) << "pages load only while open";
  ASSERT_NE(m_window->m_pCheckImage, nullptr);
  ASSERT_NE(m_window->m_apButtons[7], nullptr);
  EXPECT_EQ(m_window->m_apButtons[0]->m_bShown, 0) << "the close control is never shown";
  EXPECT_EQ(m_window->m_apButtons[1]->m_iLeft, m_window->m_iLeft + 327);
  EXPECT_EQ(m_window->m_apButtons[1]->m_iTop, m_window->m_iTop + 560);
  EXPECT_EQ(m_window->m_apButtons[4]->m_iLeft, m_window->m_iLeft + 98);
  EXPECT_EQ(m_window->m_apButtons[4]->m_iBottom, m_window->m_iTop + 64);
}

TEST_F(OptionPanelTest, MusicBoxesRunFromOffOnTheLeftToLoudestOnTheRight) {
  const int live = g_clientOptions.m_iMusicLevel;
  ASSERT_EQ(OpenOptionPanel(), 1);
  ClickAt(100, 50);  // the sound page's title
  ASSERT_EQ(m_window->m_iPage, OPTION_PAGE_SOUND);
  ClickAt(32, 85);
  EXPECT_EQ(g_editedOptions.m_iMusicLevel, 6);
  ClickAt(224 + 15, 85 + 15);  // the far corner counts
  EXPECT_EQ(g_editedOptions.m_iMusicLevel, 0);
  ClickAt(128, 132);
  EXPECT_EQ(g_editedOptions.m_iEffectLevel, 3);
  EXPECT_EQ(g_clientOptions.m_iMusicLevel, live) << "the live record waits for OK";
}

TEST_F(OptionPanelTest, AClickOnAnotherPagesBoxChangesNothing) {
  ASSERT_EQ(OpenOptionPanel(), 1);
  const ClientOptions before = g_editedOptions;
  // Boxes of the sound and game pages, clicked on the display page.
  const int spots[][2] = {{33, 86}, {440, 91}, {319, 228}, {62, 89}, {453, 416}};
  for (const auto& spot : spots) ClickAt(spot[0], spot[1]);
  EXPECT_EQ(std::memcmp(&before, &g_editedOptions, sizeof(ClientOptions)), 0);
  // A display-page box does change.
  ClickAt(99, 90);
  EXPECT_EQ(g_editedOptions.m_iShadowMode, 1);
}

TEST_F(OptionPanelTest, OpenStartsFromTheLiveRecord) {
  ASSERT_EQ(OpenOptionPanel(), 1);
  g_editedOptions.m_iMusicLevel = 2;
  ASSERT_EQ(CloseOptionPanel(), 1);
  EXPECT_EQ(m_window->m_bVisible, 0);
  EXPECT_EQ(m_window->m_apImages[0], nullptr);
  g_clientOptions.m_iMusicLevel = 4;  // a volume key meanwhile
  ASSERT_EQ(OpenOptionPanel(), 1);
  EXPECT_EQ(g_editedOptions.m_iMusicLevel, 4);
  EXPECT_EQ(m_window->m_iPage, OPTION_PAGE_DISPLAY);
  EXPECT_NE(m_window->m_apImages[2], nullptr);
}

TEST_F(OptionPanelTest, ArrowsShowOnlyOnTheGamePageAndTheModeStepsWrap) {
  ASSERT_EQ(OpenOptionPanel(), 1);
  ASSERT_EQ(m_window->m_iModeCount, 2);  // 1024 x 768 and 1280 x 1024
  EXPECT_EQ(m_window->m_iSelectedMode, 0);
  EXPECT_EQ(m_window->m_apButtons[6]->m_bShown, 0);
  ASSERT_EQ(OptionPanelSetTab(OPTION_PAGE_GAME), 1);
  EXPECT_EQ(m_window->m_apButtons[6]->m_bShown, 1);
  EXPECT_EQ(m_window->m_apButtons[7]->m_bShown, 1);
  ASSERT_EQ(OptionPanelStepResolution(-1), 1);
  EXPECT_EQ(m_window->m_iSelectedMode, 1);
  EXPECT_EQ(g_editedOptions.m_iScreenWidth, 1280);
  EXPECT_EQ(g_editedOptions.m_iScreenHeight, 1024);
  OptionPanelStepResolution(1);
  EXPECT_EQ(m_window->m_iSelectedMode, 0);
  EXPECT_EQ(g_editedOptions.m_iScreenWidth, 1024);
  // The arrow control itself steps.
  m_window->m_apButtons[7]->Click();
  EXPECT_EQ(g_editedOptions.m_iScreenHeight, 1024);
  OptionPanelSetTab(OPTION_PAGE_SOUND);
  EXPECT_EQ(m_window->m_apButtons[7]->m_bShown, 0);
}

TEST_F(OptionPanelTest, ALiveSizeMissingFromTheListStaysUntilAStep) {
  g_clientOptions.m_iScreenWidth = 1100;
  g_clientOptions.m_iScreenHeight = 800;
  ASSERT_EQ(OpenOptionPanel(), 1);
  EXPECT_EQ(m_window->m_iSelectedMode, 0);
  EXPECT_EQ(g_editedOptions.m_iScreenWidth, 1100);
  EXPECT_EQ(g_editedOptions.m_iScreenHeight, 800);
  // With no mode at all the arrows change nothing.
  m_window->m_iModeCount = 0;
  OptionPanelStepResolution(1);
  EXPECT_EQ(g_editedOptions.m_iScreenWidth, 1100);
}

TEST_F(OptionPanelTest, CheckMarksSitAtTheEditedValues) {
  ASSERT_EQ(OpenOptionPanel(), 1);
  g_editedOptions.m_iShadowMode = 2;    // box (173, 90)
  g_editedOptions.m_iPropDetail = 3;    // box (25, 320)
  g_editedOptions.m_iViewDistance = 9;  // out of range: no mark
  auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
  device->m_vertices.clear();
  m_window->Draw();
  const int left = m_window->m_iLeft, top = m_window->m_iTop;
  int marks = 0, shadow = 0, prop = 0;
  for (const auto& draw : device->m_vertices) {
    const RecordedQuad q = QuadBounds(draw);
    if (q.x1 - q.x0 != float(kCheckSize)) continue;
    ++marks;
    // Screen quads sit half a pixel up and left of their pixel.
    if (q.x0 + 0.5f == float(left + 175) && q.y0 + 0.5f == float(top + 86)) ++shadow;
    if (q.x0 + 0.5f == float(left + 27) && q.y0 + 0.5f == float(top + 316)) ++prop;
  }
  EXPECT_EQ(shadow, 1);
  EXPECT_EQ(prop, 1);
  EXPECT_EQ(marks, 16) << "one mark per display row but the out-of-range one";
}

TEST_F(OptionPanelTest, TheTitleDragsTheWindowAndItsControls) {
  ASSERT_EQ(OpenOptionPanel(), 1);
  const int left = m_window->m_iLeft, top = m_window->m_iTop;
  const int okLeft = m_window->m_apButtons[1]->m_iLeft;
  m_window->OnLButtonDown(left + 210, top + 10);
  m_window->OnMouseMove(left + 240, top + 30);
  m_window->OnLButtonUp(left + 240, top + 30);
  m_window->OnMouseMove(left + 400, top + 300);  // released: no more drag
  EXPECT_EQ(m_window->m_iLeft, left + 30);
  EXPECT_EQ(m_window->m_iTop, top + 20);
  EXPECT_EQ(m_window->m_apButtons[1]->m_iLeft, okLeft + 30);
  // A press outside the title moves nothing.
  m_window->OnLButtonDown(left + 100, top + 300);
  m_window->OnMouseMove(left + 150, top + 350);
  EXPECT_EQ(m_window->m_iLeft, left + 30);
}

TEST_F(OptionPanelTest, TheMenusOptionButtonOpensTheWindowAndOkAppliesAndCloses) {
  g_bcInGameMenu.Reset();
  g_bcInGameMenu.ChangeMode(IN_GAME_MENU_MAIN);
  g_bcInGameMenu.RunModal();
  ASSERT_NE(g_bcInGameMenu.m_apButtons[2], nullptr);
  g_bcInGameMenu.m_apButtons[2]->Click();
  EXPECT_EQ(m_window->m_bVisible, 1);
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
  g_editedOptions.m_iNoWeather = 1;
  m_window->m_apButtons[1]->Click();  // OK
  EXPECT_EQ(m_window->m_bVisible, 0);
  EXPECT_EQ(g_clientOptions.m_iNoWeather, 1);
  g_bcInGameMenu.Reset();
}

TEST_F(OptionPanelTest, CancelDropsTheEdit) {
  ASSERT_EQ(OpenOptionPanel(), 1);
  g_editedOptions.m_iNoWeather = 1;
  m_window->m_apButtons[2]->Click();
  EXPECT_EQ(m_window->m_bVisible, 0);
  EXPECT_EQ(g_clientOptions.m_iNoWeather, 0);
}

TEST(OptionPanelEntryPoints, AnswerZeroWithoutTheWindow) {
  EXPECT_EQ(OpenOptionPanel(), 0);
  EXPECT_EQ(CloseOptionPanel(), 0);
  EXPECT_EQ(OptionPanelSetTab(1), 0);
  EXPECT_EQ(OptionPanelStepResolution(1), 0);
}

TEST(OptionPanelRows, EveryBoxOfAPageIsItsOwn) {
  // No two boxes of one page overlap, so a click sets exactly one value.
  for (int a = 0; a < g_iOptionBoxRowCount; ++a)
    for (int b = 0; b < g_iOptionBoxRowCount; ++b) {
      const OptionBoxRow &ra = g_optionBoxRows[a], &rb = g_optionBoxRows[b];
      if (ra.page != rb.page) continue;
      for (int i = 0; i < ra.count; ++i)
        for (int j = 0; j < rb.count; ++j) {
          if (a == b && i == j) continue;
          const bool apart = ra.box[i][0] + ra.size < rb.box[j][0] || rb.box[j][0] + rb.size < ra.box[i][0] ||
                             ra.box[i][1] + ra.size < rb.box[j][1] || rb.box[j][1] + rb.size < ra.box[i][1];
          EXPECT_TRUE(apart) << a << ":" << i << " and " << b << ":" << j;
        }
    }
}
