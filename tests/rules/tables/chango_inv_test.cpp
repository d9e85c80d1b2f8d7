// The warehouse: page checks, hand moves with the stack limit, money and
// the page serialisers; the page keys and the unit's persistent data.
#include <gtest/gtest.h>

#include <cstring>

#include "objects/vo_object.h"
#include "rules/tables/chango_inv.h"
#include "rules/tables/chango_page_keys.h"
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/my_pd.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_world_fixture.h"
#include "support/error_logs.h"

namespace {

enum : int { kPlain = 40001, kStack = 40010 };

// The warehouse and a separate bag, since items pass between the two through the bag's hand.
class ChangoInvTest : public BagWorldTest {
 protected:
  void SetUp() override {
    BagWorldTest::SetUp();
    AddItemDef(kPlain, {});
    AddItemDef(kStack, {1, 1, 1});
    ASSERT_EQ(OpenDefs(), 1);
    ASSERT_EQ(chango.Init(), 1);
    ASSERT_EQ(bag.Init(8, 18), 1);
  }
  BCChangoInv chango;
  BCInvBag bag;
};

// Nine pages of 144 cells, numbered from 0, so page 8 is the last one.
TEST_F(ChangoInvTest, InitGivesNinePagesWithTheirNumbersAndMark) {
  for (int i = 0; i < CHANGO_PAGE_COUNT; ++i) {
    EXPECT_EQ(chango.m_aPages[i].GetCellCount(), 144);
    EXPECT_EQ(chango.m_aPages[i].GetPageIndex(), i);
    EXPECT_EQ(chango.m_aPages[i].GetBagKind(), uint32_t(INV_BAG_KIND_WAREHOUSE));
  }
}

TEST_F(ChangoInvTest, PagesOutsideZeroToEightAreRefusedByEveryPageOperation) {
  BCVoObject* item = MakeItem(kPlain);
  ASSERT_TRUE(item);
  for (int page : {9, -1, 100}) {
    // The page is passed unsigned, so -1 arrives as 4294967295 and an upper bound alone is enough
    // to refuse it.
    const uint32_t p = uint32_t(page);
    int out = 7, id = 0;
    EXPECT_EQ(chango.GetPage(p), nullptr);
    EXPECT_EQ(chango.GetItemAt(0, 0, &out, p, &id), 0);
    EXPECT_EQ(chango.GetItemDetailAt(0, 0, &id, &out, p), 0);
    EXPECT_EQ(chango.GetItemObjectAt(0, p), nullptr);
    EXPECT_EQ(chango.TakeItemAt(0, p), nullptr);
    EXPECT_EQ(chango.GetCellFlag(0, p), 0);
    EXPECT_EQ(chango.GetOccupancyCell(0, p), nullptr);
    EXPECT_EQ(chango.CountItem(kPlain, p), 0);
    EXPECT_EQ(chango.FindFreeCell(item, p, &out), 0);
    EXPECT_EQ(chango.FindFreeCellBySize(1, 1, &out, p), 0);
    EXPECT_EQ(chango.IsAreaFree(0, 1, 1, p), 0);
    EXPECT_EQ(chango.PutItem(item, p, 0), 0);
    EXPECT_EQ(chango.AddItemStacking(item, 0, p, 0), 0);
    EXPECT_EQ(chango.CreateItemAt(kPlain, 0, p), nullptr);
    EXPECT_EQ(chango.CreateItemAtWithCount(kStack, 0, 3, p), nullptr);
    EXPECT_EQ(chango.AddToStack(kStack, 1, p, 0, 0), 0);
    // The hand is filled for the refused deposit, which must leave the item there or it would be
    // lost. It is emptied again before PickToHand, so that the refusal there is owed to the page
    // and not to a full hand.
    ASSERT_EQ(bag.SetHand(item, INV_HAND_FROM_BAG, 0), 1);
    EXPECT_EQ(chango.PutFromHand(0, p, &bag, 0), 0);
    EXPECT_EQ(bag.GetHandItem(), item);
    bag.ClearHand();
    EXPECT_EQ(chango.PickToHand(0, p, &bag, 0), 0);
  }
  // None of the refused calls may have put anything on a valid page instead.
  for (BCInvBag& page : chango.m_aPages) EXPECT_EQ(page.m_wItemCount, 0);
}

TEST_F(ChangoInvTest, ADepositStaysWithinTheStackLimit) {
  // A stack holds at most 99999: 99998 + 1 just fits, 99999 + 1 is refused.
  struct Case {
    int held, add, want;
  } cases[] = {{99998, 1, 1}, {99999, 1, 0}};
  for (const Case& c : cases) {
    // Sets the pages up anew, so the second case does not meet the stack of the first.
    ASSERT_EQ(chango.Init(), 1);
    BCVoObject* held = MakeItem(kStack, c.held);
    ASSERT_TRUE(held);
    ASSERT_EQ(chango.PutItem(held, 2, 0), 1);
    // The cell's id and count are written by hand, so that they agree with the object before the
    // deposit.
    chango.m_aPages[2].m_pItemCells[0].defId = kStack;
    chango.m_aPages[2].m_piCount[0] = c.held;
    BCVoObject* added = MakeItem(kStack, c.add);
    ASSERT_EQ(bag.SetHand(added, INV_HAND_FROM_BAG, 0), 1);
    EXPECT_EQ(chango.PutFromHand(0, 2, &bag, 0), c.want) << c.held;
    // The hand is emptied only if the deposit succeeded; after a refusal the player still holds
    // the item.
    EXPECT_EQ(bag.GetHandItem() == nullptr, c.want == 1) << c.held;
    // The page's own hand has to be empty in both cases, so nothing is left behind there.
    EXPECT_EQ(chango.m_aPages[2].GetHandItem(), nullptr);
    bag.ClearHand();
  }
}

TEST_F(ChangoInvTest, PickToHandMovesTheItemIntoTheTargetHand) {
  BCVoObject* item = MakeItem(kPlain);
  ASSERT_EQ(chango.PutItem(item, 4, 30), 1);
  EXPECT_EQ(chango.PickToHand(30, 4, &bag, 0), 1);
  EXPECT_EQ(bag.GetHandItem(), item);
  // The item ends up in the bag's hand only, not in that of the page it came from.
  EXPECT_EQ(chango.m_aPages[4].GetHandItem(), nullptr);
  EXPECT_EQ(chango.GetItemObjectAt(30, 4), nullptr);
  EXPECT_EQ(chango.PickToHand(30, 4, &bag, 0), 0);  // the hand is taken
}

TEST_F(ChangoInvTest, HasItemFindsAPageHandItem) {
  EXPECT_EQ(chango.HasItem(kPlain), 0);
  // Only the id in a page's hand is set and every cell is empty, so a search over the cells alone
  // would miss it.
  chango.m_aPages[7].m_wHandDefId = kPlain;
  EXPECT_EQ(chango.HasItem(kPlain), 1);
  EXPECT_EQ(chango.HasItemMatching([](int id) { return id == kPlain; }), 1);
}

TEST_F(ChangoInvTest, MoneyRoundTripsItsEightBytes) {
  const uint8_t bytes[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  EXPECT_EQ(chango.ReadMoney(bytes, 8), 8);
  // The first byte is the lowest. With 0xEF on top the number is negative as a signed value, so
  // the test also covers the highest bit.
  EXPECT_EQ(chango.m_i64Money, int64_t(0xEFCDAB8967452301ULL));
  EXPECT_EQ(chango.ReadMoney(bytes, 7), 0);  // too short: the money stays
  EXPECT_EQ(chango.m_i64Money, int64_t(0xEFCDAB8967452301ULL));
  // Setting the same amount still marks the money as changed; writing it clears the mark.
  chango.SetMoney(chango.m_i64Money);
  EXPECT_EQ(chango.m_bMoneyDirty, 1);
  BSMyPD pd;
  EXPECT_EQ(chango.WriteMoney(&pd), 1);
  EXPECT_EQ(chango.m_bMoneyDirty, 0);
  EXPECT_EQ(+pd.m_dwFlagsA, BAG_PD_FLAG_A_MONEY);
  ASSERT_EQ(pd.DataLength(), 8);
  EXPECT_EQ(std::memcmp(pd.Data(), bytes, 8), 0);
}

TEST_F(ChangoInvTest, PagesWriteAndReadBackInTurn) {
  BCVoObject* a = MakeItem(kPlain);
  BCVoObject* b = MakeItem(kStack, 5);
  ASSERT_EQ(chango.PutItem(a, 0, 3), 1);
  // The last cell of the last page, so a walk that ends one page or one cell early would lose it.
  ASSERT_EQ(chango.PutItem(b, 8, 143), 1);
  BSMyPD pd;
  ASSERT_EQ(chango.WritePD(&pd, 0), 1);
  EXPECT_EQ(+pd.m_dwFlagsA, BAG_PD_FLAG_A_WAREHOUSE);
  BCChangoInv back;
  back.Init();
  EXPECT_EQ(back.ReadPages(pd.Data(), pd.DataLength()), pd.DataLength());
  EXPECT_EQ(back.m_aPages[0].m_pItemCells[3].defId, kPlain);
  EXPECT_EQ(back.m_aPages[8].m_pItemCells[143].defId, kStack);
  EXPECT_EQ(back.m_aPages[8].m_piCount[143], 5);
  // A cut walk stops at the page that refuses; earlier pages are read.
  BCChangoInv cut;
  cut.Init();
  // One byte short, so only page 8 is refused: page 0 is already read, and nothing of page 8 is
  // kept.
  EXPECT_LT(cut.ReadPages(pd.Data(), pd.DataLength() - 1), pd.DataLength());
  EXPECT_EQ(cut.m_aPages[0].m_pItemCells[3].defId, kPlain);
  EXPECT_EQ(cut.m_aPages[8].m_pItemCells[143].defId, 0);
  // Removes any error logs the refused page may have written.
  RemoveErrorLogs();
}

// Page 2 opens without a key. Page 3 opens with 47883 in the main bag and page 8 with 49874 in the
// second, but 49869 does not open page 8. Pages 9 and -1 do not exist and stay closed.
TEST_F(ChangoInvTest, PageKeysMayBeInEitherBag) {
  BCInvBag second;
  second.Init(8, 3);
  struct Case {
    int page, keyInMain, keyInSecond, want;
  } cases[] = {
      {2, 0, 0, 1}, {3, 0, 0, 0}, {3, 47883, 0, 1}, {8, 0, 49874, 1}, {8, 49869, 0, 0}, {9, 0, 0, 0}, {-1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Both cells are written in every case, so a 0 also takes away the key of the case before.
    bag.m_pItemCells[0].defId = uint16_t(c.keyInMain);
    second.m_pItemCells[0].defId = uint16_t(c.keyInSecond);
    EXPECT_EQ(ChangoPageUnlocked(c.page, &bag, &second), c.want) << c.page;
  }
  // Without a second bag the answer is no, even for page 0.
  EXPECT_EQ(ChangoPageUnlocked(0, &bag, nullptr), 0);
}

// The two flags go back to 1 and the limit to 5000, not to 0, so all three are first set to other
// values to show that Reset writes them.
TEST(UnitPDTest, ResetClearsAllButTheTwoFlagsAndTheLimit) {
  BSUnitPD pd;
  pd.m_iHpPotionUses = 4;
  pd.m_iFlagWord = pd.m_iFlagWord2 = 0;
  pd.m_iLimit = 1;
  pd.m_iGradeMark = 3;
  pd.m_chango.m_i64Money = 9;
  pd.m_mainBag.Init(8, 18);
  pd.Reset();
  EXPECT_EQ(pd.m_iHpPotionUses, 0);
  EXPECT_EQ(pd.m_iGradeMark, 0);
  EXPECT_EQ(pd.m_iFlagWord, 1);
  EXPECT_EQ(pd.m_iFlagWord2, 1);
  EXPECT_EQ(pd.m_iLimit, 5000);
  EXPECT_EQ(pd.m_chango.m_i64Money, 0);
  // The bags are given arrays again first, as otherwise FreeBags would have nothing to free and
  // the checks would prove nothing.
  pd.m_bag2.Init(8, 3);
  pd.m_chango.Init();
  pd.FreeBags();
  EXPECT_FALSE(pd.m_bag2.HasArrays());
  EXPECT_FALSE(pd.m_chango.m_aPages[8].HasArrays());
}

}  // namespace
