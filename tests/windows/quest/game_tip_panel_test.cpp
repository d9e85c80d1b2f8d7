// The game-tip banner on the fake clock and the recording device: the rise
// from 80 pixels low, the rest counted from the opening, the sink and the
// close; the higher place of kind 14000; a second tip dropped while one is
// shown; the close button taken only at rest; and the tip's wrap into four
// rows with its tags, control bytes, double-byte characters and row size.
#include "windows/quest/game_tip_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "uimgr/ui.h"

namespace {

constexpr uint32_t kOpenTime = 50000;

class GameTipPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    PlatSetFakeClock(kOpenTime);
    for (const char* frame : {"menu_x0.tga", "menu_x1.tga", "menu_x2.tga"})
      WriteFile(std::string("img/inter/common/") + frame, WriteTga(12, 12, std::vector<uint32_t>(144, 0xFF808080u)));
    WriteFile("img/inter/help/tip.tga", WriteTga(455, 80, std::vector<uint32_t>(455 * 80, 0xFF305070u)));
    m_tip.LoadFile(".\\img\\inter\\help\\tip.tga", 0, 0);
    m_def.x = 350;
    m_def.y = 588;
    m_def.iWidth = 455;
    m_def.iHeight = 80;
    m_panel = std::make_unique<BCGameTipPanel>();
    ASSERT_EQ(m_panel->Init(&m_def, 0), 1);
    // The picture is a member of the fixture and not a heap object, so its slot is flagged as not
    // owned before the panel is ever destroyed; an owning panel would have to free it.
    m_panel->m_apImages[0] = &m_tip;
    m_panel->m_abImageNotOwned[0] = 1;
    g_bcUI.SetPanel(GAME_TIP_PANEL_ID, m_panel.get());
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = 11000;
    g_bcMyUnit.Set(&m_me);
    g_bcGameTipList.Init(10);
    g_bcGameTipList.Insert(3, "first tip");
    g_bcGameTipList.Insert(4, "second tip");
  }
  void TearDown() override {
    // g_bcUI and g_bcMyUnit hold plain pointers to this fixture's panel and unit, so the panel is
    // taken out of the manager before it is destroyed and the unit is cleared before the fixture
    // goes.
    g_bcUI.SetPanel(GAME_TIP_PANEL_ID, nullptr);
    m_panel.reset();
    g_bcMyUnit.ClearUnit();
    g_bcGameTipList.Release();
    PlatClearFakeClock();
    UIManagerTest::TearDown();
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  // Where the tip picture was drawn, or (-1, -1) when it was not.
  std::pair<int, int> DrawnAt() {
    Device()->ClearRecord();
    // Draws and vertices are matched by index below, so both are emptied together; leftovers in
    // one would pair a draw with another draw's corners.
    Device()->m_vertices.clear();
    m_panel->Draw();
    GfxTexture* t = m_tip.GetFrameTexture(0);
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (draws[i].textures[0] == t) {
        // The cast to int cuts off fractions, so a quad recorded at 349.5 becomes 350 only because
        // 0.5 is added first.
        const RecordedQuad q = QuadBounds(Device()->m_vertices[i]);
        return {int(q.x0 + 0.5f), int(q.y0 + 0.5f)};  // quads sit half a pixel up-left
      }
    return {-1, -1};
  }
  void Step(uint32_t ms) {
    PlatAdvanceFakeClock(ms);
    m_panel->Poll();
  }
  void ClickClose() {
    // The close button's corner lies 487 right of the panel's and 6 below it, so 5 more lands
    // inside its 12 by 12 picture. The button's left edge is then 350 + 487 = 837.
    const int x = m_panel->m_iLeft + 487 + 5, y = m_panel->m_iTop + 6 + 5;
    m_panel->OnLButtonDown(x, y);
    m_panel->OnLButtonUp(x, y);
  }

  PanelDef m_def;
  BCImage m_tip;
  BCVoUnit m_me;
  std::unique_ptr<BCGameTipPanel> m_panel;
};

