// The timed effects as rules: one thunk per table row, a countdown that
// ends on the run after it reached 0 and undoes its change, an effect
// cleared by an update, the state byte's two behaviours, HP loss, shared
// effects on the summoned creatures, the duration tables, and the skill
// effects that start, refresh, count their amounts and refuse to start
// while the delayed-call list is full.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Share/unit/unit_quest_list.h"
#include "Share/unit/unit_status_table.h"
#include "Share/unit_combat/unit_timed_effects.h"
#include "Share/unit_server_fixture.h"
#include "core/state/app_globals.h"
#include "objects/bullet.h"
#include "objects/bullet_def.h"

using namespace unit_server_test;

namespace {

// Runs the timed effects by hand and compares the status words, counters and bonus fields before
// and after. Start builds a running effect from its parts: the bit in a status word, the counter
// that belongs to the bit, and a delayed-call entry whose m_iWord0 holds the amount to undo. Run
// then makes one step of that entry without waiting for the list. The later skill tests reach the
// same state through the Apply methods, which read a bullet, its definition and the shooter's
// skill level. All entries come from the one global delayed-call list, which the last test fills
// up on purpose.
class TimedEffectTest : public UnitServerTest {
 protected:
  // Puts the bit on the unit with its counter and an entry of its row.
  BCDelayedCall* Start(BCVoUnit* u, int word, uint32_t bit, uint32_t counter, int amount, int row = -1) {
    // With the default of -1 the row is looked up from word and bit, so a test names an effect by
    // the bit it sets.
    if (row < 0) row = FindTimedEffectRow(word, bit);
    EXPECT_GE(row, 0);
    // Words are numbered from 1 as in the effect table, hence the word - 1 below: word 3 is index
    // 2.
    uint32_t* words[] = {&u->m_dwStatus1, &u->m_dwStatus2, &u->m_dwStatus3};
    *words[word - 1] |= bit;
    *Counter(u, word, bit) = counter;
    BCDelayedCall* entry = g_bcDelayedCallList.Add(GetTimedEffectThunk(row), nullptr, 0, 0, u);
    EXPECT_NE(entry, nullptr);
    // Start stores the amount for the undo but does not add it to the unit. A test that wants a
    // true balance sets the bonus field itself, such as 25 with an amount of 10 to end at 15.
    entry->m_iWord0 = amount;
    return entry;
  }
  // Finds the counter through the status table, since its place differs from bit to bit. A bit
  // without a row gives null, and the callers write through the result directly, so they may pass
  // only bits that have a counter.
  static uint32_t* Counter(BCVoUnit* u, int word, uint32_t bit) {
    const StatusRow* row = FindStatusRow(word, bit);
    return row ? GetStatusCounter(u, *row) : nullptr;
  }
  // Calls the entry's function at once, outside the list's own run. The result 1 means the effect
  // goes on, 0 that it has ended.
  static int Run(BCDelayedCall* entry) { return BCDelayedCallList::Call(entry); }
};

}  // namespace

TEST(TimedEffectTableTest, OneThunkPerRowAndOneRowPerCountdown) {
  const int n = GetTimedEffectRowCount();
  ASSERT_GT(n, 60);
  // The sets find duplicates: insert reports false in its second member when the value is already
  // there.
  std::set<DelayedCallFn> thunks;
  std::set<std::pair<int, uint32_t>> plain;
  // The shared haste row is left out of the check for one row per bit and counted on its own;
  // there must be exactly one such row.
  int sharedHaste = 0;
  for (int i = 0; i < n; ++i) {
    const TimedEffectRow& row = GetTimedEffectRows()[i];
    ASSERT_NE(GetTimedEffectThunk(i), nullptr);
    EXPECT_TRUE(thunks.insert(GetTimedEffectThunk(i)).second) << "row " << i;
    EXPECT_EQ(FindTimedEffectThunkRow(GetTimedEffectThunk(i)), i);
    EXPECT_NE(FindStatusRow(row.word, row.bit), nullptr) << "every row's bit has a counter: row " << i;
    if (row.undo == TE_UNDO_HASTE_SHARED)
      ++sharedHaste;
    else
      EXPECT_TRUE(plain.insert({row.word, row.bit}).second) << "row " << i << " twice";
  }
  EXPECT_EQ(sharedHaste, 1);
  // An index just past the end and a negative one both give null and never a neighbouring thunk.
  EXPECT_EQ(GetTimedEffectThunk(n), nullptr);
  EXPECT_EQ(GetTimedEffectThunk(-1), nullptr);
  // A callback of another kind is no row of the table, so the search back from thunk to row must
  // fail with -1 and not 0, which is a valid row.
  EXPECT_EQ(FindTimedEffectThunkRow(&BCVoUnit::TickPotionHeal), -1);
}

