// The bag operations kept for the server's side, by their edge cases, and
// the record writes they build on.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "rules/tables/inv_bag.h"
#include "support/bag_world_fixture.h"

namespace {

enum : int { kPlain = 40001, kSquare = 40002, kStack = 40010, kRanged = 42003 };

class InvBagServerTest : public BagWorldTest {
 protected:
  void SetUp() override {
    BagWorldTest::SetUp();
    AddItemDef(kPlain, {});
    AddItemDef(kSquare, {2, 2});
    AddItemDef(kStack, {1, 1, 1});
    AddItemDef(kRanged, {});
    AddItemDef(42000, {});
    AddItemDef(42012, {});
    AddItemDef(42013, {});
    ASSERT_EQ(OpenDefs(), 1);
    ASSERT_EQ(bag.Init(8, 18), 1);
  }
  BCInvBag bag;
};

TEST_F(InvBagServerTest, AddStackRecordKeepsStacksWithinTheLimit) {
  struct Case {
    int held, add, want, count;
  } cases[] = {
      {99998, 2, 0, 99998},                                        // 100000 is over the limit
      {99998, 1, 1, 99999}, {5, 7, 1, 12}, {-1, 99999, 1, 99999},  // a new stack
      {-1, 100000, 0, -1},                                         // a new stack over the limit
  };
  for (const Case& c : cases) {
    ASSERT_EQ(bag.Init(8, 18), 1);
    if (c.held >= 0) {
      ASSERT_EQ(bag.AddStackRecord({kStack, c.held}), 1);
      ASSERT_EQ(bag.CountItem(kStack), c.held);
    }
    EXPECT_EQ(bag.AddStackRecord({kStack, c.add}), c.want) << c.held << " + " << c.add;
    if (c.count >= 0) {
      EXPECT_EQ(bag.CountItem(kStack), c.count) << c.held << " + " << c.add;
      EXPECT_EQ(bag.FindItemIndex(kStack), 0);
      EXPECT_EQ(bag.m_wItemCount, 1);  // one stack, however often added to
    } else {
      EXPECT_EQ(bag.FindItemIndex(kStack), -1);
      EXPECT_EQ(bag.m_wItemCount, 0);
    }
  }
  EXPECT_EQ(bag.AddStackRecord({99999, 1}), 0);  // no definition
}

TEST_F(InvBagServerTest, AddItemRecordPlacesRecordsInTheFirstFreeArea) {
  EXPECT_EQ(bag.AddItemRecord({kSquare, 1}), 1);
  EXPECT_EQ(bag.AddItemRecord({kSquare, 1}), 1);
  EXPECT_EQ(bag.FindItem(kSquare), 0);
  EXPECT_EQ(bag.GetItemIdAt(16), kSquare);
  int anchor = -1;
  EXPECT_EQ(bag.GetItemAt(1, 3, &anchor, nullptr), 1);
  EXPECT_EQ(anchor, 16);
  EXPECT_EQ(bag.AddItemRecord({kStack, 3}), 1);
  EXPECT_EQ(bag.AddItemRecord({kStack, 4}), 1);
  EXPECT_EQ(bag.CountItem(kStack), 7);
  EXPECT_EQ(bag.AddItemRecord({0, 1}), 0);
  ASSERT_EQ(bag.Init(8, 3), 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bag.AddItemRecord({kSquare, 1}), i < 4 ? 1 : 0) << i;
}

TEST_F(InvBagServerTest, ListItemsInRangeStopsAtMax) {
  const int ids[] = {42000, 41999, 42012, 42013, kRanged, 42000};
  for (int i = 0; i < 6; ++i)
    bag.SetCellRecord(ids[i], i * 2, uint16_t(i * 2), 1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  InvItemCount list[8];
  std::memset(list, 0x5A, sizeof list);
  int n = -1;
  bag.ListItemsInRange(&n, list, 8);
  ASSERT_EQ(n, 4);  // 41999 and 42013 lie outside (41999 has no definition and is not written)
  const int want[] = {42000, 42012, kRanged, 42000};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i].defId, want[i]);
    EXPECT_EQ(list[i].count, 0);
  }
  bag.ListItemsInRange(&n, list, 2);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(list[2].defId, kRanged);  // nothing past max written
  BCInvBag empty;
  empty.ListItemsInRange(&n, list, 8);
  EXPECT_EQ(n, 0);
}

TEST_F(InvBagServerTest, SetCellRecordRules) {
  uint8_t options[ITEM_OPTION_COUNT];
  std::memset(options, 9, sizeof options);
  const CreatureRecord creature{10001, 1, 2, 3, 4};
  // A stack adds its count and keeps its options and wear out.
  bag.SetCellRecord(kStack, 0, 0, 4, &creature, 11, 12, 13, options, 14, 15, 16, 17);
  bag.SetCellRecord(kStack, 0, 0, 3, nullptr, 21, 22, 23, options, 24, 25, 26, 27);
  EXPECT_EQ(bag.m_piCount[0], 7);
  EXPECT_EQ(bag.m_pwAttackPlus[0], 21);
  EXPECT_EQ(bag.OptionsAt(0)[0], 0);
  EXPECT_EQ(bag.m_pwWear[0], 0);
  EXPECT_EQ(uint32_t{bag.m_pCreatures[0].creatureDefId}, 0u);  // written again, as none
  // A stack never lands on a cell of another id, nor an item on a taken
  // cell, nor anything outside the grid or without a definition.
  bag.SetCellRecord(kPlain, 2, 2, 1, &creature, 31, 32, 33, options, 34, 35, 36, 37);
  bag.SetCellRecord(kStack, 2, 2, 5, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  bag.SetCellRecord(kPlain, 2, 2, 1, nullptr, 41, 0, 0, nullptr, 0, 0, 0, 0);
  EXPECT_EQ(bag.GetItemIdAt(2), kPlain);
  EXPECT_EQ(bag.m_pwAttackPlus[2], 31);
  EXPECT_EQ(bag.OptionsAt(2)[22], 9);
  EXPECT_EQ(bag.m_pwWear[2], 34);
  EXPECT_EQ(uint32_t{bag.m_pCreatures[2].creatureDefId}, 10001u);
  EXPECT_EQ(bag.m_pwDefenceLevel[2], 37);
  bag.SetCellRecord(kPlain, 144, 0, 1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  bag.SetCellRecord(99999, 3, 3, 1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  EXPECT_EQ(bag.GetItemIdAt(3), 0);
  // The occupancy layer is the readers' business.
  EXPECT_EQ(bag.m_pOccupancy[2].occupied, 0);
}

TEST_F(InvBagServerTest, AddToStackCountNeverGoesBelowZero) {
  bag.SetCellRecord(kStack, 5, 5, 4, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  bag.SetCellRecord(kPlain, 6, 6, 1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  EXPECT_EQ(bag.AddToStackCount(kStack, 3), 7);
  EXPECT_EQ(bag.AddToStackCount(kStack, -10), 0);
  EXPECT_EQ(bag.m_piCount[5], 0);
  EXPECT_EQ(bag.AddToStackCount(kPlain, 1), 0);  // not stackable
  EXPECT_EQ(bag.m_piCount[6], 1);
  EXPECT_EQ(bag.AddToStackCount(kSquare, 1), 0);  // not held
}

}  // namespace
