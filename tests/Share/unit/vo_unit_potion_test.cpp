// Potions: the refills (with the summoner's creatures sharing two kinds),
// the heal-over-time entry on the delayed-call list with its amounts, its
// use counters and its ends, which bag gives up the item, and the refusals.
#include <gtest/gtest.h>

#include "Share/unit_fixture.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"

namespace {
// Heal-over-time potions: 48001 (HP) gives 30 a tick up to 100, 48002 (MP)
// 10 up to 25, 49305 (SP) 50 up to 200, 48010 (HP) has no per-tick amount.
// Refills: 47701, 47702, 48046, 47851, 49545. 40001 is no potion.
class UnitPotionTest : public UnitWorldTest {
 protected:
  // The records are written first and OpenDefs comes last, so a potion added after it would not be
  // among the definitions it opened. The players 10000 and 14000 share one record, which leaves
  // the id as the only difference between them in the two tests about slaves.
  void SetUp() override {
    UnitWorldTest::SetUp();
    UnitRecordSpec player;
    player.classStats = 1;
    AddUnit(10000, player);
    AddUnit(14000, player);
    UnitRecordSpec creature;
    creature.kind = 5;
    creature.hp = 1000;
    creature.mp = 50;
    AddUnit(14100, creature);
    AddItem(48001, 30, 100);
    AddItem(48002, 10, 25);
    AddItem(49305, 50, 200);
    AddItem(48010, 0, 100);
    for (int id : {47701, 47702, 48046, 47851, 49545, 40001}) AddItem(id, 0, 0);
    ASSERT_EQ(OpenDefs(), 1);
  }
  // The per-tick amount travels in baseStatA and the total in maxDurability. Refills get 0 for
  // both, so their effect cannot come from these fields.
  void AddItem(int id, int perTick, int total) {
    EquipmentRecordSpec spec;
    spec.baseStatA = perTick;
    spec.maxDurability = total;
    spec.cellWidth = 1;
    spec.cellHeight = 1;
    spec.stackable = 1;
    AddEquipment(id, spec);
  }
  // A placed player with both bags, HP 100 of 1000, MP 10 of 200, SP 0.
  BCVoUnit* MakePlayer(int defId = 10000) {
    // The unit's own player data is replaced by a new one, so bags and use counters start fresh
    // whatever MakeUnit set up. Both bags need their Init before Give can put anything into a
    // cell.
    BCVoUnit* unit = MakeUnit(defId);
    delete unit->m_unitPD;
    unit->m_unitPD = new BSUnitPD;
    unit->m_unitPD->m_mainBag.Init(8, 18);
    unit->m_unitPD->m_bag2.Init(8, 3);
    unit->m_bPlaced = 1;
    unit->m_wLevel = 10;
    // The maxima go in before the current values. With 100 of 1000 HP, a heal with a total of 100
    // ends by its total and not by a full bar.
    unit->m_i64MaxHP = 1000;
    unit->m_iMaxMP = 200;
    unit->SetHP(100, 1);
    unit->SetMP(10, 1);
    unit->SetSP(0, 1);
    return unit;
  }
  // count potions of the id in a cell of the bag (a registered item).
  BCEquipment* Give(BCInvBag* bag, int itemId, int count, int cell = 0) {
    BCEquipment* item = new BCEquipment;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
    item->m_pDef = def ? def->AsEquipmentDef() : nullptr;
    item->m_iDefId = itemId;
    item->m_iStackCount = count;
    // The item is registered before it goes into the bag, because the cell refers to it through a
    // handle, which Left resolves later.
    EXPECT_NE(g_bcInstMgr.Add(item), 0);
    EXPECT_EQ(bag->PutItemAt(item, cell), 1);
    // The bag's record view beside its object view, as a loaded bag has.
    bag->m_pItemCells[cell].defId = uint16_t(itemId);
    // The count is kept twice, in the item and in the bag's record. Both must start equal, or a
    // use would work on a stack that disagrees with itself.
    bag->m_piCount[cell] = count;
    return item;
  }
  // What is left of the stack in the cell (0 once it was taken out).
  static int Left(BCInvBag* bag, int cell = 0) {
    // A used-up item no longer resolves through its handle, so null reads as 0. A cell that was
    // never filled gives the same answer, so check the stack through Give first.
    BCVoObject* item = bag->m_pItemCells[cell].item.Get();
    return item ? static_cast<BCEquipment*>(item)->m_iStackCount : 0;
  }
  static int Tick() {
    // The tick count moves before the list runs, so an entry waiting for the next tick is due in
    // this call. One call therefore stands for one heal step.
    ++g_iClientTick;
    return g_bcDelayedCallList.Run();
  }
  static int HealEntries() {
    // The walk starts behind the first node and stops on coming back to it or on null, so that
    // node itself is not counted. Entries already marked for removal may still be linked and are
    // skipped, which makes 0 mean that no heal is pending.
    int n = 0;
    BCDelayedCall* first = g_bcDelayedCallList.GetFirst();
    for (BCDelayedCall* e = first ? first->m_pNext : nullptr; e && e != first; e = e->m_pNext)
      if (e->m_pfnCallback == &BCVoUnit::TickPotionHeal && e->m_iState != DELAYED_CALL_REMOVE) ++n;
    return n;
  }
};
}  // namespace

