#include "ui/menu_edit_box.h"

#include "core/files/error_log.h"
#include "windows/social/chat_input.h"
#include "windows/social/ui_fonts.h"

// PLACEHOLDER until the text field lands: the field is only its position, so
// the box keeps its rectangle and enabled flag and its text operations do
// nothing.

BCMenuEditBox::~BCMenuEditBox() {
  delete m_pInput;
  m_pInput = nullptr;
}

int BCMenuEditBox::Create(BCMenu* owner, const EditBoxDef* def) {
  if (def == nullptr) return 0;
  m_pOwner = owner;
  m_iId = def->iId;
  m_iLeft = def->iLeft;
  m_iTop = def->iTop;
  m_iRight = def->iRight;
  m_iBottom = def->iBottom;
  delete m_pInput;
  m_pInput = nullptr;
  if (def->iMaxLength <= 0 || def->iFont < 0 || def->iFont >= UI_FONT_TABLE_SIZE) {
    WriteErrorCode(MENU_EDIT_BOX_NO_INPUT_CODE);
    return 1;
  }
  m_pInput = new TextInputMgr;
  m_pInput->SetPosition(def->iLeft, def->iTop);
  return 1;
}

void BCMenuEditBox::ToggleCaret() {}
void BCMenuEditBox::SetCaretVisible(uint8_t) {}

int BCMenuEditBox::GetText(char* out) {
  if (out) out[0] = 0;
  return 0;
}

void BCMenuEditBox::SetText(const char*) {}
void BCMenuEditBox::Clear() {}
const char* BCMenuEditBox::GetTextBuffer() { return nullptr; }
BCDxFont* BCMenuEditBox::GetDxFont() { return nullptr; }
void BCMenuEditBox::SetPasswordMode() {}
void BCMenuEditBox::SetIdMode() {}
void BCMenuEditBox::SetNameMode() {}
void BCMenuEditBox::SetUseDxFont(int) {}
void BCMenuEditBox::Draw() {}
void BCMenuEditBox::OnChar(int) {}
void BCMenuEditBox::OnImeComposition(HWND, WPARAM, LPARAM) {}

void BCMenuEditBox::OnLButtonDown(int x, int y) {
  m_bEnabled = x >= m_iLeft && x <= m_iRight && y >= m_iTop && y <= m_iBottom;
}
