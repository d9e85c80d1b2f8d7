// The unit's trade offer record as rules: the snapshot of what the unit
// carries and wears, the picks into the hand slot with their limits, the
// money and confirm wrappers, the check of the offered items and the first
// bytes of the offer message.
#include <gtest/gtest.h>

#include <vector>

#include "Share/unit_server_fixture.h"
#include "net/coder.h"
#include "rules/tables/p2p_trade_offer.h"

using namespace unit_server_test;

namespace {

// Tests how a unit's trade offer record is filled and then changed. Each test dresses a player
// unit or fills its bags through the fixture, calls SnapshotTradeOffer to copy that state into
// m_pTradeOffer, and then works on the copy with the pick, money, check and write methods. The
// snapshot has to come first: it sets m_byFlag, and picks and money return 0 on a record that
// exists but was never snapshotted. Owner allocates a record only when the unit has none.
class TradeOfferRecordTest : public UnitServerTest {
 protected:
  BCVoUnit* Owner() {
    BCVoUnit* u = Player();
    if (u->m_pTradeOffer == nullptr) u->m_pTradeOffer = new BSP2PTradeOffer;
    return u;
  }
};

}  // namespace

TEST_F(TradeOfferRecordTest, TheSnapshotCopiesBagsAndWornSlots) {
  BCVoUnit* u = Owner();
  Put(u->m_unitPD->m_mainBag, kFiller, 0);
  BCEquipment* worn = Wear(u, 4, kDurable);
  worn->SetItemValue1(3);
  worn->SetOption(2, 9);
  worn->SetDurability(12);
  WearBody(u, 1, kBody);
  // Stale values planted before the snapshot; the expectations below show that it resets the grid
  // entry to id 0, its count to -1 and the money to 0.
  u->m_pTradeOffer->m_aGrid[5].defId = 77;
  u->m_pTradeOffer->m_i64Money = 9;
  u->SnapshotTradeOffer(1234);
  const BSP2PTradeOffer& o = *u->m_pTradeOffer;
  EXPECT_EQ(o.m_byFlag, 1);
  EXPECT_EQ(o.m_dwCallerValue, 1234u);
  EXPECT_EQ(o.m_awEquipIds[4], kDurable);
  EXPECT_EQ(o.m_equip.attackPlus[4], 3);
  EXPECT_EQ(o.m_equip.options[4][2], 9);
  EXPECT_EQ(o.m_equip.wear[4], 12);
  EXPECT_EQ(o.m_awBodyIds[1], kBody);
  EXPECT_EQ(o.m_awEquipIds[5], 0);
  EXPECT_EQ(o.m_aGrid[5].defId, 0);
  EXPECT_EQ(o.m_aiGridCounts[5], -1);
  EXPECT_EQ(o.m_i64Money, 0);
  EXPECT_EQ(o.m_byAfterCreatures, 0) << "no companion copy";
  // The snapshot's bag holds the filler as a record, its area taken: no
  // second filler fits there.
  EXPECT_EQ(u->m_pTradeOffer->m_mainBag.GetItemIdAt(0), kFiller);
  EXPECT_EQ(u->m_pTradeOffer->m_mainBag.AddItemRecord(InvItemCount{kFiller, 1}), 0);
  // The filler covers 8 x 17 = 136 of the bag's 144 cells, so the last row still takes a 1 x 1
  // item.
  EXPECT_EQ(u->m_pTradeOffer->m_mainBag.AddItemRecord(InvItemCount{kPlain, 1}), 1);
  BCVoUnit* bare = MakeUnit(kPlayer);
  if (bare->m_pTradeOffer == nullptr) bare->m_pTradeOffer = new BSP2PTradeOffer;
  delete bare->m_unitPD;
  bare->m_unitPD = nullptr;
  bare->SnapshotTradeOffer(5);
  EXPECT_EQ(bare->m_pTradeOffer->m_byFlag, 0) << "nothing without persistent data";
}

