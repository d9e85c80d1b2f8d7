// The sums over a unit's worn items: full-set grades through the companion
// chain, the option-11 half sum, item counts, the defence with its class
// divisors, the worn HP bonus, the repair cost and the worn-out warning.
#include <gtest/gtest.h>

#include <climits>

#include "Share/unit_fixture.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_pd.h"
#include "support/object_def_writer.h"

namespace {
// Items: 40500 a set piece (tier 500), 40300 a tier-300 piece, 40600 a
// repairable item (durability 1000, full repair 2000), 40601 the same of
// class 12 (never repaired), 40700 base value 3, 44200 a creature item
// (base value 9). Body parts: 30500 a set piece with HP bonus 25 and base
// value 4, 30300 tier 300, 30600 repairable (durability 500, repair 100).
class UnitWornTest : public UnitWorldTest {
 protected:
  // Each id that a test wears or spawns is added here before OpenDefs, because the helpers and the
  // tests look definitions up by id afterwards.
  void SetUp() override {
    UnitWorldTest::SetUp();
    EquipmentRecordSpec setPiece;
    setPiece.requiredLevel = 500;
    AddEquipment(40500, setPiece);
    EquipmentRecordSpec low;
    low.requiredLevel = 300;
    AddEquipment(40300, low);
    EquipmentRecordSpec repairable;
    repairable.maxDurability = 1000;
    repairable.repairCost = 2000;
    repairable.itemClass = 2;
    repairable.cellWidth = repairable.cellHeight = 1;
    AddEquipment(40600, repairable);
    // The spec is reused as it stands, so 40601 differs from 40600 in its class alone, and a
    // difference in their repair cost can only come from the class.
    repairable.itemClass = 12;
    AddEquipment(40601, repairable);
    EquipmentRecordSpec inventory;
    inventory.inventory = 1;
    AddEquipment(40602, inventory);
    EquipmentRecordSpec based;
    based.baseStatA = 3;
    AddEquipment(40700, based);
    EquipmentRecordSpec creatureItem;
    creatureItem.baseStatA = 9;
    AddEquipment(44200, creatureItem);
    BodyCompoRecordSpec bodySet;
    bodySet.requiredLevel = 500;
    bodySet.wornValue = 25;
    bodySet.attrQ = 4;
    AddBodyCompo(30500, bodySet);
    BodyCompoRecordSpec bodyLow;
    bodyLow.requiredLevel = 300;
    AddBodyCompo(30300, bodyLow);
    BodyCompoRecordSpec bodyRepair;
    bodyRepair.maxDurability = 500;
    bodyRepair.attrP = 100;
    AddBodyCompo(30600, bodyRepair);
    UnitRecordSpec player;
    AddUnit(12000, player);
    AddUnit(10000, player);
    UnitRecordSpec monster;
    monster.kind = 1;
    AddUnit(16001, monster);
    UnitRecordSpec creature;
    creature.kind = 5;
    AddUnit(14100, creature);
    UnitRecordSpec odd;
    odd.kind = 99;
    AddUnit(16003, odd);
    ASSERT_EQ(OpenDefs(), 1);
  }
  // Dresses a unit by hand: the part is set up from its definition, registered with g_bcInstMgr
  // and then stored in the slot's handle. The slot is not checked against the definition, so one
  // id can fill several slots, as SetWearer does with 30500.
  BCBodyCompo* WearBody(BCVoUnit* unit, int slot, int itemId) {
    BCBodyCompo* part = new BCBodyCompo;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
    part->InitFromDef(def ? def->AsBodyCompoDef() : nullptr);
    part->m_iDefId = itemId;
    EXPECT_NE(g_bcInstMgr.Add(part), 0);
    unit->m_hBodyCompo[slot].Set(part);
    return part;
  }
  // The link has two halves, the handle in the owner's persistent data and bit 0 of the companion
  // flags. An owner without persistent data fails the assertion, which leaves only this helper,
  // and the test goes on without a companion. A second call replaces the companion.
  static void SetCompanion(BCVoUnit* unit, BCVoUnit* companion) {
    ASSERT_NE(unit->m_unitPD, nullptr);
    unit->m_unitPD->m_hCompanion.Set(companion);
    unit->m_dwCompanionFlags |= 0x1u;
  }
  // A kind-12000 character wearing its eight set pieces with these grades
  // (equipment 7, 3, 13, then body 4, 5, 2, 3, 6).
  BCVoUnit* SetWearer(const int grades[8], int lowPiece = -1) {
    BCVoUnit* u = MakeUnit(12000);
    const int equip[] = {7, 3, 13};
    const int body[] = {4, 5, 2, 3, 6};
    // lowPiece counts through grades as a whole: 0 to 2 are the equipment pieces and 3 to 7 the
    // body parts. The default -1 matches neither loop, so the set is complete.
    for (int i = 0; i < 3; ++i) Wear(u, equip[i], i == lowPiece ? 40300 : 40500)->SetGrade(grades[i]);
    // The index goes on at 3 here: lowPiece 5 gives i = 2, which puts the tier-300 part into body
    // slot 2.
    for (int i = 0; i < 5; ++i) WearBody(u, body[i], i + 3 == lowPiece ? 30300 : 30500)->SetGrade(grades[i + 3]);
    return u;
  }
};
}  // namespace

