/*
 * Checks how BCUI orders its windows by depth, with slot 0 of m_aiDepthOrder at the front, and
 * which window a click brings there. The depth tests register fake windows, raise them with
 * BringPanelToFront, then read the order or a window's GetDepth. The last test covers visibility
 * and hit queries, including indexes with no window behind them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "uimgr/ui.h"

namespace {
// A window at a fixed rectangle that may refuse the focus.
class FakeWindow : public BCPanel {
 public:
  FakeWindow(int id, int l, int t, int r, int b, bool accepts) : BCPanel(id), m_accepts(accepts) {
    m_iLeft = l;
    m_iTop = t;
    m_iRight = r;
    m_iBottom = b;
  }
  // The base tests its pictures; this one has none, so its rectangle.
  int HitTest(int x, int y) override {
    // All four edges count as inside, so the default 0 to 100 window still holds (100, 100).
    return m_bVisible && x >= m_iLeft && x <= m_iRight && y >= m_iTop && y <= m_iBottom;
  }
  uint8_t AcceptsFocusClick(int, int) override { return m_accepts ? 1 : 0; }
  bool m_accepts;
};

class UIDepthTest : public ::testing::Test {
 protected:
  // The fixture owns the window and m_ui gets a raw pointer, which stays valid when the vector
  // grows because the window is on the heap.
  FakeWindow* Add(int id, bool visible, bool accepts = true, int l = 0, int t = 0, int r = 100, int b = 100) {
    m_windows.push_back(std::make_unique<FakeWindow>(id, l, t, r, b, accepts));
    m_windows.back()->m_bVisible = visible ? 1 : 0;
    m_ui.SetPanel(id, m_windows.back().get());
    return m_windows.back().get();
  }
  // Two pointers select the vector's range constructor, copying the first n slots; n must not
  // exceed the array.
  std::vector<int> Front(int n) const { return {m_ui.m_aiDepthOrder, m_ui.m_aiDepthOrder + n}; }
  BCUI m_ui;
  std::vector<std::unique_ptr<FakeWindow>> m_windows;
};

TEST_F(UIDepthTest, BringToFrontThenVisibleInOrderThenHiddenByIndex) {
  Add(1, true);
  Add(2, false);
  Add(3, true);
  Add(4, false);
  Add(7, true);
  m_ui.BringPanelToFront(3);
  m_ui.BringPanelToFront(7);
  m_ui.BringPanelToFront(4);
  // 4 at the front, then 7 and 3 as they were raised, 1, then the hidden 2.
  EXPECT_EQ(Front(5), (std::vector<int>{4, 7, 3, 1, 2}));
  // Empty slots follow the windows.
  EXPECT_EQ(m_ui.m_aiDepthOrder[5], 0);
  // Ids 1 to 4 and 7 are taken, so 5 is the next free one after 0.
  EXPECT_EQ(m_ui.m_aiDepthOrder[6], 5);
}

TEST_F(UIDepthTest, MinibarAtTheFrontGoesToDepthTwo) {
  FakeWindow* minibar = Add(6, true);
  Add(1, true);
  m_ui.BringPanelToFront(6);
  EXPECT_EQ(minibar->GetDepth(), 0);
  m_ui.BringPanelToFront(1);
  EXPECT_EQ(minibar->GetDepth(), 2);
  m_ui.FocusPanelAt(10, 10);  // 1 is in front of the minibar
  EXPECT_EQ(minibar->GetDepth(), 3);
}

TEST_F(UIDepthTest, ClicksOnMinibarChatAndTipArePassedOver) {
  for (int passed : {6, 8, 71}) {
    m_windows.clear();
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) m_ui.SetPanel(i, nullptr);
    Add(2, true, true, 0, 0, 50, 50);
    Add(passed, true, true, 0, 0, 50, 50);
    m_ui.BringPanelToFront(passed);
    m_ui.FocusPanelAt(10, 10);
    // Both windows cover (10, 10) and the passed one was raised last, yet 2 comes to the front.
    EXPECT_EQ(m_ui.m_aiDepthOrder[0], 2) << passed;
    m_ui.BringPanelToFront(passed);
    m_ui.FocusPanelAt(200, 200);  // nothing under the point: only a re-sort
    EXPECT_EQ(m_ui.m_aiDepthOrder[0], passed) << passed;
  }
}

TEST_F(UIDepthTest, RefusingWindowLetsTheOneBehindTakeTheFocus) {
  Add(3, true, true);
  Add(9, true, false);
  Add(20, true, true, 500, 500, 600, 600);
  m_ui.BringPanelToFront(3);
  m_ui.BringPanelToFront(9);
  m_ui.BringPanelToFront(20);
  // Front to back the order is 20, 9, 3: 20 does not contain the point, 9 refuses, so 3 is raised.
  m_ui.FocusPanelAt(10, 10);
  EXPECT_EQ(m_ui.m_aiDepthOrder[0], 3);
}

TEST_F(UIDepthTest, SingleWindowMembersCheckTheIndex) {
  Add(4, true);
  EXPECT_EQ(m_ui.IsPanelVisible(4), 1);
  // No window was registered at 89.
  EXPECT_EQ(m_ui.IsPanelVisible(89), 0);
  for (int bad : {-1, 99, 1000}) {
    EXPECT_EQ(m_ui.IsPanelVisible(bad), 0) << bad;
    m_ui.ClosePanel(bad);
  }
  EXPECT_EQ(m_ui.HitTest(50, 50), 1);
  EXPECT_EQ(m_ui.HitTest(150, 150), 0);
  // Window 4 covers this point, but the mask test does not count it.
  EXPECT_EQ(m_ui.HitTestHudMask(50, 50), 0);
}
}  // namespace