TEST_F(GameTipPanelTest, RisesIntoPlaceRestsTenSecondsFromItsOpeningAndSinksAway) {
  EXPECT_EQ(m_panel->m_bVisible, 0);
  EXPECT_EQ(DrawnAt(), std::make_pair(-1, -1));
  m_panel->OpenWith(3);
  ASSERT_EQ(m_panel->m_bVisible, 1);
  const int restY = g_iScreenHeight - 187;
  EXPECT_EQ(m_panel->m_iOffset, 80);
  EXPECT_EQ(m_panel->m_iDepth, 9999);
  EXPECT_STREQ(m_panel->m_aszRows[0], "first tip");
  EXPECT_EQ(DrawnAt(), std::make_pair(350, restY + 80));
  Step(32);
  EXPECT_EQ(m_panel->m_iOffset, 80) << "a step waits 33 ms";
  Step(1);
  EXPECT_EQ(m_panel->m_iOffset, 72);
  EXPECT_EQ(DrawnAt(), std::make_pair(350, restY + 72));
  for (int i = 0; i < 9; ++i) Step(33);
  EXPECT_EQ(m_panel->m_iOffset, 0);
  EXPECT_EQ(DrawnAt(), std::make_pair(350, restY));
  // At rest until the first update at or after the opening plus ten seconds.
  PlatSetFakeClock(kOpenTime + GAME_TIP_SHOW_MS - 1);
  m_panel->Poll();
  EXPECT_EQ(m_panel->m_iOffset, 0);
  PlatSetFakeClock(kOpenTime + GAME_TIP_SHOW_MS);
  m_panel->Poll();
  // The same update that finds the time up starts the sinking, with -1 as its first value. It is
  // drawn one pixel lower, so a negative offset counts downwards too.
  EXPECT_EQ(m_panel->m_iOffset, -1);
  EXPECT_EQ(DrawnAt(), std::make_pair(350, restY + 1));
  int steps = 0;
  // After n steps the offset is -1 - 8n: 22 steps give -177, still shown, and the 23rd gives -185,
  // past -180, which closes the panel. The bound of 100 ends the loop should it never close.
  while (m_panel->m_bVisible && steps < 100) {
    Step(33);
    ++steps;
  }
  EXPECT_EQ(steps, 23) << "from -1 past -180 in steps of 8";
  EXPECT_EQ(m_panel->m_bVisible, 0);
  EXPECT_EQ(DrawnAt(), std::make_pair(-1, -1));
}

TEST_F(GameTipPanelTest, TheTenSecondsCountFromTheOpeningHoweverLongTheRiseTook) {
  m_panel->OpenWith(3);
  // No update for 9.5 s, then the rise in ten steps.
  PlatSetFakeClock(kOpenTime + 9500);
  for (int i = 0; i < 10; ++i) Step(33);
  ASSERT_EQ(m_panel->m_iOffset, 0);
  // 9,500 + 10 x 33 = 9,830 ms have passed, so the next step is the remaining 170 ms. Counting
  // from the end of the rise would leave the tip at rest there.
  ASSERT_LT(timeGetTime() - kOpenTime, GAME_TIP_SHOW_MS);
  Step(GAME_TIP_SHOW_MS - (timeGetTime() - kOpenTime));
  EXPECT_EQ(m_panel->m_iOffset, -1) << "sinks at the first update at t + 10,000 ms, not 10 s after the rise";
}

