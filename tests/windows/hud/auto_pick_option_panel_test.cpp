// The automatic pick-up option window on the recording device: the rows'
// boxes, the value buttons' clamps, Cancel, what OK sends (byte for byte)
// and the marks it draws.
#include "windows/hud/auto_pick_option_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "support/error_logs.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "support/unit_cmd_bytes.h"
#include "ui/button.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/inv_panel.h"
#include "windows/inventory/pickup_options.h"

namespace {

// Fixture that builds the whole UI manager against the recording device, so the tests press real
// controls of the panel and read back the edit globals, the sent packets and the recorded quads. A
// derived fixture changes the edition by overriding Nation().
class AutoPickOptionPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // 256 opaque blue pixels fill the 16 by 16 mark. The file has to exist before InitAs, because
    // the panel loads its mark while the UI is built; without it m_pMark stays null, as the last
    // test here shows.
    WriteFile("img/inter/common/blue_mark.dds", WriteDdsArgb(16, 16, std::vector<uint32_t>(256, 0xFF0000FFu)));
    // SetUp runs after construction, so this virtual call reaches a derived fixture's Nation().
    // The code is set before the layout calls and InitAs, so they run with the edition in place.
    g_iNationCode = Nation();
    InitVideoModeDependentVariable();
    InitUILayout();
    // A fatal failure here ends SetUp and gtest skips the test body, but TearDown still runs.
    ASSERT_EQ(InitAs(g_bcUI, Nation()), 1);
    m_win = dynamic_cast<BCAutoPickOptionPanel*>(g_bcUI.GetPanel(AUTO_PICK_PANEL_ID));
    ASSERT_NE(m_win, nullptr);
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = 12000;
    m_me.m_iServerId = 0x0A0B0C0D;
    // The holder is given the address of a fixture member, so TearDown must reset it before m_me
    // is destroyed.
    g_bcMyUnit.Set(&m_me);
    g_iServerTick = 0x01020304;
    g_wPickupOptions = 0;
    g_wPickupValue1 = 0;
    g_wPickupValue2 = 0;
  }
  void TearDown() override {
    // The stored word is the player's: later tests start without options.
    g_wPickupOptions = 0;
    // The stored word and values are globals that outlive the fixture, so they are cleared here as
    // well as in SetUp.
    g_wPickupValue1 = 0;
    g_wPickupValue2 = 0;
    g_bcMyUnit.Reset();
    UIManagerTest::TearDown();
  }
  virtual int Nation() const { return 0; }
  // Row boxes are measured from the window's corner plus the offset of picture 0. The value is
  // worked out on each call, so it follows the window when a test moves it.
  int X0() const { return m_win->m_iLeft + m_win->m_imageOffset[0].x; }
  int Y0() const { return m_win->m_iTop + m_win->m_imageOffset[0].y; }
  void Click(int x, int y) {
    m_win->OnLButtonDown(x, y);
    m_win->OnLButtonUp(x, y);
  }
  // The button's own top left pixel is pressed, so the helper needs no coordinates. A null button
  // ends the helper, not the calling test.
  void ClickButton(int i) {
    BCButton* b = m_win->m_apButtons[i];
    ASSERT_NE(b, nullptr);
    Click(b->m_iLeft, b->m_iTop);
  }
  // The right button takes a path of its own through the panel: on the value buttons it steps by
  // ten where the left one steps by one.
  void RightClickButton(int i) {
    BCButton* b = m_win->m_apButtons[i];
    ASSERT_NE(b, nullptr);
    m_win->OnRButtonDown(b->m_iLeft, b->m_iTop);
    m_win->OnRButtonUp(b->m_iLeft, b->m_iTop);
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }

  BCAutoPickOptionPanel* m_win = nullptr;
  BCVoUnit m_me;
};

// Runs the same set-up with nation code 1, the edition in which row 1 is left out.
class AutoPickOptionPanelQuarvTest : public AutoPickOptionPanelTest {
 protected:
  int Nation() const override { return 1; }
};

