// The received-gift popups: placement, the wrap into eight lines, the drag
// by the top strip, the yes button, Enter on the top-most popup and the
// queue between the network thread and the UI tick.
#include "windows/trade/gift_popup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "engine/image/image.h"
#include "ui/button.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"

namespace {
// Eight pixels per byte: 48 bytes stay below the wrap width, 49 reach it.
int g_pixelsPerByte = 8;
// The text itself is ignored, so the wrap depends on the byte count alone: 48 bytes measure 384
// pixels and 49 measure 392.
int EightPerByte(const char*, int count) { return g_pixelsPerByte * count; }

// The popups, their pictures, the text measure and the notice queue are all global, so the fixture
// sets them up for each test and puts them back or empties them afterwards.
class GiftPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateUILocks();
    GiftNoticeQueue::Notice drop[GIFT_POPUP_COUNT];
    // Takes out whatever an earlier test left queued, which would otherwise fill the first popups
    // here.
    g_giftNoticeQueue.TakeAll(drop);
    // No picture is loaded. The size is enough to give the popups a hit area.
    m_background.m_iWidth = 600;
    m_background.m_iHeight = 325;
    m_saved = g_giftPopupPictures;
    g_giftPopupPictures = {&m_background, &m_background};
    BCGiftPanelPanel::s_pfnTextWidth = EightPerByte;
    // Popup i stands 32 pixels right of and 16 below the one before, so popup 2 is at 200, 96. The
    // definitions are members because Init is handed their addresses.
    for (int i = 0; i < UI_GIFT_POPUP_COUNT; ++i) {
      m_defs[i] = PanelDef{};
      m_defs[i].iPanelId = 1;
      m_defs[i].x = 136 + 32 * i;
      m_defs[i].y = 64 + 16 * i;
      m_defs[i].iWidth = 600;
      m_defs[i].iHeight = 325;
      g_bcUI.m_giftPanel[i] = std::make_unique<BCGiftPanelPanel>();
      g_bcUI.m_giftPanel[i]->Init(&m_defs[i], i);
    }
  }
  void TearDown() override {
    for (auto& popup : g_bcUI.m_giftPanel) popup.reset();
    g_giftPopupPictures = m_saved;
    BCGiftPanelPanel::s_pfnTextWidth = m_savedWidth;
    GiftNoticeQueue::Notice drop[GIFT_POPUP_COUNT];
    g_giftNoticeQueue.TakeAll(drop);
    DeleteUILocks();
  }
  // The tag in byte 0 tells one notice from another. Callers pass the data of a temporary string
  // that is gone before the popups are filled, so the queue has to keep its own copy.
  static std::string Record(int kind, uint8_t tag = 0) {
    std::string r(GIFT_RECORD_SIZE, '\0');
    r[0] = char(tag);
    r[21] = char(kind);
    r[68] = char(0x7E);  // the byte kept apart from the block
    return r;
  }
  BCGiftPanelPanel& Popup(int i) { return *g_bcUI.m_giftPanel[i]; }
  int VisibleCount() {
    int n = 0;
    for (auto& popup : g_bcUI.m_giftPanel) n += popup->m_bVisible ? 1 : 0;
    return n;
  }
  // The events go straight to the given popup, so a popup lying over the same point does not take
  // the click.
  static void Click(BCGiftPanelPanel& popup, int x, int y) {
    popup.OnLButtonDown(x, y);
    popup.OnLButtonUp(x, y);
  }

  BCImage m_background;
  GiftPopupPictures m_saved;
  GiftTextWidthFn m_savedWidth = BCGiftPanelPanel::s_pfnTextWidth;
  PanelDef m_defs[UI_GIFT_POPUP_COUNT];
};

