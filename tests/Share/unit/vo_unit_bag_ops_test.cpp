// The shared bag, warehouse, skill and quest rules of the unit as rules:
// the page key items, the stack limits, the periodic entry, the quest step
// order and conditions, the skill list, and the takes that refuse before
// anything changes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Share/quest_manager.h"
#include "Share/unit/unit_quest_list.h"
#include "Share/unit_zone_fixture.h"
#include "core/state/app_globals.h"
#include "rules/tables/chango_inv.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_world_fixture.h"
#include "support/error_logs.h"
#include "support/object_def_writer.h"

namespace {

using unit_fixture::Item;

constexpr int kPlayer = 10000;  // class 0
constexpr int kClass4 = 10010;
constexpr int kHerb = 40030;   // stackable, one cell
constexpr int kSkill = 40031;  // a skill definition with a price
constexpr int kFreeSkill = 40032;
constexpr int kBadPriceSkill = 40033;
constexpr int kHoe = 49634;
// Held as a record in the second bag, this item is enough to open warehouse page 4, while page 8
// stays shut with it.
constexpr int kPage4Key = 47885;
constexpr int kPlate = 40040;  // an item of 2 x 2 cells
constexpr int kPart = 30040;   // a body part of 1 x 2 cells

// Every test gets its own unit of definition kPlayer with sized, empty bags. The helpers fill
// bags, hand, quest definitions and quest entries directly, so a test states the exact state that
// a rule starts from.
class UnitBagOpsTest : public UnitZoneTest {
 protected:
  // The order matters: definitions are added first, then opened, and only then is the unit made
  // from them and its bags sized. A definition that a test needs therefore has to be added here.
  void SetUp() override {
    UnitZoneTest::SetUp();
    // One cell per item keeps the cell numbers in the tests free of overlaps: an item at cell 10
    // never reaches into cell 11.
    auto add = [&](int id, int stackable, int64_t price, int level) {
      EquipmentRecordSpec s = Item(0, "NULL");
      s.stackable = stackable;
      s.cellWidth = s.cellHeight = 1;
      s.priceA = price;
      s.requiredLevel = level;
      AddEquipment(id, s);
    };
    add(kHerb, 1, 0, 0);
    add(kSkill, 0, 1000, 5);
    add(kFreeSkill, 0, 0, 0);
    add(kBadPriceSkill, 0, -500, 0);
    add(kHoe, 1, 0, 0);
    add(kPage4Key, 0, 0, 0);
    // The class set tests step through these ids by four. Class 0 needs 49224, 49228 and 49232,
    // and the unit of class 4 is handed 49228, 49232 and 49236, so all of them must have
    // definitions.
    for (int id = 49224; id <= 49236; ++id) add(id, 0, 0, 0);
    EquipmentRecordSpec plate = Item(0, "NULL");
    plate.cellWidth = plate.cellHeight = 2;
    AddEquipment(kPlate, plate);
    BodyCompoRecordSpec part;
    part.cellWidth = 1;
    part.cellHeight = 2;
    AddBodyCompo(kPart, part);
    AddUnit(kPlayer, UnitRecordSpec{});
    UnitRecordSpec four;
    four.kind = 4;
    AddUnit(kClass4, four);
    ASSERT_EQ(OpenDefs(), 1);
    m_unit = MakeUnit(kPlayer);
    ASSERT_NE(m_unit->m_unitPD, nullptr);
    ASSERT_EQ(m_unit->InitPlayerBags(), 1);
    m_unit->m_uFlags |= 0x4u;
    // Clearing the log last means that the lines a test looks up come from its own calls and not
    // from the set-up.
    RemoveErrorLogs();
  }
  // The quest manager is global, so definitions left in it would still be found under their ids by
  // the next test.
  void TearDown() override {
    g_bcQuestManager.Clear();
    UnitZoneTest::TearDown();
  }
  // The client's bags hold what the server lists (the record view); the
  // shared rules move item objects (the object view). Put fills both.
  static void Record(BCInvBag& bag, int id, int cell, int count) {
    const uint8_t options[ITEM_OPTION_COUNT] = {};
    bag.SetCellRecord(id, cell, uint16_t(cell), count, nullptr, 0, 0, 0, options, 0, 0, 0, 0);
  }
  static void Put(BCInvBag& bag, int id, int cell, int count) {
    // A failed ASSERT returns from this helper only, so the record is not written when the object
    // could not be made, but the calling test goes on.
    ASSERT_NE(bag.CreateItemAtWithCount(id, cell, count), nullptr) << id;
    Record(bag, id, cell, count);
  }
  // This reads the object view alone: an item set only with Record counts as 0 here. It returns
  // the value of the one object found, which equals the total only while the id lies in a single
  // stack.
  static int ObjectCount(BCInvBag& bag, int id) {
    BCVoObject* item = bag.FindItemObject(id);
    return item ? item->GetItemValueM() : 0;
  }
  BCInvBag& Main() { return m_unit->m_unitPD->m_mainBag; }
  BCInvBag& Bag2() { return m_unit->m_unitPD->m_bag2; }
  BCChangoInv& Chango() { return m_unit->m_unitPD->m_chango; }
  // The hand should be empty before the call. A refused drop leaves its item there, so tests that
  // go on after a refusal reuse that object instead of calling this again.
  void Hand(int id, int count = 1) {
    BCVoObject* item = g_bcInstMgr.CreateInstance(id);
    ASSERT_NE(item, nullptr);
    item->SetItemValueM(count);
    ASSERT_EQ(Main().SetHand(item, 0, 0), 1);
  }
  // Quest q: kind per step, one entry per step.
  BSQuestDef* Quest(int id, std::initializer_list<int> kinds) {
    auto def = std::make_unique<BSQuestDef>();
    def->m_iQuestId = id;
    // Without a level cap, a refusal in the quest tests comes from the steps, kinds and amounts
    // under test and not from the unit's level.
    def->m_wMaxLevel = QUEST_NO_MAX_LEVEL;
    int s = 0;
    for (int k : kinds) def->m_abyReqKind[s++] = uint8_t(k);
    // The raw pointer is taken before release() empties the unique_ptr. The manager holds the
    // definition from then on, and a test may still change its requirements through this pointer
    // until TearDown.
    BSQuestDef* raw = def.get();
    g_bcQuestManager.SetQuestDef(id, def.release());
    return raw;
  }
  static void Entry(uint8_t* out, int questId, int state = 0) {
    std::memset(out, 0, QUEST_ENTRY_SIZE);
    // The id is stored low byte first: 300 would become 44 and then 1. The zeroed rest of the
    // entry means that no step is done yet.
    out[QUEST_ENTRY_ID] = uint8_t(questId);
    out[QUEST_ENTRY_ID + 1] = uint8_t(questId >> 8);
    out[QUEST_ENTRY_STATE] = uint8_t(state);
  }
  // The list's entries about the unit (its data).
  static int EntriesOf(const BCVoUnit* unit) {
    int n = 0;
    // An entry marked for removal can still be linked in the list, so it is left out of the count.
    // Each comparison adds 0 or 1.
    for (BCDelayedCall* e = g_bcDelayedCallList.GetFirst(); e; e = e->m_pNext)
      n += e->m_pData == unit && e->m_iState != DELAYED_CALL_REMOVE;
    return n;
  }
  BCVoUnit* m_unit = nullptr;
};

}  // namespace

