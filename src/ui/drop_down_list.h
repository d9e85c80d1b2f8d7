// A small selection widget: closed, it shows the selected row's text at a
// fixed point; opened by its owner, it draws a box of rows over the screen,
// highlights the row under the mouse, and a click on a row selects it,
// tells the owner through the change callback and closes the box. Rows
// carry a value and the id of their text in the main text table; they
// belong to the owner (static tables) and must outlive the list.
#pragma once

#include <cstdint>
#include <vector>

class BCTextureFont;
class BCDropDownList;

struct BCDropDownItem {
  int32_t value = 0;  // -1 ends a table of rows
  int32_t textId = 0;
  int32_t position = 0;  // the row's index in the list, written when added
};

struct DropDownPoint {
  int32_t x = 0, y = 0;
};

// (changed flag, 0, the list).
using DropDownChangeFn = void (*)(int changed, int reserved, BCDropDownList* list);

class BCDropDownList {
 public:
  BCDropDownList() = default;

  void Setup(int textX, int textY, int boxLeft, int boxTop, int width, int height, BCTextureFont* font,
             uint32_t selectedColor, uint32_t rowColor, uint32_t highlightColor);
  int AddItem(BCDropDownItem* item);
  int AddItems(BCDropDownItem* items);
  int AddItemsInRange(BCDropDownItem* items, int minValue, int maxValue);
  void ClearItems();
  int GetCount() const { return int(m_items.size()); }

  int IsOpen() const { return m_iOpen; }
  void SetOpen(int open) { m_iOpen = open; }
  void ToggleOpen() { m_iOpen = m_iOpen ? 0 : 1; }
  void Reset();

  // The selected row's value; -1 when nothing is selected or the selection
  // names no row (as after ClearItems).
  int GetSelectedValue() const;
  int GetSelection() const { return m_iSelected; }
  void SelectByValue(int value);
  void SetChangeCallback(DropDownChangeFn fn) { m_pfnChange = fn; }

  // true when the point is in the box rectangle (bounds inclusive).
  bool HitTest(int x, int y) const;
  // 0 when closed; else selects the row under the mouse (if any), calls the
  // change callback for it, closes the box and answers 1.
  int OnClick(int x, int y);
  void Draw();
  // Lays out the open box's rows from its top: its corners come out, the
  // hovered row (or null) is answered, and with the draw flag the rows are
  // drawn.
  BCDropDownItem* LayoutRows(DropDownPoint* topLeft, DropDownPoint* bottomRight, int draw);
  BCDropDownItem* FindHoveredRow();

 private:
  int m_iOpen = 0;
  int m_iSelected = 0;
  int m_iTextX = 0, m_iTextY = 0;
  int m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0, m_iWidth = 0;
  std::vector<BCDropDownItem*> m_items;
  BCTextureFont* m_pFont = nullptr;
  uint32_t m_uiSelectedColor = 0, m_uiRowColor = 0, m_uiHighlightColor = 0;
  DropDownChangeFn m_pfnChange = nullptr;
};