TEST_F(UnitWornTest, FullSetGradeIsTheLowestGrade) {
  const int grades[8] = {7, 9, 7, 8, 12, 7, 7, 10};
  BCVoUnit* u = SetWearer(grades);
  EXPECT_EQ(u->GetFullSetGrade(), 7);
  // The lowest grade, 8, is on the first body part. The equipment alone would give 9, so the
  // minimum has to run over both kinds of slot.
  const int higher[8] = {9, 9, 11, 8, 12, 10, 9, 10};
  EXPECT_EQ(SetWearer(higher)->GetFullSetGrade(), 8);
  // The exchanged piece keeps its grade of 7 or more, so the 0 comes from its tier and not from a
  // low grade.
  for (int low : {0, 2, 5, 7}) EXPECT_EQ(SetWearer(grades, low)->GetFullSetGrade(), 0) << "tier 300 at " << low;
  BCVoUnit* missing = SetWearer(grades);
  missing->m_hBodyCompo[6].Set(nullptr);
  EXPECT_EQ(missing->GetFullSetGrade(), 0);
  EXPECT_EQ(u->GetFullSetLevel(), 0) << "level values all 0";
}

TEST_F(UnitWornTest, FullSetGradeThroughTheCompanion) {
  BCVoUnit* monster = MakeUnit(16001);
  Wear(monster, 7, 40500)->SetGrade(9);
  EXPECT_EQ(monster->GetFullSetGrade(), 0) << "a kind without a row and no companion";

  const int grades[8] = {7, 9, 7, 8, 12, 7, 7, 10};
  BCVoUnit* u = SetWearer(grades);
  BCVoUnit* companion = MakeUnit(16003);  // no row: its chain gives nothing
  SetCompanion(u, companion);
  // The companion adds no limit of its own, so the owner's lowest grade stands.
  EXPECT_EQ(u->GetFullSetGrade(), 7);
  // A companion of kind 12000 with a lower complete set lowers the grade.
  const int low[8] = {5, 5, 5, 5, 5, 5, 5, 5};
  BCVoUnit* second = SetWearer(low);
  SetCompanion(u, second);
  EXPECT_EQ(u->GetFullSetGrade(), 5);
  // An incomplete companion set gives 0.
  second->m_hEquip[3].Set(nullptr);
  // The owner's own set is still complete at 7. A companion with a row but an empty slot pulls the
  // result down to 0, where the companion without a row left it alone.
  EXPECT_EQ(u->GetFullSetGrade(), 0);
}