TEST_F(TimedEffectTest, ACountdownEndsOnTheRunAfterZeroAndUndoes) {
  BCVoUnit* u = MakeUnit(kPlayer);
  u->m_iDefenceBonus = 25;
  // Counter 2 takes three runs: 2 to 1, 1 to 0 with the bit still set, and a third that finds 0,
  // clears the bit and takes the 10 off the 25.
  BCDelayedCall* entry = Start(u, 1, 0x1u, 2, 10);
  EXPECT_EQ(Run(entry), 1);
  EXPECT_EQ(*Counter(u, 1, 0x1u), 1u);
  EXPECT_EQ(Run(entry), 1);
  EXPECT_EQ(*Counter(u, 1, 0x1u), 0u);
  EXPECT_EQ(u->m_dwStatus1 & 0x1u, 0x1u) << "still set on the run that reached 0";
  EXPECT_EQ(u->m_iDefenceBonus, 25);
  // Cleared just before the last run, so that the 1 expected afterwards is known to come from the
  // end of the effect.
  u->m_bStatusChanged1 = 0;
  EXPECT_EQ(Run(entry), 0);
  EXPECT_EQ(u->m_dwStatus1 & 0x1u, 0u);
  EXPECT_EQ(u->m_bStatusChanged1, 1);
  EXPECT_EQ(u->m_iDefenceBonus, 15);
  // The defence never goes below 0.
  BCDelayedCall* big = Start(u, 1, 0x2000000u, 0, 40);
  // Counter 0 ends on the very first run. The bonus is 15 by now, and 15 - 40 would be -25.
  EXPECT_EQ(Run(big), 0);
  EXPECT_EQ(u->m_iDefenceBonus, 0);
}

TEST_F(TimedEffectTest, ABitClearedByAnUpdateEndsOnItsNextRunAndStillUndoes) {
  BCVoUnit* u = MakeUnit(kPlayer);
  struct Case {
    uint32_t bit;
    // A pointer to member lets one loop check effects that undo themselves in different fields.
    int32_t BCVoUnit::*field;
    int before, after;
  };
  // The amount is 10 for each row, and the sign depends on the bit: 0x2 takes 10 off the attack,
  // 0x8 gives 10 back. In the rows that start at 7 the field ends at 0 and not at -3.
  const Case cases[] = {
      {0x2u, &BCVoUnit::m_iAttackBonus, 30, 20},     {0x8u, &BCVoUnit::m_iAttackBonus, 30, 40},
      {0x10u, &BCVoUnit::m_iCreatureDefence, 5, 15}, {0x20u, &BCVoUnit::m_iMoveSpeedMod, -10, 0},
      {0x40u, &BCVoUnit::m_iMoveSpeedMod, 10, 0},    {0x4000u, &BCVoUnit::m_iEffectValue0, 12, 2},
      {0x100u, &BCVoUnit::m_iEffectValue1, 7, 0},    {0x800u, &BCVoUnit::m_iEffectValue2, 7, 0},
      {0x200000u, &BCVoUnit::m_iEffectValue3, 7, 0},
  };
  for (const Case& c : cases) {
    u->*c.field = c.before;
    // A counter of 500 is far from running out, so the end can only be caused by the cleared bit.
    BCDelayedCall* entry = Start(u, 1, c.bit, 500, 10);
    u->m_dwStatus1 &= ~c.bit;  // the server's update cleared it
    u->m_dwDirty1 = 0;
    EXPECT_EQ(Run(entry), 0) << std::hex << c.bit;
    EXPECT_EQ(u->*c.field, c.after) << std::hex << c.bit;
    EXPECT_EQ(*Counter(u, 1, c.bit), 500u) << "the counter is left as it was";
    if (c.bit == 0x20u || c.bit == 0x40u) {
      // Both speed effects must also mark the unit's speed as changed in the dirty word.
      EXPECT_EQ(u->m_dwDirty1, 0x80000000u);
    }
  }
}

