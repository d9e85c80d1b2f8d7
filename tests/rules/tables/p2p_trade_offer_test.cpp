// The player item record: its offer grid geometry, the copy, and the lock
// that lets the network side decode into the process-wide records while the
// trade window copies them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "net/coder.h"
#include "rules/tables/p2p_trade_offer.h"
#include "support/bag_format_writer.h"
#include "support/bag_world_fixture.h"
#include "support/error_logs.h"

namespace {

enum : int { kPlain = 40001, kSquare = 40002, kPole = 40004, kStack = 40010 };

class TradeOfferTest : public BagWorldTest {
 protected:
  // The definitions are added before OpenDefs. A failed ASSERT here keeps the test body from
  // running without them.
  void SetUp() override {
    BagWorldTest::SetUp();
    AddItemDef(kPlain, {});
    AddItemDef(kSquare, {2, 2});
    AddItemDef(kPole, {1, 4});
    AddItemDef(kStack, {1, 1, 1});
    ASSERT_EQ(OpenDefs(), 1);
  }
};

TEST_F(TradeOfferTest, ConstructorClearsTheRecord) {
  BSP2PTradeOffer offer;
  EXPECT_EQ(offer.m_byFlag, 0);
  // The constructor allocates no bag arrays, so a test that writes to bag cells calls InitBags
  // first.
  EXPECT_FALSE(offer.m_mainBag.HasArrays());
  for (int i = 0; i < P2P_EQUIP_SLOTS; ++i) {
    // An unset count is -1 in the grid and in the pending item, and 0xFFFF, the same bits in 16,
    // in the equipment slots.
    EXPECT_EQ(offer.m_awEquipCounts[i], 0xFFFF);
    EXPECT_EQ(offer.m_awCompanionEquipCounts[i], 0xFFFF);
  }
  for (int s = 0; s < P2P_GRID_SLOTS; ++s) EXPECT_EQ(offer.m_aiGridCounts[s], -1);
  EXPECT_EQ(offer.m_pending.count, -1);
  EXPECT_EQ(offer.m_i64Money, 0);
}

TEST_F(TradeOfferTest, ASquareFitsTheGridOnlyInside) {
  // The grid is 8 columns by 4 rows, with slot = row * 8 + column. A 2 x 2 at slot 6 fills columns
  // 6 and 7, but at 7 it would need column 8. At 16 it fills rows 2 and 3, and at 24 it would need
  // row 4.
  BSP2PTradeOffer offer;
  struct Case {
    int slot, fits;
  } cases[] = {{6, 1}, {7, 0}, {16, 1}, {24, 0}, {0, 1}, {31, 0}, {-1, 0}, {32, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(offer.CanPlaceInGrid(c.slot, 2, 2, 1), c.fits) << c.slot;
    // FitsEquipGrid takes a column and a row, which -1 and 32 do not have within the grid.
    if (c.slot >= 0 && c.slot < 32) {
      EXPECT_EQ(offer.FitsEquipGrid(kSquare, c.slot % 8, c.slot / 8), c.fits) << c.slot;
    }
  }
  EXPECT_EQ(offer.FitsEquipGrid(39999, 0, 0), 0);  // no definition
  int w = 0, h = 0;
  // The pole is 4 high and fills all four rows, so it fits only when it starts at row 0.
  EXPECT_EQ(offer.GetFitSize(kPole, 3, 0, &w, &h), 1);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 4);
}

TEST_F(TradeOfferTest, FreeSlotSearchAndSlotLookUps) {
  BSP2PTradeOffer offer;
  int slot = -5;
  ASSERT_EQ(offer.FindFreeGridSlot(1, 4, &slot), 1);
  EXPECT_EQ(slot, 0);
  offer.m_aGrid[0].defId = kPlain;
  offer.m_aiGridCounts[0] = 3;
  // A 1 x 4 needs a whole column. The item at slot 0 blocks column 0, so the search moves on to
  // slot 1.
  ASSERT_EQ(offer.FindFreeGridSlot(1, 4, &slot), 1);
  EXPECT_EQ(slot, 1);
  offer.m_aGrid[9].defId = kSquare;
  offer.m_aiGridCounts[9] = 1;
  int found = -1, defId = 0, count = 0;
  // Column 2, row 2 is slot 18. The square at 9 covers 9, 10, 17 and 18, and the answer names its
  // anchor, 9. Column 3 is already outside.
  EXPECT_EQ(offer.GetSlotItem(2, 2, &found, &defId, &count), 1);  // covered by the square at 9
  EXPECT_EQ(found, 9);
  EXPECT_EQ(defId, kSquare);
  EXPECT_EQ(offer.GetSlotItem(3, 2, &found), 0);
  EXPECT_EQ(offer.GetSlotValue(kPlain), 3);
  EXPECT_EQ(offer.FindGridSlot(kSquare, &found), 1);
  EXPECT_EQ(found, 9);
  // A failed search overwrites the output with -1, so the 9 found before does not linger.
  EXPECT_EQ(offer.FindGridSlot(kPole, &found), 0);
  EXPECT_EQ(found, -1);
  EXPECT_EQ(offer.GetGridDefId(32), 0);
}

TEST_F(TradeOfferTest, ACopyKeepsTheGridButNotTheOccupancy) {
  BSP2PTradeOffer from, to;
  from.InitBags();
  from.m_aGrid[4].defId = kSquare;
  from.m_i64Money = 123456789012LL;
  from.m_awEquipIds[22] = 7;
  from.m_mainBag.m_pItemCells[5].defId = kPlain;
  from.m_mainBag.m_pItemCells[5].anchor = 5;
  // Marks the source's slots, so the 0 found in the copy below shows that CopyTo does not carry
  // the marks over.
  from.RebuildGridOccupancy();
  from.CopyTo(&to, 1);
  EXPECT_EQ(to.m_aGrid[4].defId, kSquare);
  EXPECT_EQ(to.m_i64Money, 123456789012LL);
  EXPECT_EQ(to.m_awEquipIds[22], 7);
  EXPECT_EQ(to.m_mainBag.m_pItemCells[5].defId, kPlain);
  // The target never called InitBags, so CopyTo must have given it its bags.
  EXPECT_EQ(to.m_bag2.GetCellCount(), 24);
  EXPECT_EQ(to.m_abyGridOccupied[4], 0);
  to.RebuildGridOccupancy();
  // The square at 4 covers 4, 5, 12 and 13; the far corner shows that the whole shape was marked.
  EXPECT_EQ(to.m_abyGridOccupied[13], 1);
}

// Both process-wide records get their bags, so the partner's decode reads
// its second bag from the right place.
TEST_F(TradeOfferTest, BothReportedRecordsDecodeTheirBags) {
  for (BSP2PTradeOffer* offer : {&g_p2pMyOffer, &g_p2pPartnerOffer}) {
    // Drops arrays left by an earlier test, so the decode has to supply the bags itself.
    offer->FreeBags();
    BagFixtureCell main;
    main.cell = 2;
    main.defId = kPlain;
    main.anchor = 2;
    BagFixtureCell second;
    second.cell = 12;
    second.defId = kSquare;
    second.anchor = 12;
    // The main bag's long message comes first, then the second bag's short one; the decode reads
    // them in that order.
    std::string bytes = WrapBagPacket(300, WriteBagMessageLong({main}) + WriteBagMessageShort({second}));
    CCoder coder;
    coder.AttachReader(reinterpret_cast<uint8_t*>(bytes.data()));
    ASSERT_EQ(DecodeTradeOfferBags(offer, coder), 1);
    EXPECT_EQ(offer->m_mainBag.m_pItemCells[2].defId, kPlain);
    EXPECT_EQ(offer->m_bag2.m_pItemCells[12].defId, kSquare);
    // In a bag 8 cells wide, the square at 12 covers 12, 13, 20 and 21. The far corner must point
    // back to its anchor.
    EXPECT_EQ(offer->m_bag2.m_pOccupancy[21].anchor, 12);
    // The cursor stands at the end only if both messages were read in full.
    EXPECT_EQ(coder.m_pCursor, coder.m_pReadEnd);
  }
  RemoveErrorLogs();
}

TEST_F(TradeOfferTest, GridItemsMoveThroughThePendingItem) {
  BSP2PTradeOffer offer;
  offer.m_aGrid[0].defId = kStack;
  offer.m_aiGridCounts[0] = 10;
  offer.m_aGrid[9].defId = kSquare;
  // -1 marks an item that carries no stack count.
  offer.m_aiGridCounts[9] = -1;
  offer.m_gridValues.attackPlus[9] = 12;
  EXPECT_EQ(offer.TakeGridItem(0, 11), 0);  // more than the stack holds
  EXPECT_EQ(offer.TakeGridItem(0, 0), 0);
  // Taking 4 of 10 splits the stack: 4 become pending and 6 stay at slot 0.
  ASSERT_EQ(offer.TakeGridItem(0, 4), 1);
  EXPECT_EQ(offer.m_pending.defId, kStack);
  EXPECT_EQ(offer.m_pending.count, 4);
  EXPECT_EQ(offer.m_aiGridCounts[0], 6);
  EXPECT_EQ(offer.TakeGridItem(18, 1), 0);  // a pending item exists
  // Dropped on an empty place, the stack joins the one the grid holds.
  ASSERT_EQ(offer.PutPendingInGrid(5), 1);
  EXPECT_EQ(offer.m_aGrid[5].defId, kStack);
  EXPECT_EQ(offer.m_aiGridCounts[5], 10);
  EXPECT_EQ(offer.m_aGrid[0].defId, 0);
  EXPECT_EQ(offer.m_pending.defId, 0);
  // The square, taken through a covered slot, exchanges with the stack.
  ASSERT_EQ(offer.TakeGridItem(18, 1), 1);
  EXPECT_EQ(offer.m_pending.defId, kSquare);
  EXPECT_EQ(offer.m_pending.attackPlus, 12);
  EXPECT_EQ(offer.m_aGrid[9].defId, 0);
  EXPECT_EQ(offer.PutPendingInGrid(7), 0);  // a 2 x 2 does not fit at column 7
  // At slot 4 the square covers 4, 5, 12 and 13 and so meets the stack at 5. The two change
  // places, leaving all 10 pending.
  ASSERT_EQ(offer.PutPendingInGrid(4), 1);
  EXPECT_EQ(offer.m_aGrid[4].defId, kSquare);
  EXPECT_EQ(offer.m_pending.defId, kStack);
  EXPECT_EQ(offer.m_pending.count, 10);
}

TEST_F(TradeOfferTest, PlacingThePendingItemChecksItsSlot) {
  BSP2PTradeOffer offer;
  offer.InitBags();
  struct Case {
    uint8_t destination;
    uint16_t target;
    int want;
  } cases[] = {
      {PENDING_TO_EQUIP, 22, 1},     {PENDING_TO_EQUIP, 22, 0},  // the slot is taken now
      {PENDING_TO_EQUIP, 23, 0},     {PENDING_TO_BODY, 10, 1},       {PENDING_TO_COMPANION_BODY, 11, 0},
      {PENDING_TO_MAIN_BAG, 143, 1}, {PENDING_TO_SECOND_BAG, 24, 0}, {6, 0, 0},
  };
  // The cases share one offer and depend on their order: the second finds slot 22 filled by the
  // first. 143 is the last of the main bag's 144 cells, 24 is one past the end of the second bag,
  // and 6 is no known destination.
  for (const Case& c : cases) {
    // A refused item stays pending, so each case starts from a fresh one.
    offer.m_pending = PendingItem{};
    offer.m_pending.defId = kPlain;
    offer.m_pending.destination = c.destination;
    offer.m_pending.target = c.target;
    offer.m_pending.anchor = c.target;
    offer.m_pending.count = 3;
    EXPECT_EQ(offer.PlacePending(), c.want) << int(c.destination) << " " << c.target;
    EXPECT_EQ(offer.m_pending.defId, c.want ? 0 : kPlain);
  }
  EXPECT_EQ(offer.m_awEquipIds[22], kPlain);
  EXPECT_EQ(offer.m_awEquipCounts[22], 3);
  EXPECT_EQ(offer.m_awBodyIds[10], kPlain);
  EXPECT_EQ(offer.m_mainBag.m_pItemCells[143].defId, kPlain);
  offer.m_pending = PendingItem{};
  EXPECT_EQ(offer.PlacePending(), 0);
}

TEST_F(TradeOfferTest, AcceptedSlotsGoToTheTargetsBags) {
  BSP2PTradeOffer offer, target;
  target.InitBags();
  offer.m_aGrid[0].defId = kPlain;
  offer.m_aiGridCounts[0] = -1;
  offer.m_aGrid[1].defId = kStack;
  offer.m_aiGridCounts[1] = 5;
  // Despite its name, this call also moves goods: the checks after it find the items in the
  // target's main bag.
  EXPECT_EQ(offer.AllSlotsAccepted(&target), 1);
  EXPECT_EQ(target.m_mainBag.ContainsDefId(kPlain), 1);  // category 0 goes to the main bag
  EXPECT_EQ(target.m_mainBag.CountItem(kStack), 5);
  BSP2PTradeOffer full;  // no bags at all
  EXPECT_EQ(offer.AllSlotsAccepted(&full), 0);
}

TEST_F(TradeOfferTest, ABagCellMovesIntoThePendingItem) {
  BCInvBag bag;
  // 8 by 18 makes 144 cells, so cell 144 used below is the first one outside.
  bag.Init(8, 18);
  BSP2PTradeOffer target;
  bag.m_pItemCells[6].defId = kStack;
  bag.m_pItemCells[6].anchor = 6;
  bag.m_piCount[6] = 10;
  bag.m_pItemCells[9].defId = kPlain;
  bag.m_pItemCells[9].anchor = 9;
  bag.m_pwAttackPlus[9] = 33;
  EXPECT_EQ(bag.TakeItemToPending(6, 11, &target, 0), 0);  // more than held
  EXPECT_EQ(bag.TakeItemToPending(144, 1, &target, 0), 0);
  EXPECT_EQ(bag.TakeItemToPending(7, 1, &target, 0), 0);  // empty cell
  // The last argument picks where the item is bound: 1 sets the second bag as its destination.
  ASSERT_EQ(bag.TakeItemToPending(6, 4, &target, 1), 1);
  EXPECT_EQ(target.m_pending.count, 4);
  EXPECT_EQ(target.m_pending.destination, PENDING_TO_SECOND_BAG);
  EXPECT_EQ(bag.m_piCount[6], 6);
  EXPECT_EQ(bag.m_pItemCells[6].defId, kStack);  // part of the stack stays
  ASSERT_EQ(bag.TakeItemToPending(9, 1, &target, 0), 1);
  EXPECT_EQ(target.m_pending.defId, kPlain);
  EXPECT_EQ(target.m_pending.attackPlus, 33);
  EXPECT_EQ(bag.m_pItemCells[9].defId, 0);
}

}  // namespace

