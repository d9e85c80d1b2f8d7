// The make-400 window (38): material 49097 in the main slot, an upgradeable
// item below grade 400 in the input slot and, if wanted, a common process
// material from either grid in the extra slot; the change button sends
// request 132 and the answer comes through g_itemMakeResult. Worn items only
// say, once per page row, that they cannot be taken.
#pragma once

#include <cstdint>

#include "windows/itemproc/item_proc_panel.h"

inline constexpr int MAKE_400_ITEM_PANEL_ID = 38;
inline constexpr int MAKE_400_MATERIAL_ID = 49097;

extern const ItemProcSpec g_make400ItemSpec;

// The input item: an upgrade link and a grade below 400 (never 49097).
bool Make400AcceptsInput(int defId);

class BCMake400ItemPanel : public ItemProcPanel {
 public:
  BCMake400ItemPanel() : ItemProcPanel(g_make400ItemSpec) {}

  void OpenWith(int arg) override;
  void ResetSlots() override;
  void* GetExtraSlot() override { return &m_extraSlot; }
  int IsInResultSlot(int x, int y) override;

  // Picks from either grid (a marked or creature main-bag item is refused
  // with its line), then drops by the item's kind on its own slot.
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  // The main grid's quick placement: 49097 into the main slot, an input
  // item into input slot 0, a material onto the pointer.
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  int OnCompanionPageInput1(int, int, int, void*, int) override { return 1; }
  int OnCompanionPageInput2(int, int, int, void*, int) override { return 1; }

  // The base drawing with the extra slot's icon before the staged one.
  void Draw() override;
  // The base answer; the extra slot empties with the others, the staged
  // item stays.
  void Poll() override;

  ItemSlotRecord m_extraSlot;
  ItemProcRect m_rcExtraSlot;

 private:
  // 1 picked or nothing there, 0 refused with a line.
  int PickMainGrid(int x, int y);
  void PickSecondGrid(int x, int y);
  void MoveExtraRect();
};