TEST_F(GiftPopupTest, ThreeGiftsStackDiagonallyAndAClosedPopupIsReused) {
  const int kinds[3] = {1, 20, 24};
  for (int i = 0; i < 3; ++i) ShowGiftNotice(Record(kinds[i], uint8_t(10 + i)).data(), "hello");
  EXPECT_EQ(VisibleCount(), 0) << "the network thread only queues";
  g_bcUI.FillQueuedGiftPopups();
  const int at[3][2] = {{136, 64}, {168, 80}, {200, 96}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Popup(i).m_bVisible, 1) << i;
    EXPECT_EQ(Popup(i).m_iLeft, at[i][0]) << i;
    EXPECT_EQ(Popup(i).m_iTop, at[i][1]) << i;
    EXPECT_EQ(Popup(i).m_abyRecord[0], 10 + i) << i;
    EXPECT_EQ(Popup(i).m_abyRecord[68], 0x7E) << i;
  }
  EXPECT_EQ(VisibleCount(), 3);
  // Popup 1's yes button closes it; the next gift takes popup 1 again.
  Click(Popup(1), 168 + 517, 80 + 304);
  EXPECT_EQ(Popup(1).m_bVisible, 0);
  EXPECT_EQ(Popup(0).m_bVisible, 1);
  EXPECT_EQ(Popup(2).m_bVisible, 1);
  // Popups 1 and 3 are both free at this point, and the lower index is the one used.
  ShowGiftNotice(Record(2, 99).data(), "fourth");
  g_bcUI.FillQueuedGiftPopups();
  EXPECT_EQ(Popup(1).m_bVisible, 1);
  EXPECT_EQ(Popup(1).m_abyRecord[0], 99);
  EXPECT_STREQ(Popup(1).m_szText, "fourth");
  EXPECT_EQ(Popup(3).m_bVisible, 0);
}

TEST_F(GiftPopupTest, TheCloseButtonClosesItsOwnPopup) {
  ShowGiftNotice(Record(1).data(), "a");
  ShowGiftNotice(Record(1).data(), "b");
  g_bcUI.FillQueuedGiftPopups();
  // This point, 731, 90, lies inside popup 1 as well, which must stay open.
  Click(Popup(0), 136 + 595, 64 + 26);
  EXPECT_EQ(Popup(0).m_bVisible, 0);
  EXPECT_EQ(Popup(1).m_bVisible, 1);
}

TEST_F(GiftPopupTest, AMarketBuyGiftHasNoYesButton) {
  ShowGiftNotice(Record(24).data(), "");
  ShowGiftNotice(Record(1).data(), "");
  g_bcUI.FillQueuedGiftPopups();
  EXPECT_EQ(Popup(0).m_apButtons[GIFT_YES_BUTTON]->m_bShown, 0);
  EXPECT_EQ(Popup(1).m_apButtons[GIFT_YES_BUTTON]->m_bShown, 1);
  Click(Popup(0), 136 + 517, 64 + 304);
  EXPECT_EQ(Popup(0).m_bVisible, 1) << "a hidden yes button does not close";
}

TEST_F(GiftPopupTest, EnterClosesTheTopMostVisiblePopupFirst) {
  for (int i = 0; i < 3; ++i) ShowGiftNotice(Record(1).data(), "");
  g_bcUI.FillQueuedGiftPopups();
  // Closing the middle popup leaves a gap, so the next calls must close 2, then skip to 0, then
  // report 0 because nothing is left.
  g_bcUI.CloseGiftPopup(1);
  EXPECT_EQ(g_bcUI.CloseTopmostGiftPopup(), 1);
  EXPECT_EQ(Popup(2).m_bVisible, 0);
  EXPECT_EQ(Popup(0).m_bVisible, 1);
  EXPECT_EQ(g_bcUI.CloseTopmostGiftPopup(), 1);
  EXPECT_EQ(Popup(0).m_bVisible, 0);
  EXPECT_EQ(g_bcUI.CloseTopmostGiftPopup(), 0);
}

