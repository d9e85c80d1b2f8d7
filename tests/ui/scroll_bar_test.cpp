/*
 * Checks how a scroll bar turns list rows into thumb pixels and back. SetRange gives the row count
 * and the visible rows; line steps, drags and SetFirst then move one window, m_iFirst to m_iLast,
 * which is held inside the list, and GetThumbOffset derives the thumb's place from it. A click
 * travels from the bar to an arrow button, whose callback gets the bar back through iLArg1 and
 * calls LineUp or LineDown on it. Create must come before SetRange, since the thumb's travel
 * depends on the track.
 */
#include "ui/scroll_bar.h"

#include <gtest/gtest.h>

#include "engine/image/image.h"

namespace {

// The callbacks are plain functions and cannot reach the fixture, so the counts live here and
// SetUp zeroes them for each test.
int g_iUpCalls = 0, g_iDownCalls = 0;
int32_t Up(intptr_t bar, intptr_t, BCButton*) {
  ++g_iUpCalls;
  reinterpret_cast<BCScrollBar*>(bar)->LineUp();
  return 1;
}
int32_t Down(intptr_t bar, intptr_t, BCButton*) {
  ++g_iDownCalls;
  reinterpret_cast<BCScrollBar*>(bar)->LineDown();
  return 1;
}

class ScrollBarTest : public ::testing::Test {
 protected:
  // Arrows at (200, 100) and (200, 300) without pictures; a 10 x 20 thumb
  // over a track from 110 to 229: 229 - 110 - 20 + 1 = 100 positions.
  void SetUp() override {
    g_iUpCalls = g_iDownCalls = 0;
    m_arrows[0].x = 200;
    m_arrows[0].y = 100;
    m_arrows[0].pfnLCallback = &Up;
    m_arrows[0].iLArg1 = reinterpret_cast<intptr_t>(&m_bar);
    m_arrows[1].x = 200;
    m_arrows[1].y = 300;
    m_arrows[1].pfnLCallback = &Down;
    m_arrows[1].iLArg1 = reinterpret_cast<intptr_t>(&m_bar);
    m_bar.Create(m_arrows, &m_thumb, 10, 20, 200, 110, 209, 229);
  }
  ButtonDef m_arrows[2];
  BCImage m_thumb;
  BCScrollBar m_bar;
};

TEST_F(ScrollBarTest, WorkedExample) {
  EXPECT_EQ(m_bar.m_iTrackLength, 100);
  m_bar.SetRange(20, 5);
  EXPECT_EQ(m_bar.m_iFirst, 0);
  EXPECT_EQ(m_bar.m_iLast, 4);
  EXPECT_EQ(m_bar.GetThumbOffset(), 0);
  for (int i = 0; i < 3; ++i) m_bar.LineDown();
  EXPECT_EQ(m_bar.m_iFirst, 3);
  EXPECT_EQ(m_bar.m_iLast, 7);
  // Row 3 of the 15 possible steps (20 rows less 5 visible) over 100 pixels: 3 x 100 / 15 = 20.
  EXPECT_EQ(m_bar.GetThumbOffset(), 20);
  // The divisor is the track length less one. Adding 0.49 before the fraction is cut off rounds
  // 7.58 up to row 8.
  m_bar.DragThumbTo(0, 110 + 50);  // 15 x 50 / 99 + 0.49 = 8.06
  EXPECT_EQ(m_bar.m_iFirst, 8);
  EXPECT_EQ(m_bar.m_iLast, 12);
}

TEST_F(ScrollBarTest, DragsBeyondTheTrackGiveTheEnds) {
  m_bar.SetRange(20, 5);
  m_bar.DragThumbTo(0, -1000);
  EXPECT_EQ(m_bar.m_iFirst, 0);
  m_bar.DragThumbTo(0, 5000);
  EXPECT_EQ(m_bar.m_iFirst, 15);
  EXPECT_EQ(m_bar.m_iLast, 19);
  // The thumb now covers 210 to 229 and so ends on the track's last pixel.
  EXPECT_EQ(m_bar.GetThumbOffset(), 100);
  m_bar.LineDown();  // already at the end
  EXPECT_EQ(m_bar.m_iFirst, 15);
  m_bar.SetFirst(-3);
  EXPECT_EQ(m_bar.m_iFirst, 0);
  m_bar.LineUp();
  EXPECT_EQ(m_bar.m_iFirst, 0);
  m_bar.SetFirst(17);
  EXPECT_EQ(m_bar.m_iFirst, 15);
}

TEST_F(ScrollBarTest, AListThatFitsHasNoThumb) {
  struct Case {
    int total, visible;
  } cases[] = {{3, 10}, {5, 5}, {0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << " of " << c.visible);
    m_bar.SetRange(c.total, c.visible);
    EXPECT_EQ(m_bar.m_iFirst, 0);
    // The last row is inclusive, so an empty list gives -1 and a loop from first to last runs no
    // times.
    EXPECT_EQ(m_bar.m_iLast, c.total - 1);
    EXPECT_EQ(m_bar.GetThumbOffset(), -1);
    EXPECT_EQ(m_bar.IsOnThumb(200, 110), 0);
    m_bar.LineDown();
    m_bar.LineUp();
    EXPECT_EQ(m_bar.m_iFirst, 0);
    EXPECT_EQ(m_bar.m_iLast, c.total - 1);
    // Dragging or setting a row never starts such a list below its top.
    m_bar.DragThumbTo(0, 200);
    EXPECT_EQ(m_bar.m_iFirst, 0);
    m_bar.SetFirst(2);
    EXPECT_EQ(m_bar.m_iFirst, 0);
    EXPECT_EQ(m_bar.m_iLast, c.total - 1);
  }
}

TEST_F(ScrollBarTest, ATrackOfOnePositionOrNoneDragsToTheFirstRow) {
  // A length of 1 would make the drag formula's divisor, length less one, zero, and shorter tracks
  // would make it negative; the first row is the answer in all three cases.
  for (int bottom : {130, 129, 120}) {  // lengths 1, 0 and -9
    SCOPED_TRACE(bottom);
    m_bar.Create(m_arrows, &m_thumb, 10, 20, 200, 110, 209, bottom);
    m_bar.SetRange(20, 5);
    // Starts away from the top, so the first drag has to move the list to reach row 0.
    m_bar.SetFirst(6);
    for (int y : {90, 110, 111, 400}) {
      m_bar.DragThumbTo(0, y);
      EXPECT_EQ(m_bar.m_iFirst, 0) << y;
    }
  }
}

TEST_F(ScrollBarTest, TheThumbAcceptsTwoPixelsLeftAndAbove) {
  m_bar.SetRange(20, 5);
  for (int i = 0; i < 3; ++i) m_bar.LineDown();  // offset 20: thumb 200..209 x 130..149
  struct Case {
    // The hit area is x 198 to 209 and y 128 to 149: the margin widens the left and top edges
    // only, and 210 and 150 already miss.
    int x, y, want;
  } cases[] = {{198, 128, 1}, {197, 130, 0}, {200, 127, 0}, {209, 149, 1}, {210, 140, 0}, {205, 150, 0}};
  for (const Case& c : cases) EXPECT_EQ(m_bar.IsOnThumb(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(ScrollBarTest, ArrowsScrollAndCountAsHandlers) {
  m_bar.SetRange(20, 5);
  EXPECT_EQ(m_bar.OnLButtonDown(200, 300), 1);
  EXPECT_EQ(m_bar.OnLButtonUp(200, 300), 1);
  EXPECT_EQ(g_iDownCalls, 1);
  EXPECT_EQ(m_bar.m_iFirst, 1);
  EXPECT_EQ(m_bar.OnLButtonDown(200, 100), 1);
  EXPECT_EQ(m_bar.OnLButtonUp(200, 100), 1);
  EXPECT_EQ(g_iUpCalls, 1);
  EXPECT_EQ(m_bar.m_iFirst, 0);
  EXPECT_EQ(m_bar.OnMouseMove(50, 50), 0);
}

TEST_F(ScrollBarTest, MovesShiftTheArrowsAndTheTrack) {
  m_bar.MoveBy(5, -10);
  EXPECT_EQ(m_bar.m_iTrackX, 205);
  EXPECT_EQ(m_bar.m_iTrackRight, 214);
  EXPECT_EQ(m_bar.m_iTrackTop, 100);
  EXPECT_EQ(m_bar.m_iTrackBottom, 219);
  EXPECT_EQ(m_bar.m_upArrow.HitTest(205, 90), 1);
  ButtonDef moved[2] = {m_arrows[0], m_arrows[1]};
  moved[0].y = 10;
  moved[1].y = 400;
  // Takes absolute positions, so the earlier shift by 5 is gone and the arrows are hit at x 200
  // again. The null picture keeps the old thumb, while the new height of 30 counts: 219 - 20 - 30
  // + 1 = 170.
  m_bar.Move(moved, nullptr, 99, 30, 300, 20, 309, 219);
  EXPECT_EQ(m_bar.m_iTrackLength, 219 - 20 - 30 + 1);
  EXPECT_EQ(m_bar.m_iThumbWidth, 10);  // the width is not taken
  EXPECT_EQ(m_bar.m_pThumb, &m_thumb);
  EXPECT_EQ(m_bar.m_upArrow.HitTest(200, 10), 1);
  EXPECT_EQ(m_bar.m_downArrow.HitTest(200, 400), 1);
}

}  // namespace