TEST_F(GameTipPanelTest, TheBannerRestsAtItsPlaceAndKind14000Sits16PixelsHigher) {
  // The top is the screen height less 187, or less 203 for kind 14000: 768 gives 581 and 565,
  // while 775 - 187 and 791 - 203 both give 588.
  struct Case {
    int kind, screenHeight, top;
  } cases[] = {{11000, 768, 581}, {14000, 768, 565}, {11000, 775, 588}, {14000, 791, 588}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    g_iScreenHeight = c.screenHeight;
    m_me.m_iDefId = c.kind;
    // An opening is dropped while a tip is shown, so the panel is closed first; without that each
    // later case would keep the place of the one before.
    m_panel->Close();
    m_panel->OpenWith(3);
    EXPECT_EQ(m_panel->m_iLeft, 350);
    EXPECT_EQ(m_panel->m_iTop, c.top);
    EXPECT_EQ(m_panel->m_iBottom - m_panel->m_iTop, 80);
    ASSERT_NE(m_panel->m_apButtons[0], nullptr);
    EXPECT_EQ(m_panel->m_apButtons[0]->m_iLeft, 837);
    EXPECT_EQ(m_panel->m_apButtons[0]->m_iTop, c.top + 6);
    m_panel->m_iOffset = 0;
    EXPECT_EQ(DrawnAt(), std::make_pair(350, c.top));
    EXPECT_EQ(m_panel->HitTest(350, c.top), 1);
    EXPECT_EQ(m_panel->HitTest(349, c.top), 0);
  }
  g_iScreenHeight = 768;
}

TEST_F(GameTipPanelTest, ASecondOpeningWhileShownKeepsTheFirst) {
  m_panel->OpenWith(3);
  // One step first, so that a kept tip (offset 72) can be told from a restarted one (offset 80).
  Step(33);
  m_panel->OpenWith(4);
  EXPECT_EQ(m_panel->m_iTipId, 3);
  EXPECT_EQ(m_panel->m_iOffset, 72);
  EXPECT_EQ(m_panel->m_dwOpenTime, kOpenTime);
  EXPECT_STREQ(m_panel->m_aszRows[0], "first tip");
  // Once it has gone, the next opening takes its own tip.
  m_panel->Close();
  m_panel->OpenWith(4);
  EXPECT_EQ(m_panel->m_iTipId, 4);
  EXPECT_STREQ(m_panel->m_aszRows[0], "second tip");
}

TEST_F(GameTipPanelTest, WithoutAPlayerNothingOpensOrDraws) {
  g_bcMyUnit.ClearUnit();
  m_panel->OpenWith(3);
  EXPECT_EQ(m_panel->m_bVisible, 0);
  g_bcMyUnit.Set(&m_me);
  m_panel->OpenWith(3);
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(DrawnAt(), std::make_pair(-1, -1));
}

TEST_F(GameTipPanelTest, ATipWithoutTextOpensEmptyAndMoves) {
  m_panel->OpenWith(7);
  EXPECT_EQ(m_panel->m_bVisible, 1);
  EXPECT_EQ(m_panel->m_aszRows[0][0], 0);
  Step(33);
  EXPECT_EQ(m_panel->m_iOffset, 72);
}

TEST_F(GameTipPanelTest, TheCloseButtonActsOnlyAtRest) {
  m_panel->OpenWith(3);
  ClickClose();
  EXPECT_EQ(m_panel->m_iOffset, 80) << "rising: the click is not taken";
  // (0, 0) lies far outside the banner, so the result tells whether the panel takes part in mouse
  // input at all and not whether it was hit.
  EXPECT_EQ(m_panel->OnMouseMove(0, 0), 0);
  for (int i = 0; i < 10; ++i) Step(33);
  ASSERT_EQ(m_panel->m_iOffset, 0);
  EXPECT_EQ(m_panel->OnMouseMove(0, 0), 1);
  ClickClose();
  EXPECT_EQ(m_panel->m_iOffset, -1) << "at rest the click starts the sinking";
  EXPECT_EQ(m_panel->OnLButtonDown(0, 0), 0) << "sinking: no mouse input";
}

// Ten pixels a byte: 43 bytes fit the 438-pixel line.
int TenPerByte(const char* text, void*) { return 10 * int(std::string(text).size()); }
// A font that measures everything as zero, so no row ever ends by width and only the row's byte
// size can end it.
int Nothing(const char*, void*) { return 0; }

