// What the two consignment windows (the seller's own listings and the
// market) share: the three picture origins, the picked item of the
// equipment and companion pages and its six page inputs, the second bag's
// cells, the companion frame's hit test, the list's scroll bar and thumb,
// the row of buttons and the parts of the opening and the drawing that are
// the same, and the routing of characters and keys to the window's one box.
#pragma once

#include <cstdint>
#include <mutex>

#include "ui/button_def.h"
#include "ui/money_input_box.h"
#include "ui/panel.h"
#include "ui/scroll_bar.h"
#include "windows/trade/companion_frame.h"
#include "windows/trade/equip_page_input.h"
#include "windows/trade/pshop_item.h"

class BCButton;
class BCImage;
class BCVoUnit;

class ConsignmentWindowBase : public BCPanel {
 public:
  // nation1Exempt: the page inputs also let the exempt items through (the
  // own listings). buttonCount: the window's buttons, m_apButtons[0..count).
  ConsignmentWindowBase(int panelId, int nation1Exempt, int buttonCount);
  // Frees the thumb picture.
  ~ConsignmentWindowBase() override;

  void Relayout(int moveOnly, const PanelDef* table) override;
  int HitTest(int x, int y) override;
  // While the window is shown every character and key is taken; its box
  // gets them while open.
  int OnChar(int character) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int virtualKey) override;
  int GetBagCellAt(int x, int y, int* column, int* row) override;
  int IsInInvGrid(int x, int y) override;
  int IsInBagGrid(int x, int y) override;
  void SetSelectedRow(int row) override { m_iPickState = row; }
  int GetSelectedRow() override { return m_iPickState; }
  int GetListCount() override { return 0; }
  // The list arrows and the right button: the scroll bar moves under the
  // list lock; a right press or release goes to the window's box while it
  // is open, else to the buttons and the scroll bar.
  int ListDown() override;
  int ListUp() override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  // The six page-input operations: a pick from the equipment or companion
  // page under the point into the picked item (which GetItemList answers).
  // The window's own mouse handling never calls them.
  int OnCharPageInput1(int x, int y, void* player, int handItemId) override;
  int OnCharPageInput2(int x, int y, void* player, int handItemId) override;
  int OnCharPageInput3(int x, int y, void* player, int handItemId) override;
  int OnCharPageInput4(int x, int y, void* player, int handItemId) override;
  int OnCompanionPageInput1(int x, int y, int kind, void* companion, int handItemId) override;
  int OnCompanionPageInput2(int x, int y, int kind, void* companion, int handItemId) override;
  void* GetItemList() override { return &m_pickedItem; }

  int X1() const { return m_iLeft + m_imageOffset[0].x; }
  int Y1() const { return m_iTop + m_imageOffset[0].y; }
  int X2() const { return m_iLeft + m_imageOffset[1].x; }
  int Y2() const { return m_iTop + m_imageOffset[1].y; }
  int X3() const { return m_iLeft + m_imageOffset[2].x; }
  int Y3() const { return m_iTop + m_imageOffset[2].y; }

  int m_iPickState = 0;
  uint32_t m_dwCaretTick = 0;
  BCImage* m_pThumbImage = nullptr;
  // Guards the scroll bar and the drag flag (and the market's rows).
  std::recursive_mutex m_csList;
  BCScrollBar m_listScroll;
  int m_bThumbDrag = 0;
  BCCompanionFrame m_companionFrame;
  // The picked item of the page inputs, cleared at every Open.
  PShopItem m_pickedItem{};
  BCEquipPageInput m_pageInput;

 protected:
  // The window's box (buying or registering).
  virtual BCMoneyInputBox& OwnBox() = 0;

  // Close button i (0 at the second picture, 1 at the third) with action.
  ButtonDef CloseButtonDef(int i, UIButtonCallback action) const;
  // Loads the scroll thumb's picture again (a failure is logged and the
  // bar draws without it).
  void LoadThumbPicture();
  // The window's buttons made from rows (or, moveOnly, moved to them), and
  // the scroll bar made (or moved) with its arrows at upY and downY below
  // the list's origin and its track from trackTop to trackBottom below the
  // window's top. The arrows' actions get the window's id.
  void PlaceListControls(const ButtonDef* rows, UIButtonCallback upArrowAction, UIButtonCallback downArrowAction,
                         int upY, int downY, int trackTop, int trackBottom, int moveOnly);
  // The part of Open both windows share: nothing without the player's unit;
  // else the pictures, the pick state, the companion frame (one that does
  // not load keeps the window closed), an empty mailbox, the inventory
  // closed, the picked item cleared and the window shown. 1 when shown.
  int OpenBeside();
  // Each of the window's buttons gets op.
  void PassToControls(int x, int y, int (BCButton::*op)(int, int));
  // The backgrounds, the second bag's picture, the companion frame, the
  // placement marks, the equipment page, both bags' items and the buttons.
  void DrawBagSide(BCVoUnit* unit);
  // Turns the box's caret over once a caret period has passed.
  void BlinkBoxCaret();

 private:
  int m_iButtonCount;
};

// The list arrows' actions: ListDown, or ListUp, of the window whose id is
// argument 2 (0 when there is none).
int32_t OnListDownArrow(intptr_t, intptr_t panelId, BCButton*);
int32_t OnListUpArrow(intptr_t, intptr_t panelId, BCButton*);
