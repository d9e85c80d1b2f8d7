// A window with count or money boxes of its own that stands beside the
// player's main bag and second bag (the NPC shop, the cash shop, the
// warehouse): the main bag's grid at the first background's origin, the
// second bag's at the shared bag grid, a row of buttons and a row of tabs.
//
// Contracts:
// - While one of the window's boxes is open it takes the mouse before any
//   button; otherwise the buttons, then the tabs, see every press, release
//   and (the buttons only) move.
// - The tab row is the derived window's own array, named at construction;
//   the window creates and deletes its tabs.
// - Main thread only.
#pragma once

#include <cstdint>

#include "ui/count_box_key_panel.h"

class BCToggleButton;
struct ButtonDef;

class BagCountBoxPanel : public CountBoxKeyPanel {
 public:
  BagCountBoxPanel(int panelId, BCToggleButton* const* tabs, int tabCount)
      : CountBoxKeyPanel(panelId), m_ppTabRow(tabs), m_iTabRowSize(tabCount) {}

  // Lays the window out again at its new place.
  void Relayout(int ignored, const PanelDef* table) override;
  int GetInvCellAt(int x, int y, int* column, int* row) override;
  int GetBagCellAt(int x, int y, int* column, int* row) override;
  int IsInInvGrid(int x, int y) override;
  int IsInBagGrid(int x, int y) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The main bag's hit rectangle (left, top, right, bottom), set by the
  // window's layout.
  int32_t m_rcInvGrid[4] = {};

 protected:
  enum ControlEvent {
    CONTROL_L_UP,
    CONTROL_R_UP,
    CONTROL_L_DOWN,
    CONTROL_R_DOWN,
    CONTROL_MOVE,
  };
  // Gives the event to every button, then to every tab when withTabs.
  void PassToControls(ControlEvent event, int x, int y, bool withTabs);
  // What a right click passes to OnButtonLButtonUp as its button: 1, or 0
  // where the window takes a right click as a left one.
  virtual int RightClickButton() const { return 1; }
  // The button of slot i, or (relayout) the one already there moved to the
  // def's place; likewise a tab.
  void PlaceButton(int i, const ButtonDef& def, int relayout);
  void PlaceTab(BCToggleButton*& tab, const ButtonDef& def, int relayout);
  // The tab of the row at index selected checked, every other one not.
  void CheckTab(int selected);

 private:
  BCToggleButton* const* m_ppTabRow;
  int m_iTabRowSize;
};