TEST_F(UnitPotionTest, RefillsSetTheValueToItsMaximum) {
  struct Case {
    int itemId;
    int64_t hp;
    int mp;
    // SP is compared with GetMaxSP instead of a number, since the fixture sets no maximum for it.
    // Expecting false for the other kinds relies on that maximum being above 0, because SP starts
    // at 0.
    bool spFull;
  };
  const Case cases[] = {
      {47701, 1000, 10, false}, {48046, 1000, 10, false}, {47851, 1000, 200, false},
      {47702, 100, 200, false}, {49545, 100, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemId);
    // A new player for each case keeps the values filled by one refill out of the next one's
    // expectations.
    BCVoUnit* unit = MakePlayer();
    Give(&unit->m_unitPD->m_mainBag, c.itemId, 2);
    EXPECT_EQ(unit->UsePotion(c.itemId), 1);
    EXPECT_EQ(unit->GetHP(), c.hp);
    EXPECT_EQ(unit->GetMP(), c.mp);
    EXPECT_EQ(unit->m_iSP == unit->GetMaxSP(), c.spFull);
    EXPECT_EQ(Left(&unit->m_unitPD->m_mainBag), 1);
    EXPECT_EQ(HealEntries(), 0);
    // A refill leaves this bit clear and adds no list entry. A heal over time does both, as the
    // next test shows.
    EXPECT_EQ(unit->m_dwPDDirty & 0x2u, 0u);
  }
}

TEST_F(UnitPotionTest, HealOverTimeTicksItsAmountUpToTheTotal) {
  BCVoUnit* unit = MakePlayer();
  Give(&unit->m_unitPD->m_mainBag, 48001, 1);
  ASSERT_EQ(unit->UsePotion(48001), 1);
  EXPECT_EQ(unit->GetHP(), 100);  // nothing before the first tick
  // The counter rises at the use itself, not at the first tick, and the item is gone at once too.
  // It falls again only when the heal ends.
  EXPECT_EQ(unit->m_unitPD->m_iHpPotionUses, 1);
  EXPECT_NE(unit->m_dwPDDirty & 0x2u, 0u);
  EXPECT_EQ(Left(&unit->m_unitPD->m_mainBag), 0);
  ASSERT_EQ(HealEntries(), 1);
  // 30 a tick; the fourth tick brings the given amount to 120 >= 100.
  const int64_t expected[] = {130, 160, 190, 220, 220};
  // The counter drops in the same tick that ends the heal. The last step is not cut to the total:
  // four ticks of 30 give 120, so HP stops at 220 and not at 200. The fifth tick proves that
  // nothing more arrives.
  const int uses[] = {1, 1, 1, 0, 0};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    Tick();
    EXPECT_EQ(unit->GetHP(), expected[i]);
    EXPECT_EQ(unit->m_unitPD->m_iHpPotionUses, uses[i]);
  }
  EXPECT_EQ(HealEntries(), 0);
}

TEST_F(UnitPotionTest, HealEndsWhenTheValueIsFull) {
  BCVoUnit* unit = MakePlayer();
  // With 195 of 200 MP the first tick of 10 would reach 205 and is held at 200. Only 10 of the
  // total 25 have been given by then, so it is the full value that ends the heal.
  unit->SetMP(195, 1);
  Give(&unit->m_unitPD->m_mainBag, 48002, 1);
  ASSERT_EQ(unit->UsePotion(48002), 1);
  EXPECT_EQ(unit->m_unitPD->m_iMpPotionUses, 1);
  Tick();
  EXPECT_EQ(unit->GetMP(), 200);
  EXPECT_EQ(unit->m_unitPD->m_iMpPotionUses, 0);
  EXPECT_EQ(HealEntries(), 0);
}

