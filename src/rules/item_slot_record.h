// The record that every item-processing window keeps per input slot, and
// the one copy and one comparison that the item, inventory and trade
// windows use on it.
#pragma once

#include <cstdint>

#include "uimgr/requests/item_slot_record.h"

enum ItemSlotSource : uint8_t {
  ITEM_SLOT_SOURCE_BAG = 0,              // the inventory bag; the cell is row x 8 + column
  ITEM_SLOT_SOURCE_EQUIPMENT = 1,        // the character's equipment; the cell is the slot
  ITEM_SLOT_SOURCE_COMPANION_EQUIP = 2,  // the companion's equipment
};

// The record itself is the UI manager's: one type, so a window's slots
// read as the tooltips and requests expect them.

// Copies the four fields of src into dest; nothing when either is null.
void CopyItemSlotRef(ItemSlotRecord* dest, const ItemSlotRecord* src);
// True when both records hold the same four fields; false when either is
// null.
bool IsSameItemSlotRef(const ItemSlotRecord* a, const ItemSlotRecord* b);