TEST_F(UnitWornTest, TheCompanionTableOfThe13000Kinds) {
  // As a companion a kind-13000 unit also needs equipment slots 14, 10, 11.
  // The owner is of a kind without a row, given persistent data to hold a
  // companion.
  BCVoUnit* owner = MakeUnit(16003);
  // SetCompanion stores the handle in the persistent data, and a unit of this kind has none until
  // it is given here.
  owner->m_unitPD = new BSUnitPD;
  // No record 13000 is defined in SetUp, so the unit is set up from 12000 and then renumbered. The
  // row follows m_iDefId: slots 16, 7, 5 and 3 complete the set below, although slot 13 of the
  // 12000 row stays empty.
  BCVoUnit* mage = new BCVoUnit;
  mage->InitFromDef(UnitDef(12000));
  mage->m_iDefId = 13000;
  ASSERT_NE(g_bcInstMgr.Add(mage), 0);
  for (int slot : {16, 7, 5, 3}) Wear(mage, slot, 40500)->SetGrade(6);
  for (int slot : {5, 6, 2, 3, 4}) WearBody(mage, slot, 30500)->SetGrade(6);
  EXPECT_EQ(mage->GetFullSetGrade(), 6);
  EXPECT_EQ(mage->GetFullSetGrade2(), 0);
  SetCompanion(owner, mage);
  // The mage's own grade is 6, yet the owner gets 0: a companion is judged by the longer slot
  // list, the one GetFullSetGrade2 reads.
  EXPECT_EQ(owner->GetFullSetGrade(), 0);
  for (int slot : {14, 10, 11}) Wear(mage, slot, 40500)->SetGrade(4);
  // Nine pieces have grade 6 and the three added ones grade 4, so the lowest is 4.
  EXPECT_EQ(mage->GetFullSetGrade2(), 4);
  EXPECT_EQ(owner->GetFullSetGrade(), 4) << "without a row of its own the owner takes the chain's grade";
}

TEST_F(UnitWornTest, FullSetGrade14000) {
  BCVoUnit* u = new BCVoUnit;
  u->InitFromDef(UnitDef(12000));
  u->m_iDefId = 14000;
  ASSERT_NE(g_bcInstMgr.Add(u), 0);
  const int slots[] = {2, 3, 4, 5, 6, 8, 9, 11, 12, 14, 15, 16};
  // The grades fall from 20 in slot 2 to 20 - 11 = 9 in slot 16, so the lowest is found only if
  // the last slot is read too.
  for (int i = 0; i < 12; ++i) Wear(u, slots[i], 40500)->SetGrade(20 - i);
  EXPECT_EQ(u->GetFullSetGrade14000(), 9);
  // Grade 30 is above all the others, so only the tier of the new piece in slot 11 can break the
  // set.
  Wear(u, 11, 40300)->SetGrade(30);
  EXPECT_EQ(u->GetFullSetGrade14000(), 0);
  EXPECT_EQ(MakeUnit(12000)->GetFullSetGrade14000(), 0);
}

TEST_F(UnitWornTest, Option11HalfSum) {
  BCVoUnit* u = MakeUnit(12000);
  Wear(u, 4, 40700)->SetOption(11, 2);
  WearBody(u, 1, 30600)->SetOption(11, 3);
  // Equipment and body parts go into one sum, 2 + 3 = 5, and the integer half is 2.
  EXPECT_EQ(u->SumOption11Half(), 5 / 2);
  BCVoUnit* companion = MakeUnit(14100);
  Wear(companion, 2, 40700)->SetOption(11, 6);  // the companion's half sum: 3
  SetCompanion(u, companion);
  EXPECT_EQ(companion->SumOption11Half(), 3);
  EXPECT_EQ(u->SumOption11Half(), 5) << "(5 + 6) / 2";
  EXPECT_EQ(u->SumOption11(), 11);
  u->m_wStatBase[1] = 85;
  // The half sum with the companion gives 5, and the base stat of 85 gives the other 2.
  EXPECT_EQ(u->GetStatBonus11(), 2 + 5);
}

TEST_F(UnitWornTest, CountItemById) {
  BCVoUnit* monster = MakeUnit(16001);
  // The bags are part of the persistent data, so this unit has nothing but its slots to count.
  ASSERT_EQ(monster->m_unitPD, nullptr);
  Wear(monster, 0, 40600);
  Wear(monster, 5, 40600);
  Wear(monster, 6, 40601);
  EXPECT_EQ(monster->CountItemById(40600), 2) << "worn items only";

  BCVoUnit* player = MakeUnit(12000);
  ASSERT_EQ(player->InitPlayerBags(), 1);
  Wear(player, 0, 40600);
  WearBody(player, 0, 30600);
  ASSERT_NE(player->m_unitPD->m_mainBag.PutDefAt(g_bcVoDefMgr.GetDef(40600), 0), 0);
  // One piece is worn in slot 0 and one lies in the main bag.
  EXPECT_EQ(player->CountItemById(40600), 2);
  EXPECT_EQ(player->CountItemById(30600), 1);
}

