// The money and trade operations of the server-side unit rules as rules:
// ammunition refills and their refusals, warehouse deposit and withdrawal
// with their audit lines, and trade completion: the exchange with both
// lines, and a trade that cannot place everything refused with both units,
// their bags and their money unchanged.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Share/unit_server_fixture.h"
#include "core/util/tab_logger.h"
#include "objects/equipment_def.h"
#include "rules/tables/p2p_trade_offer.h"
#include "support/tab_log_reader.h"

using namespace unit_server_test;

namespace {

// SetUp opens this name and Lines() reads the same one, so the two must stay equal.
constexpr const char* kLog = "game.log";

// Gives each test an open game log, so the audit lines an operation writes can be read back and
// compared in full. Lines() reads the file anew on each call, so it shows what has been written up
// to that moment.
class UnitTradeMoneyTest : public UnitServerTest {
 protected:
  void SetUp() override {
    UnitServerTest::SetUp();
    ASSERT_EQ(g_bcGameLog.Open(kLog), 1);
  }
  void TearDown() override {
    // Teardown runs in the reverse order of SetUp: the log closes before the base fixture goes.
    g_bcGameLog.Close();
    UnitServerTest::TearDown();
  }
  static std::vector<std::string> Lines() { return ReadTabLogLines(kLog); }

  // Builds a unit ready to trade. The offer is created only where the unit has none, and the
  // snapshot is taken last, while the test has not yet put anything in the bags. A test that fills
  // a bag afterwards must snapshot again if the offer is to know of it.
  BCVoUnit* Trader(const char* name, int64_t money) {
    BCVoUnit* u = Player();
    u->SetNickName(name);
    u->m_i64Money = money;
    if (u->m_pTradeOffer == nullptr) u->m_pTradeOffer = new BSP2PTradeOffer;
    u->SnapshotTradeOffer(0);
    return u;
  }
  // Writes the grid entry directly and moves nothing, so the item has to be put in the bag
  // separately. Target and anchor both get the same cell. The kind is not checked here, which lets
  // tests pass values such as 6 or 9 that the trade must refuse.
  static void Offer(BCVoUnit* u, int slot, int id, int cell, int count, int kind = PENDING_TO_MAIN_BAG) {
    OfferGridEntry& e = u->m_pTradeOffer->m_aGrid[slot];
    e.defId = uint16_t(id);
    e.target = uint16_t(cell);
    e.anchor = uint16_t(cell);
    e.destination = uint8_t(kind);
    u->m_pTradeOffer->m_aiGridCounts[slot] = count;
  }
  // Everything of a unit a trade may change, as text.
  static std::string Snapshot(BCVoUnit* u) {
    // An empty free cell prints as 0x0, and an occupied cell with three of item 7 as 7x3o.
    // Comparing the text before and after a refused trade therefore catches a changed dirty bit,
    // count, occupancy or reservation mark as well as a lost item.
    std::ostringstream out;
    out << "money " << u->m_i64Money << " pd " << u->m_dwPDDirty << "\n";
    for (BCInvBag* bag : {&u->m_unitPD->m_mainBag, &u->m_unitPD->m_bag2}) {
      out << "bag " << bag->m_wItemCount << ":";
      for (int c = 0; c < bag->GetCellCount(); ++c) {
        BCVoObject* item = bag->GetItemObjectAt(c);
        out << " " << (item ? item->m_iDefId : 0) << "x" << (item ? GetItemCount(item) : 0)
            << (bag->m_pOccupancy[c].occupied ? "o" : "") << (bag->m_pReserved[c].occupied ? "r" : "");
      }
      out << "\n";
    }
    for (int s = 0; s < UNIT_WORN_SLOTS; ++s) out << (u->GetWornItem(s) ? u->GetWornItem(s)->m_iDefId : 0) << " ";
    return out.str();
  }
  // Worn ammunition that the refills find both ways.
  BCEquipment* WearAmmo(BCVoUnit* u, int id, int count) {
    BCEquipment* item = Wear(u, 1, id);
    // The definition becomes its own bullet definition and is flagged as ammunition. These writes
    // go to the definition the item points to, not to the item, so they hold for whatever else
    // uses that definition.
    item->m_pDef->m_pBulletDef = item->m_pDef;
    item->m_pDef->m_bAmmunition = 1;
    item->m_iCounter = count;
    // Must name the slot passed to Wear above, or the refill of the selected ammunition would look
    // at another slot.
    u->m_bySelectedAmmoSlot = 1;
    return item;
  }
};

}  // namespace