// One row of the window: its index, the bit it owns in the option word and the top of its two
// boxes, counted from Y0().
struct RowCase {
  int row;
  uint16_t bit;
  int top;
};
// Neither bits nor tops run evenly. Bits 0x40 and 0x80 belong to no row, so row 5 has 0x20 and row
// 6 has 0x100; and row 6 stands at 200, above row 5 at 221.
const RowCase kRows[] = {{0, 0x1, 48},    {1, 0x2, 83},    {2, 0x4, 102},    {3, 0x8, 121},
                         {4, 0x10, 181},  {5, 0x20, 221},  {6, 0x100, 200},  {7, 0x200, 241},
                         {8, 0x400, 263}, {9, 0x800, 283}, {10, 0x1000, 304}};

TEST_F(AutoPickOptionPanelTest, EachRowsOnAndOffBoxesSetAndClearItsBitOnly) {
  m_win->Open();
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(GetAutoPickRowBit(c.row), c.bit);
    g_wPickupOptionsEdit = 0x0080;  // a bit of another feature passes through
    // The boxes' corners hit; one pixel past them misses.
    Click(X0() + 235, Y0() + c.top + 15);
    EXPECT_EQ(g_wPickupOptionsEdit, 0x0080 | c.bit);
    // The "on" box covers x 220 to 235 and the "off" box 279 to 294, ends included, so 236 and 278
    // fall in the gap between them, and top - 1 lies just above the "off" box. The bit set before
    // must survive all three clicks.
    Click(X0() + 236, Y0() + c.top);
    Click(X0() + 278, Y0() + c.top);
    Click(X0() + 279, Y0() + c.top - 1);
    EXPECT_EQ(g_wPickupOptionsEdit, 0x0080 | c.bit);
    Click(X0() + 279, Y0() + c.top);
    EXPECT_EQ(g_wPickupOptionsEdit, 0x0080);
    // The two corners not yet tried: the "on" box's top left sets the bit and the "off" box's
    // bottom right clears it again, which leaves 0x0080 as it was.
    Click(X0() + 220, Y0() + c.top);
    Click(X0() + 294, Y0() + c.top + 15);
    EXPECT_EQ(g_wPickupOptionsEdit, 0x0080);
  }
  // Index 11 is one past the last row and yields an empty bit instead of reading beyond the rows.
  EXPECT_EQ(GetAutoPickRowBit(11), 0);
}

TEST_F(AutoPickOptionPanelTest, AHiddenWindowTakesNoClick) {
  // Open() is not called here, so nothing copies the stored word into the edit word; the test sets
  // its own starting value. The point clicked is row 0's "on" box, which would set 0x1 in an open
  // window.
  g_wPickupOptionsEdit = 0;
  EXPECT_EQ(m_win->OnLButtonUp(X0() + 220, Y0() + 48), 0);
  EXPECT_EQ(g_wPickupOptionsEdit, 0);
}

TEST_F(AutoPickOptionPanelQuarvTest, TheSecondRowIsIgnoredAndNotDrawn) {
  m_win->Open();
  // Top 83 is row 1, whose bit 0x2 must stay clear. The click on row 2 that follows sets 0x4,
  // which shows that the window does take clicks and that the rows below keep their places and
  // bits.
  Click(X0() + 220, Y0() + 83);
  EXPECT_EQ(g_wPickupOptionsEdit, 0);
  Click(X0() + 220, Y0() + 102);
  EXPECT_EQ(g_wPickupOptionsEdit, 0x4);
  Device()->ClearRecord();
  Device()->m_vertices.clear();
  m_win->Draw();
  // A missing mark becomes a null texture here, so the assertion below reports it instead of the
  // test reading through a null pointer.
  GfxTexture* mark = m_win->m_pMark ? m_win->m_pMark->GetFrameTexture(0) : nullptr;
  ASSERT_NE(mark, nullptr);
  int marks = 0;
  // The comparison adds 1 for a draw that uses the mark's texture and 0 otherwise. A drawn row has
  // one mark whether it is on or off, so leaving out one row lowers the total by exactly one.
  for (const auto& d : Device()->Draws()) marks += d.textures[0] == mark;
  EXPECT_EQ(marks, AUTO_PICK_ROW_COUNT - 1);
}

