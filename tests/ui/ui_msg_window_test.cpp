// The scrolling message window: its ring of 256 lines, the view and the
// thumb, the limits of a line, and what lies under a point.
#include "ui/ui_msg_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "support/ui_font_set.h"
#include "ui/click_image.h"
#include "ui/ui_device_test.h"

namespace {

class MsgWindowTest : public UiDeviceTest {
 protected:
  void SetUp() override {
    UiDeviceTest::SetUp();
    ASSERT_TRUE(m_fonts.Create());
    // Stops the clock at a known value, which the tests expect back as a line's dwTime.
    PlatSetFakeClock(5000);
  }
  void TearDown() override {
    PlatClearFakeClock();
    // The edition is a global that some tests set to 3, so it is put back for the next one.
    g_iNationCode = 0;
    m_fonts.Release();
    UiDeviceTest::TearDown();
  }
  // Text and iValue carry the same number, so a test can tell which line ended up at an index.
  void AddLines(BCUIMsgWindow& w, int from, int count) {
    for (int i = from; i < from + count; ++i)
      w.AddLine(("line " + std::to_string(i)).c_str(), 0xFFFFFFFFu, 0, nullptr, i, nullptr, nullptr);
  }
  UiFontSet m_fonts;
};

TEST_F(MsgWindowTest, The257thLineDropsTheOldestAndTheViewStays) {
  BCUIMsgWindow w;
  w.SetLayoutChat(10);
  AddLines(w, 0, 256);
  EXPECT_EQ(w.m_iCount, 256);
  const int first = w.m_iFirst, last = w.m_iLast;
  // m_iLast is inclusive: ten rows span a difference of 9.
  EXPECT_EQ(last - first, 9);
  AddLines(w, 256, 1);
  EXPECT_EQ(w.m_iCount, 256);
  EXPECT_EQ(w.m_iFirst, first);
  EXPECT_EQ(w.m_iLast, last);
  // Line() counts from the oldest kept line, so the same index now names the next line while
  // m_iFirst and m_iLast stand still.
  EXPECT_STREQ(w.Line(0).szText, "line 1");
  EXPECT_STREQ(w.Line(255).szText, "line 256");
  EXPECT_EQ(w.Line(255).iValue, 256);
  EXPECT_EQ(w.Line(255).dwTime, 5000u);
  // Many more go round the ring the same way.
  AddLines(w, 257, 600);
  // 857 lines were added, 0 to 856, and the last 256 of them start at 601.
  EXPECT_STREQ(w.Line(0).szText, "line 601");
  EXPECT_STREQ(w.Line(255).szText, "line 856");
}

TEST_F(MsgWindowTest, TheViewFollowsTheNewestLinesAndTheThumbItsPlace) {
  BCUIMsgWindow w;
  w.SetLayoutChat(10);
  AddLines(w, 0, 5);
  EXPECT_EQ(w.m_iFirst, 0);
  EXPECT_EQ(w.m_iLast, 4);
  // Five lines fit in ten rows, so there is nothing to scroll and no thumb; even a 100 x 100
  // picture cannot be hit.
  EXPECT_EQ(w.GetThumbOffset(), -1);
  EXPECT_EQ(w.IsOnThumb(0, 0, 0, 0, 100, 100), 0);
  AddLines(w, 5, 25);
  EXPECT_EQ(w.m_iFirst, 20);
  EXPECT_EQ(w.m_iLast, 29);
  EXPECT_EQ(w.GetThumbOffset(), 128);  // 20 x 128 / 20
  w.ScrollTo(10);
  EXPECT_EQ(w.GetThumbOffset(), 64);
  // The thumb spans two pixels more on each side of its picture.
  EXPECT_EQ(w.IsOnThumb(498, 200 + 64 - 2, 500, 200, 10, 20), 1);
  EXPECT_EQ(w.IsOnThumb(497, 200 + 64, 500, 200, 10, 20), 0);
  EXPECT_EQ(w.IsOnThumb(509, 200 + 64 + 19, 500, 200, 10, 20), 1);
  EXPECT_EQ(w.IsOnThumb(509, 200 + 64 + 20, 500, 200, 10, 20), 0);

  // The fixed tracks of the other layouts, by edition.
  struct Case {
    void (BCUIMsgWindow::*layout)();
    int nation, rows, track;
  } cases[] = {
      {&BCUIMsgWindow::SetLayout1, 0, 5, 45},   {&BCUIMsgWindow::SetLayout1, 3, 5, 49},
      {&BCUIMsgWindow::SetLayout2, 0, 6, 49},   {&BCUIMsgWindow::SetLayout2, 3, 6, 44},
      {&BCUIMsgWindow::SetLayout3, 0, 7, 74},   {&BCUIMsgWindow::SetLayout3, 3, 7, 69},
      {&BCUIMsgWindow::SetLayout4, 0, 14, 182},
  };
  // The edition is set before the layout call, as the layouts place their rows by it. Four lines
  // more than the rows always leave four to scroll: with 5 rows and 9 lines the view starts at 4,
  // and 4 x 45 / 4 is the whole track.
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    BCUIMsgWindow v;
    (v.*c.layout)();
    EXPECT_EQ(v.m_iRows, c.rows);
    AddLines(v, 0, c.rows + 4);  // at the end: the thumb at the bottom of its track
    EXPECT_EQ(v.GetThumbOffset(), c.track) << c.rows << " rows, nation " << c.nation;
  }
  BCUIMsgWindow other;
  other.SetLayoutBox(0, 0, 0, 0, 100, 50, 7, g_pDxFonts[5], g_pDxFonts[3]);
  AddLines(other, 0, 40);
  EXPECT_EQ(other.GetThumbOffset(), -1) << "no track for type 7";
}

