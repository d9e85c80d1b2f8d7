// The record that every item-processing window keeps per input slot, and
// the one copy and one comparison that the item, inventory and trade
// windows use on it.
#pragma once

#include <cstdint>

enum ItemSlotSource : uint8_t {
  ITEM_SLOT_SOURCE_BAG = 0,              // the inventory bag; the cell is row x 8 + column
  ITEM_SLOT_SOURCE_EQUIPMENT = 1,        // the character's equipment; the cell is the slot
  ITEM_SLOT_SOURCE_COMPANION_EQUIP = 2,  // the companion's equipment
};

#pragma pack(push, 1)
struct ItemSlotRecord {
  int32_t m_iItemId;
  int32_t m_iValue2;
  int32_t m_iCell;     // bag cell or equipment slot
  uint8_t m_bySource;  // an ItemSlotSource
};
#pragma pack(pop)
static_assert(sizeof(ItemSlotRecord) == 13, "ItemSlotRecord is 13 bytes");

// Copies the four fields of src into dest; nothing when either is null.
void CopyItemSlotRef(ItemSlotRecord* dest, const ItemSlotRecord* src);
// True when both records hold the same four fields; false when either is
// null.
bool IsSameItemSlotRef(const ItemSlotRecord* a, const ItemSlotRecord* b);
