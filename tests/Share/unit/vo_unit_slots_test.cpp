// The worn slots: which item may go into which slot, the two-slot weapon,
// the stance slot, the temporary set, the hand slot and the refused slot
// numbers with their lines.
#include <gtest/gtest.h>

#include <string>

#include "Share/unit_worn/unit_equip_rules.h"
#include "Share/unit_zone_fixture.h"
#include "objects/body_compo.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/error_logs.h"
#include "support/object_def_writer.h"

namespace {

using unit_fixture::BodyPart;
using unit_fixture::Item;

constexpr int kPlayer = 10000;  // stance slot 3
constexpr int kCreatureItem = 44200;
constexpr int kCreatureItemSlot0 = 44201;  // its definition names slot 0
constexpr int kGroup47400 = 47400;         // its definition names slot 4
constexpr int kTwoHanded = 40010;          // slot 0, also slot 1
constexpr int kShield = 40011;             // slot 1
constexpr int kRing = 40012;               // slot 5
constexpr int kBoots = 40013;              // slot 3, the stance slot
constexpr int kBaseFace = 30010;           // body slot 1, not removable
constexpr int kHat = 30011;                // body slot 1
constexpr int kCloak = 30012;              // body slot 8
constexpr int kGlove = 30013;              // body slot 2

class UnitSlotsTest : public UnitZoneTest {
 protected:
  void SetUp() override {
    UnitZoneTest::SetUp();
    EquipmentRecordSpec creature = Item(4, "NULL");
    creature.inventory = 1;
    AddEquipment(kCreatureItem, creature);
    // The same spec is used again with only the named slot changed. Both creature items must then
    // be allowed in the same slots, which shows that the slot in the definition does not decide
    // for them.
    creature.partSlots[0] = 0;
    AddEquipment(kCreatureItemSlot0, creature);
    // Apart from its id this record equals that of kCreatureItem, yet it may go into slot 0 alone.
    // The id makes the difference here.
    EquipmentRecordSpec group = Item(4, "NULL");
    group.inventory = 1;
    AddEquipment(kGroup47400, group);
    EquipmentRecordSpec two = Item(0, "NULL");
    two.twoHanded = 1;
    two.inventory = 1;
    AddEquipment(kTwoHanded, two);
    for (auto [id, slot] : {std::pair{kShield, 1}, {kRing, 5}, {kBoots, 3}}) {
      EquipmentRecordSpec item = Item(slot, "NULL");
      item.inventory = 1;
      // Only the ring gets a durability, which the test of SetEquip needs for the dirty bit of an
      // item that wears out.
      item.maxDurability = id == kRing ? 100 : 0;
      AddEquipment(id, item);
    }
    // The inventory field stays at its default for this part, while the other three set it to 1.
    // That is what keeps the base face from being taken off.
    AddBodyCompo(kBaseFace, BodyPart(1, "NULL"));
    for (auto [id, slot] : {std::pair{kHat, 1}, {kCloak, 8}, {kGlove, 2}}) {
      BodyCompoRecordSpec part = BodyPart(slot, "NULL");
      part.inventory = 1;
      AddBodyCompo(id, part);
    }
    AddUnit(kPlayer, UnitRecordSpec{});
    ASSERT_EQ(OpenDefs(), 1);
    m_unit = MakeUnit(kPlayer);
    // The bags must exist before the tests that take items off, because those items go into the
    // hand of the inventory bag.
    ASSERT_EQ(m_unit->InitPlayerBags(), 1);
    // Lines logged while setting up are dropped, so a later match belongs to the test itself.
    RemoveErrorLogs();
  }
  BCVoObject* Make(int id) { return g_bcInstMgr.CreateInstance(id); }
  int EquipId(int slot) {
    BCVoObject* o = m_unit->m_hEquip[slot].Get();
    return o ? o->m_iDefId : 0;
  }
  int BodyId(int slot) {
    BCVoObject* o = m_unit->m_hBodyCompo[slot].Get();
    return o ? o->m_iDefId : 0;
  }
  BCVoUnit* m_unit = nullptr;
};

}  // namespace