TEST_F(MsgWindowTest, ScrollingKeepsTheViewInsideTheLines) {
  BCUIMsgWindow w;
  w.SetLayoutChat(10);
  AddLines(w, 0, 30);
  // With 30 lines and 10 rows the first line may be 0 to 20. A target outside that range leaves
  // the view where it was: -1 does not go to the top.
  w.ScrollTo(25);  // would show past the end
  EXPECT_EQ(w.m_iFirst, 20);
  w.ScrollTo(-1);
  EXPECT_EQ(w.m_iFirst, 20);
  w.ScrollTo(20);
  EXPECT_EQ(w.m_iLast, 29);
  w.ScrollTo(0);
  // The answer is 1 even when the view cannot move.
  EXPECT_EQ(w.ScrollUp(), 1);
  EXPECT_EQ(w.m_iFirst, 0);  // already at the top
  w.ScrollTo(3);
  w.ScrollUp();
  EXPECT_EQ(w.m_iFirst, 2);
  EXPECT_EQ(w.m_iLast, 11);
  w.ScrollToEnd();
  EXPECT_EQ(w.m_iFirst, 20);
  EXPECT_EQ(w.m_iLast, 29);
}

TEST_F(MsgWindowTest, DraggingTheThumbPicksTheLineAndATrackWithoutLengthTheTop) {
  BCUIMsgWindow w;
  w.SetLayoutChat(10);
  AddLines(w, 0, 30);  // 20 lines to scroll through
  struct Case {
    int y, length, first;
  } cases[] = {
      {100, 128, 0},   // at the track's top
      {50, 128, 0},    // above it
      {228, 128, 20},  // at its end
      {400, 128, 20},  // below it
      {164, 128, 10},  // halfway
      {103, 128, 0},   // 20 x 3 / 128 + 0.49 = 0.96
      {104, 128, 1},   // 1.11
      {180, 0, 0},     // no length: the top, not a division by zero
  };
  for (const Case& c : cases) {
    w.ScrollToEnd();
    w.DragThumb(0, c.y, 0, 100, c.length);
    EXPECT_EQ(w.m_iFirst, c.first) << "y " << c.y << " length " << c.length;
  }
}

TEST_F(MsgWindowTest, TextAndSenderAreCutOnACharacterBoundary) {
  // Each of these characters takes two bytes in the Korean code page. After "ab" they start at
  // even offsets, so a cut is clean only after an even number of bytes.
  const std::string hangul = PlatUtf8ToCodePage("가나다라마바사아자차", CODE_PAGE_KOREAN);  // 20 bytes
  std::string text = "ab";
  while (text.size() < 200) text += hangul;
  // The single "s" shifts the characters to odd offsets: 16 bytes would split one, so 15 are kept.
  // The plain sender further down keeps all 16.
  const std::string sender = "s" + hangul;  // 21 bytes
  BCUIMsgWindow w;
  w.SetLayoutChat(10);
  w.AddLine(text.c_str(), 0xFFFFFFFFu, 0, sender.c_str(), 0, nullptr, nullptr);
  // 159 bytes would end inside a character: 158 are kept.
  EXPECT_EQ(std::string(w.Line(0).szText), text.substr(0, 158));
  EXPECT_EQ(std::string(w.Line(0).szSender), sender.substr(0, 15));
  w.AddLine("plain", 0xFFFFFFFFu, 0, "0123456789abcdefXYZ", 0, nullptr, nullptr);
  EXPECT_STREQ(w.Line(1).szSender, "0123456789abcdef");
}

