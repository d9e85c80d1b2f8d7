// One row of a private shop, 87 bytes as it goes over the wire, and the
// item the owner has picked from a bag or a page and not yet registered.
// The consignment windows keep their picked item in the same record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rules/tables/item_value_set.h"

// Where a picked item lies (bySource).
enum PShopItemSource : uint8_t {
  PSHOP_SOURCE_MAIN_BAG = 0,
  PSHOP_SOURCE_EQUIPMENT = 1,  // worn by the player; the anchor is the slot
  PSHOP_SOURCE_COMPANION = 2,  // worn by the companion; the anchor is the slot
  PSHOP_SOURCE_SECOND_BAG = 3,
};

#pragma pack(push, 1)
struct PShopItem {
  int32_t iItemId;      // 0: an empty row
  int32_t iAnchor;      // bag cell (row * 8 + column) or worn slot
  uint8_t bySource;     // PShopItemSource
  int32_t iValueA;      // attack bonus
  int32_t iValueB;      // defence bonus
  int32_t iValueC;      // level reduction
  uint8_t byValueG;     // grade
  int32_t iValueMO;     // the bonus above the caps (values M and O together)
  int32_t iValueE;      // used durability
  int32_t iCount;       // offered for sale
  int64_t llUnitPrice;  // in money
  CreatureRecord creature;
  uint8_t abyOptions[ITEM_OPTION_COUNT];

  // Writes the identity of an item; the count, price and creature record
  // keep what they held.
  void Set(int itemId, int anchor, int source, int valueA, int valueB, int valueC, int valueG, int valueMO, int valueE,
           const uint8_t* options);
  // All 87 bytes zero.
  void Clear();
};
#pragma pack(pop)
static_assert(sizeof(PShopItem) == 87, "a shop row is 87 bytes");
static_assert(offsetof(PShopItem, bySource) == 8 && offsetof(PShopItem, iValueA) == 9 &&
                  offsetof(PShopItem, byValueG) == 21 && offsetof(PShopItem, iValueMO) == 22 &&
                  offsetof(PShopItem, iCount) == 30 && offsetof(PShopItem, llUnitPrice) == 34 &&
                  offsetof(PShopItem, creature) == 42 && offsetof(PShopItem, abyOptions) == 64,
              "the shop row's fields lie where the wire has them");