TEST_F(UnitBagOpsTest, WarehousePagesFourToEightNeedTheirKeyItem) {
  Hand(kHerb, 2);
  EXPECT_EQ(m_unit->PutHandInWarehouse(0, 4), 0);
  EXPECT_NE(Main().GetHandItem(), nullptr);
  EXPECT_EQ(m_unit->m_dwPDDirty & 0x6u, 0x6u);  // marked before the refusal
  // A record without an object is enough for the key, since the page check goes by what the bag
  // lists.
  Record(Bag2(), kPage4Key, 0, 1);
  EXPECT_EQ(m_unit->PutHandInWarehouse(0, 4), 1);
  EXPECT_EQ(ObjectCount(*Chango().GetPage(4), kHerb), 2);
  EXPECT_EQ(Main().GetHandItem(), nullptr);
  Hand(kHerb, 3);
  EXPECT_EQ(m_unit->PutHandInWarehouse(5, 3), 1);  // page 3 needs none
  Hand(kHerb, 3);
  // Each locked page asks for its own key: the one for page 4 is still held, yet page 8 refuses.
  EXPECT_EQ(m_unit->PutHandInWarehouse(5, 8), 0);
}

TEST_F(UnitBagOpsTest, AStackOfTenDoesNotFitOnNinetyNineThousandNineHundredNinety) {
  // The limit of a stack is 99999. With 99990 held, 10 more would make 100000 and are refused,
  // while 9 more make exactly 99999 and fit.
  Put(Main(), kHerb, 0, 99990);
  Hand(kHerb, 10);
  m_unit->m_dwPDDirty = 0;
  EXPECT_EQ(m_unit->DropHandInMainBag(5), 0);
  // The change bit is set although the drop was refused, so it does not prove that the bag
  // changed.
  EXPECT_EQ(m_unit->m_dwPDDirty, 0x2u);
  EXPECT_EQ(Main().CountItem(kHerb), 99990);
  EXPECT_NE(Main().GetHandItem(), nullptr);
  Main().GetHandItem()->SetItemValueM(9);
  // The drop names cell 5, but the herbs join the stack already lying at cell 0, which is why one
  // object then holds all 99999.
  EXPECT_EQ(m_unit->DropHandInMainBag(5), 1);
  EXPECT_EQ(ObjectCount(Main(), kHerb), 99999);
}

