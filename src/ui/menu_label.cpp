/*
 * Holds a bounded copy of a label's text and draws it with the font its index and flag select.
 */
#include "ui/menu_label.h"

#include "core/util/safe_copy_dbcs.h"
#include "engine/text/ui_fonts.h"

void BCMenuLabel::SetText(const char* text) { SafeCopyDbcs(m_szText, text, MENU_LABEL_TEXT_MAX); }

void BCMenuLabel::Set(int value, const LabelDef* def) {
  // The value is taken even when def is null; the rest of the label then stays unchanged.
  m_iValue = value;
  if (def == nullptr) return;
  m_iId = def->iId;
  m_iX = def->x;
  m_iY = def->y;
  m_iFont = def->iFont;
  SetText(def->pszText);
}

void BCMenuLabel::Draw() {
  if (!m_bVisible || m_iFont < 0 || m_iFont >= UI_FONT_TABLE_SIZE) return;
  if (m_bUseDxFont) {
    // An empty entry in the D3D table draws nothing; there is no fallback to the texture font.
    if (BCDxFont* font = g_pDxFonts[m_iFont]) font->DrawText(m_iX, m_iY, m_dwColor, m_szText, DX_FONT_STYLE_PLAIN);
  } else if (BCTextureFont* font = g_pTextureFonts[m_iFont]) {
    font->DrawText(float(m_iX), float(m_iY), m_dwColor, m_szText);
  }
}
