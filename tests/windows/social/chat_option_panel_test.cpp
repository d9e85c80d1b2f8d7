// The chat options window on the null device: the nine rows' spots and the
// values they give, Open loading the working copy, Cancel leaving the record
// and the file alone, OK storing and saving only a change, and the Kel
// edition drawing five rows while storing all nine.
#include "windows/social/chat_option_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"

namespace {

// Tests compare this file with the record after OK, and use its absence as the sign that nothing
// was saved.
constexpr const char* kOptionFile = "img/inter/option/orun.opt";

// Builds the four bytes of a value with the lowest byte first, so 1 gives 01 00 00 00 whatever the
// host's byte order. The cast to unsigned makes the shift well defined for negative values too.
std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int b = 0; b < 4; ++b) s[size_t(b)] = char(uint32_t(v) >> (8 * b));
  return s;
}

// The window is a member of the fixture but is registered with the global manager by pointer, so
// each test starts from a freshly filled options record and has to unregister the window before it
// is released.
class ChatOptionPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    g_clientOptions.SetDefaults();
    // The stored value is 0x42: 0x02 is the hide bit of row index 1, and 0x40 belongs to no row,
    // so it must come through every OK untouched.
    g_clientOptions.m_iChatHideBits = 0x40 | 0x02;  // a bit above the mask stays
    g_clientOptions.m_iChatOption2 = 0;
    g_clientOptions.m_iChatOption3 = 1;
    g_clientOptions.m_iChatOption4 = 1;
    g_clientOptions.m_iChatOption5 = 0;
    WriteFile("img/inter/option/keep", "");
    WriteFile("img/inter/common/blue_mark.dds", WriteDdsArgb(15, 15, std::vector<uint32_t>(225, 0xFF0000FFu)));
    BuildCommonPanelTable(1024, 768, m_table);
    m_panel.Init(&m_table[CHAT_OPTIONS_PANEL_ID], 0);
    g_bcUI.SetPanel(CHAT_OPTIONS_PANEL_ID, &m_panel);
  }
  void TearDown() override {
    // The manager must let go of the pointer first, since the window is released next and the
    // member is destroyed after that.
    g_bcUI.SetPanel(CHAT_OPTIONS_PANEL_ID, nullptr);
    m_panel.Release();
    g_iNationCode = 0;
    UIManagerTest::TearDown();
  }
  // Presses and releases at one point, 7 pixels inside the spot's top left corner. Side 0 is the
  // left spot and side 1 the right one.
  void ClickSpot(int row, int side) {
    const ChatOptionSpot& s = m_panel.m_aSpots[row][side];
    m_panel.OnLButtonDown(s.left + 7, s.top + 7);
    m_panel.OnLButtonUp(s.left + 7, s.top + 7);
  }
  // Button 0 is OK and 1 is Cancel. The assertion only leaves this helper on failure, so the
  // calling test runs on and reports its own mismatches as well.
  void Press(int button) {
    BCButton* b = m_panel.m_apButtons[button];
    ASSERT_NE(b, nullptr);
    b->Click();
  }

  PanelDef m_table[PANEL_TABLE_SIZE];
  BCShowChatOptionPanel m_panel;
};

TEST_F(ChatOptionPanelTest, EachSpotGivesItsRowsValue) {
  struct Case {
    int row, side;
    // A pointer to member lets one loop check five different fields of the record.
    int32_t ClientOptions::*field;
    int32_t expected;
  } cases[] = {
      {0, 1, &ClientOptions::m_iChatHideBits, 0x40 | 0x03},
      {1, 0, &ClientOptions::m_iChatHideBits, 0x40},
      {2, 1, &ClientOptions::m_iChatHideBits, 0x40 | 0x06},
      {3, 1, &ClientOptions::m_iChatHideBits, 0x40 | 0x0A},
      {4, 1, &ClientOptions::m_iChatHideBits, 0x40 | 0x12},
      {5, 1, &ClientOptions::m_iChatOption2, 1},
      {6, 0, &ClientOptions::m_iChatOption3, 0},
      {7, 1, &ClientOptions::m_iChatOption4, 0},
      {8, 1, &ClientOptions::m_iChatOption5, 1},
  };
  for (const Case& c : cases) {
    // The OK of the previous case stored its value in the global record, so the starting values
    // are set again for each case.
    g_clientOptions.m_iChatHideBits = 0x42;
    g_clientOptions.m_iChatOption2 = 0;
    g_clientOptions.m_iChatOption3 = 1;
    g_clientOptions.m_iChatOption4 = 1;
    g_clientOptions.m_iChatOption5 = 0;
    const ClientOptions before = g_clientOptions;
    m_panel.Open();
    ClickSpot(c.row, c.side);
    Press(0);  // OK
    EXPECT_FALSE(m_panel.m_bVisible);
    EXPECT_EQ(g_clientOptions.*c.field, c.expected) << "row " << c.row + 1;
    // Nothing else of the record moved.
    ClientOptions expected = before;
    // Only the tested field is changed in the copy of the old record, so the byte comparison
    // catches a row that also writes a neighbour's field.
    expected.*c.field = c.expected;
    EXPECT_EQ(std::memcmp(&expected, &g_clientOptions, sizeof expected), 0) << "row " << c.row + 1;
    // The file is the record's raw bytes. No two cases end in the same record, so a file left over
    // from the case before cannot pass for a new save.
    EXPECT_EQ(ReadFile(kOptionFile),
              std::string(reinterpret_cast<const char*>(&g_clientOptions), sizeof(ClientOptions)))
        << "row " << c.row + 1;
  }
  // Row 8's left spot is its set value.
  g_clientOptions.m_iChatOption4 = 0;
  // Row index 7 runs the other way from 5, 6 and 8: its left spot stores 1 and its right spot 0.
  // The table only clicked the right one.
  m_panel.Open();
  ClickSpot(7, 0);
  Press(0);
  EXPECT_EQ(g_clientOptions.m_iChatOption4, 1);
}