TEST_F(TimedEffectTest, TheStateByteEndsSomeEffectsAndNotOthers) {
  BCVoUnit* u = Player();
  BCDelayedCall* w1 = Start(u, 1, 0x80u, 50, 0);
  BCDelayedCall* w2 = Start(u, 2, 0x800u, 50, 0);
  BCDelayedCall* w3a = Start(u, 3, 0x10000u, 50, 0);
  BCDelayedCall* w3b = Start(u, 3, 0x200000u, 50, 0);
  // The counters all stand at 50, so whatever ends in the next runs ends because of the state
  // byte.
  u->m_byState = VO_STATE_GONE;
  EXPECT_EQ(Run(w1), 0);
  EXPECT_EQ(Run(w2), 0);
  EXPECT_EQ(Run(w3a), 0);
  EXPECT_EQ(Run(w3b), 1) << "word 3 from bit 0x80000 on counts on";
  EXPECT_EQ(*Counter(u, 3, 0x200000u), 49u);
  // Word 3 held two bits. The lower one, 0x10000, was cleared with its effect, and 0x200000 alone
  // is left.
  EXPECT_EQ(u->m_dwStatus3, 0x200000u);
  *Counter(u, 3, 0x200000u) = 0;
  // Cleared so that the 0x1000 below is known to be set by this end and not by an earlier one.
  u->m_dwDirty3 = 0;
  EXPECT_EQ(Run(w3b), 0);
  EXPECT_EQ(u->m_dwDirty3, 0x1000u);
}

TEST_F(TimedEffectTest, PersistentCountersWithoutTheRecord) {
  BCVoUnit* u = MakeUnit(kPlayer);
  delete u->m_unitPD;
  // The pointer is set to null after the delete, so the thunks find no record instead of a
  // dangling one.
  u->m_unitPD = nullptr;
  const int row = FindTimedEffectRow(1, 0x10000000u);
  // Added by hand because Start would also write a counter, and the persistent counters have no
  // place to live once the record is gone.
  BCDelayedCall* held = g_bcDelayedCallList.Add(GetTimedEffectThunk(row), nullptr, 0, 0, u);
  u->m_dwStatus1 = 0x10000000u;
  EXPECT_EQ(Run(held), 0);
  EXPECT_EQ(u->m_dwStatus1, 0x10000000u) << "ends at once and keeps its bit";
  BCDelayedCall* plain =
      g_bcDelayedCallList.Add(GetTimedEffectThunk(FindTimedEffectRow(3, 0x400000u)), nullptr, 0, 0, u);
  u->m_dwStatus3 = 0x400000u;
  EXPECT_EQ(Run(plain), 0);
  EXPECT_EQ(u->m_dwStatus3, 0u) << "other persistent effects end and undo";
  EXPECT_EQ(u->m_dwDirty3 & 0x1000u, 0x1000u);
}

