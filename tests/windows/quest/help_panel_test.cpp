// The help book on the recording device: a 914-row page scrolled by 14 rows
// to its end and back, a 457-row page that never moves, the topic list of
// 20 that never scrolls and the global edition's 27 that scroll one topic a
// step, topic changes and the view, the slices drawn from the frame after
// they load, the thumbs' drags, right clicks kept inside the open window,
// and Init's refusal without its pictures.
#include "windows/quest/help_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "support/error_logs.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "ui/toggle_button.h"
#include "uimgr/ui.h"

namespace {

constexpr int kX = 200, kY = 100;

class HelpPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    WriteFile("img/inter/common/sc_bar.dds", WriteDdsArgb(16, 17, std::vector<uint32_t>(16 * 17, 0xFF808080u)));
    WriteFile("img/inter/help/help_botton.tga", WriteTga(8, 8, std::vector<uint32_t>(64, 0xFF404040u)));
    for (const char* button : {"b_begin0.tga", "b_begin1.tga", "b_interface0.tga", "b_interface1.tga"})
      WriteFile(std::string("img/inter/help/") + button, WriteTga(100, 20, std::vector<uint32_t>(2000, 0xFF304050u)));
    // The slices hold TGA bytes under .jpg names, and the drawing test relies on their loading all
    // the same. Topic 0 gets one slice and topic 1 two, which makes the 457-row and the 914-row
    // page.
    for (const char* slice : {"h_begin_1.jpg", "h_interface_1.jpg", "h_interface_2.jpg"})
      WriteFile(std::string("img/inter/help/") + slice,
                WriteTga(301, 457, std::vector<uint32_t>(301 * 457, 0xFF204060u)));
    m_def.x = kX;
    m_def.y = kY;
    m_def.iWidth = 470;
    m_def.iHeight = 536;
  }
  void TearDown() override {
    g_bcUI.SetPanel(HELP_PANEL_ID, nullptr);
    m_panel.reset();
    g_iNationCode = 0;
    UIManagerTest::TearDown();
  }
  // The panel is built at the first call, so a test can set the nation code beforehand and Init
  // then runs under it. Resetting m_panel makes the next call build a new one. ASSERT cannot be
  // used in a function that returns a value, so a failed Init is reported and the panel returned
  // anyway.
  BCHelpPanel& Panel() {
    if (!m_panel) {
      m_panel = std::make_unique<BCHelpPanel>();
      EXPECT_EQ(m_panel->Init(&m_def, 0), 1);
    }
    return *m_panel;
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  // An empty result also comes from a null picture or one without a texture, so a test that means
  // "loaded but not drawn" checks the picture's pointer first.
  std::vector<RecordedQuad> QuadsOf(const BCImage* picture) {
    std::vector<RecordedQuad> out;
    GfxTexture* t = picture ? picture->GetFrameTexture(0) : nullptr;
    const auto& draws = Device()->Draws();
    for (size_t i = 0; t && i < draws.size(); ++i)
      if (draws[i].textures[0] == t) out.push_back(QuadBounds(Device()->m_vertices[i]));
    return out;
  }
  void Draw() {
    Device()->ClearRecord();
    Device()->m_vertices.clear();
    Panel().Draw();
  }
  std::vector<int> ShownTopics() {
    std::vector<int> shown;
    // All slots up to the largest count are walked, so slots past the current edition's topics may
    // be null and are skipped.
    for (int t = 0; t < HELP_MAX_TOPICS; ++t)
      if (Panel().m_apTopicButtons[t] && Panel().m_apTopicButtons[t]->m_bShown) shown.push_back(t);
    return shown;
  }
  PanelDef m_def;
  std::unique_ptr<BCHelpPanel> m_panel;
};

TEST_F(HelpPanelTest, ATwoSlicePageScrollsBy14ToItsEndAndBack) {
  BCHelpPanel& w = Panel();
  w.OpenPage(1);
  for (int i = 0; i < 8; ++i) w.PageTextDown();
  EXPECT_EQ(w.m_iPageTop, 112);
  // The page has 2 x 457 = 914 rows and the view shows 457, so the top stops at 457 and the bottom
  // row is 913. 32 steps reach 448 and the 33rd is cut short at 457; going up, 32 steps leave 9
  // and the 33rd stops at 0.
  for (int i = 0; i < 40; ++i) w.PageTextDown();
  EXPECT_EQ(w.m_iPageTop, 457);
  EXPECT_EQ(w.m_iPageBottom, 913);
  EXPECT_EQ(w.PageThumbOffset(), 406);
  for (int i = 0; i < 33; ++i) w.PageTextUp();
  EXPECT_EQ(w.m_iPageTop, 0);
  EXPECT_EQ(w.PageThumbOffset(), 0);
}