TEST_F(UnitSlotsTest, SlotRulesByItemAndSlot) {
  struct Case {
    int id;
    int slot;
    int allowed;
  };
  std::vector<Case> cases;
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
    // Below 17 this leaves slots 2 to 6, 8, 9, 11, 12 and 14 to 16. For example slot 6 is allowed,
    // while 7 and 17 are not.
    const bool creatureSlot = slot != 0 && slot != 1 && slot != 7 && slot != 10 && slot != 13 && slot < 17;
    cases.push_back({kCreatureItem, slot, creatureSlot});
    cases.push_back({kCreatureItemSlot0, slot, creatureSlot});
    cases.push_back({kGroup47400, slot, slot == 0});
    cases.push_back({kTwoHanded, slot, slot == 0 || slot == 1});
    cases.push_back({kShield, slot, slot == 1});
  }
  for (const Case& c : cases) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(c.id));
    // Each pair is tried twice, through the rule alone and through WearEquipment, so the two
    // cannot drift apart unnoticed.
    EXPECT_EQ(CanEquipmentGoInSlot(def, c.slot), c.allowed) << c.id << " slot " << c.slot;
    BCVoObject* item = Make(c.id);
    BCVoObject* removed = nullptr;
    BCVoObject* removed2 = nullptr;
    const int worn = m_unit->WearEquipment(item, &removed, &removed2, c.slot);
    EXPECT_EQ(worn, c.allowed) << c.id << " slot " << c.slot;
    if (worn) {
      // The two-slot weapon is accepted for slot 1 but is stored in slot 0, so that is where it
      // has to be looked for and cleared.
      const int at = c.id == kTwoHanded ? 0 : c.slot;
      EXPECT_EQ(m_unit->m_hEquip[at].Get(), item);
      // The slot is emptied after each success, so the next case meets a bare unit and no earlier
      // item has to come off.
      m_unit->m_hEquip[at].Set(nullptr);
    } else {
      // A refused item was not taken by the unit, so the test releases it itself.
      item->LeaveWorld();
    }
  }
  EXPECT_EQ(CanEquipmentGoInSlot(g_bcVoDefMgr.GetDef(kShield), -1), 0);
  EXPECT_EQ(CanEquipmentGoInSlot(g_bcVoDefMgr.GetDef(kShield), 23), 0);
  EXPECT_EQ(CanBodyCompoGoInSlot(g_bcVoDefMgr.GetDef(kCloak), 8), 1);
  EXPECT_EQ(CanBodyCompoGoInSlot(g_bcVoDefMgr.GetDef(kCloak), 7), 0);
}

TEST_F(UnitSlotsTest, AOneSlotItemInSlotOneTakesTheTwoSlotWeaponOff) {
  ASSERT_EQ(m_unit->SetEquip(0, kTwoHanded, -1, 0, 0, 0, nullptr, 0), 1);
  BCVoObject* weapon = m_unit->m_hEquip[0].Get();
  BCVoObject* shield = Make(kShield);
  BCVoObject* removed = nullptr;
  BCVoObject* removed2 = nullptr;
  ASSERT_EQ(m_unit->WearEquipment(shield, &removed, &removed2, 1), 1);
  EXPECT_EQ(EquipId(0), 0);
  EXPECT_EQ(EquipId(1), kShield);
  // What comes off is handed back through the first pointer and not released. That is why the same
  // weapon can be worn again below, and the same pointer then receives the shield.
  EXPECT_EQ(removed, weapon);
  EXPECT_EQ(removed2, nullptr);
  // And back: the weapon asked for slot 1 goes into slot 0 and takes the
  // shield off.
  ASSERT_EQ(m_unit->WearEquipment(weapon, &removed, &removed2, 1), 1);
  EXPECT_EQ(EquipId(0), kTwoHanded);
  EXPECT_EQ(EquipId(1), 0);
  EXPECT_EQ(removed, shield);
}