TEST_F(GiftPopupTest, TwentyShowAtMostAndTheQueueHoldsTwenty) {
  // The first twenty notices are kept and tags 20 to 24 are turned away, so popup 19 ends up with
  // tag 19.
  for (int i = 0; i < 25; ++i) ShowGiftNotice(Record(1, uint8_t(i)).data(), "");
  EXPECT_EQ(g_giftNoticeQueue.Count(), GIFT_POPUP_COUNT);
  g_bcUI.FillQueuedGiftPopups();
  EXPECT_EQ(VisibleCount(), GIFT_POPUP_COUNT);
  EXPECT_EQ(Popup(19).m_abyRecord[0], 19);
  // The queue has room again, so this notice is accepted, but no popup is free when it is taken
  // out.
  ShowGiftNotice(Record(1, 77).data(), "late");
  g_bcUI.FillQueuedGiftPopups();
  for (int i = 0; i < GIFT_POPUP_COUNT; ++i) EXPECT_NE(Popup(i).m_abyRecord[0], 77) << i;
  EXPECT_EQ(g_giftNoticeQueue.Count(), 0) << "a gift while all twenty show is dropped";
}

TEST_F(GiftPopupTest, TheTextWrapsIntoAtMostEightLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    int pixelsPerByte = 8;
  };
  const std::string a48(48, 'a'), b48(48, 'b');
  // The control-byte literal is split before the "e" because \x7fe would be read as one longer hex
  // escape.
  const Case cases[] = {
      {"", {""}},
      {"short", {"short"}},
      {a48, {a48}},
      {a48 + "b", {a48, "b"}},
      {a48 + b48 + "cc", {a48, b48, "cc"}},
      {"ab\r\ncd\x7f"
       "e",
       {"abcde"}},  // control bytes are skipped
      // 24 bytes a line at 16 pixels: the 256 bytes need eleven lines and
      // the popup keeps eight.
      {std::string(256, 'z'), std::vector<std::string>(8, std::string(24, 'z')), 16},
  };
  for (const Case& c : cases) {
    g_pixelsPerByte = c.pixelsPerByte;
    BCGiftPanelPanel& popup = Popup(0);
    // The popup still shows the previous case, and Fill does nothing on a visible popup.
    popup.Close();
    popup.Fill(Record(1).data(), c.text.c_str());
    // The first line is counted even when empty, so an empty text gives one line. After that the
    // count ends at the first empty line.
    int n = 0;
    while (n < GIFT_LINE_COUNT && (n == 0 || popup.m_aszLines[n][0])) ++n;
    ASSERT_EQ(size_t(n), c.lines.size()) << c.text;
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(std::string(popup.m_aszLines[i]), c.lines[i]) << c.text;
  }
  g_pixelsPerByte = 8;
}

TEST_F(GiftPopupTest, AVisiblePopupIsNotRefilledAndTheTextIsCutAt256) {
  const std::string text(300, 'q');
  Popup(0).Fill(Record(1, 5).data(), text.c_str());
  // A length of 256 also shows that a terminator follows the last byte kept.
  EXPECT_EQ(std::strlen(Popup(0).m_szText), size_t(GIFT_POPUP_TEXT_MAX));
  // The popup is still visible from the first Fill, so tag 5 must survive.
  Popup(0).Fill(Record(1, 6).data(), "other");
  EXPECT_EQ(Popup(0).m_abyRecord[0], 5);
}