TEST_F(TimedEffectTest, HpLossNeverBelowOne) {
  struct Case {
    int64_t hp, after;
  };
  // The loss is 50 a run. 30 and 50 would fall to -20 and 0 and are held at 1, 51 lands on 1 by
  // itself, and 80 keeps its plain 30.
  for (const Case c : {Case{30, 1}, Case{50, 1}, Case{80, 30}, Case{51, 1}}) {
    BCVoUnit* u = MakeUnit(kPlayer);
    u->m_i64HP = c.hp;
    BCDelayedCall* entry = Start(u, 1, 0x1000u, 3, 50);
    EXPECT_EQ(Run(entry), 1);
    EXPECT_EQ(u->GetHP(), c.after) << c.hp;
    EXPECT_EQ(*Counter(u, 1, 0x1000u), 2u);
  }
  BCVoUnit* u = MakeUnit(kPlayer);
  u->m_i64HP = 80;
  // With counter 0 the first run is already the last one, and it must only clear the bit.
  BCDelayedCall* entry = Start(u, 1, 0x1000u, 0, 50);
  EXPECT_EQ(Run(entry), 0);
  EXPECT_EQ(u->GetHP(), 80) << "the end takes nothing more";
  EXPECT_EQ(u->m_dwStatus1, 0u);
}

TEST_F(TimedEffectTest, SharedEffectsReachTheSummonedCreatures) {
  BCVoUnit* u = MakeUnit(kPlayer);
  BCVoUnit* creature = MakeUnit(kPlayer);
  // Slot 1 with slot 0 left empty: an empty slot must not stop the search for creatures.
  u->m_hSohwanSlave[1].Set(creature);
  u->m_iDefenceBonus = 20;
  BCDelayedCall* defence = Start(u, 1, 0x800000u, 5, 20);
  EXPECT_EQ(Run(defence), 1);
  EXPECT_EQ(creature->m_dwStatus1, 0x800000u);
  EXPECT_EQ(creature->m_bStatusChanged1, 1);
  // The owner counts down first and passes the result on, so the creature shows 4 and not the 5
  // that Start wrote.
  EXPECT_EQ(*Counter(creature, 1, 0x800000u), 4u);
  EXPECT_EQ(creature->m_iDefenceBonus, 0) << "the creature carries bit and counter only";
  // Cleared on the owner only. The end has to carry over to the creature, whose own bit is still
  // set.
  u->m_dwStatus1 &= ~0x800000u;
  EXPECT_EQ(Run(defence), 0);
  EXPECT_EQ(creature->m_dwStatus1, 0u);
  EXPECT_EQ(u->m_iDefenceBonus, 0);

  // Word 3 bit 0x800000: +300 on a creature in the world, -300 at the end.
  BCVoUnit* p = Player();
  p->m_hSohwanSlave[0].Set(creature);
  // The owner's 300 is put in by hand since Start leaves it out; the end takes it off again.
  p->m_iMoveSpeedMod = 300;
  creature->m_iMoveSpeedMod = 0;
  BCDelayedCall* speed = Start(p, 3, 0x800000u, 2, 0);
  EXPECT_EQ(Run(speed), 1);
  EXPECT_EQ(creature->m_iMoveSpeedMod, 300);
  EXPECT_EQ(Run(speed), 1);
  EXPECT_EQ(creature->m_iMoveSpeedMod, 300) << "a creature that carries the bit takes nothing more";
  EXPECT_EQ(Run(speed), 0);
  EXPECT_EQ(p->m_iMoveSpeedMod, 0);
  EXPECT_EQ(creature->m_iMoveSpeedMod, 0);
  EXPECT_EQ(creature->m_dwStatus3, 0u);
}

