/*
 * Builds a dialog from its layout rows and runs it while it is shown. Create must come first,
 * because it fixes the screen position and makes the boxes and buttons that the other methods use;
 * Open then empties the boxes and shows the dialog. Mouse events go to the buttons, while
 * characters and input method messages go to the focused box. A button press leaves through
 * SecondPwDialogButton to the character menu, so the dialog never acts on it itself. While hidden,
 * it draws nothing and answers 0 to the mouse.
 */
#include "frontend/second_pw_dialog.h"

#include <cstring>

#include "core/files/error_log.h"
#include "engine/device/screen_size.h"
#include "engine/text/ui_fonts.h"
#include "frontend/sel_char_menu.h"
#include "platform/system/clock.h"
#include "platform/window/virtual_keys.h"
#include "ui/button.h"
#include "ui/ime_mgr.h"
#include "ui/text_input_mgr.h"

namespace {
constexpr uint32_t kPictureAlphaBlend = 8;
// Boxes without a click rectangle still need a width to scroll in.
constexpr int kPlainBoxWidth = 200;

// An index outside the table gives null instead of a read past its end.
BCTextureFont* TextureFont(int index) {
  return index >= 0 && index < UI_FONT_TABLE_SIZE ? g_pTextureFonts[index] : nullptr;
}
BCDxFont* DxFont(int index) { return index >= 0 && index < UI_FONT_TABLE_SIZE ? g_pDxFonts[index] : nullptr; }
}  // namespace

// The two values come from iLArg1 and iLArg2 as Create set them: the input dialog's third button
// arrives as kind 1, action 3.
int32_t SecondPwDialogButton(intptr_t kind, intptr_t action, BCButton*) {
  g_bcSelCharMenu.OnSecondPwButton(int(kind), int(action));
  return 1;
}

SecondPwDialog::SecondPwDialog(SecondPwDialogKind kind, const SecondPwLayout& layout)
    : m_eKind(kind), m_layout(layout) {}

// The dialog owns its boxes and buttons; slots the layout did not fill are null, which delete
// accepts.
SecondPwDialog::~SecondPwDialog() {
  for (TextInputMgr*& box : m_apBoxes) {
    delete box;
    box = nullptr;
  }
  for (BCButton*& button : m_apButtons) {
    delete button;
    button = nullptr;
  }
  m_background.Release();
}

int SecondPwDialog::Create() {
  int width = SECOND_PW_FALLBACK_WIDTH, height = SECOND_PW_FALLBACK_HEIGHT;
  m_bBackgroundLoaded = m_layout.pszBackground && m_background.Load(m_layout.pszBackground, GFX_POOL_MANAGED);
  if (m_bBackgroundLoaded) {
    width = m_background.m_iWidth;
    height = m_background.m_iHeight;
    m_background.m_dwDrawFlags = kPictureAlphaBlend;
  } else {
    WriteErrorLog(IMAGE_LOG_CANNOT_LOAD, m_layout.pszBackground ? m_layout.pszBackground : "");
  }
  // With the 460 by 200 fallback on a 1024 by 768 screen, the left edge is 282 and the top 284.
  m_iLeft = (g_iScreenWidth - width) / 2;
  m_iTop = (g_iScreenHeight - height) / 2;
  m_iRight = m_iLeft + width;
  m_iBottom = m_iTop + height;

  // The second bound keeps a layout count above the array size from writing past m_apBoxes.
  // Unfilled slots stay null, so later loops test each pointer.
  for (int i = 0; i < m_layout.iBoxCount && i < SECOND_PW_MAX_BOXES; ++i) {
    const SecondPwBoxRow& row = m_layout.aBoxes[i];
    auto* box = new TextInputMgr(row.iMaxLength, m_iLeft + row.iTextX, m_iTop + row.iTextY, TextureFont(m_layout.iFont),
                                 DxFont(m_layout.iFont), nullptr);
    box->m_bUseDxFont = 1;
    // A box with a click rectangle takes its width from it: edges 39 and 143 give 104.
    box->m_iWidth = row.bHasRect ? row.iRight - row.iLeft : kPlainBoxWidth;
    m_apBoxes[i] = box;
  }
  for (int i = 0; i < m_layout.iButtonCount && i < SECOND_PW_MAX_BUTTONS; ++i) {
    const SecondPwButtonRow& row = m_layout.aButtons[i];
    ButtonDef def;
    def.iId = i;
    def.x = m_iLeft + row.x;
    def.y = m_iTop + row.y;
    def.pszName = row.pszPicture;
    def.byKind = BUTTON_PICTURE_TGA_3;
    def.iLArg1 = m_eKind;
    def.iLArg2 = row.eAction;
    def.pfnLCallback = SecondPwDialogButton;
    auto* button = new BCButton;
    button->Init(&def, this, nullptr);
    m_apButtons[i] = button;
  }
  return 1;
}

void SecondPwDialog::Open() {
  m_bShown = 1;
  for (int i = 0; i < SECOND_PW_MAX_BOXES; ++i) {
    TextInputMgr* box = m_apBoxes[i];
    if (box == nullptr) continue;
    box->m_bActive = 1;
    box->Clear();
    const int digits = m_layout.aBoxes[i].eKind == SECOND_PW_BOX_DIGITS;
    box->m_bPassword = digits;
    box->m_bDigitsField = digits;
    box->m_bNumberField = 0;
    box->m_bCaretBlink = 0;
  }
  // The focus is set directly, not through MoveFocus, so bImeFirstBox has no effect here; only
  // bImeOnOpen switches the input method on.
  m_iFocus = 0;
  if (m_layout.bImeOnOpen) g_bcImeMgr.Enable();
  m_bCaretOn = 1;
  m_dwCaretTime = timeGetTime();
}

