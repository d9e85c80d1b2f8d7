// The offer grid through the unit's wrappers (a whole stack taken, the
// hand's count checked on the way back), the server hook table's client
// answers, and the small helpers: the 16-bit reader step, the seven-word
// block and the one-argument call.
#include <gtest/gtest.h>

#include <cstring>

#include "Share/unit_server_blocks/unit_server_hooks.h"
#include "Share/unit_server_blocks/vo_unit_server_rules.h"
#include "Share/unit_server_fixture.h"
#include "core/util/mem_reader.h"
#include "rules/tables/p2p_trade_offer.h"

using namespace unit_server_test;

namespace {

class TradeGridWrapperTest : public UnitServerTest {
 protected:
  // A unit whose active record's grid holds 10 of the stack at slot 0 and
  // one durable item at slot 9.
  BCVoUnit* Owner() {
    BCVoUnit* u = Player();
    // The record is made only when the unit has none. The snapshot then runs before the slots are
    // filled by hand, so the values written below are the ones the tests see.
    if (u->m_pTradeOffer == nullptr) u->m_pTradeOffer = new BSP2PTradeOffer;
    u->SnapshotTradeOffer(0);
    BSP2PTradeOffer& o = *u->m_pTradeOffer;
    o.m_aGrid[0].defId = kStack;
    o.m_aiGridCounts[0] = 10;
    o.m_aGrid[9].defId = kDurable;
    // A count of -1 sits beside an item that does not stack. In the hand it still counts as one:
    // adding it back with 1 succeeds and with 2 is refused.
    o.m_aiGridCounts[9] = -1;
    return u;
  }
};

}  // namespace

TEST_F(TradeGridWrapperTest, TakeMovesTheWholeItemIntoTheHand) {
  BCVoUnit* none = MakeUnit(kPlayer);
  EXPECT_EQ(none->TakeTradeEquipSlot(0), 0) << "no record";
  BCVoUnit* u = Owner();
  BSP2PTradeOffer& o = *u->m_pTradeOffer;
  EXPECT_EQ(u->TakeTradeEquipSlot(-1), 0);
  EXPECT_EQ(u->TakeTradeEquipSlot(P2P_GRID_SLOTS), 0);
  EXPECT_EQ(u->TakeTradeEquipSlot(20), 0) << "an empty slot";
  ASSERT_EQ(u->TakeTradeEquipSlot(0), 1);
  EXPECT_EQ(o.m_pending.defId, kStack);
  EXPECT_EQ(o.m_pending.count, 10) << "the whole stack";
  EXPECT_EQ(o.m_aGrid[0].defId, 0);
  // The refusal must leave slot 9 as it was, because the same take succeeds further down once the
  // hand is empty.
  EXPECT_EQ(u->TakeTradeEquipSlot(9), 0) << "the hand is full";
  // Back into the grid at slot 3, then the item that does not stack.
  ASSERT_EQ(u->AddTradeEquipSlot(3, 10), 1);
  EXPECT_EQ(o.m_aGrid[3].defId, kStack);
  EXPECT_EQ(o.m_aiGridCounts[3], 10);
  EXPECT_EQ(o.m_pending.defId, 0);
  ASSERT_EQ(u->TakeTradeEquipSlot(9), 1);
  EXPECT_EQ(o.m_pending.defId, kDurable);
  EXPECT_EQ(o.m_aGrid[9].defId, 0);
  // Only the flag changes between the two adds. The second one succeeds, so the refused add must
  // have kept the item in the hand.
  o.m_byFlag = 0;
  EXPECT_EQ(u->AddTradeEquipSlot(12, 1), 0) << "the record is no longer active";
  o.m_byFlag = 1;
  ASSERT_EQ(u->AddTradeEquipSlot(12, 1), 1);
  EXPECT_EQ(o.m_aGrid[12].defId, kDurable);
}