// A creature takes the shared +300 only in the world; the end takes back what
// it was given, whether it came into the world or left it meanwhile.
TEST_F(TimedEffectTest, TheSharedSpeedsEndTakesBackOnlyWhatTheCreatureWasGiven) {
  struct Case {
    uint8_t inWorldAtStart, inWorldAtEnd;
    int32_t during;
  };
  // The last column is the creature's speed after the first run. In {0, 1} it was outside then and
  // got nothing, so taking 300 at the end would leave -300. In {1, 0} it got 300 and left, and the
  // 300 must still come off.
  const Case cases[] = {{0, 1, 0}, {0, 0, 0}, {1, 0, 300}, {1, 1, 300}};
  for (const Case& c : cases) {
    BCVoUnit* p = Player();
    BCVoUnit* creature = MakeUnit(kPlayer);
    p->m_hSohwanSlave[0].Set(creature);
    p->m_iMoveSpeedMod = 300;
    creature->m_iMoveSpeedMod = 0;
    creature->m_bInWorld = c.inWorldAtStart;
    BCDelayedCall* speed = Start(p, 3, 0x800000u, 2, 0);
    EXPECT_EQ(Run(speed), 1);
    EXPECT_EQ(creature->m_iMoveSpeedMod, c.during) << int(c.inWorldAtStart);
    creature->m_bInWorld = c.inWorldAtEnd;
    EXPECT_EQ(Run(speed), 1);
    EXPECT_EQ(Run(speed), 0);
    EXPECT_EQ(creature->m_iMoveSpeedMod, 0) << "start " << int(c.inWorldAtStart) << ", end " << int(c.inWorldAtEnd);
    // Expected in all four cases, also where the creature was given no speed.
    EXPECT_EQ(creature->m_dwDirty1 & 0x80000000u, 0x80000000u);
    EXPECT_EQ(p->m_iMoveSpeedMod, 0);
    // Empties the slot, so the next case starts from its own pair of units.
    p->m_hSohwanSlave[0].Set(nullptr);
  }
}

TEST(EffectDurationTest, Tables) {
  // At level 3 the points decide: 34 gives the basic 7200, and 35 is the first to give 9600.
  EXPECT_EQ(GetEffectDuration(3, 34), 7200);
  EXPECT_EQ(GetEffectDuration(3, 35), 9600);
  EXPECT_EQ(GetEffectDuration(1, 0), 7200) << "level 1 has no point test";
  EXPECT_EQ(GetEffectDuration(11, 90), 36000);
  EXPECT_EQ(GetEffectDuration(11, 89), 7200);
  // Levels 12 and 0 lie outside the table and fall back to 7200, whatever the points.
  EXPECT_EQ(GetEffectDuration(12, 1000), 7200);
  EXPECT_EQ(GetEffectDuration(0, 1000), 7200);
  EXPECT_EQ(GetEffectDurationA(8), 18000);
  EXPECT_EQ(GetEffectDurationB(11), 36000);
  EXPECT_EQ(GetShortEffectDuration(1), 90);
  // Level 1 gives 90 and level 11 gives 390, which is 30 more for each level: 90 + 10 x 30. A
  // level below 1 gives the value of level 1.
  EXPECT_EQ(GetShortEffectDuration(11), 390);
  EXPECT_EQ(GetShortEffectDuration(-3), 90);
  EXPECT_EQ(GetMediumEffectDuration(11), 450);
  // A level beyond the table does not keep the top value of 450 but drops to 150.
  EXPECT_EQ(GetMediumEffectDuration(40), 150);
}

namespace {

// Supplies what an Apply method reads: a bullet whose definition carries V = 100 and the skill it
// belongs to, and a shooter who may know that skill. The bullet's level serves as the number of
// points P. A test calls Learn first, because without a skill entry on the caster nothing starts.
class SkillEffectTest : public TimedEffectTest {
 protected:
  void SetUp() override {
    TimedEffectTest::SetUp();
    m_def = std::make_unique<BCBulletDef>(&g_bcVoDefMgr, 63500);
    m_def->m_pOwnerItemDef = g_bcVoDefMgr.GetDef(uint32_t(kSkill));
    m_def->m_aiValues[0] = 100;  // V
    m_caster = MakeUnit(kPlayer);
    m_bullet.m_pDef = m_def.get();
    m_bullet.m_hShooter.Set(m_caster);
    m_bullet.m_iLevel = 10;  // P
  }
  void TearDown() override {
    // The definition is owned by m_def and only borrowed by the bullet, which gives it up before
    // the base fixture takes down what it was built on.
    m_bullet.m_pDef = nullptr;
    TimedEffectTest::TearDown();
  }
  void Learn(int level) {
    // An existing entry gets its level byte overwritten, so a test can call Learn in a loop on the
    // one caster; the skill is added only the first time.
    uint8_t* entry = m_caster->GetSkillEntry(kSkill);
    if (entry)
      entry[SKILL_ENTRY_LEVEL] = uint8_t(level);
    else
      ASSERT_EQ(m_caster->AddSkill(kSkill, 0, level), 1);
  }
  std::unique_ptr<BCBulletDef> m_def;
  BCBullet m_bullet;
  BCVoUnit* m_caster = nullptr;
};

}  // namespace