TEST_F(TradeOfferRecordTest, PicksAndTheirLimits) {
  BCVoUnit* u = Owner();
  EXPECT_EQ(u->PickEquipFromP2PInvPanel(3), 0) << "no active record";
  Wear(u, 3, kDurable)->SetItemValue2(6);
  WearBody(u, 2, kBody);
  u->SnapshotTradeOffer(0);
  // 23 and 11 are the first indices past the 23 equipment slots (0 to 22) and the 11 body slots (0
  // to 10). Exactly four log lines also prove that the earlier pick without an active record
  // logged nothing.
  EXPECT_EQ(u->PickEquipFromP2PInvPanel(23), 0);
  EXPECT_EQ(u->PickEquipFromP2PInvPanel(-1), 0);
  EXPECT_EQ(u->PickCompoFromP2PInvPanel(11), 0);
  EXPECT_EQ(u->PickCarrierCompoFromP2PInvPanel(11), 0);
  const auto logs = ReadErrorLogs();
  ASSERT_EQ(logs.size(), 4u);
  EXPECT_NE(logs[0].find("PickEquipFromP2PInvPanel[23,10000] INVALID INDEX"), std::string::npos);
  EXPECT_NE(logs[1].find("PickEquipFromP2PInvPanel[-1,10000] INVALID INDEX"), std::string::npos);
  EXPECT_NE(logs[2].find("PickCompoFromP2PInvPanel[11,10000] INVALID INDEX"), std::string::npos);
  EXPECT_NE(logs[3].find("PickCarrierCompoFromP2PInvPanel[11,10000] INVALID INDEX"), std::string::npos);
  EXPECT_EQ(u->PickEquipFromP2PInvPanel(4), 0) << "an empty slot";
  EXPECT_EQ(u->PickEquipFromP2PInvPanel(3), 1);
  const PendingItem& hand = u->m_pTradeOffer->m_pending;
  EXPECT_EQ(hand.defId, kDurable);
  EXPECT_EQ(hand.target, 3);
  EXPECT_EQ(hand.destination, PENDING_TO_EQUIP);
  EXPECT_EQ(hand.defencePlus, 6);
  // A successful pick empties the snapshot's slot, which is why picking slot 3 again returns 0.
  EXPECT_EQ(u->m_pTradeOffer->m_awEquipIds[3], 0);
  EXPECT_EQ(u->m_pTradeOffer->m_awEquipCounts[3], 0xFFFF);
  EXPECT_EQ(u->PickEquipFromP2PInvPanel(3), 0) << "picked twice";
  // The hand still holds the item from equipment slot 3, yet this pick succeeds and replaces it;
  // PickTradeBagItem below refuses an occupied hand.
  EXPECT_EQ(u->PickCompoFromP2PInvPanel(2), 1);
  EXPECT_EQ(u->m_pTradeOffer->m_pending.destination, PENDING_TO_BODY);
  EXPECT_EQ(u->m_pTradeOffer->m_pending.count, -1);
  EXPECT_EQ(u->PickTradeBagItem(0, 1, 0), 0) << "the hand already holds an item";
  // Empties the hand so that the next refusal comes from the count of 0 alone.
  u->m_pTradeOffer->ClearPending();
  EXPECT_EQ(u->PickTradeBagItem(0, 0, 0), 0) << "a count of 0";
  EXPECT_EQ(u->PickTradeBagItem(0, 1, 1), 1) << "asked of the second bag";
}

TEST_F(TradeOfferRecordTest, MoneyConfirmAndReset) {
  BCVoUnit* u = Owner();
  u->m_i64Money = 5000000000LL;
  EXPECT_EQ(u->SetTradeMoney(0, 1), 0) << "no active record";
  u->SnapshotTradeOffer(0);
  // The amount travels as two 32-bit halves, low one first: 5000000000 = 1 * 2^32 + 705032704, so
  // the call passes 705032704 and 1.
  EXPECT_EQ(u->SetTradeMoney(uint32_t(5000000000LL & 0xFFFFFFFF), 1), 1);
  EXPECT_EQ(u->m_pTradeOffer->m_i64Money, 5000000000LL);
  EXPECT_EQ(u->SetTradeMoney(uint32_t(5000000001LL & 0xFFFFFFFF), 1), 0) << "one more than the unit has";
  // A high half of 0x80000000 sets the sign bit of the 64-bit amount. Refused amounts leave the
  // stored money as it was.
  EXPECT_EQ(u->SetTradeMoney(0, 0x80000000u), 0) << "negative";
  EXPECT_EQ(u->m_pTradeOffer->m_i64Money, 5000000000LL);
  EXPECT_EQ(u->SetTradeConfirm(0x1203), 1);
  // Of 0x1203 only the low byte 0x03 is kept.
  EXPECT_EQ(u->m_pTradeOffer->m_byConfirm, 3);
  EXPECT_EQ(u->ResetTradeOffer(), 1);
  BCVoUnit* none = MakeUnit(kPlayer);
  EXPECT_EQ(none->ResetTradeOffer(), 0);
  EXPECT_EQ(none->SetTradeConfirm(1), 0);
}

