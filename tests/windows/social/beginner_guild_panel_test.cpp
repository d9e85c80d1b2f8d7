// The beginner help window on the recording device: scrolling a topic in
// 14-row steps to its end and back, a topic of one strip that never moves,
// a view across two strips drawn from both, the opening that resets the
// view only for another topic, the global edition's title over the top of
// topic 1, the thumb's drag, and topics outside the edition's table.
#include "windows/social/beginner_guild_panel.h"

#include <gtest/gtest.h>

#include <cmath>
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
#include "ui/button.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui.h"

namespace {

// Wider than the 301 columns the window draws, so the horizontal texture coordinate can show that
// a strip is cropped and not squeezed.
constexpr int kStripWidth = 320;

class BeginnerGuildPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    WriteFile("img/inter/common/sc_bar.dds", WriteDdsArgb(16, 17, std::vector<uint32_t>(16 * 17, 0xFF808080u)));
    // Strips are found by their bytes, whatever their names say.
    for (const char* strip :
         {"h_begin_1.jpg", "h_interface_1.jpg", "h_interface_2.jpg", "h_begin10_1.tga", "h_begin10_2.tga"})
      WriteFile(std::string("img/inter/help/") + strip,
                WriteTga(kStripWidth, HELP_STRIP_ROWS,
                         std::vector<uint32_t>(size_t(kStripWidth) * HELP_STRIP_ROWS, 0xFF204060u)));
    // The window sits away from the screen's corner, so a position that leaves out the window's
    // own offset fails its check.
    m_def.x = 100;
    m_def.y = 50;
    m_def.iWidth = 349;
    m_def.iHeight = 521;
  }
  void TearDown() override {
    m_panel.reset();
    // One test makes this picture, but it is freed here so that a failed assertion there cannot
    // leave it to the next test. For the others the pointer is null and the delete does nothing.
    delete g_pHelpTitleImages[0];
    g_pHelpTitleImages[0] = nullptr;
    g_iNationCode = 0;
    UIManagerTest::TearDown();
  }
  // Made on first use, so a test can write files or set the edition before Init runs.
  BCBeginnerGuildPanel& Panel() {
    if (!m_panel) {
      m_panel = std::make_unique<BCBeginnerGuildPanel>();
      EXPECT_EQ(m_panel->Init(&m_def, 0), 1);
    }
    return *m_panel;
  }
  // The cast is unchecked: it holds only while the base fixture's device is a recording one.
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  // The quads drawn with a picture.
  std::vector<RecordedQuad> QuadsOf(const BCImage* picture) {
    std::vector<RecordedQuad> out;
    if (picture == nullptr) return out;
    GfxTexture* t = picture->GetFrameTexture(0);
    const auto& draws = Device()->Draws();
    // Draws and vertices pair up by index, which is why Draw() clears both records together. A
    // picture without a texture matches nothing.
    for (size_t i = 0; i < draws.size(); ++i)
      if (t && draws[i].textures[0] == t) out.push_back(QuadBounds(Device()->m_vertices[i]));
    return out;
  }
  void Draw() {
    Device()->ClearRecord();
    Device()->m_vertices.clear();
    Panel().Draw();
  }
  PanelDef m_def;
  std::unique_ptr<BCBeginnerGuildPanel> m_panel;
};

TEST_F(BeginnerGuildPanelTest, ATwoStripTopicScrollsToItsEndIn33StepsAndBack) {
  BCBeginnerGuildPanel& w = Panel();
  w.OpenWith(1);
  ASSERT_EQ(w.m_bVisible, 1);
  // The view spans 457 rows, both ends included, over two strips of 457, so its top can go no
  // further than 457. 32 steps reach 448; the 33rd would give 462 and is held at 457, which puts
  // the bottom at 913, the last row of the second strip.
  for (int i = 1; i <= 32; ++i) {
    w.PageTextDown();
    ASSERT_EQ(w.m_iViewTop, 14 * i) << i;
  }
  w.PageTextDown();
  EXPECT_EQ(w.m_iViewTop, 457);
  EXPECT_EQ(w.m_iViewBottom, 913);
  w.PageTextDown();
  EXPECT_EQ(w.m_iViewTop, 457) << "the end holds";
  for (int i = 1; i <= 32; ++i) w.PageTextUp();
  // 457 - 448 leaves 9, less than a step, so the next step up is held at 0 instead of reaching -5.
  EXPECT_EQ(w.m_iViewTop, 457 - 14 * 32);
  w.PageTextUp();
  EXPECT_EQ(w.m_iViewTop, 0);
  EXPECT_EQ(w.m_iViewBottom, 456);
}

