#include "Share/unit/vo_unit.h"
#include "core/util/item_id_groups.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"

namespace {
// Companions that may be dressed: neither released (0) nor leaving (2).
bool CompanionCanWear(BCVoUnit* companion) {
  return companion != nullptr && companion->m_byState != VO_STATE_GONE && companion->m_byState != VO_STATE_DEAD;
}

int Wear(BCVoUnit* unit, BCVoObject* item, bool isEquip, int slot, BCVoObject** d1, BCVoObject** d2) {
  if (isEquip) return unit->WearEquipment(item, d1, d2, slot);
  if (d2) *d2 = nullptr;
  return unit->WearBodyCompo(item, d1, slot);
}

// Puts a displaced object back on the unit at its own slot; the object it
// pushes out in turn (the item that displaced it) is answered.
BCVoObject* WearBack(BCVoUnit* unit, BCVoObject* object, bool isEquip) {
  BCVoObject* out = nullptr;
  BCVoObject* out2 = nullptr;
  Wear(unit, object, isEquip, object->GetWearSlot(), &out, &out2);
  return out ? out : out2;
}

int WearHandItem(BCInvBag& bag, BCVoUnit* unit, int slot, int noSwap, uint8_t equipSource, uint8_t bodySource) {
  BCVoObject* item = bag.GetHandItem();
  if (item == nullptr || unit == nullptr || IsItemGroup49652(item->m_iDefId)) return 0;
  if (!item->CanWear(unit->m_iPlayerClassIndex, unit->GetLevel(), 0, 0, nullptr)) return 0;
  const uint8_t oldSource = bag.m_byHandSource;
  const uint16_t oldValue = bag.m_wHandValue;
  const bool isEquip = item->AsEquipment() != nullptr;
  BCVoObject* d1 = nullptr;
  BCVoObject* d2 = nullptr;
  if (!Wear(unit, item, isEquip, slot, &d1, &d2)) return 0;
  const bool toHand = d1 != nullptr && d1->IsInventoryItem();
  if (toHand && noSwap) {
    // A refused swap leaves the unit dressed as before and the item in hand.
    if (d2) WearBack(unit, d2, isEquip);
    WearBack(unit, d1, isEquip);
    return 0;
  }
  bag.ClearHand();
  if (toHand) bag.SetHand(d1, isEquip ? equipSource : bodySource, uint16_t(slot));
  if (d2 && toHand) {
    int cell = -1;
    if (bag.FindFreeCell(GetItemCellWidth(d2), GetItemCellHeight(d2), &cell)) {
      bag.PutItemAt(d2, cell);
    } else {
      // No room: both go back on, and the item returns to the hand.
      bag.ClearHand();
      WearBack(unit, d2, isEquip);
      WearBack(unit, d1, isEquip);
      bag.SetHand(item, oldSource, oldValue);
    }
  }
  return 1;
}
}  // namespace

int BCInvBag::EquipHandItem(int slot, int noSwap) {
  if (m_pItemCells == nullptr) return 0;
  return WearHandItem(*this, m_pOwner, slot, noSwap, INV_HAND_FROM_EQUIPMENT, INV_HAND_FROM_BODY);
}

int BCInvBag::EquipHandItemOnCompanion(int slot, BCVoUnit* companion, int noSwap) {
  if (m_pItemCells == nullptr) return 0;
  return WearHandItem(*this, companion, slot, noSwap, INV_HAND_FROM_COMPANION_EQUIP, INV_HAND_FROM_COMPANION_BODY);
}

int BCInvBag::ReturnHandToSource() {
  if (GetHandItem() == nullptr) return 0;
  const int value = m_wHandValue;
  switch (m_byHandSource) {
    case INV_HAND_FROM_BAG: DropHandAt(value, 1, nullptr, 0); break;
    case INV_HAND_FROM_EQUIPMENT:
    case INV_HAND_FROM_BODY: EquipHandItem(value, 1); break;
    case INV_HAND_FROM_COMPANION_EQUIP:
    case INV_HAND_FROM_COMPANION_BODY: {
      BCVoUnit* companion = m_pOwner ? m_pOwner->GetCompanionUnit() : nullptr;
      if (CompanionCanWear(companion)) EquipHandItemOnCompanion(value, companion, 1);
      break;
    }
    default: break;
  }
  return 1;
}
