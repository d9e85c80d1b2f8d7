/*
 * Checks that ApplyVideoMode places the screen anchors, panels, chat line, minimap and NPC dialog
 * for a given screen size. The fixture fills the global UI tables with its own objects, Apply sets
 * the size globals and runs the layout, and the tests read the positions back. Expected values are
 * written as distances from the screen edges or centre, so one formula serves several sizes.
 */
#include "app/video_mode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "ui/world_overlay/minimap.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_events.h"
#include "windows/quest/npc_dialog.h"
#include "windows/social/chat_input.h"

namespace {
struct Rect {
  int left, top, right, bottom;
};

class VideoModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iNationCode = 0;
    // Every slot but 10 holds a window, created in index order and then
    // raised in an order of their own, as play leaves them.
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
      // The layout has to step over a table entry without a window.
      if (i == kEmptySlot) continue;
      m_panels.push_back(std::make_unique<BCPanel>(i));
      // The table gets a raw pointer while m_panels keeps ownership, so TearDown must empty the
      // table before the fixture destroys the panels.
      g_bcUI.SetPanel(i, m_panels.back().get());
    }
    // Positions are expected by panel index, so a changed stacking order must not move a window to
    // another's place.
    for (int i : {5, 0, 32, 4}) g_bcUI.BringToFront(i);
    m_dialog.SetBackgroundSize(300, 201);
    g_bcUI.m_apNpcDialogs[1] = &m_dialog;
    CreateChatInput();
  }
  void TearDown() override {
    DeleteChatInput();
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
    g_bcUI.m_apNpcDialogs[1] = nullptr;
  }
  // ApplyVideoMode takes no arguments and reads the size from the globals, so they must be set
  // first.
  void Apply(int w, int h) {
    g_iScreenWidth = w;
    g_iScreenHeight = h;
    ApplyVideoMode();
  }
  // Returns a copy, so a saved rectangle keeps its values through a later Apply.
  static Rect Of(int index) {
    const BCPanel* p = g_bcUI.GetPanel(index);
    return {p->m_iLeft, p->m_iTop, p->m_iRight, p->m_iBottom};
  }
  static constexpr int kEmptySlot = 10;
  std::vector<std::unique_ptr<BCPanel>> m_panels;
  BCNpcDialog m_dialog;
};

void ExpectRect(const Rect& r, int l, int t, int rr, int b, const char* what) {
  EXPECT_EQ(r.left, l) << what;
  EXPECT_EQ(r.top, t) << what;
  EXPECT_EQ(r.right, rr) << what;
  EXPECT_EQ(r.bottom, b) << what;
}
}  // namespace

TEST_F(VideoModeTest, AnchorsAndPanelsFollowTheNewSize) {
  struct Size {
    int w, h;
  } sizes[] = {{1024, 768}, {1280, 1024}};
  // Both sizes run on the same objects, so a position worked out from the previous layout instead
  // of the new size would fail in the second round.
  for (const Size& s : sizes) {
    const int W = s.w, H = s.h;
    SCOPED_TRACE(W);
    Apply(W, H);
    // The screen-size globals.
    EXPECT_EQ(g_rcBagGrid.left, W - 496);
    EXPECT_EQ(g_rcBagGrid.right, W - 265);
    EXPECT_EQ(g_ptStatusIcons[0].x, W - 205);
    EXPECT_EQ(g_ptStatusIcons[0].y, 1);
    EXPECT_EQ(g_rcChatInputArea.top, H - 27);
    EXPECT_EQ(g_rcChatInputArea.bottom, H - 10);
    // The chat line, the minimap and the NPC dialog.
    EXPECT_EQ(g_pChatInput->m_iX, 31);
    EXPECT_EQ(g_pChatInput->m_iY, H - 24);
    EXPECT_EQ(g_bcMinimap.m_iX, W - 141);
    EXPECT_EQ(m_dialog.m_iLeft, (W - 300) / 2);
    // The dialog's bottom edge is its last row: for H = 768, 567 / 2 = 283 and 283 + 200 = 483.
    // The panel rectangles below end one past their last row instead, at top plus height.
    EXPECT_EQ(m_dialog.m_iBottom, (H - 201) / 2 + 200);
    // Windows of each shape.
    ExpectRect(Of(0), W - 496, 0, W, 497, "inventory");
    EXPECT_EQ(g_bcUI.GetPanel(0)->m_imageOffset[1].x, 232);
    ExpectRect(Of(5), 350, H - 90, 761, H + 1, "quick slots");
    ExpectRect(Of(6), W - 164, H - 136, W, H, "button list");
    ExpectRect(Of(8), 0, H - 214, 350, H, "chat");
    ExpectRect(Of(32), 0, 0, 611, 497, "docked repair");
    // The window stays docked at the left while this image moves with the right edge: x is 413 at
    // width 1024 and 669 at 1280.
    EXPECT_EQ(g_bcUI.GetPanel(32)->m_imageOffset[2].x, W - 611);
    ExpectRect(Of(2), 0, 0, W, 497, "full-width shop");
    ExpectRect(Of(4), (W - 655) / 2, (H - 520) / 2, (W - 655) / 2 + 655, (H - 520) / 2 + 520, "centred skills");
    // The list is centred as if 780 wide but covers only 600: at width 1024 it runs from 122 to
    // 722.
    ExpectRect(Of(84), (W - 780) / 2, (H - 430) / 2, (W - 780) / 2 + 600, (H - 430) / 2 + 430, "npc list");
    EXPECT_EQ(g_bcUI.GetPanel(19)->m_imageOffset[0].y, (H - 566) / 2);
  }
}

TEST_F(VideoModeTest, SecondCallWithTheSameSizeChangesNothing) {
  Apply(1280, 1024);
  std::vector<Rect> first;
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i)
    if (i != kEmptySlot) first.push_back(Of(i));
  const LayoutPoint icon = g_ptStatusIcons[44];
  Apply(1280, 1024);
  // k counts saved panels, not table slots; both loops skip the empty slot, which keeps the two in
  // step.
  size_t k = 0;
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    if (i == kEmptySlot) continue;
    const Rect& a = first[k++];
    ExpectRect(Of(i), a.left, a.top, a.right, a.bottom, "second call");
  }
  EXPECT_EQ(g_ptStatusIcons[44].x, icon.x);
  EXPECT_EQ(g_pChatInput->m_iY, 1000);
  EXPECT_EQ(g_bcMinimap.m_iX, 1139);
}

// Edition 3 takes its own table and places the chat line lower.
TEST_F(VideoModeTest, Edition3TakesItsTable) {
  // SetUp created the chat line under code 0, so the edition's position below must come from
  // Apply: y is 751 here, where the other table gives 744.
  g_iNationCode = 3;
  Apply(1024, 768);
  ExpectRect(Of(0), 1024 - 453, 0, 1024, 420, "inventory");
  ExpectRect(Of(5), 350, 768 - 45, 804, 769, "quick slots");
  EXPECT_EQ(g_pChatInput->m_iX, 27);
  EXPECT_EQ(g_pChatInput->m_iY, 768 - 17);
  EXPECT_EQ(g_rcBagGrid.left, 1024 - 453);
  g_iNationCode = 0;
}