TEST_F(UnitPotionTest, ThirdKindHealsSpAndCountsItsOwnCounter) {
  BCVoUnit* unit = MakePlayer();
  // The potion lies in the second bag alone, so this also covers a heal over time found there.
  Give(&unit->m_unitPD->m_bag2, 49305, 1);
  ASSERT_EQ(unit->UsePotion(49305), 1);
  EXPECT_EQ(unit->m_unitPD->m_iThirdPotionUses, 1);
  EXPECT_EQ(unit->m_unitPD->m_iHpPotionUses, 0);
  EXPECT_EQ(Left(&unit->m_unitPD->m_bag2), 0);  // from the second bag
  Tick();
  EXPECT_EQ(unit->m_iSP, 50);
  Tick();
  Tick();
  EXPECT_EQ(unit->m_iSP, 150);
  // Four ticks of 50 give exactly 200, so reaching the total is enough to end the heal; it need
  // not be passed.
  Tick();  // 150 + 50 reaches 200
  EXPECT_EQ(unit->m_iSP, 200);
  EXPECT_EQ(unit->m_unitPD->m_iThirdPotionUses, 0);
}

TEST_F(UnitPotionTest, TwoHealsRunSideBySide) {
  BCVoUnit* unit = MakePlayer();
  Give(&unit->m_unitPD->m_mainBag, 48001, 3);
  ASSERT_EQ(unit->UsePotion(48001), 1);
  ASSERT_EQ(unit->UsePotion(48001), 1);
  EXPECT_EQ(Left(&unit->m_unitPD->m_mainBag), 1);
  // Each use adds its own entry and its own count; a second potion neither replaces nor prolongs
  // the first. One tick then gives 30 twice, from 100 to 160.
  EXPECT_EQ(unit->m_unitPD->m_iHpPotionUses, 2);
  Tick();
  EXPECT_EQ(unit->GetHP(), 160);
}

TEST_F(UnitPotionTest, DeathStopsTheHeal) {
  BCVoUnit* unit = MakePlayer();
  Give(&unit->m_unitPD->m_mainBag, 48001, 1);
  ASSERT_EQ(unit->UsePotion(48001), 1);
  Tick();
  // The state is changed between two ticks, so the entry is still pending when the unit dies. The
  // next tick must drop it without giving its 30.
  unit->m_byState = VO_STATE_DEAD;
  Tick();
  EXPECT_EQ(unit->GetHP(), 130);
  EXPECT_EQ(HealEntries(), 0);
  // Coming back to the active state does not revive the heal, because its entry was removed and
  // not just paused.
  unit->m_byState = VO_STATE_ACTIVE;
  Tick();
  EXPECT_EQ(unit->GetHP(), 130);
}

TEST_F(UnitPotionTest, AHealWithoutPerTickAmountEndsAtOnce) {
  BCVoUnit* unit = MakePlayer();
  Give(&unit->m_unitPD->m_mainBag, 48010, 1);
  // The use is accepted and counted although nothing can be given. The first tick has to end it,
  // since steps of 0 would never reach the total of 100 and the entry would stay for good.
  ASSERT_EQ(unit->UsePotion(48010), 1);
  EXPECT_EQ(unit->m_unitPD->m_iHpPotionUses, 1);
  Tick();
  EXPECT_EQ(HealEntries(), 0);
  EXPECT_EQ(unit->m_unitPD->m_iHpPotionUses, 0);
  EXPECT_EQ(unit->GetHP(), 100);
}

TEST_F(UnitPotionTest, MainBagGivesFirstThenTheSecond) {
  BCVoUnit* unit = MakePlayer();
  Give(&unit->m_unitPD->m_mainBag, 47701, 1);
  Give(&unit->m_unitPD->m_bag2, 47701, 1);
  ASSERT_EQ(unit->UsePotion(47701), 1);
  EXPECT_EQ(Left(&unit->m_unitPD->m_mainBag), 0);
  EXPECT_EQ(Left(&unit->m_unitPD->m_bag2), 1);
  // The main bag's record no longer names the item: the second bag gives.
  unit->m_unitPD->m_mainBag.m_pItemCells[0].defId = 0;
  // The first refill left HP at 1000, so it is lowered to 1 to make the second one visible.
  unit->SetHP(1, 1);
  ASSERT_EQ(unit->UsePotion(47701), 1);
  EXPECT_EQ(Left(&unit->m_unitPD->m_bag2), 0);
  EXPECT_EQ(unit->GetHP(), 1000);
}

