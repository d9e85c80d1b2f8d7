/*
 * Checks a drop-down list from filling it to drawing it, on a recording text device with a real
 * font. The rows come from a caller's table; the list writes each row's position back into that
 * table and answers with pointers into it. Layout turns the positions and the font height into
 * screen rows, hover looks up the global mouse position in them, and a click on an open list takes
 * the hovered row, closes the list and calls the change callback. Tests therefore set the mouse
 * before they ask for a layout, click or draw.
 */
#include "ui/drop_down_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "core/text/text_list.h"
#include "engine/text/text_device_fixture.h"
#include "engine/text/texture_font.h"

namespace {

const char kGulim[] = "\xB1\xBC\xB8\xB2";

// Each row holds a value, a text id and a position that the list fills in, so the table cannot be
// const. Value 20 appears twice to show which row a search by value finds, and -1 ends the table.
BCDropDownItem g_rows[] = {{10, 501, 0}, {20, 502, 0}, {30, 503, 0}, {20, 504, 0}, {-1, 0, 0}};

// Starts with -1 in both arguments, so that a 0 passed by the list can be told from no call at
// all.
struct CallbackRecord {
  int calls = 0;
  int changed = -1;
  int reserved = -1;
  BCDropDownList* list = nullptr;
};
CallbackRecord g_callback;

void OnChange(int changed, int reserved, BCDropDownList* list) {
  ++g_callback.calls;
  g_callback.changed = changed;
  g_callback.reserved = reserved;
  g_callback.list = list;
}

class DropDownListTest : public TextDeviceTest {
 protected:
  void SetUp() override {
    TextDeviceTest::SetUp();
    ASSERT_EQ(g_bcTextList.Init(600), 1);
    static const char* texts[] = {"ten", "twenty", "thirty", "again"};
    // The text ids 501 to 504 are the ones that g_rows refers to.
    for (int i = 0; i < 4; ++i) g_bcTextList.Insert(501 + i, texts[i]);
    m_font = new BCTextureFont(kGulim, 9, 0);
    ASSERT_EQ(m_font->CreateDeviceObjects(g_pD3DDevice, 1024, 64), GFX_OK);
    // The selected text is drawn at (5, 6) in the first colour. The open box starts at (100, 200),
    // is 80 wide and 300 high, and its row texts use the second colour.
    m_list.Setup(5, 6, 100, 200, 80, 300, m_font, 0xFFFFFF00, 0xFFFFFFFF, 0xFF0000FF);
    m_list.SetChangeCallback(OnChange);
    // The record is global and would otherwise carry the calls of the test before.
    g_callback = CallbackRecord{};
    PlatTextSize size;
    m_font->GetTextExtent("ten", &size);
    // The row height is measured from the font, so the expected places follow its metrics instead
    // of fixed numbers.
    m_rowHeight = size.cy;
  }
  void ReleaseTextObjects() override {
    delete m_font;
    m_font = nullptr;
  }
  void MouseAt(int x, int y) {
    g_wMouseX = uint16_t(x);
    g_wMouseY = uint16_t(y);
  }
  // The top of row k of the open box.
  int RowTop(int k) const { return 200 + 2 + k * (m_rowHeight + 2); }

