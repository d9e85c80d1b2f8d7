/*
 * Builds the UI manager's window table for different editions and screen sizes and checks which
 * slots are filled, with what class, where the windows stand and in what depth order. Each test
 * calls InitAs, which fills m_ui for one edition, and then reads the windows back through
 * GetPanel. InitAs may be called again on a filled table, and the loops over editions and widths
 * rely on that. The screen size is global and is read during the build, so a test sets it before
 * InitAs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/state/app_globals.h"
#include "engine/device/screen_size.h"
#include "support/ui_manager_fixture.h"
#include "ui/change_guild_job_menu_panel.h"
#include "ui/chingu_option_menu_panel.h"
#include "uimgr/plain_panel.h"
#include "uimgr/ui.h"
#include "windows/itemproc/exchange_hoe_quest_panel.h"
#include "windows/quest/game_tip_panel.h"
#include "windows/quest/quest_panel.h"
#include "windows/quest/runnable_quest_panel.h"
#include "windows/quest/sohwansu_state_panel.h"
#include "windows/quest/tutorial_windows.h"

namespace {
class UIWindowTableTest : public UIManagerTest {
 protected:
  // The windows go before the base fixture takes down its own set-up. Left to its destructor, m_ui
  // would outlive that, since members are destroyed after TearDown has run.
  void TearDown() override {
    m_ui.Release();
    UIManagerTest::TearDown();
  }
  // This overload hides the base's two-argument one, so the call has to name the base class.
  int InitAs(int nation) { return UIManagerTest::InitAs(m_ui, nation); }
  BCUI m_ui;
};

TEST_F(UIWindowTableTest, EachEditionLeavesItsOwnSlotsEmpty) {
  struct Case {
    int nation;
    int slot;
    bool made;
  };
  // Edition, slot and whether a window is made: slot 81 is filled in edition 0 and empty in 1 and
  // 4.
  const Case cases[] = {
      {0, 89, false}, {1, 89, false}, {3, 89, false}, {0, 86, false}, {1, 86, true},  {3, 86, false},
      {0, 81, true},  {1, 81, false}, {4, 81, false}, {3, 64, false}, {3, 78, false}, {3, 79, false},
      {0, 64, true},  {0, 78, true},  {1, 79, true},  {3, 0, true},   {2, 98, true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(InitAs(c.nation), 1);
    EXPECT_EQ(m_ui.GetPanel(c.slot) != nullptr, c.made) << "edition " << c.nation << " slot " << c.slot;
  }
}

TEST_F(UIWindowTableTest, WindowsHoldTheirIdsAndTheTwoPopupsAreReal) {
  ASSERT_EQ(InitAs(0), 1);
  int made = 0;
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    BCPanel* p = m_ui.GetPanel(i);
    if (!p) continue;
    ++made;
    // A window's id must equal its slot, since code that holds an id looks the window up by it.
    EXPECT_EQ(p->m_iPanelId, i);
  }
  EXPECT_EQ(made, 97);  // 86 and 89 are empty in the Korean edition
  // The cast gives null for an empty slot as well as for a wrong class, so either one fails here.
  EXPECT_NE(dynamic_cast<BCChangeGuildJobMenuPanel*>(m_ui.GetPanel(34)), nullptr);
  EXPECT_NE(dynamic_cast<BCChinguOptionMenuPanel*>(m_ui.GetPanel(50)), nullptr);
  EXPECT_NE(dynamic_cast<BCGameTipPanel*>(m_ui.GetPanel(71)), nullptr);
  EXPECT_NE(dynamic_cast<BCTutorialEntryDialog*>(m_ui.GetPanel(82)), nullptr);
  EXPECT_NE(dynamic_cast<BCTutorialContentsDialog*>(m_ui.GetPanel(83)), nullptr);
  EXPECT_NE(dynamic_cast<BCQuestPanel*>(m_ui.GetPanel(27)), nullptr);
  EXPECT_NE(dynamic_cast<BCRunnableQuestPanel*>(m_ui.GetPanel(72)), nullptr);
  EXPECT_NE(dynamic_cast<BCRunnableQuestPanel*>(m_ui.GetPanel(73)), nullptr);
  EXPECT_NE(dynamic_cast<BCExchangeHoeQuestPanel*>(m_ui.GetPanel(93)), nullptr);
}

// Every slot an edition makes holds its own window class: none falls back
// to the plain stand-in window, and no slot's row still names a stand-in.
TEST_F(UIWindowTableTest, NoSlotIsLeftToThePlainWindow) {
  for (int nation : {0, 1, 2, 3, 4}) {
    ASSERT_EQ(InitAs(nation), 1);
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
      BCPanel* p = m_ui.GetPanel(i);
      if (!p) continue;
      // The cast also succeeds for a class derived from BCPlainPanel, so such a window would fail
      // too.
      EXPECT_EQ(dynamic_cast<BCPlainPanel*>(p), nullptr) << "edition " << nation << " slot " << i;
    }
  }
}

TEST_F(UIWindowTableTest, RowsAt1024By768) {
  ASSERT_EQ(InitAs(0), 1);
  struct Case {
    int slot, x, y, w;
  };
  // Slot, left, top and width. The minibar ends at 860 + 164 = 1024, the right edge of the screen.
  const Case cases[] = {
      {4, 184, 124, 655},   // skill window
      {84, 122, 169, 600},  // NPC list
      {8, 0, 554, 350},     // chat window
      {5, 350, 678, 411},   // hot-slot bar
      {6, 860, 632, 164},   // minibar
  };
  for (const Case& c : cases) {
    const BCPanel* p = m_ui.GetPanel(c.slot);
    ASSERT_NE(p, nullptr) << c.slot;
    EXPECT_EQ(p->m_iLeft, c.x) << c.slot;
    EXPECT_EQ(p->m_iTop, c.y) << c.slot;
    EXPECT_EQ(p->m_iRight - p->m_iLeft, c.w) << c.slot;
  }
  // Every window beside the inventory puts its body at the right edge.
  for (int slot : {13, 16, 17, 18, 21, 22, 31, 32, 33, 36, 58, 85, 97}) {
    const BCPanel* p = m_ui.GetPanel(slot);
    ASSERT_NE(p, nullptr) << slot;
    // The offset is the gap between the window's right edge and the screen's: a window ending at
    // 600 needs 424.
    EXPECT_EQ(p->m_imageOffset[2].x, 1024 - p->m_iRight) << slot;
  }
  // The chat window is shown straight after the build, without an Open.
  EXPECT_TRUE(m_ui.GetPanel(8)->m_bVisible);
}

TEST_F(UIWindowTableTest, KelRows) {
  ASSERT_EQ(InitAs(3), 1);
  const BCPanel* inv = m_ui.GetPanel(0);
  // 571 + 453 = 1024, so this edition's inventory also touches the right edge.
  EXPECT_EQ(inv->m_iLeft, 571);
  EXPECT_EQ(inv->m_iTop, 0);
  EXPECT_EQ(inv->m_iRight - inv->m_iLeft, 453);
  EXPECT_EQ(inv->m_iBottom - inv->m_iTop, 420);
  EXPECT_EQ(m_ui.GetPanel(32)->m_imageOffset[2].x, 395);
}

TEST_F(UIWindowTableTest, FirstDepthOrderIsTheTableOrder) {
  // Disturbs the order beforehand; otherwise the loop could pass without InitAs resetting it.
  m_ui.BringToFront(40);
  ASSERT_EQ(InitAs(0), 1);
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) EXPECT_EQ(m_ui.m_aiDepthOrder[i], i);
}

TEST_F(UIWindowTableTest, ClassTwoShowsTheSummonStateWindow) {
  ASSERT_EQ(InitAs(0), 1);
  EXPECT_NE(dynamic_cast<BCSohwansuStatePanel*>(m_ui.GetPanel(SOHWANSU_STATE_PANEL_ID)), nullptr);
  for (int cls = 0; cls < 4; ++cls) {
    // Shown anew for each class, so the check below proves that every SetPanelSkins call hides the
    // inventory.
    m_ui.GetPanel(0)->StoreVisible(1);  // the inventory's Open does nothing
    EXPECT_EQ(m_ui.SetPanelSkins(cls), 1);
    // Class 3 follows class 2, so the window must also be hidden again, not just shown.
    EXPECT_EQ(m_ui.GetPanel(14)->m_bVisible, cls == 2 ? 1 : 0) << cls;
    EXPECT_EQ(m_ui.GetPanel(0)->m_bVisible, 0) << cls;
  }
}

TEST_F(UIWindowTableTest, SecondInitBuildsAnewAndReleaseEmptiesTheTable) {
  ASSERT_EQ(InitAs(0), 1);
  // The open window marks the first build. Finding slot 20 hidden after the second shows that no
  // state is carried over; comparing addresses would prove little, as freed memory can be reused.
  m_ui.GetPanel(20)->Open();
  ASSERT_EQ(InitAs(0), 1);
  ASSERT_NE(m_ui.GetPanel(20), nullptr);
  EXPECT_EQ(m_ui.GetPanel(20)->m_bVisible, 0);
  // A size change between passes gives the new size's rows.
  g_iScreenWidth = 1280;
  g_iScreenHeight = 1024;
  ASSERT_EQ(InitAs(0), 1);
  // The chat window keeps 214 pixels above the bottom: 768 - 214 = 554 in the rows above, 810
  // here.
  EXPECT_EQ(m_ui.GetPanel(8)->m_iTop, 1024 - 214);
  m_ui.Release();
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) EXPECT_EQ(m_ui.GetPanel(i), nullptr) << i;
}
}  // namespace

namespace {
// The notice ticker's strip: 600 pixels centred on the screen, 160 to 256.
TEST_F(UIWindowTableTest, TheNoticeTickerStripIsCentredOnTheScreen) {
  // Left is (width - 600) / 2 in whole numbers: 1024 gives 212, and 801 gives 100, the half pixel
  // dropped.
  struct Case {
    int width, left;
  } cases[] = {{1024, 212}, {1280, 340}, {801, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    g_iScreenWidth = c.width;
    g_iScreenHeight = 768;
    ASSERT_EQ(InitAs(0), 1);
    const BCNoticeTicker& ticker = m_ui.m_noticeTicker;
    EXPECT_EQ(ticker.m_iClipLeft, c.left);
    EXPECT_EQ(ticker.m_iClipTop, 160);
    EXPECT_EQ(ticker.m_iClipRight, c.left + 600);
    EXPECT_EQ(ticker.m_iClipBottom, 256);
    EXPECT_EQ(ticker.m_iCount, 0);
  }
}
}  // namespace