TEST_F(UnitPotionTest, ARefillDrunkFromTheSecondBagIsUsedUp) {
  BCVoUnit* unit = MakePlayer();
  // The refill counterpart of the SP test above: a stack of one in the second bag must be gone
  // after the use.
  Give(&unit->m_unitPD->m_bag2, 48046, 1);
  ASSERT_EQ(unit->UsePotion(48046), 1);
  EXPECT_EQ(Left(&unit->m_unitPD->m_bag2), 0);
}

TEST_F(UnitPotionTest, RefusedWithoutTheConditions) {
  struct Case {
    const char* what;
    // Each prepare runs after Give and spoils one condition of an otherwise fit player. The
    // lambdas capture nothing, which is what lets them convert to a plain function pointer.
    void (*prepare)(BCVoUnit*);
    int itemId;
  };
  const Case cases[] = {
      {"not placed", [](BCVoUnit* u) { u->m_bPlaced = 0; }, 47701},
      {"category 1", [](BCVoUnit* u) { u->m_byUnitCategory = 1; }, 47701},
      {"no potion", [](BCVoUnit*) {}, 40001},
      {"not carried", [](BCVoUnit*) {}, 47702},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BCVoUnit* unit = MakePlayer();
    // For the case that asks for 47702 the bag holds 47701 instead. The stack must still be 1
    // afterwards, so a refusal may not use up some other potion.
    Give(&unit->m_unitPD->m_mainBag, c.itemId == 47702 ? 47701 : c.itemId, 1);
    c.prepare(unit);
    EXPECT_EQ(unit->UsePotion(c.itemId), 0);
    EXPECT_EQ(unit->GetHP(), 100);
    EXPECT_EQ(unit->GetMP(), 10);
    EXPECT_EQ(Left(&unit->m_unitPD->m_mainBag), 1);
  }
  BCVoUnit* bare = MakeUnit(10000);
  bare->m_bPlaced = 1;
  // The pointer is set to null after the delete, so UsePotion meets a placed unit without player
  // data and has to refuse before it looks for a bag.
  delete bare->m_unitPD;
  bare->m_unitPD = nullptr;
  EXPECT_EQ(bare->UsePotion(47701), 0);
}

TEST_F(UnitPotionTest, TheSummonersCreaturesInTheWorldShareTwoKinds) {
  BCVoUnit* master = MakePlayer(14000);
  BCVoUnit* near = MakeUnit(14100);
  BCVoUnit* away = MakeUnit(14100);
  ASSERT_EQ(master->AddSohwansuSlave(near), 1);
  ASSERT_EQ(master->AddSohwansuSlave(away), 1);
  // Both creatures stay slaves, but one is out of the world. Its values must stay at 5, so being a
  // slave is not enough to get a share.
  away->m_bInWorld = 0;
  for (BCVoUnit* s : {near, away}) {
    s->SetHP(5, 1);
    s->SetMP(5, 1);
  }
  // Give fills one cell per call, so the three kinds need cells of their own.
  Give(&master->m_unitPD->m_mainBag, 47701, 1, 0);
  Give(&master->m_unitPD->m_mainBag, 47702, 1, 1);
  Give(&master->m_unitPD->m_mainBag, 48046, 1, 2);
  ASSERT_EQ(master->UsePotion(47701), 1);
  EXPECT_EQ(near->GetHP(), near->GetMaxHP());
  EXPECT_EQ(away->GetHP(), 5);
  ASSERT_EQ(master->UsePotion(47702), 1);
  EXPECT_EQ(near->GetMP(), near->GetMaxMP());
  EXPECT_EQ(away->GetMP(), 5);
  // The first potion filled this creature, so HP goes back to 5. Otherwise a wrongly shared 48046
  // would not show.
  near->SetHP(5, 1);
  ASSERT_EQ(master->UsePotion(48046), 1);  // an HP refill of the master's own
  EXPECT_EQ(near->GetHP(), 5);
  EXPECT_EQ(master->GetHP(), 1000);
}

TEST_F(UnitPotionTest, OtherUnitsDoNotShareTheirRefills) {
  // The same slave and potion as above, but a master with id 10000 instead of 14000. Having a
  // creature does not make a unit share its refill.
  BCVoUnit* master = MakePlayer(10000);
  BCVoUnit* slave = MakeUnit(14100);
  ASSERT_EQ(master->AddSohwansuSlave(slave), 1);
  slave->SetHP(5, 1);
  Give(&master->m_unitPD->m_mainBag, 47701, 1);
  ASSERT_EQ(master->UsePotion(47701), 1);
  EXPECT_EQ(slave->GetHP(), 5);
}