TEST_F(HelpPanelTest, AOneSlicePageNeitherScrollsNorShowsAThumb) {
  BCHelpPanel& w = Panel();
  w.Open();
  ASSERT_EQ(w.m_bVisible, 1);
  EXPECT_EQ(w.m_iTopic, 0);
  w.PageTextDown();
  EXPECT_EQ(w.m_iPageTop, 0);
  // -1 stands for no thumb, as 0 is the valid offset of a thumb at the top.
  EXPECT_EQ(w.PageThumbOffset(), -1);
  Draw();  // loads the slice
  Draw();
  EXPECT_EQ(QuadsOf(w.m_pThumbImage).size(), 0u) << "no list thumb with 20 topics, no page thumb";
}

TEST_F(HelpPanelTest, TwentyTopicsStayPutAndTwentySevenScrollOneAStep) {
  BCHelpPanel& w = Panel();
  w.Open();
  std::vector<int> all(20);
  for (int t = 0; t < 20; ++t) all[size_t(t)] = t;
  EXPECT_EQ(ShownTopics(), all);
  w.PageListDown();
  w.PageListUp();
  EXPECT_EQ(ShownTopics(), all);
  EXPECT_EQ(w.ListThumbOffset(), -1);
  w.Close();
  // Panel() returns a reference into m_panel, so w is dead from here on; the global edition gets a
  // new panel, initialised under code 4, and a reference of its own.
  m_panel.reset();

  g_iNationCode = 4;
  BCHelpPanel& g = Panel();
  g.Open();
  EXPECT_EQ(g.m_iTopicCount, 27);
  EXPECT_EQ(g.m_iFirstTopic, 0);
  EXPECT_EQ(g.m_iLastTopic, 19);
  for (int i = 0; i < 7; ++i) g.PageListDown();
  EXPECT_EQ(g.m_iFirstTopic, 7);
  EXPECT_EQ(g.m_iLastTopic, 26);
  EXPECT_EQ(g.ListThumbOffset(), 409);
  g.PageListDown();
  EXPECT_EQ(g.m_iFirstTopic, 7) << "the end holds";
  const std::vector<int> shown = ShownTopics();
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_EQ(shown.front(), 7);
  EXPECT_EQ(shown.back(), 26);
  // Topic 7 takes row 0 of the list.
  EXPECT_EQ(g.m_apTopicButtons[7]->m_iTop, kY + 58);
  for (int i = 0; i < 10; ++i) g.PageListUp();
  EXPECT_EQ(g.m_iFirstTopic, 0);
}

TEST_F(HelpPanelTest, AnotherTopicStartsAtTheTopAndTheSameTopicKeepsItsPlace) {
  BCHelpPanel& w = Panel();
  // The panel is registered before its topic buttons are pressed; the other tests call the panel
  // directly and do without.
  g_bcUI.SetPanel(HELP_PANEL_ID, &w);
  w.OpenPage(1);
  for (int i = 0; i < 3; ++i) w.PageTextDown();
  // A press on the shown topic's button keeps the page where it is.
  BCToggleButton* one = w.m_apTopicButtons[1];
  ASSERT_NE(one, nullptr);
  w.OnLButtonDown(one->m_iLeft + 2, one->m_iTop + 2);
  w.OnLButtonUp(one->m_iLeft + 2, one->m_iTop + 2);
  EXPECT_EQ(w.m_iPageTop, 42);
  BCToggleButton* zero = w.m_apTopicButtons[0];
  w.OnLButtonDown(zero->m_iLeft + 2, zero->m_iTop + 2);
  EXPECT_EQ(w.m_iTopic, 0);
  EXPECT_EQ(w.m_iPageTop, 0);
  // A topic outside the table changes nothing.
  w.SetPage(20);
  w.OpenPage(-3);
  // 20 is the first index past the 20 topics and -3 lies below them; both calls leave topic 0 in
  // place.
  EXPECT_EQ(w.m_iTopic, 0);
}

