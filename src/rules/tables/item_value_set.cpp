/*
 * Puts null-tolerant free functions in front of item objects, so bag and trade code can read and
 * write an item without checking the pointer first. Values come by three routes: straight from the
 * object, from its equipment view through AsEquipment, or from its definition through DefOf.
 * Nothing is cached here, so each call reads the object's present state.
 */
#include "rules/tables/item_value_set.h"

#include <cstring>

#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"

// Which object value each name reads: the item values 1 to 5 are the
// attack and defence enhancements, the level reduction and the attack and
// defence levels; the amount is the time value (its add rule is the time
// value's); the tag is the bag cell; item values G and H are the expiry
// moment and kind; the counter is the item's own count.

int GetDefCategory(BCVoObjectDef* def) { return def ? def->GetTradeKind() : 0; }
int GetDefKind(BCVoObjectDef* def) { return def ? def->GetItemClass() : 0; }
int GetDefEffectStrength(BCVoObjectDef* def) { return def ? def->GetItemListB(0) : 0; }

namespace {
// Declared early because the category, kind and price readers need it before its body, which
// stands in the reopened unnamed namespace at the end.
BCVoObjectDef* DefOf(BCVoObject* item);
}  // namespace

int GetItemCellIndex(BCVoObject* item) { return item ? item->GetTag() : 0; }
void SetItemCellIndex(BCVoObject* item, int cell) {
  if (item) item->SetTag(cell);
}
int GetItemCount(BCVoObject* item) { return item ? item->GetItemValueM() : 0; }
void SetItemCount(BCVoObject* item, int count) {
  if (item) item->SetItemValueM(count);
}
void AddItemCount(BCVoObject* item, int delta) {
  if (item) item->AddCharge(delta);
}
int GetItemTimeValue(BCVoObject* item) { return item ? item->GetAmount() : 0; }
void SetItemTimeValue(BCVoObject* item, int value) {
  if (item) item->SetAmount(value);
}
void AddItemTimeValue(BCVoObject* item, int a) {
  if (item) item->AddAmount(a);
}
int IsItemStackable(BCVoObject* item) { return item ? item->IsStackable() : 0; }
int GetItemCellWidth(BCVoObject* item) { return item ? item->GetCellWidth() : 0; }
int GetItemCellHeight(BCVoObject* item) { return item ? item->GetCellHeight() : 0; }
// No null check is needed here: DefOf turns a null item into a null definition, and GetDefCategory
// turns that into 0.
int GetItemCategoryValue(BCVoObject* item) { return GetDefCategory(DefOf(item)); }
int GetItemKindValue(BCVoObject* item) { return GetDefKind(DefOf(item)); }
int64_t GetItemSellPrice(BCVoObject* item) {
  BCVoObjectDef* def = DefOf(item);
  return def ? def->GetPriceB() : 0;
}
int GetItemAttackPlus(BCVoObject* item) { return item ? item->GetItemValue1() : 0; }
int GetItemDefencePlus(BCVoObject* item) { return item ? item->GetItemValue2() : 0; }
int GetItemLevelReduction(BCVoObject* item) { return item ? item->GetItemValue3() : 0; }
int GetItemAttackLevel(BCVoObject* item) { return item ? item->GetItemValue4() : 0; }
int GetItemDefenceLevel(BCVoObject* item) { return item ? item->GetItemValue5() : 0; }
int GetItemGradeValue(BCVoObject* item) { return item ? item->GetGrade() : 0; }
int GetItemWear(BCVoObject* item) { return item ? item->GetDurability() : 0; }
int GetItemExpiryTime(BCVoObject* item) { return item ? item->GetItemValueG() : 0; }
int GetItemExpiryKind(BCVoObject* item) { return item ? item->GetItemValueH() : 0; }

// A null item or one that is not equipment yields ITEM_NO_OWN_COUNT rather than 0. Compare with
// that constant before doing arithmetic, since it is the largest int and adding 1 would overflow.
int GetItemOwnCount(BCVoObject* item) {
  BCEquipment* equipment = item ? item->AsEquipment() : nullptr;
  return equipment ? equipment->m_iCounter : ITEM_NO_OWN_COUNT;
}

void SetItemOwnCount(BCVoObject* item, int count) {
  BCEquipment* equipment = item ? item->AsEquipment() : nullptr;
  if (equipment) equipment->m_iCounter = count;
}

// All 23 bytes of out are written on either path, so a reused buffer keeps nothing of the previous
// item.
void GetItemOptions(BCVoObject* item, uint8_t out[ITEM_OPTION_COUNT]) {
  const uint8_t* options = item ? item->GetOptions() : nullptr;
  if (options)
    std::memcpy(out, options, ITEM_OPTION_COUNT);
  else
    std::memset(out, 0, ITEM_OPTION_COUNT);
}

// The record is cleared first, so the early return for an item that is not equipment leaves zeros.
// out itself must not be null.
void GetItemCreature(BCVoObject* item, CreatureRecord* out) {
  *out = CreatureRecord{};
  BCEquipment* equipment = item ? item->AsEquipment() : nullptr;
  if (equipment == nullptr) return;
  out->creatureDefId = uint32_t(equipment->m_iCreatureDefId);
  out->hp = uint32_t(equipment->m_iCreatureHp);
  out->mp = uint32_t(equipment->m_iCreatureMp);
  out->level = uint16_t(equipment->m_iCreatureLevel);
  out->experience = equipment->m_iCreatureExp;
}

namespace {
BCVoObjectDef* DefOf(BCVoObject* item) {
  if (item == nullptr) return nullptr;
  BCEquipment* equipment = item->AsEquipment();
  // The definition held by the equipment wins over a database lookup by id.
  if (equipment && equipment->GetDefinition()) return equipment->GetDefinition();
  // Ids of 0 and below are stopped before the cast, which would turn -1 into 4294967295.
  return item->m_iDefId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId)) : nullptr;
}
}  // namespace