TEST_F(UnitBagOpsTest, AWarehousePageTakesAStackUpToTheLimit) {
  Put(Main(), kHerb, 0, 50);
  // Only the record view of the page is filled. The limit is thus checked against the listed
  // count, while the object view stays empty and shows whether anything really moved.
  Record(*Chango().GetPage(2), kHerb, 0, 99990);
  BCInvBag& page = *Chango().GetPage(2);
  // None of these may move: 0 is no amount, 100000 is more than a stack or the 50 held, and 10
  // would bring the page to 100000.
  for (int count : {0, 100000, 10}) {
    m_unit->MoveStackToWarehouse(kHerb, count, 2);
    EXPECT_EQ(page.FindItemObject(kHerb), nullptr) << count;
    EXPECT_EQ(ObjectCount(Main(), kHerb), 50) << count;
  }
  // 99990 + 9 = 99999 is just allowed. The page had no herb object, so the new one holds 9, and
  // the main bag keeps 50 - 9 = 41.
  m_unit->MoveStackToWarehouse(kHerb, 9, 2);
  EXPECT_EQ(ObjectCount(page, kHerb), 9);
  EXPECT_EQ(ObjectCount(Main(), kHerb), 41);
  EXPECT_EQ(m_unit->m_dwPDDirty & 0x6u, 0x6u);
}

TEST_F(UnitBagOpsTest, StackMovesNeedTheObjectsFlags) {
  Put(*Chango().GetPage(2), kHerb, 0, 30);
  // While this bit is set the take does nothing. Clearing it alone lets the same call through,
  // which moves 5 and leaves 25 on the page.
  m_unit->m_uFlags |= 0x20u;
  m_unit->TakeStackFromWarehouse(kHerb, 5, 2);
  EXPECT_EQ(Main().FindItemObject(kHerb), nullptr);
  m_unit->m_uFlags &= ~0x20u;
  m_unit->TakeStackFromWarehouse(kHerb, 5, 2);
  EXPECT_EQ(ObjectCount(Main(), kHerb), 5);
  EXPECT_EQ(ObjectCount(*Chango().GetPage(2), kHerb), 25);
  // A request above the 25 left is refused whole; it does not hand over what there is.
  m_unit->TakeStackFromWarehouse(kHerb, 31, 2);  // more than the page holds
  EXPECT_EQ(ObjectCount(Main(), kHerb), 5);
}

TEST_F(UnitBagOpsTest, TwoCallsAddOnePeriodicEntry) {
  g_iClientTick = 77;
  const int before = EntriesOf(m_unit);
  EXPECT_EQ(m_unit->RegisterPeriodicEntry(), 1);
  // The second call also returns 1, so the result says that the entry is there and not that this
  // call added it.
  EXPECT_EQ(m_unit->RegisterPeriodicEntry(), 1);
  EXPECT_EQ(EntriesOf(m_unit), before + 1);
  EXPECT_EQ(m_unit->m_bPeriodicEntryAdded, 1);
  EXPECT_EQ(before, 0);
  // A run keeps the entry of a living unit. Once the unit is dead, two further runs are enough for
  // it to be gone.
  g_bcDelayedCallList.Run();
  EXPECT_EQ(EntriesOf(m_unit), before + 1);
  m_unit->m_byState = VO_STATE_DEAD;
  g_bcDelayedCallList.Run();
  g_bcDelayedCallList.Run();
  EXPECT_EQ(EntriesOf(m_unit), before);
}