TEST_F(UnitSlotsTest, SetEquipWearsEmptiesAndRefusesBadSlotsWithTheirLines) {
  // Slot -1 means the slot named by the definition, which is 5 for the ring. It is the one
  // negative value that is accepted.
  EXPECT_EQ(m_unit->SetEquip(-1, kRing, -1, 0, 0, 0, nullptr, 0), 1);
  EXPECT_EQ(EquipId(5), kRing);
  EXPECT_NE(m_unit->m_dwDirty1 & 0x400u, 0u);  // the ring wears out
  // Id 0 empties the slot and counts as success.
  EXPECT_EQ(m_unit->SetEquip(5, 0, -1, 0, 0, 0, nullptr, 0), 1);
  EXPECT_EQ(EquipId(5), 0);
  EXPECT_EQ(m_unit->SetEquip(5, 30001, -1, 0, 0, 0, nullptr, 0), 0);  // not an item id

  // A server-given slot below -1 indexes nothing and is refused.
  for (int slot : {-2, 23, -100000}) {
    // Old lines are removed in each round, so the line found must come from this call. For slot -2
    // it reads "SetEquip[-2,40012] INVALID INDEX", with the slot as it was given.
    RemoveErrorLogs();
    EXPECT_EQ(m_unit->SetEquip(slot, kRing, -1, 0, 0, 0, nullptr, 0), 0) << slot;
    EXPECT_TRUE(ErrorLogged("SetEquip[" + std::to_string(slot) + ",40012] INVALID INDEX")) << slot;
  }
  // One value below and one above the body slots, as 11 is already outside them.
  for (int slot : {-2, 11}) {
    RemoveErrorLogs();
    EXPECT_EQ(m_unit->SetBodyCompo(slot, kHat, 0, 0, 0, nullptr, 0), 0) << slot;
    EXPECT_TRUE(ErrorLogged("SetBodyCompo[" + std::to_string(slot) + ",30011] INVALID INDEX")) << slot;
  }
  RemoveErrorLogs();
  // These four calls take no item id, so their lines show 10000, the unit's definition, as the
  // second number.
  EXPECT_EQ(m_unit->ClearEquip(-3), nullptr);
  EXPECT_TRUE(ErrorLogged("BCVoUnit::ClearEquip[-3,10000] INVALID INDEX"));
  EXPECT_EQ(m_unit->ClearCompo(-3), nullptr);
  EXPECT_TRUE(ErrorLogged("BCVoUnit::ClearCompo[-3,10000] INVALID INDEX"));
  EXPECT_EQ(m_unit->GetDriversTempInvEquipByBodyInv(-4), nullptr);
  EXPECT_TRUE(ErrorLogged("GetDriversTempInvEquipByBodyInv[-4,10000] INVALID INDEX"));
  EXPECT_EQ(m_unit->GetDriversTempInvCompoByBodyInv(-4), nullptr);
  EXPECT_TRUE(ErrorLogged("GetDriversTempInvCompoByBodyInv[-4,10000] INVALID INDEX"));
  // None of the refused calls may have left anything in a slot.
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) EXPECT_EQ(EquipId(slot), 0);

  // The same ring went into slot 5 before, so now only the dead state can be the reason for the
  // refusal.
  m_unit->m_byState = VO_STATE_DEAD;
  EXPECT_EQ(m_unit->SetEquip(5, kRing, -1, 0, 0, 0, nullptr, 0), 0);
}

