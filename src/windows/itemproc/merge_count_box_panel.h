// The merge windows with a count box of their own and a material slot
// beside their two inputs (the card, rainbow and Jup merges): the slot's
// place at the third picture, its emptying with the other slots, the
// opening in single or count mode, the layout (the Kel edition's own rows
// where a window has them, then the mode's action callback), a right click
// that only the open box or the buttons see, and the drawing with the icons
// at the slots' corners and the box over everything.
#pragma once

#include "rules/item_slot_record.h"
#include "ui/button_def.h"
#include "windows/itemproc/item_proc_count_box_panel.h"

struct ItemProcButtonRow;

class MergeCountBoxPanel : public ItemProcCountBoxPanel {
 public:
  // countAction: the action button's callback in count mode (it opens the
  // box); singleAction: in single mode (it asks for one merge); kelRows:
  // the Kel edition's button rows (null: the rows the ItemProcSpec names
  // serve).
  MergeCountBoxPanel(const ItemProcSpec& spec, UIButtonCallback countAction, UIButtonCallback singleAction,
                     const ItemProcButtonRow* kelRows = nullptr, int kelRowCount = 0)
      : ItemProcCountBoxPanel(spec),
        m_pfnCountAction(countAction),
        m_pfnSingleAction(singleAction),
        m_pKelRows(kelRows),
        m_iKelRowCount(kelRowCount) {}

  // The slot's place, the Kel rows in the Kel edition, then (a move keeps
  // the callback the last opening chose) the open mode's action callback.
  void Layout(int moveOnly) override;
  // 0 single mode, non-zero count mode: the count box closes, every slot
  // is emptied, the merge mailbox is reset and the action button gets the
  // mode's callback.
  void OpenWith(int mode) override;
  void ResetSlots() override;
  void* GetExtraSlot() override { return &m_extraSlot; }
  int IsInResultSlot(int x, int y) override;
  // The pages take nothing: they are not offered the left click.
  void ClickPagesOnLeftRelease(int, int, BCVoUnit*) override {}
  // Without the player's unit the right release answers 0 even while the
  // box is open; the right button takes nothing (the card merge's does).
  int OnRButtonUp(int x, int y) override;
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  void Draw() override;

  ItemSlotRecord m_extraSlot;
  ItemProcRect m_rcExtraSlot;

 protected:
  // The action button (button 1) gets the callback of the mode.
  void SetActionCallback(int mode);

 private:
  UIButtonCallback m_pfnCountAction;
  UIButtonCallback m_pfnSingleAction;
  const ItemProcButtonRow* m_pKelRows;
  int m_iKelRowCount;
};