// One unit is taken through the steps in order, so each expected count and sum builds on what the
// step before left behind.
TEST_F(UnitTradeMoneyTest, RefillCostsAndRefusals) {
  BCVoUnit* u = Player();
  u->m_i64Money = 10000;
  BCEquipment* ammo = WearAmmo(u, kAmmo, 100);
  // An amount of -1 buys one whole pack: 100 + 50 rounds, and 10000 - 1000 money.
  EXPECT_EQ(u->RefillSelectedAmmo(kAmmo, -1, nullptr), 1);
  EXPECT_EQ(ammo->m_iCounter, 150);
  EXPECT_EQ(u->m_i64Money, 9000) << "one pack of 50 at 1000";
  EXPECT_EQ(u->m_bEquipDirty, 1);
  // A part of a pack is charged in proportion: 25 x 1000 / 50 = 500.
  EXPECT_EQ(u->RefillWornAmmo(kAmmo, 25, nullptr), 1);
  EXPECT_EQ(ammo->m_iCounter, 175);
  EXPECT_EQ(u->m_i64Money, 8500);
  // The refusals change nothing.
  ammo->m_iCounter = 32760;
  EXPECT_EQ(u->RefillSelectedAmmo(kAmmo, 8, nullptr), 0) << "32768 > 32767";
  // The limit itself is allowed: 32760 + 7 = 32767, at a price of 7 x 1000 / 50 = 140.
  EXPECT_EQ(u->RefillSelectedAmmo(kAmmo, 7, nullptr), 1);
  EXPECT_EQ(u->m_i64Money, 8500 - 140);
  ammo->m_iCounter = 0x7FFFFFFF;
  EXPECT_EQ(u->RefillSelectedAmmo(kAmmo, 1, nullptr), 0) << "never refilled";
  ammo->m_iCounter = 10;
  EXPECT_EQ(u->RefillSelectedAmmo(kAmmo + 1, 1, nullptr), 0) << "another item id";
  // One short of the 1000 that a pack costs.
  u->m_i64Money = 999;
  EXPECT_EQ(u->RefillSelectedAmmo(kAmmo, -1, nullptr), 0) << "too dear";
  EXPECT_EQ(ammo->m_iCounter, 10);
  EXPECT_EQ(u->m_i64Money, 999);
  // The third argument names who pays. The ammunition still goes to u, whose own 999 would not
  // have been enough and stays untouched.
  BCVoUnit* payer = Player();
  payer->m_i64Money = 5000;
  EXPECT_EQ(u->RefillSelectedAmmo(kAmmo, -1, payer), 1);
  EXPECT_EQ(payer->m_i64Money, 4000);
  EXPECT_EQ(u->m_i64Money, 999);
  // The payer still has 4000 and the counter stands at 60, so only the dead state can cause this
  // refusal.
  u->m_byState = VO_STATE_DEAD;
  EXPECT_EQ(u->RefillSelectedAmmo(kAmmo, 1, payer), 0);
}

