// Mouse selection and caret positions of the text field, measured with a
// real font on the recording device; copying a selection to the clipboard.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/device/graphics_device.h"
#include "engine/text/dx_font.h"
#include "engine/text/text_sprite.h"
#include "platform/window/clipboard.h"
#include "rules/play_control_mouse.h"
#include "support/sdl_event_push.h"
#include "ui/text_input_mgr.h"
#include "ui_device_test.h"

namespace {

// Each fixture case starts with an active field at x 100 holding eight one-byte letters, so byte
// and character indexes agree. Expected positions are measured with the font the field was given,
// which avoids fixed glyph widths. The cases pass in points or a caret and read the field's
// members back. The clipboard case runs outside the fixture, with its own window and a field
// without a font.
class TextInputSelectTest : public UiDeviceTest {
 protected:
  void SetUp() override {
    UiDeviceTest::SetUp();
    ASSERT_EQ(CreateTextSprite(g_pD3DDevice), 1);
    m_font = new BCDxFont();
    ASSERT_EQ(m_font->Create(12, 400, "Gulim", 1), 1);
    m_field = new TextInputMgr(40, 100, 50, nullptr, m_font, nullptr);
    m_field->m_bActive = 1;
    m_field->SetText("abcdefgh");
  }
  void TearDown() override {
    // The button state is a global that outlives the test; left held, it would let a drag in a
    // later case select.
    g_dwMouseButtons = 0;
    delete m_field;
    delete m_font;
    ReleaseTextSprite();
    UiDeviceTest::TearDown();
  }
  // The x of the boundary before byte n.
  int X(int n) {
    PlatTextSize size;
    m_font->GetTextExtent(std::string("abcdefgh").substr(0, size_t(n)).c_str(), &size);
    return 100 + size.cx;
  }
  BCDxFont* m_font = nullptr;
  TextInputMgr* m_field = nullptr;
};

TEST_F(TextInputSelectTest, APointPicksTheNearestCharacterBoundary) {
  // A font that measured nothing would put the boundaries on one x and make the checks below
  // meaningless.
  ASSERT_GT(X(1), X(0));
  EXPECT_EQ(m_field->CharIndexAt(50), 0) << "left of the field";
  EXPECT_EQ(m_field->CharIndexAt(X(3)), 3);
  EXPECT_EQ(m_field->CharIndexAt(X(3) + 1), 3) << "left half of the fourth character";
  EXPECT_EQ(m_field->CharIndexAt(X(4) - 1), 4) << "right half";
  EXPECT_EQ(m_field->CharIndexAt(2000), 8) << "past the end";
  m_field->m_iCaret = 5;
  EXPECT_EQ(m_field->GetCaretOffsetX(), X(5) - 100);
}

TEST_F(TextInputSelectTest, ADragOnlyGrowsTheSelectionWhileTheButtonIsHeld) {
  m_field->BeginMouseSelect(1, X(4), 55);
  EXPECT_EQ(m_field->m_iCaret, 4);
  EXPECT_EQ(m_field->HasSelection(), 0);
  // Without the play screen's button flag the drag does nothing.
  EXPECT_EQ(m_field->DragSelect(X(1), 55), 0);
  EXPECT_EQ(m_field->m_iSelStart, 4);
  g_dwMouseButtons = MOUSE_BUTTON_LEFT;
  EXPECT_EQ(m_field->DragSelect(X(1), 55), 1);
  EXPECT_EQ(m_field->m_iSelStart, 1);
  EXPECT_EQ(m_field->m_iSelEnd, 4);
  // Right again: the end moves, the start stays where the drag took it.
  m_field->DragSelect(X(6), 55);
  EXPECT_EQ(m_field->m_iSelStart, 1);
  EXPECT_EQ(m_field->m_iSelEnd, 6);
  // The release counts as a last drag step, so the end moves from 6 to 7 before the drag is over.
  EXPECT_EQ(m_field->EndMouseSelect(X(7), 55), 1);
  EXPECT_EQ(m_field->m_iSelEnd, 7);
  EXPECT_EQ(m_field->m_bMouseSelecting, 0);
  EXPECT_EQ(m_field->EndMouseSelect(X(2), 55), 0);
  // The end index is exclusive: bytes 1 to 6 go, which leaves "a" and "h".
  m_field->DeleteSelection();
  EXPECT_EQ(std::string(m_field->GetText()), "ah");
  EXPECT_EQ(m_field->m_iCaret, 1);
}

TEST_F(TextInputSelectTest, AScrollingFieldShowsTheTailAroundTheCaret) {
  m_field->m_bScroll = 1;
  m_field->m_iWidth = X(3) - 100;  // three characters fit
  m_field->m_iCaret = 8;
  // The result is the first visible index. Three characters back from the caret at 8 is 5, and the
  // last index is exclusive.
  EXPECT_EQ(m_field->UpdateVisibleRange(), 5);
  EXPECT_EQ(m_field->m_iLastVisible, 8);
  m_field->m_iCaret = 2;  // before the visible part
  EXPECT_EQ(m_field->UpdateVisibleRange(), 2);
  EXPECT_EQ(m_field->m_iLastVisible, 5);
  m_field->m_bScroll = 0;
  EXPECT_EQ(m_field->UpdateVisibleRange(), 0);
  EXPECT_EQ(m_field->m_iLastVisible, 8);
}

LRESULT Proc(HWND, uint32_t, WPARAM, LPARAM) { return 0; }

TEST(TextInputClipboard, ASelectionIsCopiedButNeverFromAPasswordField) {
  ASSERT_NE(CreateTestWindow(Proc), nullptr) << SDL_GetError();
  TextInputMgr field(20, 0, 0, nullptr, nullptr, nullptr);
  field.m_bActive = 1;
  field.SetText(
      "a\xC7\xD1\xB1\xDB"
      "b");
  // The selection is stored backwards, from 5 to 1; the copy must still give bytes 1 to 4, two
  // characters of two bytes each.
  field.m_iSelStart = 5;
  field.m_iSelEnd = 1;
  field.CopySelectionToClipboard();
  char buffer[32] = {};
  ASSERT_EQ(PasteTextFromClipboard(buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "\xC7\xD1\xB1\xDB");
  // A known text on the clipboard shows that the password field, with the same selection, leaves
  // it untouched.
  CopyTextToClipboard("before");
  field.m_bPassword = 1;
  field.CopySelectionToClipboard();
  ASSERT_EQ(PasteTextFromClipboard(buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "before");
}

}  // namespace
