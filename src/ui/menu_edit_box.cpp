/*
 * Joins a text field to a hit rectangle and an enabled flag, and forwards menu input to the field.
 * Create makes the field; when the row cannot give one, m_pInput stays null and the methods that
 * use it test for that. Left presses set the enabled flag, which gates characters, compositions
 * and the caret toggle, while drawing and the setters work on a disabled box too.
 */
#include "ui/menu_edit_box.h"

#include "core/files/error_log.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/text/ui_fonts.h"
#include "ui/text_input_mgr.h"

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
  // A second Create replaces the field, and the text and modes set on the old one go with it.
  delete m_pInput;
  m_pInput = nullptr;
  const bool fontOk = def->iFont >= 0 && def->iFont < UI_FONT_TABLE_SIZE;
  if (def->iMaxLength <= 0 || !fontOk) {
    // The answer is still 1: the id and rectangle are kept, and 0 is left for a missing row.
    WriteErrorCode(MENU_EDIT_BOX_NO_INPUT_CODE);
    return 1;
  }
  m_pInput = new TextInputMgr(def->iMaxLength, def->iLeft, def->iTop, g_pTextureFonts[def->iFont],
                              g_pDxFonts[def->iFont], def->pfnEnter);
  m_pInput->m_bActive = 1;
  return 1;
}

void BCMenuEditBox::ToggleCaret() {
  if (m_pInput && m_bEnabled) m_pInput->m_bCaretBlink = !m_pInput->m_bCaretBlink;
}

void BCMenuEditBox::SetCaretVisible(uint8_t visible) {
  if (m_pInput) m_pInput->m_bCaretBlink = visible;
}

int BCMenuEditBox::GetText(char* out) {
  if (out == nullptr) return 0;
  out[0] = 0;
  const char* text = m_pInput ? m_pInput->GetText() : nullptr;
  if (text == nullptr || text[0] == 0) return 0;
  // The field never holds more than its maximum; the bound keeps a caller's
  // buffer of maximum + 1 bytes safe all the same.
  SafeCopyDbcs(out, text, m_pInput->m_iMaxLength);
  return 1;
}

void BCMenuEditBox::SetText(const char* text) {
  if (m_pInput == nullptr) return;
  m_pInput->m_bActive = 1;
  m_pInput->SetText(text);
}

void BCMenuEditBox::Clear() {
  if (m_pInput) m_pInput->Clear();
}

const char* BCMenuEditBox::GetTextBuffer() { return m_pInput ? m_pInput->GetText() : nullptr; }

BCDxFont* BCMenuEditBox::GetDxFont() { return m_pInput ? m_pInput->m_pDxFont : nullptr; }

void BCMenuEditBox::SetPasswordMode() {
  if (m_pInput) m_pInput->m_bPassword = 1;
}

void BCMenuEditBox::SetIdMode() {
  if (m_pInput) m_pInput->m_bIdField = 1;
}

void BCMenuEditBox::SetNameMode() {
  if (m_pInput) m_pInput->m_bNameField = 1;
}

void BCMenuEditBox::SetUseDxFont(int use) {
  if (m_pInput) m_pInput->m_bUseDxFont = use;
}

void BCMenuEditBox::Draw() {
  if (m_pInput) m_pInput->Draw(0);
}

void BCMenuEditBox::OnChar(int ch) {
  if (m_pInput && m_bEnabled) m_pInput->OnChar(ch);
}

void BCMenuEditBox::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (m_pInput && m_bEnabled) m_pInput->OnImeComposition(window, wParam, lParam);
}

void BCMenuEditBox::OnLButtonDown(int x, int y) {
  // All four edges belong to the box: left 10 and right 20 take x from 10 to 20, eleven columns.
  if (x >= m_iLeft && x <= m_iRight && y >= m_iTop && y <= m_iBottom) {
    m_bEnabled = 1;
    return;
  }
  m_bEnabled = 0;
  // ToggleCaret skips a disabled box, so a caret left on here would stay on.
  if (m_pInput) m_pInput->m_bCaretBlink = 0;
}