// A price that comes out as 0 is a refusal and not a free refill, and so is an amount of zero or
// less other than -1.
TEST_F(UnitTradeMoneyTest, RefillsWithoutAPriceOrPack) {
  struct Case {
    int id;
    int amount;
    const char* why;
  };
  for (const Case& c : {Case{kCheapAmmo, 50, "1 x 50 / 100 truncates to 0"}, Case{kNoPackAmmo, 5, "pack size 0"},
                        Case{kNoPackAmmo, -1, "one pack of size 0"}, Case{kAmmo, 0, "nothing bought"},
                        Case{kAmmo, -5, "a negative amount"}}) {
    BCVoUnit* u = Player();
    // More than enough money, so that no case is refused for its price.
    u->m_i64Money = 1000000;
    BCEquipment* ammo = WearAmmo(u, c.id, 10);
    // Cleared after the ammunition is worn, so a set mark afterwards could come only from the
    // refill.
    u->m_bEquipDirty = 0;
    EXPECT_EQ(u->RefillSelectedAmmo(c.id, c.amount, nullptr), 0) << c.why;
    EXPECT_EQ(ammo->m_iCounter, 10) << c.why;
    EXPECT_EQ(u->m_i64Money, 1000000) << c.why;
    EXPECT_EQ(u->m_bEquipDirty, 0) << c.why;
  }
  // These refusals are silent: none of them writes to the error log.
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(UnitTradeMoneyTest, CompanionRefillsArePaidByTheRider) {
  BCVoUnit* rider = Player();
  rider->m_i64Money = 3000;
  EXPECT_EQ(rider->RefillCompanionSelectedAmmo(kAmmo, -1), 0) << "no companion";
  BCVoUnit* mount = Player();
  BCEquipment* ammo = WearAmmo(mount, kAmmo, 0);
  // The handle and the flag are both set here; the call above, made before either, found no
  // companion.
  rider->m_unitPD->m_hCompanion.Set(mount);
  rider->m_dwCompanionFlags |= 0x1u;
  EXPECT_EQ(rider->RefillCompanionSelectedAmmo(kAmmo, -1), 1);
  EXPECT_EQ(ammo->m_iCounter, 50);
  EXPECT_EQ(rider->m_i64Money, 2000);
  // The return value says only that the companion was asked. The id matches no worn ammunition and
  // no money leaves the rider, yet the answer is 1, so a caller cannot read it as a refill.
  EXPECT_EQ(rider->RefillCompanionWornAmmo(kAmmo + 1, -1), 1) << "asked, whatever the refill answered";
  EXPECT_EQ(rider->m_i64Money, 2000);
}

// The sums lie above 4294967295, so a step that cut money down to 32 bits would show in the
// balances or in the lines.
TEST_F(UnitTradeMoneyTest, WarehouseMoneyAndItsLines) {
  BCVoUnit* u = Player();
  u->SetNickName("keeper");
  u->m_i64Money = 6000000000LL;
  // A deposit of zero is not refused: it writes the first of the expected lines.
  u->DepositChangoMoney(0);
  u->DepositChangoMoney(5000000000LL);
  EXPECT_EQ(u->m_unitPD->m_chango.m_i64Money, 5000000000LL);
  EXPECT_EQ(u->m_i64Money, 1000000000LL);
  EXPECT_EQ(u->m_dwPDDirty & 0x4u, 0x4u);
  // From here to the clearing of the flag each call must be refused. The amounts are one above
  // what is there, or negative, or a 1 that could be paid but for the lock or the flag.
  u->DepositChangoMoney(1000000001LL);  // more than the unit has
  u->DepositChangoMoney(-1);
  u->WithdrawChangoMoney(5000000001LL);  // more than the warehouse has
  u->WithdrawChangoMoney(-1);
  u->m_bActionLock = 1;
  u->WithdrawChangoMoney(1);
  u->m_bActionLock = 0;
  u->m_uFlags |= 0x20u;
  u->DepositChangoMoney(1);
  u->m_uFlags &= ~0x20u;
  EXPECT_EQ(u->m_unitPD->m_chango.m_i64Money, 5000000000LL);
  EXPECT_EQ(u->m_i64Money, 1000000000LL);
  u->WithdrawChangoMoney(2000000000LL);
  EXPECT_EQ(u->m_unitPD->m_chango.m_i64Money, 3000000000LL);
  EXPECT_EQ(u->m_i64Money, 3000000000LL);
  // The three numbers are the amount, the warehouse balance after it and the unit's balance after
  // it. The withdrawal reads 2000000000, then 5000000000 - 2000000000, then 1000000000 +
  // 2000000000. The refused calls add no line.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "keeper\t\tAD_MO_2_C\t0,0,6000000000",
                         "keeper\t\tAD_MO_2_C\t5000000000,5000000000,1000000000",
                         "keeper\t\tGT_MO_F_C\t2000000000,3000000000,3000000000",
                     }));
}