TEST_F(UnitBagOpsTest, QuestStepsGoInOrder) {
  // Kind 0 marks an unused step. Only steps 0 and 1 count here, so the quest is done as soon as
  // both are.
  Quest(20, {1, 1, 0, 0});
  uint8_t entry[QUEST_ENTRY_SIZE];
  Entry(entry, 20);
  ASSERT_EQ(m_unit->SetQuestList(1, entry), 1);
  // Cleared so that the refused step below can be seen to leave the change flag alone.
  m_unit->m_bQuestsChanged = 0;
  // Step 1 must wait while step 0 is still open, and the refusal writes neither the step nor the
  // flag.
  EXPECT_EQ(m_unit->AdvanceQuestStep(20, 1, 1), 0);
  EXPECT_EQ(m_unit->FindQuestEntry(20)[QUEST_ENTRY_STEPS + 1], 0);
  EXPECT_EQ(m_unit->m_bQuestsChanged, 0);
  EXPECT_EQ(m_unit->AdvanceQuestStep(20, 0, 1), 1);
  EXPECT_EQ(m_unit->FindQuestEntry(20)[QUEST_ENTRY_STATE], 0);
  EXPECT_EQ(m_unit->AdvanceQuestStep(20, 1, 1), 1);
  // Both used steps done: the quest is done, and does not repeat.
  EXPECT_EQ(m_unit->FindQuestEntry(20)[QUEST_ENTRY_STATE], 1);
  EXPECT_EQ(m_unit->AdvanceQuestStep(20, 0, 1), 0);
  EXPECT_EQ(m_unit->AdvanceQuestStep(20, 4, 1), 0);
  EXPECT_EQ(m_unit->AdvanceQuestStep(21, 0, 1), 0);  // no definition
}

TEST_F(UnitBagOpsTest, QuestConditionsByKind) {
  BSQuestDef* money = Quest(30, {1});
  // Id 48000 asks for money instead of an item. The need is the slot's count times the amount: 500
  // x 3 = 1500, so 1499 is one too few.
  money->m_aReqSlots[0][0] = BSQuestReqEntry{48000, 0, 500};
  BSQuestDef* six = Quest(31, {6});
  BSQuestDef* hoe = Quest(32, {41});
  hoe->m_aReqSlots[0][0] = BSQuestReqEntry{kHerb, 0, 2};
  Record(Main(), kHerb, 0, 2);
  for (int i = 0; i < 3; ++i) Record(Main(), 49224 + 4 * i, 10 + i, 1);

  m_unit->m_i64Money = 1499;
  EXPECT_EQ(m_unit->CheckQuestCondition(30, 0, 3), 0);
  m_unit->m_i64Money = 1500;
  EXPECT_EQ(m_unit->CheckQuestCondition(30, 0, 3), 1);
  EXPECT_EQ(m_unit->CheckQuestCondition(30, 4, 3), 0);
  // An amount of 0 is refused, although 500 x 0 would ask for no money at all.
  EXPECT_EQ(m_unit->CheckQuestCondition(30, 0, 0), 0);

  // Class 0 holds 49224, 49228 and 49232.
  EXPECT_EQ(m_unit->CheckQuestCondition(31, 0, 1), 1);
  (void)six;
  BCVoUnit* four = MakeUnit(kClass4);
  ASSERT_NE(four->m_unitPD, nullptr);
  four->InitPlayerBags();
  four->m_unitPD->m_mainBag.Init(8, 18);
  // Two of these three also belong to the set of class 0, but the check wants the complete set of
  // the unit's own class.
  for (int i = 0; i < 3; ++i) Record(four->m_unitPD->m_mainBag, 49228 + 4 * i, 10 + i, 1);
  EXPECT_EQ(four->CheckQuestCondition(31, 0, 1), 0);

  // Kind 41: the entries without the amount, then the amount as a hoe item.
  EXPECT_EQ(m_unit->CheckQuestCondition(32, 0, kHoe), 0);
  Record(Main(), kHoe, 20, 1);
  EXPECT_EQ(m_unit->CheckQuestCondition(32, 0, kHoe), 1);
  EXPECT_EQ(m_unit->CheckQuestCondition(32, 0, kHerb), 0);  // not a hoe item
}

