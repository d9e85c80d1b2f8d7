/*
 * Turns a button row into a clickable text. Init copies the row's name and sizes the button's
 * rectangle from the text's extent, and Draw tests the mouse position against that rectangle at
 * each call to pick the colour.
 */
#include "ui/txt_button.h"

#include <cstring>

#include "core/files/error_log.h"
#include "core/state/main_window_state.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/text/ui_fonts.h"

namespace {
BCDxFont* FontAt(int index) { return index >= 0 && index < UI_FONT_TABLE_SIZE ? g_pDxFonts[index] : nullptr; }
}  // namespace

int BCTxtButton::Init(const ButtonDef* def, int fontIndex, uint32_t color, uint32_t hoverColor) {
  if (def == nullptr) return 0;
  // The row's fields are taken before the text is checked, so an Init that answers 0 has already
  // changed them.
  TakeRowFields(def, nullptr);
  const char* text = def->pszName;
  if (text == nullptr) return 0;
  if (std::strlen(text) > size_t(TXT_BUTTON_MAX_TEXT)) {
    WriteErrorLog("BCTxtButton::Init Too Long Text[%s]", text);
    return 0;
  }
  SafeCopyDbcs(m_szText, text, TXT_BUTTON_MAX_TEXT);
  m_iFontIndex = fontIndex;
  m_dwColor = color;
  m_dwHoverColor = hoverColor;
  PlatTextSize size;
  if (BCDxFont* font = FontAt(fontIndex)) font->GetTextExtent(m_szText, &size);
  // The edges are inclusive: left 10 and width 40 give right 49.
  m_iRight = m_iLeft + size.cx - 1;
  m_iBottom = m_iTop + size.cy - 1;
  return 1;
}

void BCTxtButton::Draw() {
  BCDxFont* font = FontAt(m_iFontIndex);
  if (font == nullptr) return;
  const uint32_t color = HitTest(g_wMouseX, g_wMouseY) ? m_dwHoverColor : m_dwColor;
  font->DrawText(m_iLeft, m_iTop, color, m_szText, DX_FONT_STYLE_PLAIN);
}