TEST_F(AutoPickOptionPanelTest, MarksStandOnTheOnBoxOfSetRowsAndTheOffBoxOfTheOthers) {
  // The stored word is set before Open(), which copies it into the edit word that the marks
  // follow.
  g_wPickupOptions = 0x0105;  // rows 0, 2 and 6
  m_win->Open();
  // Draws and vertices are two separate lists matched by index. Both are emptied together, or draw
  // i would be paired with the vertices of an older quad.
  Device()->ClearRecord();
  Device()->m_vertices.clear();
  m_win->Draw();
  GfxTexture* mark = m_win->m_pMark ? m_win->m_pMark->GetFrameTexture(0) : nullptr;
  ASSERT_NE(mark, nullptr);
  std::vector<RecordedQuad> quads;
  const auto& draws = Device()->Draws();
  for (size_t i = 0; i < draws.size(); ++i)
    if (draws[i].textures[0] == mark) quads.push_back(QuadBounds(Device()->m_vertices[i]));
  // The count is a fatal check because the loop below indexes quads by row number.
  ASSERT_EQ(quads.size(), size_t(AUTO_PICK_ROW_COUNT));
  // Indexing by row relies on the marks being drawn in row order. For example row 6 has bit 0x100,
  // which is in 0x0105, so its mark is expected at x 220; row 1 has 0x2, which is not, so its mark
  // is expected at 279.
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.row);
    const bool on = (0x0105 & c.bit) != 0;
    // Screen quads sit half a pixel up and left of the picture's place.
    EXPECT_FLOAT_EQ(quads[c.row].x0 + 0.5f, float(X0() + (on ? 220 : 279)));
    EXPECT_FLOAT_EQ(quads[c.row].y0 + 0.5f, float(Y0() + c.top));
  }
}

TEST_F(AutoPickOptionPanelTest, ValueButtonsStepByOneAndTenWithinZeroAndThreeHundred) {
  struct Case {
    int button;
    bool right;
    uint16_t start, expected;
  };
  // Steps that would leave the range stop at its end: 295 + 10 gives 300, not 305, and 5 - 10
  // gives 0, where a plain 16-bit subtraction would wrap to a huge number. 15 - 10 = 5 and 300 -
  // 10 = 290 show the full step inside the range.
  const Case cases[] = {
      {AUTO_PICK_BUTTON_VALUE1_PLUS, false, 100, 101}, {AUTO_PICK_BUTTON_VALUE1_PLUS, true, 100, 110},
      {AUTO_PICK_BUTTON_VALUE1_PLUS, false, 300, 300}, {AUTO_PICK_BUTTON_VALUE1_PLUS, true, 295, 300},
      {AUTO_PICK_BUTTON_VALUE1_MINUS, false, 0, 0},    {AUTO_PICK_BUTTON_VALUE1_MINUS, true, 5, 0},
      {AUTO_PICK_BUTTON_VALUE1_MINUS, true, 15, 5},    {AUTO_PICK_BUTTON_VALUE2_PLUS, true, 299, 300},
      {AUTO_PICK_BUTTON_VALUE2_MINUS, false, 1, 0},    {AUTO_PICK_BUTTON_VALUE2_MINUS, true, 300, 290},
  };
  m_win->Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button << " start " << c.start);
    // Relies on both buttons of value 1 having ids no higher than VALUE1_MINUS and those of value
    // 2 having higher ones.
    const bool first = c.button <= AUTO_PICK_BUTTON_VALUE1_MINUS;
    uint16_t& edited = first ? g_wPickupValue1Edit : g_wPickupValue2Edit;
    uint16_t& other = first ? g_wPickupValue2Edit : g_wPickupValue1Edit;
    edited = c.start;
    // A marker value: a button wired to the wrong value would move it away from 7.
    other = 7;
    if (c.right)
      RightClickButton(c.button);
    else
      ClickButton(c.button);
    EXPECT_EQ(edited, c.expected);
    EXPECT_EQ(other, 7);
  }
  EXPECT_EQ(g_wPickupValue1, 0) << "the stored values wait for OK and the server";
}