TEST_F(UnitBagOpsTest, ASkillListHoldsEachSkillOnce) {
  EXPECT_EQ(m_unit->AddSkill(700, 1, 3), 1);
  EXPECT_EQ(m_unit->AddSkill(701, 2, 4), 1);
  // The array's address is kept to show that a refused add does not even reallocate the list.
  const uint8_t* before = m_unit->m_pSkills;
  EXPECT_EQ(m_unit->AddSkill(700, 5, 5), 0);
  EXPECT_EQ(m_unit->m_bySkillCount, 2);
  EXPECT_EQ(m_unit->m_pSkills, before);
  ASSERT_NE(m_unit->FindSkill(700), nullptr);
  EXPECT_EQ(m_unit->FindSkill(700)[SKILL_ENTRY_RANK], 1);
  EXPECT_EQ(m_unit->FindSkill(700)[SKILL_ENTRY_LEVEL], 3);
  m_unit->SetSkillRank(701, 9);
  EXPECT_EQ(m_unit->GetSkillEntry(701)[SKILL_ENTRY_RANK], 9);
  // GetSkills is not told the size of the buffer, so the caller must provide room for every entry
  // of the list.
  uint8_t out[2 * SKILL_ENTRY_SIZE];
  EXPECT_EQ(m_unit->GetSkills(out), 2);
  EXPECT_EQ(m_unit->m_bSkillsChanged, 0);
  BCVoUnit* other = MakeUnit(kPlayer);
  // The target already has skill 701 at rank 1 while the source has it at rank 9. Copying adds
  // only the missing 700 and does not raise the rank.
  other->AddSkill(701, 1, 1);
  m_unit->CopySkillsTo(other);
  EXPECT_EQ(other->m_bySkillCount, 2);
  EXPECT_EQ(other->FindSkill(701)[SKILL_ENTRY_RANK], 1);  // kept
  EXPECT_EQ(m_unit->SetSkills(0, nullptr), 1);
  EXPECT_EQ(m_unit->FindSkill(700), nullptr);
}

TEST_F(UnitBagOpsTest, TheQuestListReplacesOverwritesAndRemoves) {
  uint8_t a[QUEST_ENTRY_SIZE], b[QUEST_ENTRY_SIZE];
  Entry(a, 5, 0);
  Entry(b, 6, 0);
  EXPECT_EQ(m_unit->UpdateQuestEntry(a), 1);
  EXPECT_EQ(m_unit->UpdateQuestEntry(b), 1);
  EXPECT_EQ(m_unit->m_wQuestCount, 2);
  // This changes only the local array. The list holds its own copy, which still shows step 0 as
  // open until an update is accepted.
  a[QUEST_ENTRY_STEPS] = 1;
  EXPECT_EQ(m_unit->UpdateQuestEntry(a), 0);  // state 0 does not overwrite
  EXPECT_EQ(m_unit->FindQuestEntry(5)[QUEST_ENTRY_STEPS], 0);
  a[QUEST_ENTRY_STATE] = 1;
  EXPECT_EQ(m_unit->UpdateQuestEntry(a), 1);
  EXPECT_EQ(m_unit->FindQuestEntry(5)[QUEST_ENTRY_STEPS], 1);
  EXPECT_EQ(m_unit->RemoveQuestEntry(5), 0);  // done: stays
  EXPECT_EQ(m_unit->RemoveQuestEntry(6), 1);
  EXPECT_EQ(m_unit->m_wQuestCount, 1);
  EXPECT_EQ(m_unit->FindQuestEntry(6), nullptr);
  EXPECT_NE(m_unit->FindQuestEntry(5), nullptr);
}

