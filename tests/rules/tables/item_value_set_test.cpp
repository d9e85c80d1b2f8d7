/*
 * Checks the free functions that read and write an item's values by name. Values go in through
 * BCEquipment's setters and fields or the SetItem functions and are read back through the GetItem
 * functions; further tests cover the limits on count and time and the answers for a null item.
 * Each test builds its own item, so their order does not matter.
 */
#include "rules/tables/item_value_set.h"

#include <gtest/gtest.h>

#include <cstring>

#include "objects/equipment.h"

namespace {

// Each bag name reads a value of its own: a distinct value per field goes
// in through the item's own slots and comes out under the bag's names.
TEST(ItemValueSet, EveryNameReadsItsOwnValue) {
  BCEquipment item;
  item.SetItemValue1(301);
  item.SetItemValue2(202);
  item.SetItemValue3(33);
  item.SetItemValue4(404);
  item.SetItemValue5(505);
  item.SetGrade(6);
  item.SetDurability(77);
  item.SetItemValueG(1700000000);
  item.SetItemValueH(2);
  item.m_iCounter = 12;
  item.m_iCreatureDefId = 10101;
  item.m_iCreatureHp = 900;
  item.m_iCreatureMp = 80;
  item.m_iCreatureLevel = 45;
  // Too large for 32 bits, so a narrowed copy anywhere on the way to the record would show.
  item.m_iCreatureExp = 123456789012LL;
  for (int i = 0; i < ITEM_OPTION_COUNT; ++i) item.SetOption(i, i + 100);
  SetItemCount(&item, 8);
  SetItemTimeValue(&item, 3600);
  SetItemCellIndex(&item, 57);

  // The order must match want below, since a failure prints only the index: 7, for example, is the
  // expiry time.
  const int values[] = {GetItemAttackPlus(&item),  GetItemDefencePlus(&item),  GetItemLevelReduction(&item),
                        GetItemAttackLevel(&item), GetItemDefenceLevel(&item), GetItemGradeValue(&item),
                        GetItemWear(&item),        GetItemExpiryTime(&item),   GetItemExpiryKind(&item),
                        GetItemOwnCount(&item),    GetItemCount(&item),        GetItemTimeValue(&item),
                        GetItemCellIndex(&item)};
  const int want[] = {301, 202, 33, 404, 505, 6, 77, 1700000000, 2, 12, 8, 3600, 57};
  for (size_t i = 0; i < sizeof want / sizeof want[0]; ++i) EXPECT_EQ(values[i], want[i]) << i;

  uint8_t options[ITEM_OPTION_COUNT];
  GetItemOptions(&item, options);
  EXPECT_EQ(options[0], 100);
  EXPECT_EQ(options[22], 122);
  CreatureRecord c;
  GetItemCreature(&item, &c);
  // Copied out first: the record is packed, its fields unaligned.
  const uint32_t defId = c.creatureDefId, hp = c.hp, mp = c.mp;
  const uint16_t level = c.level;
  const int64_t experience = c.experience;
  EXPECT_EQ(defId, 10101u);
  EXPECT_EQ(hp, 900u);
  EXPECT_EQ(mp, 80u);
  EXPECT_EQ(level, 45);
  EXPECT_EQ(experience, 123456789012LL);
}

TEST(ItemValueSet, CountAndTimeRules) {
  BCEquipment item;
  // Setting and adding have different floors: setting -1 gives 1, while adding -300000 to a full
  // stack stops at 0.
  SetItemCount(&item, -1);
  EXPECT_EQ(GetItemCount(&item), 1);
  SetItemCount(&item, 200000);
  EXPECT_EQ(GetItemCount(&item), ITEM_STACK_MAX);
  AddItemCount(&item, -300000);
  EXPECT_EQ(GetItemCount(&item), 0);
  // A negative time is added only to a time that is not zero.
  AddItemTimeValue(&item, -5);
  EXPECT_EQ(GetItemTimeValue(&item), 0);
  AddItemTimeValue(&item, 50);
  AddItemTimeValue(&item, -5);
  EXPECT_EQ(GetItemTimeValue(&item), 45);
}

TEST(ItemValueSet, NullObjectsAnswerNothing) {
  EXPECT_EQ(GetItemCount(nullptr), 0);
  EXPECT_EQ(GetItemCategoryValue(nullptr), 0);
  // A missing item answers with the no-count marker here, not with 0 as the other getters do.
  EXPECT_EQ(GetItemOwnCount(nullptr), ITEM_NO_OWN_COUNT);
  uint8_t options[ITEM_OPTION_COUNT];
  // Filled with ones first, so the zero read back proves that the call wrote to the buffer. The
  // creature record below starts non-zero for the same reason.
  std::memset(options, 1, sizeof options);
  GetItemOptions(nullptr, options);
  EXPECT_EQ(options[5], 0);
  CreatureRecord c{1, 2, 3, 4, 5};
  GetItemCreature(nullptr, &c);
  const uint32_t defId = c.creatureDefId;
  EXPECT_EQ(defId, 0u);
  SetItemCount(nullptr, 3);  // nothing to write
}

}  // namespace
