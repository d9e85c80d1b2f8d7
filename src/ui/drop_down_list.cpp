/*
 * Keeps pointers to the owner's rows in the order added, and the selection as an index into them.
 * Hover test, click and drawing all go through LayoutRows, so they agree on where each row lies.
 * It reads the global mouse position, which is why OnClick ignores its coordinates. Setup empties
 * the list, so rows are added after it.
 */
#include "ui/drop_down_list.h"

#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/text/texture_font.h"
#include "windows/inventory/screen_rect.h"

void BCDropDownList::Setup(int textX, int textY, int boxLeft, int boxTop, int width, int height, BCTextureFont* font,
                           uint32_t selectedColor, uint32_t rowColor, uint32_t highlightColor) {
  m_items.clear();
  m_iOpen = 0;
  m_iSelected = 0;
  m_iTextX = textX;
  m_iTextY = textY;
  m_iLeft = boxLeft;
  m_iTop = boxTop;
  m_iWidth = width;
  m_iRight = boxLeft + width - 1;
  m_iBottom = boxTop + height - 1;
  m_pFont = font;
  m_uiSelectedColor = selectedColor;
  m_uiRowColor = rowColor;
  m_uiHighlightColor = highlightColor;
}

int BCDropDownList::AddItem(BCDropDownItem* item) {
  if (!item) return 0;
  // The index is written into the owner's row, so a row can serve one list at a time; adding it to
  // a second list would overwrite its place in the first.
  item->position = int32_t(m_items.size());
  m_items.push_back(item);
  return 1;
}

int BCDropDownList::AddItems(BCDropDownItem* items) {
  for (BCDropDownItem* row = items; row && row->value != -1; ++row) AddItem(row);
  return 1;
}

// Positions count just the rows taken: from values 1, 2, 3 with the range 2 to 3, value 2 gets
// position 0.
int BCDropDownList::AddItemsInRange(BCDropDownItem* items, int minValue, int maxValue) {
  for (BCDropDownItem* row = items; row && row->value != -1; ++row)
    if (minValue <= row->value && row->value <= maxValue) AddItem(row);
  return 1;
}

// Selection 0 names no row while the list is empty, but the next row added becomes the selected
// one without a change callback.
void BCDropDownList::ClearItems() {
  m_items.clear();
  m_iSelected = 0;
}

void BCDropDownList::Reset() {
  m_iOpen = 0;
  m_iSelected = 0;
}

int BCDropDownList::GetSelectedValue() const {
  if (m_iSelected < 0 || m_iSelected >= int(m_items.size())) return -1;
  return m_items[size_t(m_iSelected)]->value;
}

// The first row with the value wins, and an unknown value leaves the selection alone. The change
// callback is not called.
void BCDropDownList::SelectByValue(int value) {
  for (const BCDropDownItem* row : m_items)
    if (row->value == value) {
      m_iSelected = row->position;
      return;
    }
}

bool BCDropDownList::HitTest(int x, int y) const {
  return IsPointInRectInt(m_iLeft, m_iTop, m_iRight, m_iBottom, x, y) != 0;
}

BCDropDownItem* BCDropDownList::LayoutRows(DropDownPoint* topLeft, DropDownPoint* bottomRight, int draw) {
  BCDropDownItem* hovered = nullptr;
  int y = m_iTop + 2;
  for (BCDropDownItem* row : m_items) {
    const char* text = g_bcTextList.GetText(row->textId);
    if (!text) text = "";
    PlatTextSize size;
    // A row that can't be measured counts as height 0 and still takes a band of 2 pixels.
    if (!m_pFont || !m_pFont->GetTextExtent(text, &size)) size = PlatTextSize{};
    bool over = IsPointInRectInt(m_iLeft, y, m_iLeft + m_iWidth - 1, y + size.cy + 1, g_wMouseX, g_wMouseY) != 0;
    if (over) hovered = row;
    if (draw) {
      if (over)
        FillRectAlpha(m_iLeft + 1, y, m_iLeft + m_iWidth - 2, y + size.cy + 1, m_uiHighlightColor, 0xFFFFFFFF, 0.5f, 0);
      if (m_pFont) m_pFont->DrawText(float(m_iLeft + 2), float(y), m_uiRowColor, text);
    }
    // The step matches the inclusive hit band, so rows touch without overlapping. With m_iTop 100
    // and text 12 high, the first row covers 102 to 115 and the second starts at 116.
    y += size.cy + 2;
  }
  if (topLeft) *topLeft = DropDownPoint{m_iLeft, m_iTop};
  if (bottomRight) *bottomRight = DropDownPoint{m_iLeft + m_iWidth - 1, y};
  return hovered;
}

BCDropDownItem* BCDropDownList::FindHoveredRow() { return LayoutRows(nullptr, nullptr, 0); }

int BCDropDownList::OnClick(int, int) {
  if (!m_iOpen) return 0;
  if (BCDropDownItem* row = FindHoveredRow()) {
    // Compared before the selection is overwritten. A click on the row already selected still
    // calls the callback, with 0.
    int changed = row->position != m_iSelected ? 1 : 0;
    m_iSelected = row->position;
    if (m_pfnChange) m_pfnChange(changed, 0, this);
  }
  // Closing comes after the callback, so a callback that sets the list open has no lasting effect.
  m_iOpen = 0;
  return 1;
}

void BCDropDownList::Draw() {
  if (m_iSelected >= 0 && m_iSelected < int(m_items.size()) && m_pFont) {
    const char* text = g_bcTextList.GetText(m_items[size_t(m_iSelected)]->textId);
    m_pFont->DrawText(float(m_iTextX), float(m_iTextY), m_uiSelectedColor, text ? text : "");
  }
  if (!m_iOpen) return;
  DropDownPoint topLeft, bottomRight;
  // The first pass just measures: the background must lie under the rows, and its height is known
  // only once all rows are laid out.
  LayoutRows(&topLeft, &bottomRight, 0);
  FillRectAlpha(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, 0xFF000000, 0xFFFFFFFF, 0.75f, 1);
  LayoutRows(nullptr, nullptr, 1);
}