TEST_F(UnitSlotsTest, SetBodyCompoStoresTheServersValues) {
  uint8_t options[23] = {};
  options[4] = 9;
  // The flags and the mask start at 0, so those found set later come from this one part.
  m_unit->m_bWornLevel1 = m_unit->m_bWornLevel2 = m_unit->m_bWornLevel3 = 0;
  m_unit->m_dwWornOptionMask = 0;
  // The values 3, 0 and 7 are kept as item values, and 12 becomes the fourth. Of the three worn
  // flags only the first and third rise, because the second value is 0.
  ASSERT_EQ(m_unit->SetBodyCompo(8, kCloak, 3, 0, 7, options, 12), 1);
  BCVoObject* cloak = m_unit->m_hBodyCompo[8].Get();
  ASSERT_NE(cloak, nullptr);
  EXPECT_EQ(cloak->GetItemValue1(), 3);
  EXPECT_EQ(cloak->GetItemValue3(), 7);
  EXPECT_EQ(cloak->GetItemValue4(), 12);
  EXPECT_EQ(cloak->GetOption(4), 9);
  EXPECT_EQ(m_unit->m_bModelDirty, 1);
  EXPECT_EQ(m_unit->m_bWornLevel1, 1);
  EXPECT_EQ(m_unit->m_bWornLevel2, 0);
  EXPECT_EQ(m_unit->m_bWornLevel3, 1);
  // The mask records which option is present and not how high it is: option 4 with the value 9
  // gives bit 4.
  EXPECT_EQ(m_unit->m_dwWornOptionMask, 1u << 4);
  // A part whose definition names another slot is refused.
  EXPECT_EQ(m_unit->SetBodyCompo(-1, kHat, 0, 0, 0, nullptr, 0), 1);
  EXPECT_EQ(BodyId(1), kHat);
  // Emptying the slot takes the part off but does not recompute the worn flags, so a flag at 1
  // does not prove that such a part is still worn.
  EXPECT_EQ(m_unit->SetBodyCompo(8, 0, 0, 0, 0, nullptr, 0), 1);
  EXPECT_EQ(BodyId(8), 0);
  // The flags only set.
  EXPECT_EQ(m_unit->m_bWornLevel1, 1);
}

TEST_F(UnitSlotsTest, TheStanceSlotStaysOnInStance) {
  ASSERT_EQ(m_unit->SetEquip(3, kBoots, -1, 0, 0, 0, nullptr, 0), 1);
  ASSERT_EQ(m_unit->GetStanceSlot(), 3);
  m_unit->m_bStance = 1;
  // In stance the item in the stance slot cannot come off, and the refusal leaves it worn. Once
  // the stance ends the same call succeeds.
  EXPECT_EQ(m_unit->TakeOffEquip(3, 0, 0), nullptr);
  EXPECT_EQ(EquipId(3), kBoots);
  m_unit->m_bStance = 0;
  BCVoObject* boots = m_unit->TakeOffEquip(3, 0, 0);
  ASSERT_NE(boots, nullptr);
  EXPECT_EQ(EquipId(3), 0);
  EXPECT_EQ(m_unit->GetInvBag()->GetHandItem(), boots);
  EXPECT_EQ(boots->m_byState, VO_STATE_ACTIVE);  // in the hand, not released
  // The hand is taken now: the ring stays on.
  ASSERT_EQ(m_unit->SetEquip(5, kRing, -1, 0, 0, 0, nullptr, 0), 1);
  EXPECT_EQ(m_unit->TakeOffEquip(5, 0, 0), nullptr);
  // With the last argument at 1 the item skips the hand, so a full hand no longer blocks it. The
  // caller receives the item as the return value.
  EXPECT_NE(m_unit->TakeOffEquip(5, 0, 1), nullptr);  // not into the hand
}