TEST_F(TradeGridWrapperTest, AddRefusesACountTheHandDoesNotHold) {
  BCVoUnit* u = Owner();
  BSP2PTradeOffer& o = *u->m_pTradeOffer;
  EXPECT_EQ(u->AddTradeEquipSlot(3, 1), 0) << "an empty hand";
  ASSERT_EQ(u->TakeTradeEquipSlot(0), 1);
  struct Case {
    int slot, count;
  };
  // The hand holds 10, so 0, a negative count, 9 and 11 all fail: part of a stack cannot be put
  // down. The last two cases carry the right count but a slot just outside each end of the grid.
  // Every refusal has to leave the hand whole, since the next case reuses it.
  for (const Case c : {Case{3, 0}, Case{3, -4}, Case{3, 9}, Case{3, 11}, Case{-1, 10}, Case{P2P_GRID_SLOTS, 10}}) {
    EXPECT_EQ(u->AddTradeEquipSlot(c.slot, c.count), 0) << c.slot << " " << c.count;
    EXPECT_EQ(o.m_pending.defId, kStack);
    EXPECT_EQ(o.m_pending.count, 10);
    EXPECT_EQ(o.m_aGrid[3].defId, 0);
  }
  ASSERT_EQ(u->AddTradeEquipSlot(3, 10), 1);
  ASSERT_EQ(u->TakeTradeEquipSlot(9), 1);
  EXPECT_EQ(u->AddTradeEquipSlot(12, 2), 0) << "one item that does not stack";
  EXPECT_EQ(o.m_pending.defId, kDurable);
}

TEST(UnitServerHooksTest, TheClientsAnswers) {
  const UnitServerHooks hooks = DefaultUnitServerHooks();
  // The table is a global, so a test that swaps an entry has to put it back, or these comparisons
  // come to depend on the run order.
  EXPECT_EQ(g_unitServerHooks.pfnPass, hooks.pfnPass);
  EXPECT_EQ(g_unitServerHooks.pfnRefuse, hooks.pfnRefuse);
  EXPECT_EQ(g_unitServerHooks.pfnStep, hooks.pfnStep);
  for (int hook : {0, 7, 49}) {
    EXPECT_EQ(hooks.pfnPass(nullptr, hook, -1), 1);
    EXPECT_EQ(hooks.pfnRefuse(nullptr, hook, 1), 0);
    // The step hook has no answer to compare; the call only shows that it returns when given a
    // null first argument.
    hooks.pfnStep(nullptr, hook, 1);
  }
}

TEST(UnitServerHelpersTest, TheReaderStepStopsAtTheEnd) {
  // Values are read low byte first, so 0x12, 0x34 gives 0x3412. Five bytes make two full steps;
  // the third finds one byte, sets the error flag and leaves the position at 4.
  const uint8_t bytes[] = {0x12, 0x34, 0xFE, 0xFF, 0x55};
  CMemReader r;
  r.Init(bytes, sizeof bytes);
  uint16_t v = 0;
  ASSERT_EQ(ReadU16Step(r, &v), 1);
  EXPECT_EQ(v, 0x3412);
  EXPECT_EQ(r.m_iPosition, 2);
  ASSERT_EQ(ReadU16Step(r, &v), 1);
  EXPECT_EQ(v, 0xFFFE);
  EXPECT_EQ(ReadU16Step(r, &v), 0) << "one byte left";
  EXPECT_EQ(r.m_iPosition, 4);
  EXPECT_EQ(r.m_bError, 1);
}

TEST_F(UnitServerTest, TheSevenWordsAreCleared) {
  // The non-zero fill is needed because a global that already held zeros would pass even if
  // nothing were cleared.
  std::memset(g_adwUnitServerWords, 0xAB, sizeof g_adwUnitServerWords);
  MakeUnit(kPlayer)->ClearServerWords();
  for (uint32_t w : g_adwUnitServerWords) EXPECT_EQ(w, 0u);
  static_assert(sizeof g_adwUnitServerWords == 7 * sizeof(uint32_t));
}

namespace {

// Returning id + 1 while storing id lets the test tell the answer passed back from the argument
// passed in.
struct Recorder : BCVoObject {
  int m_iSeen = -1;
  int WearBodyCompoById(int id) override {
    m_iSeen = id;
    return id + 1;
  }
};

}  // namespace

TEST(UnitServerHelpersTest, TheOneArgumentCall) {
  Recorder r;
  // The member pointer names the base class's virtual function, yet the call dispatches on the
  // object, so 41 reaches the override and 42 comes back.
  EXPECT_EQ(CallObjectOp(&r, &BCVoObject::WearBodyCompoById, 41), 42) << "the derived operation";
  EXPECT_EQ(r.m_iSeen, 41);
  EXPECT_EQ(CallObjectOp(nullptr, &BCVoObject::WearBodyCompoById, 41), 0);
  EXPECT_EQ(CallObjectOp(&r, nullptr, 41), 0);
}
