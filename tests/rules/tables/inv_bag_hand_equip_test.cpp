// Equipping the hand item against the unit's real worn-item operations, and
// putting the hand back where it came from.
#include <gtest/gtest.h>

#include "Share/unit_zone_fixture.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"

namespace {
constexpr int kPlayer = 10000;
constexpr int kSwordA = 40020;     // slot 0
constexpr int kSwordB = 40021;     // slot 0
constexpr int kShield = 40022;     // slot 1
constexpr int kTwoHanded = 40023;  // slot 0, also takes slot 1

class HandEquipTest : public UnitZoneTest {
 protected:
  void SetUp() override {
    UnitZoneTest::SetUp();
    for (auto [id, slot] : {std::pair{kSwordA, 0}, {kSwordB, 0}, {kShield, 1}, {kTwoHanded, 0}}) {
      EquipmentRecordSpec item = unit_fixture::Item(slot, "NULL");
      item.inventory = 1;
      item.classMask = 1;
      item.twoHanded = id == kTwoHanded;
      AddEquipment(id, item);
    }
    AddUnit(kPlayer, UnitRecordSpec{});
    ASSERT_EQ(OpenDefs(), 1);
    // One bag cell each.
    for (int id : {kSwordA, kSwordB, kShield, kTwoHanded}) {
      BCEquipmentDef* def = g_bcVoDefMgr.GetDef(uint32_t(id))->AsEquipmentDef();
      ASSERT_NE(def, nullptr);
      def->m_byCellWidth = def->m_byCellHeight = 1;
    }
    m_unit = MakeUnit(kPlayer);
    ASSERT_EQ(m_unit->InitPlayerBags(), 1);
  }
  BCInvBag& Bag() { return m_unit->m_unitPD->m_mainBag; }
  BCVoObject* Make(int id) { return g_bcInstMgr.CreateInstance(id); }
  BCVoObject* Worn(int slot) { return m_unit->m_hEquip[slot].Get(); }
  void WearNow(BCVoObject* item, int slot) {
    BCVoObject* a = nullptr;
    BCVoObject* b = nullptr;
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(m_unit->WearEquipment(item, &a, &b, slot), 1);
  }
  void ExpectHand(BCVoObject* item, int source, int value) {
    EXPECT_EQ(Bag().GetHandItem(), item);
    EXPECT_EQ(Bag().m_byHandSource, source);
    EXPECT_EQ(Bag().m_wHandValue, value);
  }
  BCVoUnit* m_unit = nullptr;
};
}  // namespace

TEST_F(HandEquipTest, TheDisplacedItemComesToTheHandWithSourceOneAndItsSlot) {
  BCVoObject* a = Make(kSwordA);
  BCVoObject* b = Make(kSwordB);
  WearNow(a, 0);
  ASSERT_EQ(Bag().SetHand(b, INV_HAND_FROM_BAG, 5), 1);
  EXPECT_EQ(Bag().EquipHandItem(0, 0), 1);
  EXPECT_EQ(Worn(0), b);
  ExpectHand(a, INV_HAND_FROM_EQUIPMENT, 0);
  // Into an empty slot the hand simply empties.
  BCVoObject* shield = Make(kShield);
  Bag().ClearHand();
  ASSERT_EQ(Bag().SetHand(shield, INV_HAND_FROM_BAG, 7), 1);
  EXPECT_EQ(Bag().EquipHandItem(1, 0), 1);
  EXPECT_EQ(Worn(1), shield);
  ExpectHand(nullptr, INV_HAND_FROM_BAG, 0);
}

TEST_F(HandEquipTest, NoSwapRefusesAndLeavesUnitAndHandAsTheyWere) {
  BCVoObject* a = Make(kSwordA);
  BCVoObject* b = Make(kSwordB);
  WearNow(a, 0);
  ASSERT_EQ(Bag().SetHand(b, INV_HAND_FROM_BAG, 5), 1);
  EXPECT_EQ(Bag().EquipHandItem(0, 1), 0);
  EXPECT_EQ(Worn(0), a);
  ExpectHand(b, INV_HAND_FROM_BAG, 5);
  // The wrong slot is refused by the unit.
  EXPECT_EQ(Bag().EquipHandItem(1, 0), 0);
  ExpectHand(b, INV_HAND_FROM_BAG, 5);
}

TEST_F(HandEquipTest, ASecondDisplacedItemGoesToTheBagOrBothGoBackOn) {
  BCVoObject* sword = Make(kSwordA);
  BCVoObject* shield = Make(kShield);
  BCVoObject* two = Make(kTwoHanded);
  WearNow(sword, 0);
  WearNow(shield, 1);
  // A full bag (one cell, taken): both displaced items go back on, the
  // hand is restored.
  ASSERT_EQ(Bag().Init(1, 1), 1);
  BCVoObject* filler = Make(kSwordB);
  ASSERT_EQ(Bag().PutItemAt(filler, 0), 1);
  ASSERT_EQ(Bag().SetHand(two, INV_HAND_FROM_BAG, 9), 1);
  EXPECT_EQ(Bag().EquipHandItem(0, 0), 1);
  EXPECT_EQ(Worn(0), sword);
  EXPECT_EQ(Worn(1), shield);
  ExpectHand(two, INV_HAND_FROM_BAG, 9);

  // With room the first comes to the hand and the second into the bag.
  ASSERT_EQ(Bag().TakeItemAt(0), filler);
  EXPECT_EQ(Bag().EquipHandItem(0, 0), 1);
  EXPECT_EQ(Worn(0), two);
  ExpectHand(sword, INV_HAND_FROM_EQUIPMENT, 0);
  EXPECT_EQ(Bag().GetItemObjectAt(0), shield);
}