TEST_F(AutoPickOptionPanelTest, CancelClosesAndTheNextOpeningRestoresTheStoredValues) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  g_wPickupOptions = 0x0003;
  g_wPickupValue1 = 40;
  g_wPickupValue2 = 50;
  ASSERT_EQ(m_win->Toggle(), 1);
  EXPECT_EQ(g_wPickupOptionsEdit, 0x0003);
  EXPECT_EQ(g_wPickupValue1Edit, 40);
  EXPECT_EQ(g_wPickupValue2Edit, 50);
  // Two edits to be thrown away: row 0's "off" box turns 0x0003 into 0x0002, and the plus button
  // turns 40 into 41.
  Click(X0() + 279, Y0() + 48);
  ClickButton(AUTO_PICK_BUTTON_VALUE1_PLUS);
  ClickButton(AUTO_PICK_BUTTON_CANCEL);
  EXPECT_EQ(m_win->m_bVisible, 0);
  // An iMsgId of -1 means that nothing arrived within the 200 ms wait.
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  EXPECT_EQ(g_wPickupOptions, 0x0003);
  // Opening copies the stored word and values over the edit ones, which is what discards the
  // cancelled changes.
  m_win->Toggle();
  EXPECT_EQ(g_wPickupOptionsEdit, 0x0003);
  EXPECT_EQ(g_wPickupValue1Edit, 40);
  EXPECT_EQ(g_wPickupValue2Edit, 50);
  conn.Close();
}

TEST_F(AutoPickOptionPanelTest, OkSendsTheEditedWordWithTheFashionBitZeroAndBothValues) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  auto* inv = dynamic_cast<BCInvPanel*>(g_bcUI.GetPanel(INV_PANEL_INDEX));
  ASSERT_NE(inv, nullptr);
  struct Case {
    int fashion;
    uint16_t stored;
    uint16_t expectedWord;
  };
  // Row 0's "off" box clears bit 0x1; bit 0x40 follows the inventory's view.
  const Case cases[] = {{0, 0x00C1, 0x0080}, {1, 0x0081, 0x00C0}, {1, 0x1001, 0x1040}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored);
    inv->SetFashionView(c.fashion);
    g_wPickupOptions = c.stored;
    g_wPickupValue1 = 120;
    g_wPickupValue2 = 300;
    // Opening again for each case reloads the edit word and values, since OK has closed the window
    // and the stored globals were just replaced.
    m_win->Open();
    Click(X0() + 279, Y0() + 48);
    ClickButton(AUTO_PICK_BUTTON_OK);
    EXPECT_EQ(m_win->m_bVisible, 0);
    SentPacket p = conn.Next();
    EXPECT_EQ(p.iMsgId, 201);
    // Both values travel in one 32-bit argument, value 1 in the low half and value 2 in the high
    // half: 120 is 0x78 and 300 is 0x12C, so the argument is 0x012C0078.
    EXPECT_EQ(p.body, UnitCmdBody(0x01020304, 7059, 0x0A0B0C0D, c.expectedWord, 120 | (300u << 16)));
    EXPECT_EQ(g_wPickupOptions, c.stored) << "the stored word waits for the server";
  }
  conn.Close();
}

