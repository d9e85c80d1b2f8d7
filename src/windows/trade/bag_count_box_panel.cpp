/*
 * Routes mouse events for a window that has count boxes, buttons and tabs, and maps screen points
 * to cells of the two bag grids. Each mouse handler first checks visibility, then hands the event
 * to the open box if there is one, and only then to the controls. Left and right releases also go
 * through OnButtonLButtonUp, where the derived window adds its own clicks. Buttons and tabs are
 * built by a first layout and only moved by later ones, so the first layout must run before any
 * move.
 */
#include "windows/trade/bag_count_box_panel.h"

#include "rules/tables/inv_bag.h"
#include "ui/button.h"
#include "ui/toggle_button.h"
#include "ui/ui_object.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"

void BagCountBoxPanel::Relayout(int ignored, const PanelDef* table) {
  BCPanel::Relayout(ignored, table);
  // Runs after the base call, and the 1 makes Layout move the existing controls instead of
  // building new ones.
  Layout(1);
}

int BagCountBoxPanel::IsInInvGrid(int x, int y) {
  return IsPointInRect(m_rcInvGrid[0], m_rcInvGrid[1], m_rcInvGrid[2], m_rcInvGrid[3], x, y);
}

int BagCountBoxPanel::IsInBagGrid(int x, int y) {
  return IsPointInRect(g_rcBagGrid.left, g_rcBagGrid.top, g_rcBagGrid.right, g_rcBagGrid.bottom, x, y);
}

int BagCountBoxPanel::GetInvCellAt(int x, int y, int* column, int* row) {
  // The grid starts at the first background's offset from the window, so the cells follow the
  // window when it moves.
  return FindGridCell(g_uiLayout.grid13.aiColumns, INV_BAG_COLUMNS, g_uiLayout.grid13.aiRows, INV_BAG_ROWS_MAIN,
                      m_iLeft + m_imageOffset[0].x, m_iTop + m_imageOffset[0].y, x, y, column, row);
}

int BagCountBoxPanel::GetBagCellAt(int x, int y, int* column, int* row) {
  return FindGridCell(g_uiLayout.grid14.aiColumns, BAG_GRID_COLUMNS, g_uiLayout.grid14.aiRows, BAG_GRID_ROWS,
                      g_rcBagGrid.left, g_rcBagGrid.top, x, y, column, row);
}

void BagCountBoxPanel::PassToControls(ControlEvent event, int x, int y, bool withTabs) {
  auto pass = [&](BCButton* control) {
    switch (event) {
      case CONTROL_L_UP: control->OnLButtonUp(x, y); break;
      case CONTROL_R_UP: control->OnRButtonUp(x, y); break;
      case CONTROL_L_DOWN: control->OnLButtonDown(x, y); break;
      case CONTROL_R_DOWN: control->OnRButtonDown(x, y); break;
      case CONTROL_MOVE: control->OnMouseMove(x, y); break;
    }
  };
  // The event goes on to the remaining controls even after one has handled it, and empty slots are
  // skipped.
  for (BCButton* button : m_apButtons)
    if (button) pass(button);
  if (!withTabs) return;
  for (int k = 0; k < m_iTabRowSize; ++k)
    if (m_ppTabRow[k]) pass(m_ppTabRow[k]);
}

void BagCountBoxPanel::PlaceButton(int i, const ButtonDef& def, int relayout) {
  if (relayout) {
    if (m_apButtons[i]) m_apButtons[i]->MoveTo(def.x, def.y);
    return;
  }
  // A repeated full layout replaces the button, so the old one is deleted first; deleting null
  // does nothing.
  delete m_apButtons[i];
  m_apButtons[i] = new BCButton;
  m_apButtons[i]->Init(&def, this, nullptr);
}

// The tab comes in by reference, so the new pointer lands in the derived window's array, the one
// PassToControls and CheckTab read.
void BagCountBoxPanel::PlaceTab(BCToggleButton*& tab, const ButtonDef& def, int relayout) {
  if (relayout) {
    if (tab) tab->MoveTo(def.x, def.y);
    return;
  }
  delete tab;
  tab = new BCToggleButton;
  tab->Init(&def, this, nullptr);
}

void BagCountBoxPanel::CheckTab(int selected) {
  // An index outside the row, such as -1, leaves every tab unchecked.
  for (int k = 0; k < m_iTabRowSize; ++k)
    if (m_ppTabRow[k]) m_ppTabRow[k]->SetCheck(k == selected ? 1 : 0);
}

int BagCountBoxPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnLButtonUp(x, y);
  // The controls are not called here: a left release reaches them only if OnButtonLButtonUp passes
  // it on.
  OnButtonLButtonUp(x, y, 0);
  return 1;
}

int BagCountBoxPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnRButtonUp(x, y);
  // The window handles the click first; the controls then get it as a right release, whatever
  // value RightClickButton gave.
  OnButtonLButtonUp(x, y, RightClickButton());
  PassToControls(CONTROL_R_UP, x, y, true);
  return 1;
}

int BagCountBoxPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnLButtonDown(x, y);
  PassToControls(CONTROL_L_DOWN, x, y, true);
  return 1;
}

int BagCountBoxPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnRButtonDown(x, y);
  PassToControls(CONTROL_R_DOWN, x, y, true);
  return 1;
}

int BagCountBoxPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnMouseMove(x, y);
  PassToControls(CONTROL_MOVE, x, y, false);
  return 1;
}
