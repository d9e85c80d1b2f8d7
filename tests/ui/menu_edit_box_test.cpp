// The menu's edit boxes over their text fields: keys reach only an enabled
// box, and the box's text operations.
#include "ui/menu_edit_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/menu.h"
#include "ui/text_input_mgr.h"

namespace {

// Drives a menu with two edit boxes through presses and typed characters, then the operations of a
// single box. A press picks the enabled box by its rectangle, and OnChar passes characters on to
// that box's text field. The box is a thin layer over its field, so the tests read the field's
// flags directly. The last test uses a box that has no field at all.
class MenuEditBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rows end at id -1. Both boxes have room for text, and their rectangles do not touch, so
    // a press can hit one at most.
    const EditBoxDef rows[] = {{1, 8, 100, 100, 200, 120, 0, nullptr},
                               {2, 8, 100, 130, 200, 150, 0, nullptr},
                               {-1, 0, 0, 0, 0, 0, 0, nullptr}};
    m_menu.CreateEditBoxes(rows);
    m_first = m_menu.m_apEditBoxes[0];
    m_second = m_menu.m_apEditBoxes[1];
    ASSERT_NE(m_first, nullptr);
    ASSERT_NE(m_second, nullptr);
  }
  std::string TextOf(BCMenuEditBox* box) {
    // The buffer may be null, which is read here as no text.
    const char* text = box->GetTextBuffer();
    return text ? text : "";
  }
  BCMenu m_menu;
  BCMenuEditBox* m_first = nullptr;
  BCMenuEditBox* m_second = nullptr;
};

TEST_F(MenuEditBoxTest, TypedCharactersGoOnlyToTheEnabledBox) {
  ASSERT_NE(m_first->m_pInput, nullptr);
  EXPECT_EQ(m_first->m_pInput->m_bActive, 1);  // active at once
  EXPECT_EQ(m_first->m_pInput->m_iX, 100);
  EXPECT_EQ(m_first->m_pInput->m_iY, 100);

  // An active field is not yet an enabled box: the field above is active, and the character still
  // goes nowhere.
  m_menu.OnChar('a');  // nothing is enabled yet
  EXPECT_EQ(TextOf(m_first), "");
  m_menu.OnLButtonDown(150, 110);
  m_menu.OnChar('a');
  m_menu.OnChar('b');
  EXPECT_EQ(TextOf(m_first), "ab");
  EXPECT_EQ(TextOf(m_second), "");
  // This point lies in the second box, and enabling that one also disables the first.
  m_menu.OnLButtonDown(150, 140);
  m_menu.OnChar('c');
  EXPECT_EQ(TextOf(m_first), "ab");
  EXPECT_EQ(TextOf(m_second), "c");
  // A press outside every box: characters go nowhere.
  m_first->m_pInput->m_bCaretBlink = 1;
  // The caret was switched on by hand in a box already disabled, so it shows that the press clears
  // the caret there too.
  m_menu.OnLButtonDown(5, 5);
  m_menu.OnChar('d');
  EXPECT_EQ(TextOf(m_first), "ab");
  EXPECT_EQ(TextOf(m_second), "c");
  EXPECT_EQ(m_first->m_pInput->m_bCaretBlink, 0);
}

TEST_F(MenuEditBoxTest, TextOperations) {
  char out[16];
  // The filler proves that GetText writes a terminator even when it returns 0 for an empty field.
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(m_first->GetText(out), 0);
  EXPECT_EQ(out[0], 0);
  m_first->SetText("hello");
  EXPECT_EQ(m_first->GetText(out), 1);
  EXPECT_STREQ(out, "hello");
  m_first->Clear();
  EXPECT_EQ(m_first->GetText(out), 0);

  // The caret blinks only while the box is enabled.
  m_first->m_pInput->m_bCaretBlink = 0;
  m_first->ToggleCaret();
  EXPECT_EQ(m_first->m_pInput->m_bCaretBlink, 0);
  m_first->SetEnabled(1);
  m_first->ToggleCaret();
  EXPECT_EQ(m_first->m_pInput->m_bCaretBlink, 1);
  m_first->ToggleCaret();
  EXPECT_EQ(m_first->m_pInput->m_bCaretBlink, 0);

  m_first->SetPasswordMode();
  m_first->SetIdMode();
  m_first->SetNameMode();
  m_first->SetUseDxFont(1);
  // The modes add up: setting a later one leaves the flags of the earlier ones in place.
  EXPECT_EQ(m_first->m_pInput->m_bPassword, 1);
  EXPECT_EQ(m_first->m_pInput->m_bIdField, 1);
  EXPECT_EQ(m_first->m_pInput->m_bNameField, 1);
  EXPECT_EQ(m_first->m_pInput->m_bUseDxFont, 1);
}

TEST(MenuEditBoxNoInputTest, ABoxWithoutAFieldDoesNothing) {
  BCMenuEditBox box;
  const EditBoxDef row{1, 0, 10, 10, 20, 20, 0, nullptr};  // no room: no field
  // Create still reports success, so callers cannot tell from its result that m_pInput is null.
  EXPECT_EQ(box.Create(nullptr, &row), 1);
  EXPECT_EQ(box.m_pInput, nullptr);
  char out[4] = "abc";
  EXPECT_EQ(box.GetText(out), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(box.GetTextBuffer(), nullptr);
  EXPECT_EQ(box.GetDxFont(), nullptr);
  box.SetEnabled(1);
  box.OnChar('a');
  box.SetText("x");
  box.ToggleCaret();
  box.Draw();
  // The press lies inside the box, so it stays enabled even without a field to type into.
  box.OnLButtonDown(15, 15);
  EXPECT_EQ(box.IsEnabled(), 1);
}

}  // namespace
