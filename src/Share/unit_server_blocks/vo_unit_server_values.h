// The item and definition values the server-side unit rules read, each
// named once here: the change records, the wear routines, the trade and the
// skill effects ask through these and never through a slot of the wide
// object interface directly, so a value whose slot is later mapped
// differently changes in one place.
#pragma once

#include <cstdint>

#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/item_value_set.h"

namespace unit_server {

// The item's own definition (null for an object without one).
inline BCVoObjectDef* ItemDef(BCVoObject* item) {
  if (item == nullptr) return nullptr;
  if (BCEquipment* e = item->AsEquipment()) return e->GetDefinition();
  if (BCBodyCompo* b = item->AsBodyCompo()) return b->GetDefinition();
  return nullptr;
}
// The definition's base value (the grade multiplier of the worn sums).
inline int BaseValue(BCVoObject* item) {
  BCVoObjectDef* def = ItemDef(item);
  return def ? def->GetItemAttrQ() : 0;
}
inline int LevelValue2(BCVoObject* item) { return item ? item->GetItemValue2() : 0; }
inline int MaxDurability(BCVoObject* item) { return item ? item->GetMaxDurability() : 0; }
inline int UsedDurability(BCVoObject* item) { return item ? item->GetDurability() : 0; }
// Worn out at 95 percent of the maximum (an item that does not wear never).
inline bool IsWornOut(BCVoObject* item) {
  const int maximum = MaxDurability(item);
  return maximum != 0 && int64_t(UsedDurability(item)) * 100 / maximum > 94;
}
// The special kind is the definition's; its value is read from the item's
// value I, which nothing else uses (a decision: no record names the slot).
inline int SpecialKind(BCVoObject* item) { return item ? item->GetItemAttrA() : 0; }
inline int SpecialValue(BCVoObject* item) { return item ? item->GetItemValueI() : 0; }
// The timed value (0x7FFFFFFF: none) is the item's time value.
inline constexpr int kNoTimedValue = 0x7FFFFFFF;
inline int TimedValue(BCVoObject* item) { return GetItemTimeValue(item); }
// The trade kind: the definition's (0 unrestricted).
inline int TradeKind(BCVoObject* item) { return GetItemCategoryValue(item); }
// The value 18 of an item definition that the creature-set sum adds: read
// at record offset 182 until the definition's values are named.
inline int DefValue18(BCVoObject* item) {
  BCVoObjectDef* def = ItemDef(item);
  BCEquipmentDef* e = def ? def->AsEquipmentDef() : nullptr;
  return e ? e->m_iValue182 : 0;
}
// A skill definition's value per point, its base value and its per-band
// values 1 and 3: entries 0, 1 and 3 of its first item list, and its base
// value (decisions: no record names these fields).
inline int SkillValuePerPoint(BCVoObjectDef* skill) { return skill ? skill->GetItemListA(0) : 0; }
inline int SkillBaseValue(BCVoObjectDef* skill) { return skill ? skill->GetItemAttrQ() : 0; }
inline int SkillBandValue(BCVoObjectDef* skill, int band) { return skill ? skill->GetItemListA(band) : 0; }

// Ammunition: the worn item's count is its own count (kNoTimedValue:
// never refilled), the definition's price its first price, and its pack
// size the count a new item of the definition starts with.
inline int AmmoCount(BCVoObject* item) { return GetItemOwnCount(item); }
inline void SetAmmoCount(BCVoObject* item, int count) { SetItemOwnCount(item, count); }
inline int64_t AmmoPrice(BCVoObjectDef* def) { return def ? int32_t(def->GetPriceA()) : 0; }
inline int AmmoPackSize(BCVoObjectDef* def) {
  BCEquipmentDef* e = def ? def->AsEquipmentDef() : nullptr;
  return e ? e->m_iInitialCounter : 0;
}

}  // namespace unit_server