TEST_F(UnitTradeMoneyTest, ATradeExchangesItemsAndMoneyWithBothLines) {
  BCVoUnit* a = Trader("alpha", 6000000000LL);
  BCVoUnit* b = Trader("beta", 7);
  BCVoObject* sword = Put(a->m_unitPD->m_mainBag, kPlain, 0);
  BCVoObject* herbs = Put(b->m_unitPD->m_mainBag, kStack, 4, 5);
  Offer(a, 0, kPlain, 0, 1);
  // Three of a stack of five, so the stack has to be split: the old object stays with 2 and a new
  // one carries 3 to the other unit. The sword is offered whole and changes bags as the same
  // object.
  Offer(b, 0, kStack, 4, 3);
  a->m_pTradeOffer->m_i64Money = 5000000000LL;
  // A marker value: a completed trade does not write the result, so a caller must look at the
  // return value first.
  int result = 42;
  ASSERT_EQ(a->CompleteP2PTrade(b, &result), 1);
  EXPECT_EQ(result, 42) << "left as it was";
  EXPECT_EQ(a->m_i64Money, 1000000000LL);
  EXPECT_EQ(b->m_i64Money, 5000000007LL);
  EXPECT_EQ(b->m_unitPD->m_mainBag.FindItemObject(kPlain), sword);
  EXPECT_EQ(a->m_unitPD->m_mainBag.GetItemObjectAt(0), nullptr);
  EXPECT_EQ(GetItemCount(herbs), 2);
  BCVoObject* got = a->m_unitPD->m_mainBag.FindItemObject(kStack);
  ASSERT_NE(got, nullptr);
  EXPECT_NE(got, herbs);
  EXPECT_EQ(GetItemCount(got), 3);
  EXPECT_EQ(a->m_dwPDDirty & 0x2u, 0x2u);
  EXPECT_EQ(b->m_dwPDDirty & 0x2u, 0x2u);
  // The partner's line comes first. Each line holds the unit, the other side, the money received
  // and the unit's balance after paying its own offer but before the received money is added. For
  // beta that is 7 - 0 = 7, though it ends with 5000000007; for alpha it is 6000000000 -
  // 5000000000.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"beta\talpha\tTK_MO\t5000000000,7", "alpha\tbeta\tTK_MO\t0,1000000000"}));
}

// Two empty offers also complete. The first number is then 0 and the second the unchanged balance.
TEST_F(UnitTradeMoneyTest, ATradeWithoutMoneyStillWritesBothLines) {
  BCVoUnit* a = Trader("alpha", 10);
  BCVoUnit* b = Trader("beta", 20);
  int result = 0;
  ASSERT_EQ(a->CompleteP2PTrade(b, &result), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"beta\talpha\tTK_MO\t0,20", "alpha\tbeta\tTK_MO\t0,10"}));
}

TEST_F(UnitTradeMoneyTest, ATradeThatCannotPlaceEverythingChangesNothing) {
  // B's main bag filled after its offer's snapshot: the offers' test passes,
  // but the unrestricted item has no place left in B's main bag.
  BCVoUnit* a = Trader("alpha", 100);
  BCVoUnit* b = Trader("beta", 200);
  Put(a->m_unitPD->m_mainBag, kPlain, 0);
  Put(a->m_unitPD->m_mainBag, kStack, 1, 9);
  Put(b->m_unitPD->m_mainBag, kDurable, 143);
  FillBut(b->m_unitPD->m_mainBag, 1);
  Offer(a, 0, kStack, 1, 4);  // a split stack: made before anything moves
  Offer(a, 1, kPlain, 0, 1);
  Offer(b, 0, kDurable, 143, 1);
  // Both sums are covered, 50 of 100 and 70 of 200, so the refusal cannot come from the money.
  a->m_pTradeOffer->m_i64Money = 50;
  b->m_pTradeOffer->m_i64Money = 70;
  // Taken once the offers are complete and right before the trade, so that any difference is the
  // trade's doing.
  const std::string beforeA = Snapshot(a), beforeB = Snapshot(b);
  const int registered = g_bcInstMgr.GetObjectCount();
  int result = -1;
  EXPECT_EQ(a->CompleteP2PTrade(b, &result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Snapshot(a), beforeA);
  EXPECT_EQ(Snapshot(b), beforeB);
  // The object count is compared only after three ticks of the delayed call list, which gives a
  // deferred removal the time to run.
  for (int i = 0; i < 3; ++i) {
    ++g_iClientTick;
    g_bcDelayedCallList.Run();
  }
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), registered) << "the made part of the stack is gone again";
  EXPECT_TRUE(Lines().empty());
}