TEST_F(UnitWornTest, CountExactItemMatchesEveryValue) {
  BCVoUnit* u = MakeUnit(16001);
  BCEquipment* a = Wear(u, 1, 40600);
  a->SetItemValue1(1);
  a->SetItemValue2(2);
  a->SetItemValue3(3);
  a->SetItemValue4(4);
  a->SetItemValue5(5);
  a->SetGrade(6);
  a->SetOption(7, 8);
  uint8_t options[EQUIP_OPTION_COUNT] = {};
  options[7] = 8;
  // The last argument is compared with item values 4 and 5 added up, 4 + 5 = 9, so 8 fails in the
  // next check.
  EXPECT_EQ(u->CountExactItem(40600, 1, 2, 3, 6, options, 0, 9), 1);
  EXPECT_EQ(u->CountExactItem(40600, 1, 2, 3, 6, options, 0, 8), 0) << "level value 4 + part level";
  EXPECT_EQ(u->CountExactItem(40600, 1, 2, 3, 7, options, 0, 9), 0);
  // The worn item still has option 7 at 8. A zero in the wanted options is a value to match, not a
  // wildcard.
  options[7] = 0;
  EXPECT_EQ(u->CountExactItem(40600, 1, 2, 3, 6, options, 0, 9), 0);
}

TEST_F(UnitWornTest, DefenceWithTheClassDivisors) {
  BCVoUnit* player = MakeUnit(12000);  // class 0: divisor 2
  Wear(player, 1, 40700)->SetItemValue2(2);
  WearBody(player, 2, 30500);
  Wear(player, 2, 44200);  // a creature item does not count
  player->m_wStatBase[3] = 9;
  player->m_iDefenceBonus = 100;
  // The sum is 5 + 4 + 4 = 13, with 9 / 2 rounded down. The bonus of 100 stays out because this
  // class has a divisor.
  EXPECT_EQ(player->GetDefence(nullptr), (3 + 2) + 4 + 9 / 2);

  BCVoUnit* odd = MakeUnit(16003);  // class 99: no divisor, the bonus instead
  Wear(odd, 1, 40700);
  odd->m_wStatBase[3] = 1000;
  odd->m_iDefenceBonus = 11;
  // The stat of 1000 adds nothing without a divisor, so the result is 14.
  EXPECT_EQ(odd->GetDefence(nullptr), 3 + 11);

  BCVoUnit* creature = MakeUnit(14100);
  creature->m_iCreatureDefence = 20;
  creature->m_iDefenceBonus = 5;
  EXPECT_EQ(creature->GetDefence(nullptr), 0);
  // The creature's defence and bonus give 20 + 5, and the player passed in adds 9 / 8 = 1, which
  // makes 26. Without a player the same creature has 0.
  EXPECT_EQ(creature->GetDefence(player), 25 + 9 / 8);
  // The worn values alone are (3 + 2) + 4 = 9. The creature item, with a base value of 9 itself,
  // is left out here as well.
  EXPECT_EQ(player->SumWornLevels(), 9);
}

TEST_F(UnitWornTest, CategoryRuleOfTheWornSums) {
  BCVoUnit* monster = MakeUnit(16001);
  WearBody(monster, 0, 30500);
  EXPECT_EQ(monster->SumWornLevelPercent(), 0) << "a monster that rides nothing";
  // Nothing is put on or taken off between the checks, so riding alone makes the worn part count.
  monster->SetRiding(1);
  EXPECT_EQ(monster->SumWornLevelPercent(), -(4 / 2));
  EXPECT_EQ(monster->GetWornHPBonus(), 25);
}

TEST_F(UnitWornTest, WornOutAtNinetyFivePercent) {
  BCVoUnit* u = MakeUnit(16001);
  BCEquipment* item = Wear(u, 1, 40600);
  // Durability counts wear upwards to the maximum of 1000: 949 is just under 95 percent, and 950
  // is the first value that warns.
  item->SetDurability(949);
  EXPECT_EQ(u->HasWornOutItem(), 0);
  item->SetDurability(950);
  EXPECT_EQ(u->HasWornOutItem(), 1);
}