TEST_F(ChatOptionPanelTest, OpenLoadsTheRecordAndTheMarksShowIt) {
  m_panel.Open();
  EXPECT_EQ(m_panel.m_byMask, 0x02);
  // Row 1 is on the right through bit 0x02 and row 6 through option 3 being 1. Row 7 shows its
  // left spot although option 4 is 1, because there the left spot is the set value.
  const int chosen[CHAT_OPTION_ROWS] = {0, 1, 0, 0, 0, 0, 1, 0, 0};
  for (int row = 0; row < CHAT_OPTION_ROWS; ++row) EXPECT_EQ(m_panel.ChosenSpot(row), chosen[row]) << row;
  for (int row = 0; row < CHAT_OPTION_ROWS; ++row) {
    EXPECT_EQ(m_panel.m_aSpots[row][0].left, m_panel.FrameX() + 128);
    EXPECT_EQ(m_panel.m_aSpots[row][1].left, m_panel.FrameX() + 187);
    EXPECT_EQ(m_panel.m_aSpots[row][0].top, m_panel.FrameY() + ChatOptionRowY(row));
  }
  ASSERT_NE(m_panel.m_pMark, nullptr);
  m_panel.Draw();
  // A click between two spots changes nothing.
  const ChatOptionSpot& s = m_panel.m_aSpots[0][0];
  m_panel.OnLButtonUp(s.right + 20, s.top + 5);
  EXPECT_EQ(m_panel.m_byMask, 0x02);
}

TEST_F(ChatOptionPanelTest, CancelLeavesTheRecordAndTheFileAndTheNextOpenShowsTheStoredValues) {
  const ClientOptions before = g_clientOptions;
  m_panel.Open();
  // This makes the working copy differ from the record in several rows, so a Cancel that stored
  // anything would show in the comparison.
  for (int row = 0; row < CHAT_OPTION_ROWS; ++row) ClickSpot(row, 1);
  Press(1);  // Cancel
  EXPECT_FALSE(m_panel.m_bVisible);
  EXPECT_EQ(std::memcmp(&before, &g_clientOptions, sizeof before), 0);
  EXPECT_FALSE(Exists(kOptionFile)) << "Cancel writes no file";
  // Opening again has to reload from the record; the clicks made before Cancel must not survive in
  // the window's fields.
  m_panel.Open();
  EXPECT_EQ(m_panel.m_byMask, 0x02);
  EXPECT_EQ(m_panel.m_iA, 0);
  EXPECT_EQ(m_panel.m_iB, 1);
  EXPECT_EQ(m_panel.m_iC, 1);
  EXPECT_EQ(m_panel.m_iD, 0);
}

TEST_F(ChatOptionPanelTest, OkWithoutAChangeDoesNotWriteTheFile) {
  m_panel.Open();
  ClickSpot(0, 1);
  // The mask goes from 0x02 to 0x03 and back, so OK has to judge by the values and not by whether
  // a click took place.
  ClickSpot(0, 0);  // back to the stored value
  Press(0);
  EXPECT_FALSE(m_panel.m_bVisible);
  EXPECT_FALSE(Exists(kOptionFile));
  // A hidden window takes no click.
  EXPECT_EQ(m_panel.OnLButtonUp(m_panel.m_aSpots[0][1].left + 3, m_panel.m_aSpots[0][1].top + 3), 0);
}

TEST_F(ChatOptionPanelTest, TheKelEditionDrawsFiveRowsButStoresAllNine) {
  auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
  // Counts the recorded draws whose first texture is the mark's picture. Each drawn row shows one
  // mark, so the count equals the number of drawn rows.
  auto marks = [this, device] {
    int n = 0;
    GfxTexture* mark = m_panel.m_pMark->GetFrameTexture(0);
    for (const auto& draw : device->Draws())
      if (draw.textures[0] == mark) ++n;
    return n;
  };
  // Both the draw record and the vertices are emptied, so that the next count covers a single
  // Draw.
  auto clear = [device] {
    device->ClearRecord();
    device->m_vertices.clear();
  };
  ASSERT_NE(m_panel.m_pMark, nullptr);
  m_panel.Open();
  clear();
  m_panel.Draw();
  EXPECT_EQ(marks(), CHAT_OPTION_ROWS);
  m_panel.Close();
  // The edition is switched while the window is closed, so the following Open and Draw both run
  // under the new code.
  g_iNationCode = 3;
  m_panel.Open();
  clear();
  m_panel.Draw();
  EXPECT_EQ(marks(), CHAT_OPTION_MASK_ROWS);
  // Rows 5 and 8 are not drawn in this edition, yet their spots still take clicks and OK still
  // stores them.
  ClickSpot(5, 1);
  ClickSpot(8, 1);
  Press(0);
  EXPECT_EQ(g_clientOptions.m_iChatOption2, 1);
  EXPECT_EQ(g_clientOptions.m_iChatOption5, 1);
  const std::string file = ReadFile(kOptionFile);
  // Options 2 and 5 are read at fixed byte offsets, 92 and 156, so moving a field within the
  // record fails here even if the code agrees with itself.
  EXPECT_EQ(file.substr(92, 4), Le32(1));
  EXPECT_EQ(file.substr(156, 4), Le32(1));
}

}  // namespace