TEST_F(TradeOfferRecordTest, CheckingTheOfferedItemsBySource) {
  BCVoUnit* u = Owner();
  Put(u->m_unitPD->m_mainBag, kStack, 6, 4);
  Put(u->m_unitPD->m_bag2, kPlain, 2);
  Wear(u, 7, kDurable);
  WearBody(u, 10, kBody);
  u->SnapshotTradeOffer(0);
  // An offered item is spread over two parallel arrays, the grid entry and its count, so both are
  // written under the same index.
  auto entry = [&](int slot, int id, int position, int kind, int count) {
    OfferGridEntry& e = u->m_pTradeOffer->m_aGrid[slot];
    e = OfferGridEntry{uint16_t(id), uint16_t(position), uint16_t(position), 0, uint8_t(kind)};
    u->m_pTradeOffer->m_aiGridCounts[slot] = count;
  };
  entry(0, kStack, 6, PENDING_TO_MAIN_BAG, 4);
  entry(1, kPlain, 2, PENDING_TO_SECOND_BAG, 1);
  entry(2, kDurable, 7, PENDING_TO_EQUIP, 1);
  entry(3, kBody, 10, PENDING_TO_BODY, 1);
  // These four entries must pass first, so that each failure below can only come from the entry in
  // grid slot 4.
  EXPECT_EQ(u->CheckTradeOfferItems(u->m_pTradeOffer), 1);
  struct Case {
    int id, position, kind, count;
    const char* why;
  };
  const Case failing[] = {
      {kStack, 6, PENDING_TO_MAIN_BAG, 5, "more than the stack holds"},
      {kPlain, 6, PENDING_TO_MAIN_BAG, 1, "another item at the cell"},
      {kDurable, 8, PENDING_TO_EQUIP, 1, "an empty slot"},
      {kBody, 11, PENDING_TO_BODY, 1, "body slot 11"},
      {kDurable, 23, PENDING_TO_EQUIP, 1, "equipment slot 23"},
      {kDurable, 7, PENDING_TO_COMPANION_EQUIP, 1, "no companion"},
      {kDurable, 7, 6, 1, "source kind 6"},
  };
  // Each case overwrites grid slot 4, so failures do not add up.
  for (const Case& c : failing) {
    entry(4, c.id, c.position, c.kind, c.count);
    EXPECT_EQ(u->CheckTradeOfferItems(u->m_pTradeOffer), 0) << c.why;
  }
}

TEST_F(TradeOfferRecordTest, TheOfferMessageBeginsWithTheWornIds) {
  BCVoUnit* u = Owner();
  WearBody(u, 0, kBody);
  Wear(u, 0, kDurable);
  u->SnapshotTradeOffer(0);
  std::vector<uint8_t> buffer(4096, 0xEE);
  CCoder coder;
  coder.Attach(buffer.data(), int(buffer.size()));
  ASSERT_EQ(u->WriteTradeOffer(1, coder), 1);
  const std::vector<uint8_t> head(buffer.begin() + PACKET_HEADER_SIZE, buffer.begin() + PACKET_HEADER_SIZE + 9);
  // Five mask bytes, then the 16-bit ids, low byte first. The mask runs from the most significant
  // bit with the 11 body slots ahead: body slot 0 is bit 0, giving 0x80 in the first byte, and
  // equipment slot 0 is bit 11, giving 0x10 in the second.
  EXPECT_EQ(head, (std::vector<uint8_t>{0x80, 0x10, 0, 0, 0, uint8_t(kBody), uint8_t(kBody >> 8), uint8_t(kDurable),
                                        uint8_t(kDurable >> 8)}));
  std::vector<uint8_t> small(64);
  CCoder full;
  full.Attach(small.data(), int(small.size()));
  EXPECT_EQ(u->WriteTradeOffer(1, full), 0) << "a buffer too small is refused";
}
