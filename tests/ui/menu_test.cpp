// The menu base: controls from definition rows, the routing of the mouse and
// the keyboard, the resets, and controls replaced from inside a callback.
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/menu_edit_box.h"
#include "ui/menu_label.h"
#include "ui/set_button.h"

namespace {

// Drives a menu through its control tables, mouse routing and resets, counting callback runs in a
// global. Definition rows become buttons, set buttons or edit boxes in fixed slot arrays, and
// presses and releases are passed on to the controls in those slots. ClearControls, Release and
// ChangeMode empty the slots. The last test does so from inside a button's own callback, where the
// old buttons must live until the routing returns.
int g_calls = 0;
// Returns the running count, so the result is never 0 here.
int32_t CountCall(intptr_t, intptr_t, BCButton*) { return ++g_calls; }

// A button row at (x, y) without a picture: a one-pixel button there.
ButtonDef Row(int id, int x, int y, UIButtonCallback callback = CountCall) {
  // A default ButtonDef ends the tables in these tests, so a real row needs its id set.
  ButtonDef row;
  row.iId = id;
  row.x = x;
  row.y = y;
  row.pfnLCallback = callback;
  return row;
}

// Just its presence counts: the tests check whether the menu still holds it after a reset.
int32_t SomeResult(int32_t, int32_t, int32_t) { return 1; }

class MenuTest : public ::testing::Test {
 protected:
  // The counter is global and would otherwise carry over from the test before.
  void SetUp() override { g_calls = 0; }
  int CountButtons() {
    int n = 0;
    for (BCButton* b : m_menu.m_apButtons) n += b != nullptr;
    return n;
  }
  BCMenu m_menu;
};

TEST_F(MenuTest, ButtonTablesAreCutAtTheSlotCounts) {
  // There are 30 button slots: a table of 30 rows fits exactly, and 31 or 45 rows still give 30
  // buttons without an error.
  struct Case {
    int rows;
    int buttons;
  } cases[] = {{0, 0}, {1, 1}, {30, 30}, {31, 30}, {45, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    std::vector<ButtonDef> rows;
    for (int i = 0; i < c.rows; ++i) rows.push_back(Row(i, i * 3, 0));
    rows.push_back(ButtonDef{});
    // Empties the slots of the previous case, so the count below belongs to this table alone.
    m_menu.ClearControls();
    EXPECT_EQ(m_menu.CreateButtons(rows.data()), 1);
    EXPECT_EQ(CountButtons(), c.buttons);
    // The slots follow the rows; the 31st row made nothing.
    if (c.buttons > 0) {
      EXPECT_EQ(m_menu.m_apButtons[c.buttons - 1]->m_iId, c.buttons - 1);
    }
  }
  // Set buttons have ten slots of their own. The twelve rows share one id, which does not keep
  // them from taking a slot each.
  std::vector<ButtonDef> sets(12, Row(5, 1, 1));
  sets.push_back(ButtonDef{});
  m_menu.CreateSetButtons(sets.data());
  int setCount = 0;
  for (BCSetButton* b : m_menu.m_apSetButtons) setCount += b != nullptr;
  EXPECT_EQ(setCount, 10);
}

TEST_F(MenuTest, ReleasesAreCountedPerControlThatTookThem) {
  const ButtonDef rows[] = {Row(0, 40, 40), Row(1, 40, 40), Row(2, 90, 90), ButtonDef{}};
  m_menu.CreateButtons(rows);
  // Two buttons lie under this point, yet the press answers 1. It is the release that counts them
  // both.
  EXPECT_EQ(m_menu.OnLButtonDown(40, 40), 1);
  EXPECT_EQ(m_menu.OnLButtonUp(40, 40), 2);  // both overlapping buttons fired
  EXPECT_EQ(g_calls, 2);
  EXPECT_EQ(m_menu.OnLButtonUp(5, 5), 0);
  // The row has no right-button callback, but a button under the point still takes the release.
  EXPECT_EQ(m_menu.OnRButtonUp(90, 90), 1);
}

TEST_F(MenuTest, ChangeModeResetsAndClearsTheResultCallback) {
  const ButtonDef rows[] = {Row(0, 1, 1), ButtonDef{}};
  // Starting from a mode other than 0 makes the reset visible: the previous mode ends up as 0 and
  // not as 4.
  m_menu.m_iMode = 4;
  m_menu.m_iResult = MENU_RESULT_QUIT;
  m_menu.CreateButtons(rows);
  m_menu.SetResultCallback(SomeResult);
  // The reset runs first and the new mode is set after it, which is why mode 7 survives while the
  // old buttons and the callback are gone.
  EXPECT_EQ(m_menu.ChangeMode(7), 1);
  EXPECT_EQ(m_menu.GetResultCallback(), nullptr);
  EXPECT_EQ(m_menu.m_iMode, 7);
  EXPECT_EQ(m_menu.m_iPrevMode, 0);  // the mode as the reset left it
  EXPECT_EQ(m_menu.m_iState, MENU_STATE_MODE_CHANGED);
  EXPECT_EQ(m_menu.m_iResult, MENU_RESULT_RUNNING);
  EXPECT_EQ(m_menu.m_bNeedsRedraw, 1);
  EXPECT_EQ(CountButtons(), 0);

  // Release keeps mode, state and result; Open starts the result afresh.
  m_menu.CreateButtons(rows);
  m_menu.SetResultCallback(SomeResult);
  // A result other than the running one shows that Release leaves it alone and that Open is what
  // resets it.
  m_menu.SetResult(MENU_RESULT_GO_ON);
  m_menu.Release();
  EXPECT_EQ(CountButtons(), 0);
  EXPECT_EQ(m_menu.GetResultCallback(), nullptr);
  EXPECT_EQ(m_menu.m_iMode, 7);
  EXPECT_EQ(m_menu.m_iResult, MENU_RESULT_GO_ON);
  EXPECT_EQ(m_menu.Open(), 1);
  EXPECT_EQ(m_menu.m_iResult, MENU_RESULT_RUNNING);
  m_menu.Close();
  EXPECT_EQ(m_menu.m_iState, MENU_STATE_CLOSING);
}

TEST_F(MenuTest, APressOutsideEveryEditBoxDisablesThemAll) {
  const EditBoxDef rows[] = {{1, 16, 100, 100, 200, 120, 0, nullptr},
                             {2, 16, 100, 130, 200, 150, 0, nullptr},
                             {-1, 0, 0, 0, 0, 0, 0, nullptr}};
  m_menu.CreateEditBoxes(rows);
  BCMenuEditBox* first = m_menu.m_apEditBoxes[0];
  BCMenuEditBox* second = m_menu.m_apEditBoxes[1];
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->m_pOwner, &m_menu);

  m_menu.OnLButtonDown(200, 120);  // the inclusive corner of the first
  EXPECT_EQ(first->IsEnabled(), 1);
  EXPECT_EQ(second->IsEnabled(), 0);
  // The top left corner of the second box, which also belongs to it. Enabling it disables the
  // first.
  m_menu.OnLButtonDown(100, 130);
  EXPECT_EQ(first->IsEnabled(), 0);
  EXPECT_EQ(second->IsEnabled(), 1);
  m_menu.OnLButtonDown(300, 300);
  EXPECT_EQ(first->IsEnabled(), 0);
  EXPECT_EQ(second->IsEnabled(), 0);

  // Twelve copies of one row meet ten slots, and the end row is copied along to stop the table.
  std::vector<EditBoxDef> many(12, rows[0]);
  many.push_back(rows[2]);
  m_menu.ClearControls();
  m_menu.CreateEditBoxes(many.data());
  int n = 0;
  for (BCMenuEditBox* e : m_menu.m_apEditBoxes) n += e != nullptr;
  EXPECT_EQ(n, 10);
}

TEST(MenuLabelTest, TextsAreCutAtEightyBytesOnACharacterBoundary) {
  BCMenuLabel label;
  EXPECT_EQ(label.m_bVisible, 1);
  EXPECT_EQ(label.m_dwColor, 0xFFFFFFFFu);
  // The limit is 80 bytes of text, with the terminator on top of that.
  label.SetText(std::string(100, 'x').c_str());
  EXPECT_EQ(std::string(label.m_szText), std::string(80, 'x'));
  // A double-byte character that would end past byte 80 is left out whole.
  label.SetText((std::string(79, 'y') + "\xB0\xA1" + "z").c_str());
  EXPECT_EQ(std::string(label.m_szText), std::string(79, 'y'));
  label.SetText(nullptr);
  EXPECT_EQ(label.m_szText[0], 0);

  const LabelDef def{3, 11, 12, 4, "Server"};
  // The number given beside the definition is stored as the label's value, apart from the id in
  // the definition.
  label.Set(55, &def);
  EXPECT_EQ(label.m_iId, 3);
  EXPECT_EQ(label.m_iX, 11);
  EXPECT_EQ(label.m_iY, 12);
  EXPECT_EQ(label.m_iFont, 4);
  EXPECT_EQ(label.m_iValue, 55);
  EXPECT_STREQ(label.m_szText, "Server");
}

// A button that tells whether it was freed while its own release ran.
struct ProbeButton : BCButton {
  // The counters are shared by all probes, so they can still be read after the probes are gone.
  static inline int s_alive = 0;
  static inline int s_freedDuringUp = 0;
  ProbeButton() { ++s_alive; }
  ~ProbeButton() override {
    --s_alive;
    // The flag is set only while OnLButtonUp runs, so finding it here means the button was deleted
    // under its own call.
    if (m_bInUp) s_freedDuringUp = 1;
  }
  int OnLButtonUp(int x, int y) override {
    m_bInUp = 1;
    // The callback runs inside this call. The object has to outlive it, as the flag is written
    // again straight after.
    const int taken = BCButton::OnLButtonUp(x, y);
    m_bInUp = 0;
    return taken;
  }
  int m_bInUp = 0;
};

// The callback is a plain function that gets two numbers and the button, so it reaches the menu
// through this global.
BCMenu* g_menuOfCallback = nullptr;
int g_aliveInCallback = -1;
// Empties the menu in one of three ways chosen by the button's argument: 0 clears the controls, 1
// changes the mode, 2 clears them and builds a new button. It then records how many probes still
// exist.
int32_t ReplaceControls(intptr_t how, intptr_t, BCButton*) {
  ++g_calls;
  if (how == 0) g_menuOfCallback->ClearControls();
  if (how == 1) g_menuOfCallback->ChangeMode(3);
  if (how == 2) {
    g_menuOfCallback->ClearControls();
    const ButtonDef rows[] = {Row(9, 10, 10), ButtonDef{}};
    g_menuOfCallback->CreateButtons(rows);
  }
  // Taken after the slots were emptied, so a count of 2 means that removal from a slot does not
  // yet free a button.
  g_aliveInCallback = ProbeButton::s_alive;
  return 1;
}

TEST_F(MenuTest, ControlsReplacedByTheirOwnCallbackAreFreedAfterTheRouting) {
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    g_calls = 0;
    ProbeButton::s_alive = ProbeButton::s_freedDuringUp = 0;
    m_menu.ClearControls();
    g_menuOfCallback = &m_menu;
    for (int i = 0; i < 2; ++i) {
      auto* button = new ProbeButton;
      // Both probes sit on the same pixel, so one release would run both callbacks if the walk
      // went on.
      ButtonDef row = Row(i, 10, 10, ReplaceControls);
      row.iLArg1 = how;
      button->Init(&row, nullptr, nullptr);
      // Put into the slot by hand, because CreateButtons would make its own buttons instead of
      // probes. The menu frees them from then on.
      m_menu.m_apButtons[i] = button;
    }
    m_menu.OnLButtonDown(10, 10);
    const int taken = m_menu.OnLButtonUp(10, 10);
    // The walk stopped at the replacement: the second old button never ran.
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(g_aliveInCallback, 2);  // out of the slots, not yet freed
    EXPECT_EQ(ProbeButton::s_freedDuringUp, 0);
    EXPECT_EQ(ProbeButton::s_alive, 0);  // freed once the routing returned
    if (how == 2) {
      ASSERT_NE(m_menu.m_apButtons[0], nullptr);
      // The button made during the callback took the first slot, and the later freeing of the old
      // ones must not touch it.
      EXPECT_EQ(m_menu.m_apButtons[0]->m_iId, 9);
    }
  }
}

}  // namespace