TEST_F(UnitBagOpsTest, ASkillWithAPriceTheTakeRefusesIsNotLearned) {
  m_unit->SetLevel(10);
  m_unit->m_i64Money = 5000;
  // The price is -500. The money take refuses it before the skill is added, so neither the list,
  // the money nor the money's change bit may differ afterwards.
  EXPECT_EQ(m_unit->LearnSkillFromShop(kBadPriceSkill, 2), 0);
  EXPECT_EQ(m_unit->FindSkill(kBadPriceSkill), nullptr);
  EXPECT_EQ(m_unit->m_i64Money, 5000);
  EXPECT_EQ(m_unit->m_dwPDDirty & 0x1u, 0u);
  EXPECT_TRUE(ErrorLogged("MinusMoneyAmount Error["));
  EXPECT_TRUE(ErrorLogged(",voUnit]"));

  // The price is taken once and not per level: learning at level 2 costs 1000, which leaves 4000.
  EXPECT_EQ(m_unit->LearnSkillFromShop(kSkill, 2), 1);
  EXPECT_EQ(m_unit->m_i64Money, 4000);
  ASSERT_NE(m_unit->FindSkill(kSkill), nullptr);
  EXPECT_EQ(m_unit->FindSkill(kSkill)[SKILL_ENTRY_LEVEL], 2);
  m_unit->m_i64Money = 999;
  EXPECT_EQ(m_unit->LearnSkillFromShop(kFreeSkill + 0, 1), 1);
  m_unit->SetLevel(4);
  // The list is emptied so that the refusal below cannot come from the skill being known already.
  m_unit->SetSkills(0, nullptr);
  EXPECT_EQ(m_unit->LearnSkillFromShop(kSkill, 1), 0);  // level 5 needed
}

TEST_F(UnitBagOpsTest, AQuestStepWithANegativeCountTakesNothing) {
  BSQuestDef* q = Quest(40, {6});
  q->m_aReqSlots[0][0] = BSQuestReqEntry{kHerb, 0, 3};
  // The bad count sits in the second slot on purpose. All slots must be checked before the first
  // is taken, or the herbs would already be gone at the refusal.
  q->m_aReqSlots[0][1] = BSQuestReqEntry{48000, 0, -100};
  Put(Main(), kHerb, 0, 10);
  // Both views are needed here, since the conditions read the records and the take removes the
  // objects.
  for (int i = 0; i < 3; ++i) Put(Main(), 49224 + 4 * i, 10 + i, 1);
  m_unit->m_i64Money = 700;
  EXPECT_EQ(m_unit->TakeQuestStepItems(40, 0, 2), 0);
  EXPECT_EQ(ObjectCount(Main(), kHerb), 10);
  EXPECT_NE(Main().FindItemObject(49224), nullptr);
  EXPECT_EQ(m_unit->m_i64Money, 700);

  q->m_aReqSlots[0][1] = BSQuestReqEntry{48000, 0, 100};
  // The amount 2 multiplies each slot: 3 x 2 = 6 herbs leave 4 of 10, and 100 x 2 = 200 leave 500
  // of 700. The class set is taken along with them.
  EXPECT_EQ(m_unit->TakeQuestStepItems(40, 0, 2), 1);
  EXPECT_EQ(ObjectCount(Main(), kHerb), 4);
  EXPECT_EQ(m_unit->m_i64Money, 500);
  EXPECT_EQ(Main().FindItemObject(49224), nullptr);  // the class set is used up
  EXPECT_EQ(Main().FindItemObject(49232), nullptr);
}

TEST_F(UnitBagOpsTest, ItemSearchesCoverTheBagsAndTheWarehouse) {
  EXPECT_EQ(m_unit->HasItemAnywhere(kHerb), 0);
  // The record lies on page 6 and no page key is held, so the search does not depend on whether
  // the page may be used.
  Record(*Chango().GetPage(6), kHerb, 3, 1);
  EXPECT_EQ(m_unit->HasItemAnywhere(kHerb), 1);
  EXPECT_EQ(m_unit->HasItemMatchingAnywhere([](int id) { return id == kHerb; }), 1);
  EXPECT_EQ(m_unit->HasItemMatchingAnywhere([](int id) { return id == kHoe; }), 0);
  EXPECT_EQ(m_unit->GetAttackBulletFlags(), 0);
}

