/*
 * Copies and compares slot records field by field through the four reference fields alone, so
 * struct padding never affects a result; two null pointers count as different.
 */
#include "rules/item_slot_record.h"

void CopyItemSlotRef(ItemSlotRecord* dest, const ItemSlotRecord* src) {
  if (dest == nullptr || src == nullptr) return;
  dest->iItemId = src->iItemId;
  dest->iSecond = src->iSecond;
  dest->iCell = src->iCell;
  dest->bySource = src->bySource;
}

bool IsSameItemSlotRef(const ItemSlotRecord* a, const ItemSlotRecord* b) {
  if (a == nullptr || b == nullptr) return false;
  return a->iItemId == b->iItemId && a->iSecond == b->iSecond && a->iCell == b->iCell && a->bySource == b->bySource;
}
