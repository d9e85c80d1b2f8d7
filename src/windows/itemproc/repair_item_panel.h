// The repair window (32): one worn item from the bag or either equipment
// page goes into its slot; the repair button runs BCUI::RequestRepairItem,
// which prices the repair, sends request 105 and empties the slot. Nothing
// comes back to the window: the server's item and money updates show the
// outcome. Its equipment page marks the almost worn-out items.
#pragma once

#include <cstdint>

#include "windows/itemproc/item_proc_panel.h"

inline constexpr int REPAIR_ITEM_PANEL_ID = 32;
inline constexpr uint16_t MSG_REQ_REPAIR_ITEM = 105;

extern const ItemProcSpec g_repairItemSpec;

// An item may be repaired when its maximum durability is not 0 and its
// class is neither 24 nor 35; a body part on a page passes with class 35.
bool RepairAcceptsDef(int defId);
bool RepairAcceptsWorn(BCVoObject* item);

// The price divided by the definition's maximum, times the used
// durability, in single precision and truncated toward zero (1000, 300 and
// 100 give 333). A maximum of 0 or less gives 0 and never divides; a cost
// past the 32-bit range is held at its largest value.
int32_t RepairItemCost(int price, int definitionMaximum, int used);

class BCRepairItemPanel : public ItemProcPanel {
 public:
  BCRepairItemPanel() : ItemProcPanel(g_repairItemSpec) {}

  int Init(const PanelDef* def, int ignored) override;
  void OpenWith(int arg) override;
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  int OnCharPageInput4(int x, int y, void* unit, int handItemId) override;
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  bool AcceptsHeld(const ItemSlotRecord& held) override { return RepairAcceptsDef(held.iItemId); }
  void DrawEquipPages() override;
};