TEST_F(SkillEffectTest, TheAmountByLevelBand) {
  // a = V + P x K: K is the value per point (2) at level 1, band 1 (5) at
  // 2 to 5, band 3 (9) above.
  struct Case {
    int level, amount;
  };
  // With V = 100 and P = 10: level 1 gives 100 + 10 x 2 = 120, levels 2 to 5 give 100 + 10 x 5 =
  // 150, and from 6 on 100 + 10 x 9 = 190. The levels sit on both sides of each band's edge.
  for (const Case c : {Case{1, 120}, Case{2, 150}, Case{5, 150}, Case{6, 190}, Case{11, 190}}) {
    // A new unit for each level, since a second hit on the same one would only refresh and add
    // nothing.
    BCVoUnit* u = MakeUnit(kPlayer);
    Learn(c.level);
    EXPECT_EQ(u->ApplyAttackUp(&m_bullet), 1) << c.level;
    EXPECT_EQ(u->m_iAttackBonus, c.amount) << c.level;
    EXPECT_EQ(u->m_dwStatus1, 0x2u);
    EXPECT_EQ(u->m_bStatusChanged1, 1);
    EXPECT_EQ(*Counter(u, 1, 0x2u), uint32_t(GetEffectDuration(c.level, 10)));
  }
}

TEST_F(SkillEffectTest, ASecondHitOnlyRefreshes) {
  Learn(3);
  // 35 points at level 3 reach the longer duration of 9600, so the refreshed counter below cannot
  // be mistaken for the basic 7200.
  m_bullet.m_iLevel = 35;
  BCVoUnit* u = MakeUnit(kPlayer);
  EXPECT_EQ(u->ApplyDefenceUp(&m_bullet), 1);
  const int bonus = u->m_iDefenceBonus;
  EXPECT_EQ(bonus, 100 + 35 * 5);
  *Counter(u, 1, 0x1u) = 17;
  // Returns 0 although it did something: the result says whether an effect started, and here just
  // the counter went from 17 back to 9600.
  EXPECT_EQ(u->ApplyDefenceUp(&m_bullet), 0);
  EXPECT_EQ(u->m_iDefenceBonus, bonus) << "not added again";
  EXPECT_EQ(*Counter(u, 1, 0x1u), 9600u);
  // The entry it added undoes the amount at the end.
  BCDelayedCall* entry = nullptr;
  // The Apply methods do not hand out the entry they add, so it is found in the list by the thunk
  // of its row.
  for (BCDelayedCall* e = g_bcDelayedCallList.GetFirst(); e; e = e->m_pNext)
    if (e->m_pfnCallback == GetTimedEffectThunk(FindTimedEffectRow(1, 0x1u))) entry = e;
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->m_iWord0, bonus);
  // The cleared bit ends the effect on the next run although the counter still stands at 9600.
  u->m_dwStatus1 = 0;
  EXPECT_EQ(Run(entry), 0);
  EXPECT_EQ(u->m_iDefenceBonus, 0);
}

TEST_F(SkillEffectTest, DefenceUp3CountsThirtyOfFiftyPoints) {
  Learn(1);
  m_bullet.m_iLevel = 50;
  g_iNationCode = 0;
  BCVoUnit* u = MakeUnit(kPlayer);
  EXPECT_EQ(u->ApplyDefenceUp3(&m_bullet), 1);
  // In this edition the points stop counting at 30: 100 + 30 x 2 = 160, kept in a field of its
  // own, while the common defence bonus stays 0.
  EXPECT_EQ(u->m_iEffectValue6, 100 + 30 * 2);
  EXPECT_EQ(u->m_iDefenceBonus, 0);
  g_iNationCode = 4;
  BCVoUnit* kel = MakeUnit(kPlayer);
  EXPECT_EQ(kel->ApplyDefenceUp3(&m_bullet), 1);
  // With code 4 all 50 points count, 100 + 50 x 2 = 200, and the sum goes into the common defence
  // bonus.
  EXPECT_EQ(kel->m_iDefenceBonus, 100 + 50 * 2);
  g_iNationCode = 0;
}