TEST_F(BeginnerGuildPanelTest, AOneStripTopicNeverScrollsAndShowsNoThumb) {
  BCBeginnerGuildPanel& w = Panel();
  w.OpenWith(0);
  w.PageTextDown();
  EXPECT_EQ(w.m_iViewTop, 0);
  w.PageTextUp();
  EXPECT_EQ(w.m_iViewTop, 0);
  Draw();
  EXPECT_TRUE(QuadsOf(w.m_pThumb).empty());
  // The strip: rows 0 to 456 at (14, 48) from the window, 301 wide.
  const auto strip = QuadsOf(g_helpTopics[0].apStrips[0]);
  ASSERT_EQ(strip.size(), 1u);
  // Quads lie half a pixel up and left of whole coordinates, hence the 0.5.
  EXPECT_NEAR(strip[0].x0, 100 + 14 - 0.5f, 0.01f);
  EXPECT_NEAR(strip[0].y0, 50 + 48 - 0.5f, 0.01f);
  EXPECT_NEAR(strip[0].x1 - strip[0].x0, 301, 0.01f);
  EXPECT_NEAR(strip[0].y1 - strip[0].y0, 457, 0.01f);
}

TEST_F(BeginnerGuildPanelTest, AViewFromRow100DrawsTheRestOfTheFirstStripAndTheTopOfTheSecond) {
  BCBeginnerGuildPanel& w = Panel();
  w.OpenWith(1);
  // Set directly, since steps of 14 do not land on 100. Both ends must move together, 456 apart.
  // Rows 100 to 456 give 357 rows of the first strip, and rows 457 to 556 give 100 of the second.
  w.m_iViewTop = 100;
  w.m_iViewBottom = 556;
  Draw();
  BCImage* first = g_helpTopics[1].apStrips[0];
  BCImage* second = g_helpTopics[1].apStrips[1];
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const auto a = QuadsOf(first), b = QuadsOf(second);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NEAR(a[0].y1 - a[0].y0, 357, 0.01f);
  EXPECT_NEAR(a[0].v0, first->m_fVScale * 100.0f / 457.0f, 1e-4f);
  EXPECT_NEAR(a[0].v1, first->m_fVScale, 1e-4f);
  EXPECT_NEAR(a[0].u1, first->m_fUScale * 301.0f / kStripWidth, 1e-4f);
  EXPECT_NEAR(b[0].y0, 50 + 48 + 357 - 0.5f, 0.01f);
  EXPECT_NEAR(b[0].y1 - b[0].y0, 100, 0.01f);
  EXPECT_NEAR(b[0].v0, 0.0f, 1e-4f);
  EXPECT_NEAR(b[0].v1, second->m_fVScale * 100.0f / 457.0f, 1e-4f);
  // The thumb at 66 + 100 x 415 / 457 below the window's top.
  const auto thumb = QuadsOf(w.m_pThumb);
  ASSERT_EQ(thumb.size(), 1u);
  // The division is in whole numbers: 41500 / 457 gives 90, so the thumb's quad starts at 50 + 66
  // + 90 - 0.5 = 205.5.
  EXPECT_NEAR(thumb[0].y0, 50 + 66 + 100 * 415 / 457 - 0.5f, 0.01f);
  // A strip is loaded once and kept.
  Draw();
  EXPECT_EQ(g_helpTopics[1].apStrips[0], first);
}

TEST_F(BeginnerGuildPanelTest, OpeningAnotherTopicResetsTheViewAndTheSameTopicKeepsIt) {
  BCBeginnerGuildPanel& w = Panel();
  w.OpenWith(1);
  for (int i = 0; i < 3; ++i) w.PageTextDown();
  w.OpenPage(1);
  EXPECT_EQ(w.m_iViewTop, 42) << "the same topic keeps its view";
  w.OpenPage(0);
  EXPECT_EQ(w.m_iTopic, 0);
  EXPECT_EQ(w.m_iViewTop, 0);
  w.Close();
  EXPECT_EQ(w.m_bVisible, 0);
  w.OpenPage(1);
  EXPECT_EQ(w.m_bVisible, 1) << "a closed window opens on the topic";
  EXPECT_EQ(w.m_iTopic, 1);
}

