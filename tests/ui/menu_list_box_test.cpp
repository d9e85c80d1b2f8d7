// The menu list box: rows, scrolling, the thumb, the selection and the
// server states beside the rows.
#include "ui/menu_list_box.h"

#include <gtest/gtest.h>

#include <climits>
#include <mutex>
#include <string>

#include "frontend/login_state.h"
#include "ui/button.h"
#include "ui/ui_device_test.h"

namespace {

// Builds a list box of four visible rows from a definition and checks its geometry, scrolling,
// selection and server states. Positions in the definition count from the list's own corner at
// (100, 200), while the methods take and give screen pixels. The first row, the thumb and the
// selection are tied together: scrolling moves the thumb, dragging the thumb sets the first row,
// and the selection is pulled along into view. Server states come from global login tables,
// indexed by the value stored with a row.
const ListBoxPoint kTextPos[4] = {{10, 10}, {10, 30}, {10, 50}, {10, 70}};
const ListBoxPoint kHitTopLeft[4] = {{5, 5}, {5, 25}, {5, 45}, {5, 65}};
// Both corners belong to the row. Rows start 20 pixels apart but are 16 high, so there are gaps
// between them that hit nothing.
const ListBoxPoint kHitBottomRight[4] = {{150, 20}, {150, 40}, {150, 60}, {150, 80}};

class MenuListBoxTest : public UiDeviceTest {
 protected:
  void SetUp() override {
    UiDeviceTest::SetUp();
    // The pictures must exist before Create loads them. Create itself is left to the tests, so
    // that they can alter the definition first.
    WriteSolidTga("img/list.tga", 200, 100, 0xFF203040u);
    WriteSolidTga("img/thumb.tga", 12, 8, 0xFFFFFFFFu);
    m_def.x = 100;
    m_def.y = 200;
    m_def.iWidth = 200;
    m_def.iHeight = 100;
    m_def.pszBackground = ".\\img\\list.tga";
    m_def.iUpX = 180;
    m_def.iUpY = 0;
    m_def.iDownX = 180;
    m_def.iDownY = 90;
    m_def.iTrackLeft = 182;
    m_def.iTrackTop = 12;
    m_def.iTrackRight = 194;
    m_def.iTrackBottom = 72;
    m_def.pszThumb = ".\\img\\thumb.tga";
    m_def.iVisibleRows = 4;
    m_def.pRowTextPos = kTextPos;
    m_def.pRowHitTopLeft = kHitTopLeft;
    m_def.pRowHitBottomRight = kHitBottomRight;
    m_def.bSelectable = 1;
  }
  // The value stored with a row equals its number, and the list must have room for all of them.
  void Fill(int rows) {
    for (int i = 0; i < rows; ++i) ASSERT_EQ(m_list.AddItem(("row " + std::to_string(i)).c_str(), i), 1);
  }
  ListBoxDef m_def;
  BCMenuListBox m_list;
};

TEST_F(MenuListBoxTest, CreateTakesTheTrackInScreenPixelsAndMakesTheArrows) {
  ASSERT_EQ(m_list.Create(&m_def), 1);
  // The track has moved by the list's corner: 100 + 182 = 282 across, 200 + 12 = 212 and 200 + 72
  // = 272 down.
  EXPECT_EQ(m_list.m_iTrackLeft, 282);
  EXPECT_EQ(m_list.m_iTrackTop, 212);
  EXPECT_EQ(m_list.m_iTrackBottom, 272);
  ASSERT_NE(m_list.m_apButtons[0], nullptr);
  ASSERT_NE(m_list.m_apButtons[1], nullptr);
  // The second button is the down arrow, at 100 + 180 and 200 + 90.
  EXPECT_EQ(m_list.m_apButtons[1]->m_iLeft, 280);
  EXPECT_EQ(m_list.m_apButtons[1]->m_iTop, 290);

  m_def.pszThumb = ".\\img\\missing.tga";
  BCMenuListBox other;
  // A thumb picture that cannot be loaded fails the whole Create, and the error log names the
  // path.
  EXPECT_EQ(other.Create(&m_def), 0);
  EXPECT_NE(ErrorLog().find("Load Error[.\\img\\missing.tga]"), std::string::npos);
}

TEST_F(MenuListBoxTest, RowsStopAt256AndTextsAreCutAt79Bytes) {
  ASSERT_EQ(m_list.Create(&m_def), 1);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(m_list.AddItem("r", i), 1);
  EXPECT_EQ(m_list.AddItem("r", 256), 0);
  EXPECT_EQ(m_list.m_iRowCount, 256);

  // Rows can be added to a list that was never created.
  BCMenuListBox list;
  list.AddItem(std::string(120, 'a').c_str(), 1);
  // The two-byte character would take bytes 79 and 80, one past the limit, so it is dropped whole
  // rather than split.
  list.AddItem((std::string(78, 'b') + "\xB0\xA1").c_str(), 2);
  EXPECT_EQ(std::string(list.m_aszRows[0]), std::string(79, 'a'));
  EXPECT_EQ(std::string(list.m_aszRows[1]), std::string(78, 'b'));
}

TEST_F(MenuListBoxTest, ScrollingStopsOnTheLastPageWithTheThumbOnTheTrackBottom) {
  ASSERT_EQ(m_list.Create(&m_def), 1);
  Fill(10);
  int x = 0, y = 0;
  ASSERT_EQ(m_list.GetThumbPos(&x, &y), 1);
  EXPECT_EQ(x, 282);
  EXPECT_EQ(y, 212);  // first row 0: the track top
  // Ten rows with four visible leave 10 - 4 = 6 as the last first row, so the final three of these
  // nine steps change nothing.
  for (int i = 0; i < 9; ++i) m_list.ScrollDown();
  EXPECT_EQ(m_list.m_iFirstRow, 6);
  ASSERT_EQ(m_list.GetThumbPos(&x, &y), 1);
  EXPECT_EQ(y, 272);
  EXPECT_EQ(m_list.m_iSelected, 6);  // pulled into the visible rows
  m_list.ScrollUp();
  EXPECT_EQ(m_list.m_iFirstRow, 5);
  EXPECT_EQ(m_list.GetScrollRange(), 6);

  // The down arrow scrolls through its callback.
  BCButton* down = m_list.m_apButtons[1];
  // The button needs the press and the release. The list stands at row 5, so one step brings it
  // back to 6.
  m_list.OnLButtonDown(down->m_iLeft, down->m_iTop);
  m_list.OnLButtonUp(down->m_iLeft, down->m_iTop);
  EXPECT_EQ(m_list.m_iFirstRow, 6);

  // Dragging: half the track is half the range.
  m_list.DragThumbTo(0, 242);
  EXPECT_EQ(m_list.m_iFirstRow, 3);
  // Positions far beyond either end are held to the track, giving the last page and the first row.
  m_list.DragThumbTo(0, 10000);
  EXPECT_EQ(m_list.m_iFirstRow, 6);
  m_list.DragThumbTo(0, -10000);
  EXPECT_EQ(m_list.m_iFirstRow, 0);
}

TEST_F(MenuListBoxTest, ATrackOfNoHeightPutsTheListAtRowZero) {
  m_def.iTrackBottom = m_def.iTrackTop;
  ASSERT_EQ(m_list.Create(&m_def), 1);
  Fill(10);
  // Starting from row 4 shows that the drag itself sets the list to 0. With a height of 0 there is
  // no proportion to work out.
  m_list.SetFirstRow(4);
  m_list.DragThumbTo(0, 500);
  EXPECT_EQ(m_list.m_iFirstRow, 0);
}

TEST_F(MenuListBoxTest, FewerRowsThanVisibleHaveNoThumb) {
  ASSERT_EQ(m_list.Create(&m_def), 1);
  Fill(3);
  int x = 0, y = 0;
  // Three rows fit in four places, so nothing scrolls. The call returns 0 and puts INT_MAX in both
  // coordinates, a place no press can match.
  EXPECT_EQ(m_list.GetThumbPos(&x, &y), 0);
  EXPECT_EQ(x, INT_MAX);
  EXPECT_EQ(y, INT_MAX);
  // This is where the thumb would stand at first row 0 if there were one.
  EXPECT_EQ(m_list.IsOnThumb(282, 212), 0);
  m_list.DragThumbTo(0, 272);
  EXPECT_EQ(m_list.m_iFirstRow, 0);
  EXPECT_EQ(m_list.GetScrollRange(), 0);
}

TEST_F(MenuListBoxTest, SelectionWrapsAndRowsAreHitOnlyWhenSelectable) {
  ASSERT_EQ(m_list.Create(&m_def), 1);
  // An empty list has nothing to select, so the call returns 0.
  EXPECT_EQ(m_list.SelectPrev(), 0);
  Fill(5);
  EXPECT_EQ(m_list.SelectPrev(), 1);
  // Going back from row 0 wraps to the last of the five rows, and going on from there wraps to 0.
  EXPECT_EQ(m_list.m_iSelected, 4);
  EXPECT_EQ(m_list.SelectNext(), 1);
  EXPECT_EQ(m_list.m_iSelected, 0);

  EXPECT_EQ(m_list.RowAt(100 + 150, 200 + 40), 1);  // the inclusive corner of row 1
  // RowAt is more than a query: a hit also selects the row.
  EXPECT_EQ(m_list.m_iSelected, 1);
  EXPECT_EQ(m_list.RowAt(100 + 151, 200 + 40), -1);
  m_list.SetFirstRow(1);
  // The slot hit is added to the first row, so slot 0 with first row 1 gives row 1.
  EXPECT_EQ(m_list.RowAt(100 + 6, 200 + 6), 1);  // the first visible slot is row 1 now

  m_list.m_bSelectable = 0;
  m_list.m_iSelected = 0;
  // The point lies inside slot 1, so it is the cleared flag that keeps both the press and RowAt
  // from selecting it.
  m_list.OnLButtonDown(100 + 6, 200 + 26);
  EXPECT_EQ(m_list.RowAt(100 + 6, 200 + 26), -1);
  EXPECT_EQ(m_list.m_iSelected, 0);
}

TEST_F(MenuListBoxTest, ServerStatesComeOnlyFromRowsInsideTheTables) {
  {
    // The tables are shared login state, so they are written under its lock, which is let go
    // before the queries below.
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    // Closed is decided before the load is looked at: a load of 0 would otherwise count as light.
    g_aiServerClosed[0] = 1;
    g_aiServerLoad[0] = 0;
    // The values sit on both sides of the two limits: 399 is light, 400 and 1000 are normal, and
    // 1001 is busy.
    const int loads[] = {399, 400, 1000, 1001};
    for (int i = 0; i < 4; ++i) {
      g_aiServerClosed[i + 1] = 0;
      g_aiServerLoad[i + 1] = loads[i];
    }
  }
  struct Case {
    int server;
    int ok;
    int textId;
    uint32_t colour;
  } cases[] = {
      {0, 1, LIST_BOX_TEXT_CLOSED, 0xFFFF6464u},
      {1, 1, LIST_BOX_TEXT_LIGHT, 0xFF81FF64u},
      {2, 1, LIST_BOX_TEXT_NORMAL, 0xFFFFE064u},
      {3, 1, LIST_BOX_TEXT_NORMAL, 0xFFFFE064u},
      {4, 1, LIST_BOX_TEXT_BUSY, 0xFFDC64FFu},
      {-1, 0, 0, 0},
      {MAX_SERVER_ROWS, 0, 0, 0},
      {INT_MAX, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    // Both start at 0 and must still be 0 after a row outside the tables is refused.
    int textId = 0;
    uint32_t colour = 0;
    EXPECT_EQ(ServerStateOf(c.server, &textId, &colour), c.ok);
    EXPECT_EQ(textId, c.textId);
    EXPECT_EQ(colour, c.colour);
  }
  // Rows whose values lie outside the tables are drawn past without a read.
  ASSERT_EQ(m_list.Create(&m_def), 1);
  m_list.AddItem("bad", -7);
  m_list.AddItem("far", 100000);
  m_list.AddItem("good", 2);
  m_list.DrawServerStates();
  m_list.Draw();
}

}  // namespace