TEST_F(HandEquipTest, ReturnHandToSourceForEachSource) {
  EXPECT_EQ(Bag().ReturnHandToSource(), 0);  // no hand item
  // Source 0: back into its cell.
  BCVoObject* a = Make(kSwordA);
  ASSERT_EQ(Bag().SetHand(a, INV_HAND_FROM_BAG, 12), 1);
  EXPECT_EQ(Bag().ReturnHandToSource(), 1);
  EXPECT_EQ(Bag().GetItemObjectAt(12), a);
  EXPECT_EQ(Bag().GetHandItem(), nullptr);
  // Sources 1 and 2: back on the owner at the slot.
  BCVoObject* shield = Make(kShield);
  ASSERT_EQ(Bag().SetHand(shield, INV_HAND_FROM_EQUIPMENT, 1), 1);
  EXPECT_EQ(Bag().ReturnHandToSource(), 1);
  EXPECT_EQ(Worn(1), shield);
  EXPECT_EQ(Bag().GetHandItem(), nullptr);
  // Sources 3 and 4 need a companion; 5 does nothing: the hand stays.
  for (uint8_t source : {INV_HAND_FROM_COMPANION_EQUIP, INV_HAND_FROM_COMPANION_BODY, INV_HAND_FROM_OTHER_BAG}) {
    BCVoObject* b = Make(kSwordB);
    Bag().ClearHand();
    ASSERT_EQ(Bag().SetHand(b, source, 0), 1);
    EXPECT_EQ(Bag().ReturnHandToSource(), 1);
    ExpectHand(b, source, 0);
  }
}

// The unit's own entry points: WearHandItem puts the main bag's hand item on
// the unit through the bag; a locked or inactive unit refuses.
TEST_F(HandEquipTest, UnitWearHandItemGoesThroughTheMainBag) {
  BCVoObject* a = Make(kSwordA);
  BCVoObject* b = Make(kSwordB);
  WearNow(a, 0);
  ASSERT_EQ(Bag().SetHand(b, INV_HAND_FROM_BAG, 5), 1);
  m_unit->m_bActionLock = 1;
  EXPECT_EQ(m_unit->WearHandItem(0), 0);
  m_unit->m_bActionLock = 0;
  m_unit->m_byState = VO_STATE_DEAD;
  EXPECT_EQ(m_unit->WearHandItem(0), 0);
  EXPECT_EQ(Worn(0), a);
  ExpectHand(b, INV_HAND_FROM_BAG, 5);
  m_unit->m_byState = VO_STATE_ACTIVE;
  BCVoObject* asObject = m_unit;
  EXPECT_EQ(asObject->WearHandItem(0), 1);
  EXPECT_EQ(Worn(0), b);
  ExpectHand(a, INV_HAND_FROM_EQUIPMENT, 0);
}

// WearHandItemOnCompanion: only a companion that is there and alive wears
// the hand item; the displaced one comes to the hand as a companion's.
TEST_F(HandEquipTest, UnitWearHandItemOnCompanionNeedsALiveCompanion) {
  BCVoObject* b = Make(kSwordB);
  ASSERT_EQ(Bag().SetHand(b, INV_HAND_FROM_BAG, 5), 1);
  EXPECT_EQ(m_unit->WearHandItemOnCompanion(0), 0) << "no companion";
  BCVoUnit* companion = MakeUnit(kPlayer);
  m_unit->m_unitPD->m_hCompanion.Set(companion);
  m_unit->m_dwCompanionFlags |= 0x1u;
  companion->m_byState = VO_STATE_DEAD;
  EXPECT_EQ(m_unit->WearHandItemOnCompanion(0), 0) << "dead companion";
  ExpectHand(b, INV_HAND_FROM_BAG, 5);
  companion->m_byState = VO_STATE_ACTIVE;
  BCVoObject* a = Make(kSwordA);
  BCVoObject* x = nullptr;
  BCVoObject* y = nullptr;
  ASSERT_EQ(companion->WearEquipment(a, &x, &y, 0), 1);
  EXPECT_EQ(m_unit->WearHandItemOnCompanion(0), 1);
  EXPECT_EQ(companion->m_hEquip[0].Get(), b);
  EXPECT_EQ(Worn(0), nullptr);
  ExpectHand(a, INV_HAND_FROM_COMPANION_EQUIP, 0);
}