TEST_F(SkillEffectTest, TheOtherStartsAndTheirRefusals) {
  Learn(1);
  BCVoUnit* u = MakeUnit(kPlayer);
  BCVoUnit* creature = MakeUnit(kPlayer);
  u->m_hSohwanSlave[0].Set(creature);
  EXPECT_EQ(u->ApplyDefenceUp2(&m_bullet), 1);
  // The 40 belongs to the skill itself and stands in for the bullet's V of 100: 40 + 10 x 2 = 60.
  EXPECT_EQ(u->m_iDefenceBonus, 40 + 10 * 2) << "from the skill's base value";
  EXPECT_EQ(u->ApplySharedDefenceUp(&m_bullet), 1);
  EXPECT_EQ(u->m_iEffectValue4, 120);
  // The creature has its counter as soon as the effect starts, before the first run of the entry.
  EXPECT_EQ(*Counter(creature, 1, 0x800000u), 7200u);
  EXPECT_EQ(u->ApplySharedAttackUp(&m_bullet), 1);
  EXPECT_EQ(u->m_iEffectValue5, 120);
  EXPECT_EQ(u->ApplySharedStatBoost(&m_bullet), 1);
  // Here the amount sets the length and no bonus: (100 + 10 x 2) x 30 = 3600, the same for owner
  // and creature.
  EXPECT_EQ(*Counter(u, 1, 0x8000000u), 120u * 30);
  EXPECT_EQ(*Counter(creature, 1, 0x8000000u), 120u * 30);
  BCVoUnit* p = Player();
  EXPECT_EQ(p->ApplyPersistentEffectA(&m_bullet), 1);
  EXPECT_EQ(p->m_dwStatus3, 0x10000u);
  EXPECT_EQ(p->m_bStatusChanged3, 1);
  EXPECT_EQ(*Counter(p, 3, 0x10000u), 7200u);
  // A persistent effect keeps its amount in the unit's record, index 0 for A and 1 for B, and not
  // in a bonus field.
  EXPECT_EQ(p->m_unitPD->m_aiStatus3Params[0], 120);
  EXPECT_EQ(p->ApplyPersistentEffectB(&m_bullet), 1);
  EXPECT_EQ(p->m_unitPD->m_aiStatus3Params[1], 120);
  // No skill entry, no owner definition, no caster: nothing starts.
  BCVoUnit* v = MakeUnit(kPlayer);
  BCVoUnit* stranger = MakeUnit(kPlayer);
  m_bullet.m_hShooter.Set(stranger);
  EXPECT_EQ(v->ApplyAttackUp(&m_bullet), 0);
  m_bullet.m_hShooter.Set(nullptr);
  EXPECT_EQ(v->ApplyAttackUp(&m_bullet), 0);
  EXPECT_EQ(v->m_dwStatus1, 0u);
  EXPECT_EQ(v->m_iAttackBonus, 0);
  EXPECT_EQ(v->ApplyAttackUp(nullptr), 0);
}

TEST_F(TimedEffectTest, TheAreaRowsRunTheAttackCodesCountdowns) {
  // Counter 31: not a drop step, so no projectile is asked for.
  for (uint32_t bit : {0x40000u, 0x80000u, 0x100000u}) {
    const int row = FindTimedEffectRow(1, bit);
    ASSERT_GE(row, 0);
    // The flag marks rows that are run by a routine of their own instead of the common countdown.
    // The expectations below show that they keep the same rule: 31 to 30, and the end on the run
    // that finds 0.
    EXPECT_EQ(GetTimedEffectRows()[row].flags & TE_OWN_ROUTINE, TE_OWN_ROUTINE);
    BCVoUnit* u = MakeUnit(kPlayer);
    BCDelayedCall* entry = Start(u, 1, bit, 31, 0);
    EXPECT_EQ(Run(entry), 1);
    EXPECT_EQ(*Counter(u, 1, bit), 30u);
    *Counter(u, 1, bit) = 0;
    EXPECT_EQ(Run(entry), 0);
    EXPECT_EQ(u->m_dwStatus1 & bit, 0u);
  }
}

