#include "rules/item_slot_record.h"

void CopyItemSlotRef(ItemSlotRecord* dest, const ItemSlotRecord* src) {
  if (dest == nullptr || src == nullptr) return;
  dest->m_iItemId = src->m_iItemId;
  dest->m_iValue2 = src->m_iValue2;
  dest->m_iCell = src->m_iCell;
  dest->m_bySource = src->m_bySource;
}

bool IsSameItemSlotRef(const ItemSlotRecord* a, const ItemSlotRecord* b) {
  if (a == nullptr || b == nullptr) return false;
  return a->m_iItemId == b->m_iItemId && a->m_iValue2 == b->m_iValue2 && a->m_iCell == b->m_iCell &&
         a->m_bySource == b->m_bySource;
}