// A line "ab" + "XY" + "cd" whose XY belongs to link 2.
struct LinkedLine {
  ItemLinkBlock links;
  // One entry per byte of the text: 0 is plain, n stands for link n counted from 1.
  uint8_t map[MSG_LINE_TEXT_SIZE] = {};
  LinkedLine() {
    // Every record is filled with its own byte, 0x10 for the first and 0x20 for link 2, so a
    // copied record shows which link it came from.
    for (int l = 0; l < ITEM_LINK_COUNT; ++l) std::memset(links.abyLinks[l], 0x10 * (l + 1), ITEM_LINK_RECORD_SIZE);
    map[2] = map[3] = 2;
  }
};

TEST_F(MsgWindowTest, AClickOnALinkedCharacterAnswersItsLink) {
  BCUIMsgWindow w;
  w.SetLayoutChat(10);
  LinkedLine linked;
  w.AddLine("abXYcd", 0xFFFFFFFFu, 0, nullptr, 0, &linked.links, linked.map);
  const int rowX = 28, rowY = 554 + 6;
  // The link starts where "ab" ends, so its x is measured in the font the window draws with; one
  // pixel further lies on the X.
  const int before = TextWidthIn(g_pDxFonts[5], "ab");
  uint8_t out[ITEM_LINK_RECORD_SIZE];
  // A filler that no link uses, so the checks of the first and last byte prove that the whole
  // record was written.
  std::memset(out, 0xEE, sizeof out);
  EXPECT_EQ(w.ClickLinkAt(rowX + before + 1, rowY + 2, out), 1);
  EXPECT_EQ(out[0], 0x20);
  EXPECT_EQ(out[ITEM_LINK_RECORD_SIZE - 1], 0x20);
  EXPECT_EQ(w.ClickLinkAt(rowX + 1, rowY + 2, out), 0) << "plain text";
  EXPECT_EQ(w.ClickLinkAt(rowX + 1, rowY + 200, out), 0) << "no line there";
}

TEST_F(MsgWindowTest, ALineWithoutALinkMapIsPlainEvenInAReusedSlot) {
  BCUIMsgWindow w;
  w.SetLayoutChat(10);
  LinkedLine linked;
  w.AddLine("abXYcd", 0xFFFFFFFFu, 0, nullptr, 0, &linked.links, linked.map);
  // Together with the linked line these make 256, so the ring is full and the next line must reuse
  // the oldest slot.
  AddLines(w, 1, 255);
  // The 257th line takes the linked line's slot, without a map.
  w.AddLine("abXYcd", 0xFFFFFFFFu, 0, nullptr, 0, &linked.links, nullptr);
  w.ScrollToEnd();
  // The newest line has index 255; at the end of the list the view starts at 246, which makes this
  // row 9, each row being 17 pixels high.
  const int r = 255 - w.m_iFirst;
  const int rowX = 28, rowY = 554 + 6 + 17 * r;
  uint8_t out[ITEM_LINK_RECORD_SIZE] = {};
  EXPECT_EQ(w.ClickLinkAt(rowX + TextWidthIn(g_pDxFonts[5], "ab") + 1, rowY + 2, out), 0);
  // The whole map is checked, since the click above only tests one character of it.
  for (int i = 0; i < MSG_LINE_TEXT_SIZE; ++i) ASSERT_EQ(w.Line(255).abyLinkMap[i], 0) << i;
}

TEST_F(MsgWindowTest, SendersAndValuesAreFoundUnderThePoint) {
  BCUIMsgWindow w;
  w.SetLayoutChat(10);
  w.AddLine("first line", 0xFFFFFFFFu, 0, "Alice", 11, nullptr, nullptr);
  w.AddLine("second line", 0xFFFFFFFFu, 0, nullptr, 22, nullptr, nullptr);
  char name[MSG_LINE_SENDER_SIZE] = {};
  EXPECT_EQ(w.GetSenderAt(28 + 2, 560 + 2, name), 1);
  EXPECT_STREQ(name, "Alice");
  // The same point still answers GetValueAt below: a row without a sender is found, it just has no
  // name to give.
  EXPECT_EQ(w.GetSenderAt(28 + 2, 560 + 17 + 2, name), 0) << "the second line has no sender";
  int value = 0;
  EXPECT_EQ(w.GetValueAt(28 + 2, 560 + 17 + 2, &value), 1);
  EXPECT_EQ(value, 22);
  EXPECT_EQ(w.GetValueAt(20, 560 + 2, &value), 0) << "left of the row";
}