  BCTextureFont* m_font = nullptr;
  BCDropDownList m_list;
  int m_rowHeight = 0;
};

TEST_F(DropDownListTest, RowsAreAddedInTableOrderUpToTheEndMark) {
  // The row behind the end mark must never be reached.
  BCDropDownItem endFirst[] = {{-1, 0, 0}, {5, 501, 0}};
  m_list.AddItems(endFirst);
  EXPECT_EQ(m_list.GetCount(), 0);
  // A range with its lower bound above its upper one matches nothing. The range 20 to 30 below
  // includes both ends and takes three rows.
  m_list.AddItemsInRange(g_rows, 30, 10);
  EXPECT_EQ(m_list.GetCount(), 0);
  m_list.AddItemsInRange(g_rows, 20, 30);
  EXPECT_EQ(m_list.GetCount(), 3);
  // The position counts rows in the list, not in the table: table row 1 is the first one added and
  // gets 0.
  EXPECT_EQ(g_rows[1].position, 0);
  EXPECT_EQ(g_rows[2].position, 1);
  EXPECT_EQ(g_rows[3].position, 2);
  m_list.ClearItems();
  m_list.AddItems(g_rows);
  EXPECT_EQ(m_list.GetCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g_rows[i].position, i);
}

TEST_F(DropDownListTest, SelectedValueAndSelectionByValue) {
  // No rows: there is nothing to answer, whatever the selection says.
  EXPECT_EQ(m_list.GetSelection(), 0);
  EXPECT_EQ(m_list.GetSelectedValue(), -1);
  m_list.AddItems(g_rows);
  EXPECT_EQ(m_list.GetSelectedValue(), 10);
  m_list.SelectByValue(20);
  EXPECT_EQ(m_list.GetSelection(), 1);  // the first row with the value
  // A value that no row has leaves the selection where it was.
  m_list.SelectByValue(99);
  EXPECT_EQ(m_list.GetSelection(), 1);
  m_list.SelectByValue(30);
  EXPECT_EQ(m_list.GetSelectedValue(), 30);
  m_list.ClearItems();
  EXPECT_EQ(m_list.GetSelection(), 0);
  EXPECT_EQ(m_list.GetSelectedValue(), -1);
}

// The box covers x 100 to 100 + 80 - 1 = 179 and y 200 to 200 + 300 - 1 = 499.
TEST_F(DropDownListTest, HitTestBoundsAreInclusive) {
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{100, 200, true},  {179, 499, true},  {99, 250, false},
               {180, 250, false}, {150, 199, false}, {150, 500, false}};
  for (const Case& c : cases) EXPECT_EQ(m_list.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(DropDownListTest, LayoutStacksRowsAndFindsTheOneUnderTheMouse) {
  DropDownPoint tl, br;
  MouseAt(0, 0);
  EXPECT_EQ(m_list.LayoutRows(&tl, &br, 0), nullptr);
  // An empty box runs from its top to two pixels below it.
  EXPECT_EQ(tl.x, 100);
  EXPECT_EQ(tl.y, 200);
  EXPECT_EQ(br.x, 179);
  EXPECT_EQ(br.y, 202);

  m_list.AddItems(g_rows);
  MouseAt(120, RowTop(2) + 1);
  EXPECT_EQ(m_list.LayoutRows(&tl, &br, 0), &g_rows[2]);
  // With a row height of 12, four rows of 12 + 2 pixels end at 202 + 56 = 258.
  EXPECT_EQ(br.y, RowTop(4));                 // as tall as its rows, not the height given
  // A row owns its text height and the two pixels below it, so no gap is left between one row and
  // the next.
  MouseAt(179, RowTop(1) + m_rowHeight + 1);  // the last line of row 1
  EXPECT_EQ(m_list.FindHoveredRow(), &g_rows[1]);
  MouseAt(180, RowTop(1));
  EXPECT_EQ(m_list.FindHoveredRow(), nullptr);
}

TEST_F(DropDownListTest, ClicksSelectNotifyAndClose) {
  m_list.AddItems(g_rows);
  MouseAt(120, RowTop(2) + 1);
  EXPECT_EQ(m_list.OnClick(0, 0), 0);  // closed: nothing happens
  EXPECT_EQ(g_callback.calls, 0);

  m_list.SetOpen(1);
  EXPECT_EQ(m_list.OnClick(0, 0), 1);
  EXPECT_EQ(m_list.GetSelection(), 2);
  EXPECT_EQ(m_list.IsOpen(), 0);
  EXPECT_EQ(g_callback.calls, 1);
  EXPECT_EQ(g_callback.changed, 1);
  EXPECT_EQ(g_callback.reserved, 0);
  EXPECT_EQ(g_callback.list, &m_list);

  m_list.ToggleOpen();
  m_list.OnClick(0, 0);  // the selected row again
  // Choosing the selected row again still calls back, now with changed at 0.
  EXPECT_EQ(g_callback.calls, 2);
  EXPECT_EQ(g_callback.changed, 0);

  m_list.ToggleOpen();
  MouseAt(10, 10);  // outside every row
  // A click beside the rows is still answered with 1 and closes the list, but it neither selects
  // nor calls back.
  EXPECT_EQ(m_list.OnClick(0, 0), 1);
  EXPECT_EQ(m_list.IsOpen(), 0);
  EXPECT_EQ(m_list.GetSelection(), 2);
  EXPECT_EQ(g_callback.calls, 2);
}

TEST_F(DropDownListTest, DrawShowsTheSelectionAndTheOpenBox) {
  m_list.Draw();  // no rows: no text
  EXPECT_TRUE(Device()->Draws().empty());

  m_list.AddItems(g_rows);
  m_list.SelectByValue(30);
  m_list.Draw();
  ASSERT_EQ(Device()->Draws().size(), 1u);
  std::vector<TextVertex> v = QuadVertices(6);
  EXPECT_FLOAT_EQ(v[0].x, 4.5f);
  EXPECT_FLOAT_EQ(v[0].y, 5.5f);
  EXPECT_EQ(v[0].color, 0xFFFFFF00u);

  // Drops the earlier draws, so that the count below covers the open list alone.
  Device()->ClearRecord();
  m_list.SetOpen(1);
  MouseAt(120, RowTop(1) + 1);
  m_list.Draw();
  // Selected text, box fill and four edges, the highlight, four row texts.
  EXPECT_EQ(Device()->Draws().size(), 1u + 5u + 1u + 4u);
  std::vector<TextVertex> last = QuadVertices(6);
  EXPECT_EQ(last[0].color, 0xFFFFFFFFu);
  // The row text starts two pixels inside the box, 100 + 2, and like every quad checked here it is
  // shifted by half a pixel.
  EXPECT_FLOAT_EQ(last[0].x, 101.5f);
  EXPECT_FLOAT_EQ(last[0].y, float(RowTop(3)) - 0.5f);
}

}  // namespace