// The result is set to -1 before the checked refusals, so that a 0 proves the call wrote it.
TEST_F(UnitTradeMoneyTest, TradeRefusalsAndTheirCodes) {
  BCVoUnit* a = Trader("alpha", 100);
  BCVoUnit* b = Trader("beta", 100);
  int result = -1;
  a->m_pTradeOffer->m_i64Money = 101;
  EXPECT_EQ(a->CompleteP2PTrade(b, &result), 0);
  EXPECT_EQ(result, 0) << "more money than A has";
  a->m_pTradeOffer->m_i64Money = -5;
  result = -1;
  EXPECT_EQ(a->CompleteP2PTrade(b, &result), 0);
  EXPECT_EQ(result, 0) << "a negative offer";
  EXPECT_EQ(a->m_i64Money, 100);
  a->m_pTradeOffer->m_i64Money = 0;
  Offer(a, 3, kPlain, 7, 1, 6);  // source kind 6
  result = -1;
  EXPECT_EQ(a->CompleteP2PTrade(b, &result), 0);
  EXPECT_EQ(result, 0);
  a->m_pTradeOffer->m_aGrid[3] = OfferGridEntry{};
  // B's bags cannot hold A's item in the record view: code 1.
  Put(a->m_unitPD->m_mainBag, kFiller, 0);
  Offer(a, 0, kFiller, 0, 1);
  FillBut(b->m_unitPD->m_mainBag, 8);
  // The snapshot is taken again after the bag was filled, so the offer's own view already shows
  // the lack of room. Without this the refusal would come later, while placing the items, and with
  // code 0.
  b->SnapshotTradeOffer(0);
  result = -1;
  EXPECT_EQ(a->CompleteP2PTrade(b, &result), 0);
  EXPECT_EQ(result, 1);
  // B's bags are still too full, yet the code is now 0 and not 1: the open offer is checked before
  // the room.
  a->m_pTradeOffer->m_byFlag = 0;
  result = -1;
  EXPECT_EQ(a->CompleteP2PTrade(b, &result), 0);
  EXPECT_EQ(result, 0) << "no open offer";
  EXPECT_EQ(a->CompleteP2PTrade(nullptr, &result), 0);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(UnitTradeMoneyTest, TakingChecksEverySourceKindFirst) {
  BCVoUnit* a = Trader("alpha", 0);
  BCVoObject* sword = Put(a->m_unitPD->m_mainBag, kPlain, 0);
  Offer(a, 0, kPlain, 0, 1);
  // The bad kind stands in the second slot, behind a good one. Taking slot by slot without
  // checking them all first would already have removed the sword.
  Offer(a, 1, kPlain, 5, 1, 9);
  BCVoObject* list[P2P_GRID_SLOTS] = {};
  int count = -1;
  EXPECT_EQ(a->TakeP2PTradeItems(a->m_pTradeOffer, &count, list), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(a->m_unitPD->m_mainBag.GetItemObjectAt(0), sword) << "nothing taken";
  // Only the entry is reset; the count of slot 1 stays at 1. The empty entry is skipped all the
  // same, and one item is taken.
  a->m_pTradeOffer->m_aGrid[1] = OfferGridEntry{};
  EXPECT_EQ(a->TakeP2PTradeItems(a->m_pTradeOffer, &count, list), 1);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(list[0], sword);
  // Putting it where there is no room: refused for that object and said so.
  BCVoUnit* full = Trader("full", 0);
  FillBut(full->m_unitPD->m_mainBag, 0);
  // The failed call leaves the object in the list, so the same list can put the sword back with
  // its first owner below.
  EXPECT_EQ(full->PutP2PTradeItems(a, 1, list), 0);
  EXPECT_FALSE(ReadErrorLogs().empty());
  EXPECT_EQ(a->PutP2PTradeItems(full, 1, list), 1);
  EXPECT_EQ(a->m_unitPD->m_mainBag.FindItemObject(kPlain), sword);
}