TEST_F(AutoPickOptionPanelTest, OkSendsNothingWhenNothingChangedOrWithoutAPlayer) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  g_wPickupOptions = 0x0004;
  g_wPickupValue1 = 9;
  m_win->Open();
  Click(X0() + 220, Y0() + 48);  // on, then off again
  Click(X0() + 279, Y0() + 48);
  // 9 goes to 10 and back to 9. What counts is the final state compared with the stored one, not
  // whether a control was touched.
  ClickButton(AUTO_PICK_BUTTON_VALUE1_PLUS);
  ClickButton(AUTO_PICK_BUTTON_VALUE1_MINUS);
  // The callback is called directly so that its result can be checked: 1 for an accepted OK with
  // nothing to send, and 0 further down when there is no player. The window closes in both cases.
  EXPECT_EQ(ApplyPickupOptions(0, 0, nullptr), 1);
  EXPECT_EQ(m_win->m_bVisible, 0);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);

  m_win->Open();
  // This time a real change is pending, 0x0004 to 0x0005, so the missing player is what keeps the
  // packet back.
  Click(X0() + 220, Y0() + 48);
  g_bcMyUnit.Reset();
  EXPECT_EQ(ApplyPickupOptions(0, 0, nullptr), 0);
  EXPECT_EQ(m_win->m_bVisible, 0);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}

TEST_F(AutoPickOptionPanelTest, RelayoutMovesTheRowsAndButtonsWithTheWindow) {
  BCButton* ok = m_win->m_apButtons[AUTO_PICK_BUTTON_OK];
  ASSERT_NE(ok, nullptr);
  // The buttons are measured from picture 1's offset, while the rows are measured from picture
  // 0's.
  EXPECT_EQ(ok->m_iLeft, m_win->m_iLeft + m_win->m_imageOffset[1].x + 67);
  EXPECT_EQ(ok->m_iTop, m_win->m_iTop + m_win->m_imageOffset[1].y + 329);
  m_win->m_iLeft += 40;
  m_win->m_iTop += 30;
  // Moving m_iLeft and m_iTop alone leaves the children where they were; Layout(1) places them
  // again around the new corner.
  m_win->Layout(1);
  EXPECT_EQ(m_win->m_apButtons[AUTO_PICK_BUTTON_OK], ok) << "moved, not rebuilt";
  EXPECT_EQ(ok->m_iLeft, m_win->m_iLeft + m_win->m_imageOffset[1].x + 67);
  EXPECT_EQ(ok->m_iTop, m_win->m_iTop + m_win->m_imageOffset[1].y + 329);
  // Row 10 has its top at 304. Index 1 of aiX is the left edge of its "off" box and index 3 of aiY
  // is its last pixel row, 304 + 15.
  EXPECT_EQ(m_win->m_aRows[10].aiX[1], X0() + 279);
  EXPECT_EQ(m_win->m_aRows[10].aiY[3], Y0() + 304 + 15);
}

// Derives from UIManagerTest directly, so the mark picture is not written and the test repeats the
// set-up steps it needs.
class AutoPickOptionPanelNoMarkTest : public UIManagerTest {};

TEST_F(AutoPickOptionPanelNoMarkTest, AMissingMarkIsLoggedAndTheWindowStillOpens) {
  // Cleared before InitAs, so that the message found below comes from this load and not from an
  // earlier one.
  ResetErrorLogs();
  g_iNationCode = 0;
  InitVideoModeDependentVariable();
  InitUILayout();
  ASSERT_EQ(InitAs(g_bcUI, 0), 1);
  auto* win = dynamic_cast<BCAutoPickOptionPanel*>(g_bcUI.GetPanel(AUTO_PICK_PANEL_ID));
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->m_pMark, nullptr);
  EXPECT_TRUE(ErrorLogged("Cannot Load '.\\img\\inter\\common\\blue_mark.dds'"));
  win->Open();
  // Drawing with a null m_pMark must leave the marks out and not read through the pointer.
  win->Draw();
  EXPECT_EQ(win->m_bVisible, 1);
}

}  // namespace