TEST_F(GiftPopupTest, TheTopStripDragsThePopupAndItsButtons) {
  ShowGiftNotice(Record(1).data(), "");
  g_bcUI.FillQueuedGiftPopups();
  BCGiftPanelPanel& popup = Popup(0);
  BCButton* yes = popup.m_apButtons[GIFT_YES_BUTTON];
  ASSERT_TRUE(yes->HitTest(136 + 517, 64 + 304));
  // Below the strip: no drag.
  popup.OnLButtonDown(136 + 50, 64 + 100);
  popup.OnMouseMove(136 + 60, 64 + 110);
  EXPECT_EQ(popup.m_iLeft, 136);
  popup.OnLButtonUp(136 + 60, 64 + 110);
  // In the strip: the popup follows the pointer until the button is up.
  popup.OnLButtonDown(136 + 10, 64 + 10);
  popup.OnMouseMove(136 + 30, 64 + 20);
  // Two moves show that the steps add up to the pointer's whole way: 20, 10 and then 10, 5 make
  // 30, 15. Adding the distance from the press point at each move would give 50, 25.
  popup.OnMouseMove(136 + 40, 64 + 25);
  EXPECT_EQ(popup.m_iLeft, 136 + 30);
  EXPECT_EQ(popup.m_iTop, 64 + 15);
  EXPECT_EQ(popup.m_iRight, 136 + 600 + 30);
  // The button's hit area has to move along with the popup, or the drawn button could no longer be
  // clicked.
  EXPECT_TRUE(yes->HitTest(136 + 30 + 517, 64 + 15 + 304));
  popup.OnLButtonUp(136 + 40, 64 + 25);
  popup.OnMouseMove(136 + 90, 64 + 90);
  EXPECT_EQ(popup.m_iLeft, 136 + 30);
}

TEST_F(GiftPopupTest, WithoutABackgroundThereIsNoHitAreaButEnterStillCloses) {
  g_giftPopupPictures = {};
  ShowGiftNotice(Record(1).data(), "");
  g_bcUI.FillQueuedGiftPopups();
  // The popup is visible but has no area for the pointer, while closing by Enter asks for no
  // point.
  EXPECT_EQ(Popup(0).HitTest(136 + 10, 64 + 10), 0);
  EXPECT_EQ(Popup(0).OnLButtonDown(136 + 10, 64 + 10), 0);
  EXPECT_EQ(g_bcUI.CloseTopmostGiftPopup(), 1);
}

// Notices at full rate from a worker while the main thread fills, draws,
// walks the mouse and closes: the popups are only touched on this thread.
TEST_F(GiftPopupTest, ThreadedNoticesWhileTheMainThreadDrawsAndCloses) {
  std::atomic<bool> stop{false};
  std::atomic<int> pushed{0};
  std::thread worker([&] {
    const std::string record = Record(1, 3);
    while (!stop) {
      // The worker only queues notices. Every change to a popup happens in the loop below.
      ShowGiftNotice(record.data(), "from the server");
      ++pushed;
    }
  });
  // Until both sides have done enough: the worker may start late.
  for (int round = 0; round < 2000 || pushed.load() < 2000; ++round) {
    g_bcUI.FillQueuedGiftPopups();
    {
      // The lock is held for the whole pass over the popups. It is recursive, so code called on
      // this thread may take it again.
      std::lock_guard<std::recursive_mutex> lock(*g_csGiftPanel);
      for (auto& popup : g_bcUI.m_giftPanel) popup->Draw();
    }
    // The pointer is offered from the highest index down, the top-most popup first, and stops at
    // the one that takes it.
    for (int i = UI_GIFT_POPUP_COUNT - 1; i >= 0; --i)
      if (Popup(i).OnMouseMove(200 + round % 50, 100)) break;
    if (round % 3 == 0) g_bcUI.CloseTopmostGiftPopup();
    // Walks through all the indices in turn, so popups below the top-most one are closed and
    // refilled too.
    g_bcUI.CloseGiftPopup(round % UI_GIFT_POPUP_COUNT);
  }
  // The flag must be set before the join, since the worker's loop has no other end.
  stop = true;
  worker.join();
  EXPECT_GT(pushed.load(), 0);
  // Every popup that shows holds a whole notice.
  ShowGiftNotice(Record(1, 3).data(), "from the server");
  g_bcUI.FillQueuedGiftPopups();
  EXPECT_GT(VisibleCount(), 0);
  for (auto& popup : g_bcUI.m_giftPanel) {
    if (!popup->m_bVisible) continue;
    EXPECT_EQ(popup->m_abyRecord[0], 3);
    EXPECT_STREQ(popup->m_szText, "from the server");
  }
}
}  // namespace