TEST_F(UnitSlotsTest, TakingOffNeedsARemovablePartAndNoMountingCommand) {
  ASSERT_EQ(m_unit->SetBodyCompo(1, kBaseFace, 0, 0, 0, nullptr, 0), 1);
  EXPECT_EQ(m_unit->TakeOffBodyCompo(1, 0, 0), nullptr);
  ASSERT_EQ(m_unit->SetBodyCompo(2, kGlove, 0, 0, 0, nullptr, 0), 1);
  // The glove is removable and the hand is free, so only the command code can cause this refusal.
  // Back at the idle command the same call works.
  m_unit->m_cmd.m_iCmdCode = 4001;
  EXPECT_EQ(m_unit->TakeOffBodyCompo(2, 0, 0), nullptr);
  m_unit->m_cmd.m_iCmdCode = UNIT_CMD_IDLE;
  BCVoObject* glove = m_unit->TakeOffBodyCompo(2, 0, 0);
  ASSERT_NE(glove, nullptr);
  EXPECT_EQ(BodyId(2), 0);
  EXPECT_EQ(m_unit->GetInvBag()->GetHandItem(), glove);
}

TEST_F(UnitSlotsTest, AnEmptiedSlotTakesBackTheTemporaryItem) {
  BCVoObject* temp = Make(kRing);
  static_cast<BCEquipment*>(temp->AsEquipment())->m_bKeep = 1;
  // The temporary set holds the body slots first and the equipment slots behind them, so
  // UNIT_BODY_SLOTS + 5 belongs to equipment slot 5.
  m_unit->m_hDriverTemp[UNIT_BODY_SLOTS + 5].Set(temp);
  ASSERT_EQ(m_unit->SetEquip(5, kRing, -1, 0, 0, 0, nullptr, 0), 1);
  BCVoObject* worn = m_unit->m_hEquip[5].Get();
  ASSERT_NE(worn, temp);
  // ClearEquip returns what was worn and then moves the temporary item into the free slot. It does
  // not release the worn ring, so the test does that at the end.
  EXPECT_EQ(m_unit->ClearEquip(5), worn);
  EXPECT_EQ(m_unit->m_hEquip[5].Get(), temp);
  // The kept item leaves the slot without being released.
  EXPECT_EQ(m_unit->SetEquip(5, 0, -1, 0, 0, 0, nullptr, 0), 1);
  EXPECT_EQ(temp->m_byState, VO_STATE_ACTIVE);
  worn->LeaveWorld();
}

TEST_F(UnitSlotsTest, TheTemporarySetLeavesBodySlotsSevenToTen) {
  BCVoObject* hat = Make(kHat);
  BCVoObject* cloak = Make(kCloak);
  BCVoObject* ring = Make(kRing);
  m_unit->m_hDriverTemp[1].Set(hat);
  // The cloak is a valid part for slot 8, so only the rule for body slots 7 to 10 keeps it out.
  // The ring still goes on, since that rule does not reach the equipment slots.
  m_unit->m_hDriverTemp[8].Set(cloak);
  m_unit->m_hDriverTemp[UNIT_BODY_SLOTS + 5].Set(ring);
  EXPECT_EQ(m_unit->ApplyDriverTempSet(), 1);
  EXPECT_EQ(m_unit->m_hBodyCompo[1].Get(), hat);
  EXPECT_EQ(m_unit->m_hBodyCompo[8].Get(), nullptr);
  EXPECT_EQ(m_unit->m_hEquip[5].Get(), ring);
}

TEST_F(UnitSlotsTest, TheHandTakesAnItemById) {
  // Id 0 names no item, so the call is refused and the hand stays free for the next one.
  EXPECT_EQ(m_unit->PutInHandById(0, 1, 2), 0);
  EXPECT_EQ(m_unit->PutInHandWithCount(kRing, 1, 7, 3), 1);
  BCVoObject* hand = m_unit->GetInvBag()->GetHandItem();
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->m_iDefId, kRing);
  // The second and third arguments end up beside the item in the bag, as its source 1 and its
  // value 7.
  EXPECT_EQ(m_unit->GetInvBag()->m_byHandSource, 1);
  EXPECT_EQ(m_unit->GetInvBag()->m_wHandValue, 7);
}