void SecondPwDialog::Close() { m_bShown = 0; }

void SecondPwDialog::Draw() {
  if (!m_bShown) return;
  if (m_bBackgroundLoaded) m_background.Draw(float(m_iLeft), float(m_iTop), 0, 1.0f, 1.0f);
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  const uint32_t now = timeGetTime();
  // The unsigned difference stays right when the millisecond clock wraps to 0. A long pause
  // between frames still flips the caret only once, as the period restarts from now.
  if (now - m_dwCaretTime >= SECOND_PW_CARET_PERIOD) {
    m_bCaretOn = !m_bCaretOn;
    m_dwCaretTime = now;
  }
  for (int i = 0; i < SECOND_PW_MAX_BOXES; ++i) {
    TextInputMgr* box = m_apBoxes[i];
    if (box == nullptr) continue;
    // Written to each box on each frame, so a focus change moves the caret at the next Draw.
    box->m_bCaretBlink = uint8_t(i == m_iFocus && m_bCaretOn);
    box->Draw(0);
  }
  if (m_bHasLabel) m_label.Draw();
}

// A box that does not exist leaves both the focus and the input method as they were.
void SecondPwDialog::MoveFocus(int box) {
  if (box < 0 || box >= SECOND_PW_MAX_BOXES || m_apBoxes[box] == nullptr) return;
  m_iFocus = box;
  if (m_layout.bImeFirstBox) {
    if (box == 0)
      g_bcImeMgr.Enable();
    else
      g_bcImeMgr.Disable();
  }
}

void SecondPwDialog::FocusBox(int box) { MoveFocus(box); }

// Rectangle edges count as inside. The buttons get the press even when it moved the focus, and the
// result sums only their answers.
int SecondPwDialog::OnLButtonDown(int x, int y) {
  if (!m_bShown) return 0;
  for (int i = 0; i < m_layout.iBoxCount && i < SECOND_PW_MAX_BOXES; ++i) {
    const SecondPwBoxRow& row = m_layout.aBoxes[i];
    if (!row.bHasRect) continue;
    if (x >= m_iLeft + row.iLeft && x <= m_iLeft + row.iRight && y >= m_iTop + row.iTop && y <= m_iTop + row.iBottom) {
      MoveFocus(i);
      break;
    }
  }
  int taken = 0;
  for (BCButton* button : m_apButtons)
    if (button) taken += button->OnLButtonDown(x, y);
  return taken;
}

// The release goes to each button, even after one has taken it; the other mouse handlers do the
// same.
int SecondPwDialog::OnLButtonUp(int x, int y) {
  if (!m_bShown) return 0;
  int taken = 0;
  for (BCButton* button : m_apButtons)
    if (button) taken += button->OnLButtonUp(x, y);
  return taken;
}

int SecondPwDialog::OnRButtonDown(int x, int y) {
  if (!m_bShown) return 0;
  int taken = 0;
  for (BCButton* button : m_apButtons)
    if (button) taken += button->OnRButtonDown(x, y);
  return taken;
}

int SecondPwDialog::OnRButtonUp(int x, int y) {
  if (!m_bShown) return 0;
  int taken = 0;
  for (BCButton* button : m_apButtons)
    if (button) taken += button->OnRButtonUp(x, y);
  return taken;
}

int SecondPwDialog::OnMouseMove(int x, int y) {
  if (!m_bShown) return 0;
  int taken = 0;
  for (BCButton* button : m_apButtons)
    if (button) taken += button->OnMouseMove(x, y);
  return taken;
}

void SecondPwDialog::OnChar(int ch) {
  if (m_bShown && m_apBoxes[m_iFocus]) m_apBoxes[m_iFocus]->OnChar(ch);
}

void SecondPwDialog::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (m_bShown && m_apBoxes[m_iFocus]) m_apBoxes[m_iFocus]->OnImeComposition(window, wParam, lParam);
}

void SecondPwDialog::OnKeyDown(int key) {
  if (!m_bShown) return;
  if (key == VK_TAB && m_layout.bTabOrder && m_layout.iBoxCount > 0) {
    // Wraps from the last box to the first: with three boxes the focus goes 0, 1, 2, 0. The count
    // test above prevents a division by zero.
    MoveFocus((m_iFocus + 1) % m_layout.iBoxCount);
    return;
  }
  if (key == VK_RETURN) OnEnterKey();
}

// Answers an empty string, never null, for a box that does not exist, so the Submit methods can
// read the first character or take the length without a test.
const char* SecondPwDialog::BoxText(int box) const {
  if (box < 0 || box >= SECOND_PW_MAX_BOXES || m_apBoxes[box] == nullptr) return "";
  return m_apBoxes[box]->GetText();
}

void SecondPwDialog::SetBoxText(int box, const char* text) {
  if (box >= 0 && box < SECOND_PW_MAX_BOXES && m_apBoxes[box]) m_apBoxes[box]->SetText(text);
}