TEST_F(HelpPanelTest, ASliceIsDrawnFromTheFrameAfterItLoadsAndTheViewSpansTwoSlices) {
  BCHelpPanel& w = Panel();
  w.OpenPage(1);
  for (int i = 0; i < 8; ++i) w.PageTextDown();  // top 112
  Draw();
  ASSERT_NE(g_helpTopics[1].apStrips[0], nullptr) << "loaded in the first frame";
  ASSERT_NE(g_helpTopics[1].apStrips[1], nullptr);
  EXPECT_TRUE(QuadsOf(g_helpTopics[1].apStrips[0]).empty()) << "and not drawn in it";
  Draw();
  // With the top at 112 the first slice shows its rows 112 to 456, which is 345, and the second
  // its first 112 directly below: 345 + 112 fills the 457 rows of the view.
  const auto first = QuadsOf(g_helpTopics[1].apStrips[0]), second = QuadsOf(g_helpTopics[1].apStrips[1]);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NEAR(first[0].x0, kX + 135 - 0.5f, 0.01f);
  EXPECT_NEAR(first[0].y0, kY + 58 - 0.5f, 0.01f);
  EXPECT_NEAR(first[0].x1 - first[0].x0, 300, 0.01f);
  EXPECT_NEAR(first[0].y1 - first[0].y0, 457 - 112, 0.01f);
  EXPECT_NEAR(second[0].y0, kY + 58 + 457 - 112 - 0.5f, 0.01f);
  EXPECT_NEAR(second[0].y1 - second[0].y0, 112, 0.01f);
  // The page thumb at 76 + (568 - 456) x 406 / 457.
  const auto thumbs = QuadsOf(w.m_pThumbImage);
  ASSERT_EQ(thumbs.size(), 1u);
  // The division is in whole numbers: 112 x 406 / 457 is 99, so the thumb stands 175 below the
  // window's top.
  EXPECT_NEAR(thumbs[0].y0, kY + 76 + 112 * 406 / 457 - 0.5f, 0.01f);
}

TEST_F(HelpPanelTest, ThePageThumbDragsAndRightClicksStayInsideTheOpenWindow) {
  BCHelpPanel& w = Panel();
  EXPECT_EQ(w.OnRButtonDown(kX + 10, kY + 10), 0) << "closed: the click goes on";
  w.OpenPage(1);
  EXPECT_EQ(w.OnRButtonDown(kX + 10, kY + 10), 1);
  EXPECT_EQ(w.OnRButtonUp(kX + 10, kY + 10), 1);
  // The page thumb at the top of its track: (439, 76) from the corner.
  w.OnLButtonDown(kX + 439 + 4, kY + 76 + 4);
  ASSERT_EQ(w.m_bDraggingPage, 1);
  // The page follows the pointer's distance from the top of the track, without regard to the 4
  // pixels at which the thumb was gripped: 457 x 203 / 405 + 0.49 is 229.55, cut to 229.
  w.OnMouseMove(kX + 443, kY + 76 + 203);
  EXPECT_EQ(w.m_iPageTop, int(457.0 * 203 / 405 + 0.49));
  // Far below the track the page stops at its end, and the release out there still ends the drag.
  w.OnMouseMove(kX + 443, kY + 900);
  EXPECT_EQ(w.m_iPageTop, 457);
  w.OnLButtonUp(kX + 443, kY + 900);
  EXPECT_EQ(w.m_bDraggingPage, 0);
}

TEST_F(HelpPanelTest, InitRefusesWithoutItsButtonStripOrThumb) {
  const struct Case {
    const char* missing;
    const char* line;
  } cases[] = {{"img/inter/help/help_botton.tga", "[.\\img\\inter\\help\\help_botton.tga] Load Error"},
               {"img/inter/common/sc_bar.dds", "[.\\img\\inter\\common\\sc_bar.dds] Load Error"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    ResetErrorLogs();
    // Both pictures are written again in each pass because the pass before removed one; thus
    // exactly one is missing when Init runs.
    WriteFile("img/inter/common/sc_bar.dds", WriteDdsArgb(16, 17, std::vector<uint32_t>(16 * 17, 0xFF808080u)));
    WriteFile("img/inter/help/help_botton.tga", WriteTga(8, 8, std::vector<uint32_t>(64, 0xFF404040u)));
    std::filesystem::remove(c.missing);
    BCHelpPanel w;
    EXPECT_EQ(w.Init(&m_def, 0), 0);
    EXPECT_TRUE(ErrorLogged(c.line)) << JoinedErrorLogs();
  }
}

}  // namespace