TEST_F(BeginnerGuildPanelTest, TopicsOutsideTheEditionsTableOpenAndShowNothing) {
  BCBeginnerGuildPanel& w = Panel();
  // Topics count from 0, so 20 is the first index past a table of 20, as 27 is further down for
  // edition 4.
  w.OpenWith(20);
  EXPECT_EQ(w.m_bVisible, 0) << "editions 0 to 3 have 20 topics";
  w.OpenWith(-1);
  EXPECT_EQ(w.m_bVisible, 0);
  w.OpenWith(3);
  // An index outside the table leaves the current topic as it was.
  w.SetPage(25);
  EXPECT_EQ(w.m_iTopic, 3);
  w.Close();
  g_iNationCode = 4;
  // The same window now takes topic 26, so the table's size has to follow the edition at opening
  // and not the one Init ran under.
  w.OpenWith(26);
  EXPECT_EQ(w.m_bVisible, 1) << "the global edition has 27";
  w.Close();
  w.OpenWith(27);
  EXPECT_EQ(w.m_bVisible, 0);
}

TEST_F(BeginnerGuildPanelTest, TheGlobalTitleCoversTopicOneOnlyAboveRow46) {
  g_iNationCode = 4;
  WriteFile("img/inter/help/h_begin10_title1.tga", WriteTga(422, 46, std::vector<uint32_t>(422 * 46, 0xFFF0F000u)));
  g_pHelpTitleImages[0] = new BCImage;
  ASSERT_EQ(g_pHelpTitleImages[0]->LoadFile(".\\img\\inter\\help\\h_begin10_title1.tga", 0, 0), 1);
  BCBeginnerGuildPanel& w = Panel();
  w.OpenWith(1);
  const struct Case {
    // The title lies over the topic's first 46 rows and scrolls away with them: a view top of 0
    // shows 46 rows of it, 45 shows one and 46 none.
    int top;
    bool title;
  } cases[] = {{0, true}, {45, true}, {46, false}, {100, false}};
  for (const Case& c : cases) {
    w.m_iViewTop = c.top;
    w.m_iViewBottom = c.top + 456;
    Draw();
    const auto title = QuadsOf(g_pHelpTitleImages[0]);
    ASSERT_EQ(title.size(), c.title ? 1u : 0u) << c.top;
    if (c.title) {
      EXPECT_NEAR(title[0].y1 - title[0].y0, 46 - c.top, 0.01f) << c.top;
      EXPECT_NEAR(title[0].x1 - title[0].x0, 422, 0.01f);
    }
  }
  // Another topic shows no title.
  w.SetPage(0);
  Draw();
  EXPECT_TRUE(QuadsOf(g_pHelpTitleImages[0]).empty());
}

TEST_F(BeginnerGuildPanelTest, TheThumbDragsTheViewAndTheButtonsScroll) {
  BCBeginnerGuildPanel& w = Panel();
  w.OpenWith(1);
  // The thumb's box at the top of its track: x 438 to 455, y 64 to 82.
  EXPECT_EQ(w.OnLButtonDown(100 + 446, 50 + 70), 1);
  ASSERT_EQ(w.m_bDragging, 1);
  w.OnMouseMove(100 + 446, 50 + 66 + 207);
  // 207 rows down a track of 414 is half way, so the view's top goes to half of 457: 228.5 + 0.49
  // = 228.99, cut to 228.
  EXPECT_EQ(w.m_iViewTop, int(457.0 * 207 / 414 + 0.49));
  w.OnMouseMove(100 + 446, 50 + 66 + 1000);
  EXPECT_EQ(w.m_iViewTop, 457) << "held to the track";
  // The release comes at y 650, below the window's bottom edge at 571, and must still end the
  // drag.
  w.OnLButtonUp(100 + 446, 50 + 600);
  EXPECT_EQ(w.m_bDragging, 0);
  // This is the start of the track, so a drag still going would pull the view back to 0.
  w.OnMouseMove(100 + 446, 50 + 66);
  EXPECT_EQ(w.m_iViewTop, 457) << "no drag after the release";
  // The up button steps the view.
  BCButton* up = w.m_apButtons[1];
  ASSERT_NE(up, nullptr);
  up->Click();
  EXPECT_EQ(w.m_iViewTop, 443);
  BCButton* close = w.m_apButtons[0];
  ASSERT_NE(close, nullptr);
  close->Click();
  EXPECT_EQ(w.m_bVisible, 0);
}

TEST_F(BeginnerGuildPanelTest, WithoutItsThumbPictureTheWindowFailsToStart) {
  // Earlier entries are cleared so that the message found below can only come from this Init.
  ResetErrorLogs();
  std::filesystem::remove("img/inter/common/sc_bar.dds");
  // A local window is used because Panel() expects its Init to succeed.
  BCBeginnerGuildPanel w;
  EXPECT_EQ(w.Init(&m_def, 0), 0);
  EXPECT_TRUE(ErrorLogged("[.\\img\\inter\\common\\sc_bar.dds] Load Error")) << JoinedErrorLogs();
}

}  // namespace