TEST_F(UnitBagOpsTest, RemovingACountTakesFromTheBagsThenTheWornSlots) {
  Put(Main(), kHerb, 0, 2);
  BCEquipment* worn = Wear(m_unit, 7, kHerb);
  worn->m_pDef->m_byInventory = 1;
  // Two in the bag and one worn make three. The call returns 0 because four were asked, yet it has
  // taken all three, so here a 0 does not mean that nothing changed.
  EXPECT_EQ(m_unit->RemoveItemsEverywhere(kHerb, 4, 0), 0);  // only three held
  EXPECT_EQ(Main().FindItemObject(kHerb), nullptr);
  EXPECT_EQ(m_unit->m_hEquip[7].Get(), nullptr);
  Put(Main(), kHerb, 0, 5);
  EXPECT_EQ(m_unit->RemoveItemsEverywhere(kHerb, 3, 0), 1);
  EXPECT_EQ(ObjectCount(Main(), kHerb), 2);
  BCVoUnit* bare = MakeUnit(16001);
  EXPECT_EQ(bare->RemoveItemsEverywhere(kHerb, 1, 0), 0);
}

// The two makers by definition form: the first takes only an item
// definition and refuses while the unit's actions are locked, the second
// only a body-part definition, locked or not. Both place the new object in
// the main bag's first free area, called through the object base as the
// shared rules call them.
TEST_F(UnitBagOpsTest, ItemsMadeByTheirDefinitionsFormGoToTheMainBag) {
  // The field link picks the maker to call, and made tells whether an object is expected from it.
  struct Case {
    const char* name;
    int link;
    int id;
    int locked;
    bool made;
  };
  const Case cases[] = {
      {"item by the first form", 1, kPlate, 0, true}, {"item locked", 1, kPlate, 1, false},
      {"body part by the first", 1, kPart, 0, false}, {"id 0 by the first", 1, 0, 0, false},
      {"no definition", 1, 40999, 0, false},          {"body part by the second", 2, kPart, 0, true},
      {"body part locked", 2, kPart, 1, true},        {"item by the second", 2, kPlate, 0, false},
      {"id 0 by the second", 2, 0, 0, false},
  };
  BCVoObject* asObject = m_unit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_unit->SetActionLock(c.locked);
    BCVoObject* made = c.link == 1 ? asObject->CreateItemByLink1(c.id) : asObject->CreateItemByLink2(c.id);
    // The lock is lifted before the checks, so it covers the maker's call alone.
    m_unit->SetActionLock(0);
    ASSERT_EQ(made != nullptr, c.made);
    if (!made) continue;
    EXPECT_EQ(made->m_iDefId, c.id);
    EXPECT_EQ(c.link == 1 ? made->AsEquipment() != nullptr : made->AsBodyCompo() != nullptr, true);
    int cell = -1;
    EXPECT_EQ(Main().FindItemObjectIndex(c.id, &cell), made);
    EXPECT_EQ(cell, 0) << "the first free area of an empty bag";
    EXPECT_EQ(CheckBagInvariants(Main()), "");
    // Each object is taken out again, because the next case expects an empty bag with its first
    // free area at cell 0.
    BCVoObject* taken = Main().TakeItemAt(cell);
    ASSERT_EQ(taken, made);
    taken->LeaveWorld();
  }
  EXPECT_EQ(Main().FindItemObject(kPlate), nullptr);
}

// The second maker fills the bag and then refuses; a unit without
// persistent data makes nothing by either.
TEST_F(UnitBagOpsTest, ItemsMadeByFormStopWhenTheBagIsFullOrMissing) {
  int made = 0;
  while (m_unit->CreateItemByLink2(kPart) != nullptr && made < 200) ++made;
  // The loop's cap of 200 lies well above 72, so a maker that never refused would end the loop and
  // fail here instead of running on.
  EXPECT_EQ(made, 8 * 18 / 2) << "the 8 x 18 bag holds 72 parts of 1 x 2";
  EXPECT_EQ(m_unit->CreateItemByLink1(kPlate), nullptr) << "no room";
  EXPECT_EQ(CheckBagInvariants(Main()), "");
  // A unit made from id 0 has no definition and thus no persistent data, so neither maker has a
  // bag to fill.
  BCVoUnit* stranger = MakeUnit(0);
  ASSERT_EQ(stranger->m_unitPD, nullptr);
  EXPECT_EQ(stranger->CreateItemByLink1(kPlate), nullptr);
  EXPECT_EQ(stranger->CreateItemByLink2(kPart), nullptr);
}