TEST_F(UnitWornTest, RepairCostAndRepair) {
  BCVoUnit* u = MakeUnit(12000);
  Wear(u, 1, 40600)->SetDurability(333);    // 2000 x 333 / 1000 = 666
  Wear(u, 2, 40601)->SetDurability(500);    // class 12: never
  WearBody(u, 0, 30600)->SetDurability(7);  // 100 x 7 / 500 = 1
  // The class-12 item would add 2000 x 500 / 1000 = 1000, but it is left out, so the sum is 666 +
  // 1.
  EXPECT_EQ(u->GetRepairCost(), 667);
  BCVoUnit* companion = MakeUnit(14100);
  Wear(companion, 3, 40600)->SetDurability(1000);
  SetCompanion(u, companion);
  // An item worn to its maximum costs the full 2000, and the owner pays for the companion's items
  // too.
  EXPECT_EQ(u->GetRepairCost(), 667 + 2000);
  // Cleared so that bit 0x400 below can only have been set by the repair.
  u->m_dwDirty1 = 0;
  u->RepairAllWornItems();
  // The cost covered the companion's item as well, so 0 means that item was repaired along with
  // the owner's.
  EXPECT_EQ(u->GetRepairCost(), 0);
  EXPECT_NE(u->m_dwDirty1 & 0x400u, 0u);
  EXPECT_EQ(u->m_hEquip[2].GetEquipment()->GetDurability(), 500) << "the class-12 item is left";
}

TEST_F(UnitWornTest, SlotFiftyEightFlagOfAnyWornItem) {
  BCVoUnit* u = MakeUnit(12000);
  Wear(u, 1, 40600);
  WearBody(u, 0, 30600);
  EXPECT_EQ(u->HasEquipFlag58(), 0);
  Wear(u, 22, 40602);
  // Of the three worn pieces only 40602 is given inventory = 1 in SetUp, and one such piece is
  // enough.
  EXPECT_EQ(u->HasEquipFlag58(), 1);
}

// The equipment link: a worn item whose owner is an item lying in the world
// counts, an owner not placed or no owner does not.
TEST_F(UnitWornTest, ActiveEquipLinkIsAnOwnerLyingInTheWorld) {
  BCVoUnit* u = MakeUnit(12000);
  EXPECT_EQ(u->HasActiveEquipLink(), 0) << "nothing worn";
  BCEquipment* worn = Wear(u, 4, 40600);
  EXPECT_EQ(u->HasActiveEquipLink(), 0) << "no owner";
  BCEquipment* linked = new BCEquipment;
  ASSERT_NE(g_bcInstMgr.Add(linked), 0);
  worn->m_creature.Set(linked);
  EXPECT_EQ(u->HasActiveEquipLink(), 0) << "owner not in the world";
  linked->SetPlaced(1);
  EXPECT_EQ(u->HasActiveEquipLink(), 1);
  // The removed item still points to its placed owner. The answer drops to 0 because only what the
  // slots hold is looked at.
  u->m_hEquip[4].Set(nullptr);
  EXPECT_EQ(u->HasActiveEquipLink(), 0) << "taken off";
}

// Slots 241 and 242 write the persistent data's two values; a unit without
// persistent data takes them without effect. Slot 240 changes nothing.
TEST_F(UnitWornTest, PersistentValueSlots) {
  BCVoUnit* u = MakeUnit(12000);
  ASSERT_NE(u->m_unitPD, nullptr);
  // The calls below go through a base pointer, so they reach the unit's own overrides, and these
  // write into this data.
  BCVoObject* asObject = u;
  asObject->SetPDValueC(17);
  asObject->SetPDValueD(-4);
  asObject->NotifyPair(u);
  EXPECT_EQ(u->m_unitPD->m_iValueA, 17);
  EXPECT_EQ(u->m_unitPD->m_iValueB, -4);
  // A unit built directly has no persistent data, so both setters must return without writing. The
  // first unit's value is read again at the end to show that it did not move.
  BCVoUnit bare;
  ASSERT_EQ(bare.m_unitPD, nullptr);
  bare.SetPDValueC(1);
  bare.SetPDValueD(1);
  EXPECT_EQ(u->m_unitPD->m_iValueA, 17);
}
