// The bag's sale of an item: the price, the no-sale rule by edition and
// the stack counts.
#include <gtest/gtest.h>

#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "objects/vo_object.h"
#include "rules/tables/inv_bag.h"
#include "support/bag_world_fixture.h"

namespace {

// Sells items out of a real 8 x 18 bag and checks the return value, the owner's money and the cell
// together, since a sale must change all three or none. Place puts an item on a cell and
// SellItemAt is then called on that cell, with an owner who starts at 100. The no-sale rule reads
// the global g_iNationCode, so the fixture saves it in SetUp and restores it in TearDown for the
// tests that run later.
constexpr int kPlain = 40101, kStack = 40102, kRestricted = 40103, kFree = 40104, kNegative = 40105;
constexpr int64_t kPrice = 1500, kStackPrice = 7;

class InvBagSellTest : public BagWorldTest {
 protected:
  void SetUp() override {
    BagWorldTest::SetUp();
    AddItemDef(kPlain, {1, 1, 0, 0, 0, 0, kPrice});
    AddItemDef(kStack, {1, 1, 1, 0, 0, 0, kStackPrice});
    AddItemDef(kRestricted, {1, 1, 0, 0, 0, 3, kPrice});
    AddItemDef(kFree, {1, 1, 0, 0, 0, 0, 0});
    AddItemDef(kNegative, {1, 1, 0, 0, 0, 0, -5});
    ASSERT_EQ(OpenDefs(), 1);
    ASSERT_EQ(bag.Init(8, 18), 1);
    bag.m_pOwner = &owner;
    owner.m_i64Money = 100;
    m_savedNation = g_iNationCode;
  }
  void TearDown() override {
    g_iNationCode = m_savedNation;
    // The owner is declared after the bag and so is destroyed before it; clearing the pointer
    // keeps the bag from holding a dead address.
    bag.m_pOwner = nullptr;
    BagWorldTest::TearDown();
  }
  BCVoObject* Place(int id, int cell, int count = 1) {
    BCVoObject* item = MakeItem(id, count);
    EXPECT_NE(item, nullptr);
    EXPECT_EQ(bag.PutItemAt(item, cell), 1);
    return item;
  }
  BCInvBag bag;
  BCVoUnit owner;
  int m_savedNation = 0;
};

TEST_F(InvBagSellTest, ASingleItemLeavesAndPaysItsSellPrice) {
  BCVoObject* item = Place(kPlain, 9);
  // The count of 5 has no effect on an item that does not stack: it pays 1500 once, not 7500.
  EXPECT_EQ(bag.SellItemAt(9, 0, 5, 0, 0), 1);
  EXPECT_EQ(owner.m_i64Money, 100 + kPrice);
  EXPECT_EQ(bag.GetItemObjectAt(9), nullptr);
  RunTicks(2);
  EXPECT_FALSE(InWorld(item));
  EXPECT_EQ(CheckBagInvariants(bag), "");
  EXPECT_EQ(bag.SellItemAt(9, 0, 1, 0, 0), 0);
  EXPECT_EQ(owner.m_i64Money, 100 + kPrice);
}

TEST_F(InvBagSellTest, AStackSellsTheCountWithinIt) {
  BCVoObject* item = Place(kStack, 0, 10);
  // The count must lie between 1 and the 10 held; others are refused, not cut down to fit.
  for (int refused : {0, -1, 11}) {
    EXPECT_EQ(bag.SellItemAt(0, 0, refused, 0, 0), 0) << refused;
  }
  EXPECT_EQ(owner.m_i64Money, 100);
  EXPECT_EQ(bag.SellItemAt(0, 0, 4, 0, 0), 1);
  EXPECT_EQ(GetItemCount(item), 6);
  EXPECT_EQ(owner.m_i64Money, 100 + 4 * kStackPrice);
  EXPECT_EQ(bag.SellItemAt(0, 0, 6, 0, 0), 1);
  EXPECT_EQ(bag.GetItemObjectAt(0), nullptr);
  EXPECT_EQ(owner.m_i64Money, 100 + 10 * kStackPrice);
  EXPECT_EQ(CheckBagInvariants(bag), "");
}

TEST_F(InvBagSellTest, TheNoSaleRuleByEditionUnlessForced) {
  struct Case {
    int nation;
    int id;
    int expiryKind;
    int force;
    int sold;
  } cases[] = {
      {0, kRestricted, 0, 0, 0}, {2, kRestricted, 0, 0, 0}, {4, kRestricted, 0, 0, 0},
      {3, kRestricted, 0, 0, 1}, {0, kPlain, 1, 0, 0},      {3, kPlain, 2, 0, 0},
      {1, kRestricted, 0, 1, 1}, {3, kPlain, 1, 1, 1},      {1, kPlain, 0, 0, 1},
  };
  // An expiry kind other than 0 blocks even a plain item in nation 3, where the restricted one
  // sells; force overrides both rules.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nation) + " " + std::to_string(c.id) + " " + std::to_string(c.expiryKind));
    g_iNationCode = c.nation;
    owner.m_i64Money = 0;
    BCVoObject* item = Place(c.id, 20);
    item->SetItemValueH(c.expiryKind);
    ASSERT_EQ(GetItemExpiryKind(item), c.expiryKind);
    EXPECT_EQ(bag.SellItemAt(20, 0, 1, c.force, 0), c.sold);
    EXPECT_EQ(owner.m_i64Money, c.sold ? kPrice : 0);
    EXPECT_EQ(bag.GetItemObjectAt(20) == nullptr, c.sold == 1);
    // A refused item still lies on cell 20, where the next case places its own.
    if (!c.sold) bag.TakeItemAt(20);
  }
}

// A price the money rule refuses keeps the item where it is.
TEST_F(InvBagSellTest, ARefusedAmountKeepsTheItem) {
  Place(kNegative, 3);
  EXPECT_EQ(bag.SellItemAt(3, 0, 1, 0, 0), 0);
  EXPECT_NE(bag.GetItemObjectAt(3), nullptr);
  EXPECT_EQ(owner.m_i64Money, 100);
  Place(kFree, 4);
  // A price of 0 is a valid sale that pays nothing; only the negative price is refused.
  EXPECT_EQ(bag.SellItemAt(4, 0, 1, 0, 0), 1);
  EXPECT_EQ(owner.m_i64Money, 100);
  bag.m_pOwner = nullptr;
  Place(kPlain, 5);
  EXPECT_EQ(bag.SellItemAt(5, 0, 1, 0, 0), 0);
  EXPECT_NE(bag.GetItemObjectAt(5), nullptr);
}

}  // namespace
