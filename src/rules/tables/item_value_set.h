// The item value set: the values an item carries wherever it lies (a bag
// cell, an equipment or body-part slot, a trade offer slot) under one set of
// names, the summoned-creature record among them, and the one place that
// says which value of an item object each name reads.
//
// Item objects answer through the wide world-object interface, whose slot
// names are the shared unit code's; the bag and the records built on it
// speak of count, time value, cell index and so on. The accessors below map
// the one onto the other, so that a caller never guesses a slot.
#pragma once

#include <cstdint>

class BCVoObject;
class BCVoObjectDef;

inline constexpr int ITEM_OPTION_COUNT = 23;
inline constexpr int ITEM_STACK_MAX = 99999;
// The own count value of an item that has none.
inline constexpr int ITEM_NO_OWN_COUNT = 0x7FFFFFFF;
// Definition categories and kinds of the time-limited items: dated items
// hold an expiry moment, timed items a duration in seconds.
inline constexpr int ITEM_CATEGORY_DATED = 3;
inline constexpr int ITEM_CATEGORY_TIMED = 4;
inline constexpr int ITEM_KIND_TIMED = 8;
inline constexpr int ITEM_KIND_DATED = 32;

#pragma pack(push, 1)
// The summoned creature an item carries; all zero when none.
struct CreatureRecord {
  uint32_t creatureDefId;  // the creature's unit definition id, 0 none
  uint32_t hp;
  uint32_t mp;
  uint16_t level;
  int64_t experience;
};
#pragma pack(pop)
static_assert(sizeof(CreatureRecord) == 22, "CreatureRecord is 22 bytes");

// Definition values (null answers 0). Category: the definition's trade
// kind (3 dated, 4 timed; non-zero also restricts trade); kind: its item
// class (8 timed, 32 dated). The effect strength is entry 0 of its second
// parameter set.
int GetDefCategory(BCVoObjectDef* def);
int GetDefKind(BCVoObjectDef* def);
int GetDefEffectStrength(BCVoObjectDef* def);
inline bool IsDatedItem(int category, int kind) { return category == ITEM_CATEGORY_DATED || kind == ITEM_KIND_DATED; }
inline bool IsTimedItem(int category, int kind) { return category == ITEM_CATEGORY_TIMED || kind == ITEM_KIND_TIMED; }

// Item object values by their bag names. Every reader answers 0 (and every
// writer does nothing) for a null object.
// The bag cell the item is anchored at (its tag; -1 until placed).
int GetItemCellIndex(BCVoObject* item);
void SetItemCellIndex(BCVoObject* item, int cell);
// The stack count: SetItemCount keeps 0 .. 99999 (-1 means 1), AddItemCount
// never goes below 0.
int GetItemCount(BCVoObject* item);
void SetItemCount(BCVoObject* item, int count);
void AddItemCount(BCVoObject* item, int delta);
// The time value (a duration or an expiry moment); AddItemTimeValue adds a
// when a >= 0 or the value is non-zero.
int GetItemTimeValue(BCVoObject* item);
void SetItemTimeValue(BCVoObject* item, int value);
void AddItemTimeValue(BCVoObject* item, int a);
int IsItemStackable(BCVoObject* item);
int GetItemCellWidth(BCVoObject* item);
int GetItemCellHeight(BCVoObject* item);
int GetItemCategoryValue(BCVoObject* item);  // the definition's category
int GetItemKindValue(BCVoObject* item);      // the definition's kind
int GetItemAttackPlus(BCVoObject* item);
int GetItemDefencePlus(BCVoObject* item);
int GetItemLevelReduction(BCVoObject* item);
int GetItemAttackLevel(BCVoObject* item);
int GetItemDefenceLevel(BCVoObject* item);
int GetItemGradeValue(BCVoObject* item);
int GetItemWear(BCVoObject* item);
int GetItemExpiryTime(BCVoObject* item);
int GetItemExpiryKind(BCVoObject* item);
// The definition's unit sell price (its second 64-bit price; the first is
// what a shop asks).
int64_t GetItemSellPrice(BCVoObject* item);
// The item's own count value (ITEM_NO_OWN_COUNT when it has none).
int GetItemOwnCount(BCVoObject* item);
void SetItemOwnCount(BCVoObject* item, int count);
// Copies the 23 option bytes (zeros for an object without options).
void GetItemOptions(BCVoObject* item, uint8_t out[ITEM_OPTION_COUNT]);
// The carried creature (all zero when none or for a body part).
void GetItemCreature(BCVoObject* item, CreatureRecord* out);