struct WrapCase {
  const char* text;
  std::vector<std::string> rows;
};

TEST(GameTipWrap, LaysTheTipIntoFourRows) {
  const std::string a43(43, 'a'), b10(10, 'b');
  // Unknown tags and a tag without its closing bracket stay as text, a row with nothing in it
  // becomes a single space, and the last of the five numbered lines is lost because only four rows
  // exist.
  const WrapCase cases[] = {
      {"say <qo>hello<QO> now", {"say \"hello\" now"}},
      {"one<br>two<BR>three", {"one", "two", "three"}},
      {"<br>x", {" ", "x"}},
      {"ta\tb\x01\x7f"
       "c",
       {"tabc"}},
      {"", {" "}},
      {"1<br>2<br>3<br>4<br>5", {"1", "2", "3", "4"}},
      {"<q>o <qo", {"<q>o <qo"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.text);
    char rows[GAME_TIP_ROWS][GAME_TIP_ROW_SIZE];
    const int n = WrapGameTipText(c.text, TenPerByte, nullptr, rows);
    ASSERT_EQ(n, int(c.rows.size()));
    for (int i = 0; i < GAME_TIP_ROWS; ++i) EXPECT_EQ(rows[i], i < n ? c.rows[size_t(i)] : std::string());
  }
  char rows[GAME_TIP_ROWS][GAME_TIP_ROW_SIZE];
  EXPECT_EQ(WrapGameTipText((a43 + b10).c_str(), TenPerByte, nullptr, rows), 2);
  EXPECT_EQ(rows[0], a43);
  EXPECT_EQ(rows[1], b10);
  // A quote tag that does not fit is read again on the next line.
  EXPECT_EQ(WrapGameTipText((a43 + "<qo>b").c_str(), TenPerByte, nullptr, rows), 2);
  EXPECT_EQ(rows[1], std::string("\"b"));
  // Null differs from an empty text: no row is counted, where an empty text gives one row holding
  // a space. The rows are still cleared.
  EXPECT_EQ(WrapGameTipText(nullptr, TenPerByte, nullptr, rows), 0);
  EXPECT_EQ(rows[0][0], 0);
}

TEST(GameTipWrap, ADoubleByteCharacterStaysWholeAtTheWrap) {
  // Which bytes lead a pair depends on the code page, so it is chosen first. 42 letters fill 420
  // pixels; the pair would reach 440 of 438, so both its bytes move down together.
  PlatSetActiveCodePage(CODE_PAGE_KOREAN);
  const std::string text = std::string(42, 'a') + "\xB0\xA1" + "z";
  char rows[GAME_TIP_ROWS][GAME_TIP_ROW_SIZE];
  ASSERT_EQ(WrapGameTipText(text.c_str(), TenPerByte, nullptr, rows), 2);
  EXPECT_EQ(rows[0], std::string(42, 'a'));
  EXPECT_EQ(rows[1], std::string("\xB0\xA1z"));
  // A lead byte at the very end is an ordinary byte.
  ASSERT_EQ(WrapGameTipText("ab\xB0", TenPerByte, nullptr, rows), 1);
  EXPECT_EQ(rows[0], std::string("ab\xB0"));
}

TEST(GameTipWrap, ARowNeverOverrunsItsBytesWhateverTheFontSays) {
  // 600 bytes are enough to fill four rows of GAME_TIP_ROW_SIZE - 1 characters, each leaving its
  // last byte for the terminator; what is left over is dropped.
  const std::string text(600, 'w');
  char rows[GAME_TIP_ROWS][GAME_TIP_ROW_SIZE];
  ASSERT_EQ(WrapGameTipText(text.c_str(), Nothing, nullptr, rows), 4);
  for (const auto& row : rows) EXPECT_EQ(std::string(row), std::string(GAME_TIP_ROW_SIZE - 1, 'w'));
}

}  // namespace