// Every apply that would start its effect is refused with nothing changed
// while the delayed-call list's pool is exhausted, and starts once an
// entry is free again.
TEST_F(SkillEffectTest, AFullDelayedCallListRefusesEveryStart) {
  using Apply = int (BCVoUnit::*)(BCBullet*);
  // A vector: UBSan misreads the bounds of an array of member pointers.
  const std::vector<Apply> applies = {
      &BCVoUnit::ApplyDefenceUp,       &BCVoUnit::ApplyDefenceUp2,        &BCVoUnit::ApplyDefenceUp3,
      &BCVoUnit::ApplySharedDefenceUp, &BCVoUnit::ApplySharedStatBoost,   &BCVoUnit::ApplyAttackUp,
      &BCVoUnit::ApplySharedAttackUp,  &BCVoUnit::ApplyPersistentEffectA, &BCVoUnit::ApplyPersistentEffectB};
  Learn(1);
  // One pair for each Apply method, made before the pool is filled, so that no method meets a bit
  // set by another and refreshes instead of starting.
  std::vector<std::pair<BCVoUnit*, BCVoUnit*>> units;  // unit, its creature
  for (size_t i = 0; i < std::size(applies); ++i) {
    BCVoUnit* u = Player();
    BCVoUnit* creature = MakeUnit(kPlayer);
    u->m_hSohwanSlave[0].Set(creature);
    units.emplace_back(u, creature);
  }
  // Returning 0 ends a filler on its first run, which is what frees the pool again later.
  const DelayedCallFn filler = [](BCDelayedCall*) { return 0; };
  int added = 0;
  while (added < 100000 && g_bcDelayedCallList.Add(filler, nullptr, 0, 0, nullptr) != nullptr) ++added;
  ASSERT_LT(added, 100000) << "the pool has a bound";
  RemoveErrorLogs();
  for (size_t i = 0; i < std::size(applies); ++i) {
    BCVoUnit* u = units[i].first;
    BCVoUnit* creature = units[i].second;
    // The refusal has to come before the first change. A bit set without an entry would have
    // nothing to count it down or undo it.
    EXPECT_EQ((u->*applies[i])(&m_bullet), 0) << i;
    EXPECT_EQ(u->m_dwStatus1, 0u) << i;
    EXPECT_EQ(u->m_dwStatus3, 0u) << i;
    EXPECT_EQ(u->m_bStatusChanged1, 0) << i;
    EXPECT_EQ(u->m_bStatusChanged3, 0) << i;
    EXPECT_EQ(u->m_iDefenceBonus, 0) << i;
    EXPECT_EQ(u->m_iAttackBonus, 0) << i;
    EXPECT_EQ(u->m_iEffectValue4, 0) << i;
    EXPECT_EQ(u->m_iEffectValue5, 0) << i;
    EXPECT_EQ(u->m_iEffectValue6, 0) << i;
    EXPECT_EQ(u->m_unitPD->m_aiStatus3Params[0], 0) << i;
    EXPECT_EQ(u->m_unitPD->m_aiStatus3Params[1], 0) << i;
    EXPECT_EQ(creature->m_dwStatus1, 0u) << i;
    // The two shared effects write to the creature as well, so its counters are checked for both
    // of their bits.
    for (uint32_t bit : {0x800000u, 0x8000000u}) EXPECT_EQ(*Counter(creature, 1, bit), 0u) << i;
  }
  // The fillers end on the next run and give their entries back on the
  // run after.
  g_bcDelayedCallList.Run();
  g_bcDelayedCallList.Run();
  // The same units are used again. A result of 1 also shows that the refusal left no bit behind,
  // since with the bit set the call would only refresh and return 0.
  for (size_t i = 0; i < std::size(applies); ++i) EXPECT_EQ((units[i].first->*applies[i])(&m_bullet), 1) << i;
}
