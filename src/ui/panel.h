// The base of every game window: its screen rectangle, the offsets of its
// pictures and whether it is shown. Windows take their place from a row of
// a panel layout table when the screen size changes.
//
// PLACEHOLDER until the UI toolkit lands: only the placement and the shown
// flag; drawing, input and the controls come with the toolkit.
#pragma once

#include <cstdint>

#include "ui/panel_def.h"

class BCPanel {
 public:
  explicit BCPanel(int panelId) : m_iPanelId(panelId) {}
  virtual ~BCPanel() = default;

  // Takes the row of the table whose position equals the panel's id:
  // left = x, top = y, right = x + width, bottom = y + height, and the three
  // picture offsets. The first argument has no meaning for the base; a
  // null table (or an id outside the table) leaves the panel where it is.
  virtual void Relayout(int moveOnly, const PanelDef* table);
  // Creates (0) or moves (1) the window's own controls.
  virtual void Layout(int moveOnly);

  int m_iPanelId;
  int32_t m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0;
  PanelImageOffset m_imageOffset[3];
  int m_bVisible = 0;
};