TEST_F(MsgWindowTest, ARightAlignedWindowEndsItsTextAtTheRow) {
  BCUIMsgWindow w;
  w.SetLayoutBox(100, 50, 300, 10, 100, 60, MSG_LAYOUT_RIGHT_ALIGNED, g_pDxFonts[5], g_pDxFonts[3]);
  const int lineHeight = TextHeightIn(g_pDxFonts[5], "A") + 1;
  // A row is one pixel higher than the font, and the count is capped at 30 however small the font
  // is.
  EXPECT_EQ(w.m_iRows, std::min(30, 100 / lineHeight));
  EXPECT_EQ(w.m_aRows[1].y, 10 + lineHeight);
  w.AddLine("right", 0xFF00FF00u, 0, nullptr, 7, nullptr, nullptr);
  // Drops earlier draws, so the vertices examined below come from this Draw alone.
  ClearRecord();
  w.Draw(1);
  float minX = 1e9f, maxX = -1e9f;
  int glyphs = 0;
  // The line's own colour picks out its glyph vertices from anything else the window draws.
  for (const auto& v : Device()->m_vertices)
    for (const ScreenVertex& p : v)
      if (p.color == 0xFF00FF00u) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), ++glyphs;
  // Without any glyph the start values of minX and maxX would pass both bounds below.
  ASSERT_GT(glyphs, 0);
  // The text's right end is 100 + 300 = 400, with a pixel of slack for the glyph quads. The hit
  // test ends there too: 398 finds the line, 402 does not.
  EXPECT_LE(maxX, 400.0f + 1.0f);
  EXPECT_GE(minX, float(400 - TextWidthIn(g_pDxFonts[5], "right")) - 1.0f);
  int value = 0;
  EXPECT_EQ(w.GetValueAt(398, 62, &value), 1);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(w.GetValueAt(402, 62, &value), 0);
}

TEST_F(MsgWindowTest, LayoutsPlaceTheirRowsAndEmptyTheWindow) {
  BCUIMsgWindow w;
  w.SetLayoutChat(10);
  AddLines(w, 0, 3);
  w.SetLayout2();
  EXPECT_EQ(w.m_iCount, 0);
  // An empty window still spans its six rows, 0 to 5, so m_iLast does not depend on m_iCount.
  EXPECT_EQ(w.m_iLast, 5);
  EXPECT_STREQ(w.Line(0).szText, "");
  EXPECT_EQ(w.m_aRows[5].x, 23);
  // Rows lie 16 pixels apart here: 5 x 16 = 80 below the first.
  EXPECT_EQ(w.m_aRows[5].y, 448 + 80);
  g_iNationCode = 3;
  w.SetLayout2();
  EXPECT_EQ(w.m_aRows[0].x, 6);
  EXPECT_EQ(w.m_aRows[0].y, 439);
  w.SetLayout1();
  w.SetOrigin(40, 60);
  w.SetLayout1Small();
  EXPECT_EQ(w.m_aRows[2].y, 126 + 32);
  // This place is left from SetLayout1, whose rows are 17 pixels apart: 8 + 3 x 17. The origin set
  // in between survives the second layout as well.
  EXPECT_EQ(w.m_aRows[3].y, 8 + 51) << "rows past the third keep their places";
  EXPECT_EQ(w.m_iOriginX, 40);
  w.SetRowCount(99);
  // A count above the limit is cut to it, which keeps the rows within m_aRows.
  EXPECT_EQ(w.m_iRows, MSG_WINDOW_MAX_ROWS);
  EXPECT_EQ(w.m_pFont, g_pDxFonts[5]);
  EXPECT_EQ(w.m_pBoldFont, g_pDxFonts[3]);
}

TEST(ClickImageTest, ThePictureSizeIsTheInclusiveRectangle) {
  BCImage picture;
  picture.m_iWidth = 20;
  picture.m_iHeight = 10;
  BCClickImage image;
  image.Set(5, 7, &picture);
  EXPECT_EQ(image.HitTest(5, 7), 1);
  // A width of 20 from x 5 covers 5 to 24, and a height of 10 from y 7 covers 7 to 16; both ends
  // are hits.
  EXPECT_EQ(image.HitTest(24, 16), 1);
  EXPECT_EQ(image.HitTest(25, 16), 0);
  image.Set(5, 7, nullptr);
  // Without a picture the rectangle shrinks to the single pixel at its corner, which can still be
  // hit.
  EXPECT_EQ(image.HitTest(5, 7), 1);
  EXPECT_EQ(image.HitTest(6, 7), 0);
  image.Draw();  // hidden, no picture: nothing
}

}  // namespace