// Decoding on one thread while the other copies: under ThreadSanitizer this
// shows the lock holds the two apart.
TEST(TradeOfferThreadTest, DecodingAndCopyingAtOnceDoNotRace) {
  // Allocates the bags before the thread starts, so a copy made before the first decode still has
  // cells to read.
  g_p2pPartnerOffer.InitBags();
  BagFixtureCell cell;
  cell.cell = 1;
  cell.defId = 40001;
  cell.anchor = 1;
  cell.count = 1;
  const std::string packet = WrapBagPacket(300, WriteBagMessageLong({cell}) + WriteBagMessageShort({}));
  std::atomic<bool> stop{false};
  std::thread network([&] {
    int rounds = 0;
    // Runs at least 50 rounds even if stop is set early, so the record is sure to hold decoded
    // data at the end.
    while (!stop.load() || rounds < 50) {
      // The reader needs a mutable pointer, so each round works on its own string and the shared
      // packet stays unchanged.
      std::string bytes = packet;
      CCoder coder;
      coder.AttachReader(reinterpret_cast<uint8_t*>(bytes.data()));
      DecodeTradeOfferBags(&g_p2pPartnerOffer, coder);
      ++rounds;
    }
  });
  BSP2PTradeOffer copy;
  for (int i = 0; i < 200; ++i) {
    g_p2pPartnerOffer.CopyTo(&copy, 1);
    // A copy may come before the first decode, so an empty cell is valid here; any id other than 0
    // or 40001 would be a torn read.
    ASSERT_TRUE(copy.m_mainBag.m_pItemCells[1].defId == 0 || copy.m_mainBag.m_pItemCells[1].defId == 40001);
  }
  stop = true;
  // Once the thread has joined, no decode can be under way, so the last copy can be checked for
  // exact values.
  network.join();
  g_p2pPartnerOffer.CopyTo(&copy, 1);
  EXPECT_EQ(copy.m_mainBag.m_pItemCells[1].defId, 40001);
  EXPECT_EQ(copy.m_mainBag.m_piCount[1], 1);
}
