// Money with its error lines, the two experience tables at their band
// edges, the maximum SP and the value setters' change bits.
#include <gtest/gtest.h>

#include "Share/unit_fixture.h"
#include "core/state/app_globals.h"
#include "support/error_logs.h"

namespace {
// The definitions cover the splits the tests rely on: 10000 as player, 14100 as creature of kind
// 5, 16003 of kind 77, which no stat row covers, and 16004, whose classStats stays at its default.
class UnitMoneyTest : public UnitWorldTest {
 protected:
  // The unit records are added before OpenDefs, which loads them. A failed ASSERT here is fatal,
  // so gtest skips the test body instead of running it on missing definitions.
  void SetUp() override {
    UnitWorldTest::SetUp();
    g_iNationCode = 0;
    UnitRecordSpec player;
    player.classStats = 1;
    AddUnit(10000, player);
    UnitRecordSpec creature;
    creature.kind = 5;
    creature.classStats = 1;
    AddUnit(14100, creature);
    UnitRecordSpec odd;
    odd.kind = 77;
    odd.classStats = 1;
    AddUnit(16003, odd);
    UnitRecordSpec plain;
    plain.kind = 2;
    AddUnit(16004, plain);
    ASSERT_EQ(OpenDefs(), 1);
  }
  void TearDown() override {
    // The nation code is a global that several tests change to 3 or 7. It goes back to 0 so that
    // the next test again gets table A and the nation 0 SP factors.
    g_iNationCode = 0;
    UnitWorldTest::TearDown();
  }
  // Clears the change masks that creation may have raised, so a test can compare a mask for exact
  // equality and see only what its own setter marked.
  BCVoUnit* Fresh(int defId) {
    BCVoUnit* u = MakeUnit(defId);
    u->m_dwDirty1 = u->m_dwDirty2 = 0;
    u->m_dwPDDirty = 0;
    return u;
  }
  // The unscaled experience need both tables build on: level 0 gives (4 + 1) x 3 = 15, level 10
  // gives (144 + 121) x 23 = 6095. It must be 64 bits wide, as level 1500 already gives
  // 13,540,542,015.
  static int64_t Base(int64_t l) { return ((l + 2) * (l + 2) + (l + 1) * (l + 1)) * (2 * l + 3); }
};
}  // namespace

// An overdraw counts as a success: 300 - 500 is held at 0 and the call still answers 1, so the
// return value does not tell the caller that the full amount was there. The 5,000,000,000 put in
// afterwards shows that the sum is not cut to 32 bits.
TEST_F(UnitMoneyTest, TakingMoreThanTheUnitHasLeavesZero) {
  BCVoUnit* u = Fresh(10000);
  u->m_i64Money = 300;
  EXPECT_EQ(u->MinusMoneyAmount(500, 1), 1);
  EXPECT_EQ(u->m_i64Money, 0);
  EXPECT_EQ(u->m_dwDirty1, 0x4000u);
  EXPECT_EQ(u->PlusMoneyAmount(5000000000LL, 0), 1);
  EXPECT_EQ(u->GetMoney(), 5000000000LL);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

// The sign is checked before anything is stored: money stays at 10 and no change bit rises. The
// log must print the amount at 64 bits, which -6000000000 would expose if it were narrowed.
TEST_F(UnitMoneyTest, NegativeAmountsAreRefusedWithTheirLine) {
  BCVoUnit* u = Fresh(10000);
  u->m_i64Money = 10;
  EXPECT_EQ(u->PlusMoneyAmount(-1, 0), 0);
  EXPECT_EQ(u->MinusMoneyAmount(-6000000000LL, 0), 0);
  EXPECT_EQ(u->m_i64Money, 10);
  EXPECT_EQ(u->m_dwDirty1, 0u);
  EXPECT_EQ(ReadErrorLogs(), (std::vector<std::string>{"BCVoUnit::PlusMoneyAmount Error[-1]",
                                                       "BCVoUnit::MinusMoneyAmount Error[-6000000000]"}));
}

// A zero amount answers 1 like a real change but raises no bit. SetMoney holds a negative value at
// 0 and marks m_dwPDDirty, a mask separate from m_dwDirty1.
TEST_F(UnitMoneyTest, ZeroChangesNothingAndSetMoneyMarksThePersistentData) {
  BCVoUnit* u = Fresh(10000);
  u->m_i64Money = 10;
  EXPECT_EQ(u->PlusMoneyAmount(0, 1), 1);
  EXPECT_EQ(u->m_dwDirty1, 0u);
  u->SetMoney(-3, 0);
  EXPECT_EQ(u->m_i64Money, 0);
  EXPECT_EQ(u->m_dwPDDirty, 1u);
  // One below the limit plus 10 cannot be represented, and signed overflow is undefined in C++, so
  // the sum has to be caught before it is made.
  u->m_i64Money = INT64_MAX - 1;
  u->AddMoney(10, 0);
  EXPECT_EQ(u->m_i64Money, INT64_MAX) << "an overflowing total is held, never wrapped negative";
}

// From 300 to 399 the factor is (level - 200) percent, 100 at 300 and 199 at 399; then it steps
// through 2, 4, 8, 16 and 32. From 1200 on, 64 percent of the base per level above 1199 is added:
// one share at 1200, 301 shares at 1500. Each product is made before its division by 100, since
// the other order would truncate differently.
TEST_F(UnitMoneyTest, ExperienceTableAAtItsBandEdges) {
  struct Case {
    uint32_t level;
    int64_t want;
  } cases[] = {
      {0, Base(0)},
      {299, Base(299)},
      {300, Base(300) * 100 / 100},
      {399, Base(399) * 199 / 100},
      {400, 2 * Base(400)},
      {749, 2 * Base(749)},
      {750, 4 * Base(750)},
      {900, 8 * Base(900)},
      {1030, 16 * Base(1030)},
      {1100, 32 * Base(1100)},
      {1199, 32 * Base(1199)},
      {1200, Base(1200) * 64 / 100 + 32 * Base(1200)},
      {1500, 301 * Base(1500) * 64 / 100 + 32 * Base(1500)},
  };
  for (const Case& c : cases) EXPECT_EQ(int64_t(GetExpTableA(c.level)), c.want) << c.level;
}

// Table B multiplies by a double and drops the fraction. Level 1000 is a telling case: its product
// ends in .5, so rounding would give 32,546,026,922.
TEST_F(UnitMoneyTest, ExperienceTableBTruncates) {
  EXPECT_EQ(GetExpTableB(299), Base(299));
  EXPECT_EQ(GetExpTableB(300), int64_t(double(Base(300)) * 1.01));
  EXPECT_EQ(GetExpTableB(1000), int64_t(double(Base(1000)) * 8.1));
  // base(1000) = 2,006,005 x 2,003 = 4,018,028,015; x 8.1 = 32,546,026,921.5
  EXPECT_EQ(GetExpTableB(1000), 32546026921LL);
  BCVoUnit* u = Fresh(10000);
  u->m_wLevel = 1000;
  EXPECT_EQ(u->GetLevelUpExp(), int64_t(GetExpTableA(1000)));
  // GetLevelUpExp picks the table by nation at the time of the call: the same unit at level 1000
  // answers from table A under nation 0 and from table B under nation 3.
  g_iNationCode = 3;
  EXPECT_EQ(u->GetLevelUpExp(), 32546026921LL);
  EXPECT_EQ(u->GetExpForOwnLevelB(), 32546026921LL);
}

// The level bands join without a jump: at 50 both 120 x 50 and 240 x 50 - 6000 give 6000. The sum
// is then scaled by 195 percent. Level 1500 adds 2,000,000 and weighs the fourth stat by 1000;
// 1501 keeps the level part of 1500 but loses that extra. At level 10 the stat weighs 200 under
// nation 3 and nothing under nation 7.
TEST_F(UnitMoneyTest, MaxSPBands) {
  BCVoUnit* u = Fresh(10000);
  struct Case {
    int level;
    int stat4;
    int nation;
    int want;
  } cases[] = {
      {1500, 10, 0, 10892000 * 195 / 100 + 2000000 + 10 * 1000},  // 23249400
      {1501, 0, 0, 10892000 * 195 / 100},
      {49, 0, 0, 120 * 49 * 195 / 100},
      {50, 0, 0, (240 * 50 - 6000) * 195 / 100},
      {199, 0, 0, (300 * 199 - 12000) * 195 / 100},
      {350, 0, 0, (1200 * 350 - 312000) * 195 / 100},
      {1499, 0, 0, (21200 * 1499 - 20908000) * 195 / 100},
      {10, 3, 3, 120 * 10 * 195 / 100 + 3 * 200},
      {10, 3, 7, 120 * 10 * 195 / 100},
  };
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    u->m_wLevel = uint16_t(c.level);
    u->m_wStatBase[3] = uint16_t(c.stat4);
    EXPECT_EQ(u->GetMaxSP(), c.want) << c.level << " nation " << c.nation;
    // GetMaxSP also stores its answer in the unit, so calling it refreshes m_iMaxSP.
    EXPECT_EQ(u->m_iMaxSP, c.want);
  }
  u->m_wLevel = 1500;
  u->m_wStatBase[3] = 10;
  g_iNationCode = 0;
  EXPECT_EQ(u->GetMaxSP(), 23249400);
}

// Without the flag the level plays no part: 1 + 2 x 310 = 621. Class 77 with the category forced
// to player gets the level part, 2340, while its 500 stat points add nothing.
TEST_F(UnitMoneyTest, MaxSPOfUnitsWithoutTheFlagOrBeyondTheTables) {
  BCVoUnit* plain = Fresh(16004);  // class 2, no SP flag
  plain->m_wStatBase[3] = 2;
  EXPECT_EQ(plain->GetMaxSP(), 1 + 2 * 310);
  BCVoUnit* odd = Fresh(16003);  // class 77
  odd->m_wLevel = 10;
  odd->m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  odd->m_wStatBase[3] = 500;
  EXPECT_EQ(odd->GetMaxSP(), 120 * 10 * 195 / 100) << "no stat factor beyond the rows";
}

// The cap depends on the unit: 1300 for the creature, 1500 for the player. A refused level leaves
// level and change bits alone; an accepted one sets the player's experience back to 0.
TEST_F(UnitMoneyTest, SetLevelCaps) {
  BCVoUnit* creature = Fresh(14100);
  EXPECT_EQ(creature->SetLevel(1301), 0);
  EXPECT_EQ(creature->m_dwDirty1, 0u);
  EXPECT_EQ(creature->SetLevel(1300), 1);
  EXPECT_EQ(creature->m_dwDirty1, 0x2000u | 0x40000000u);
  BCVoUnit* player = Fresh(10000);
  player->m_i64Exp = 55;
  EXPECT_EQ(player->SetLevel(1500), 1);
  EXPECT_EQ(player->m_wLevel, 1500);
  EXPECT_EQ(player->m_i64Exp, 0);
  EXPECT_EQ(player->SetLevel(1501), 0);
  EXPECT_EQ(player->m_wLevel, 1500);
}

// The masks are compared whole, so a setter that marks an extra bit fails too. SetExp marks
// 0x20000000 on the creature only; the player at the end gets just 0x1000.
TEST_F(UnitMoneyTest, SettersMarkTheirBits) {
  BCVoUnit* u = Fresh(14100);
  struct Case {
    void (*set)(BCVoUnit*);
    uint32_t bits;
  } cases[] = {
      {[](BCVoUnit* v) { v->SetExp(5); }, 0x1000u | 0x20000000u},
      {[](BCVoUnit* v) { v->SetStat1(1); }, 0x10000u},
      {[](BCVoUnit* v) { v->SetStat2(1); }, 0x20000u},
      {[](BCVoUnit* v) { v->SetStat3(1); }, 0x40000u},
      {[](BCVoUnit* v) { v->SetStat4(1); }, 0x80000u},
      {[](BCVoUnit* v) { v->SetStat5(1); }, 0x100000u},
      {[](BCVoUnit* v) { v->SetMaxHP(1); }, 0x1000000u},
      {[](BCVoUnit* v) { v->SetMaxHPBase(1); }, 0x1000000u},
      {[](BCVoUnit* v) { v->SetMaxMP(1); }, 0x2000000u},
      {[](BCVoUnit* v) { v->SetMaxMPBase(1); }, 0x2000000u},
      {[](BCVoUnit* v) { v->SetPDValue1(1); }, 0x800u},
      {[](BCVoUnit* v) { v->SetPDValue2(1); }, 0x40u},
  };
  for (const Case& c : cases) {
    u->m_dwDirty1 = 0;
    c.set(u);
    EXPECT_EQ(u->m_dwDirty1, c.bits) << std::hex << c.bits;
  }
  BCVoUnit* player = Fresh(10000);
  player->SetExp(5);
  EXPECT_EQ(player->m_dwDirty1, 0x1000u);
}

// The bar restarts when it is already full at the time of the call, and what it held is dropped:
// 6095 + 7 becomes 7. A loss larger than the bar stops at 0. At level 1500 the total stays one
// below the need, so the bar is not full there and does not restart.
TEST_F(UnitMoneyTest, AddExpRestartsAndHoldsAtTheCap) {
  BCVoUnit* u = Fresh(10000);
  u->m_wLevel = 10;
  const int64_t need = int64_t(GetExpTableA(10));
  u->m_i64Exp = need;
  EXPECT_EQ(u->AddExp(7), 0) << "answers the class";
  EXPECT_EQ(u->m_i64Exp, 7) << "a full bar restarts from 0";
  EXPECT_EQ(u->AddExp(-100), 0);
  EXPECT_EQ(u->m_i64Exp, 0);
  u->m_wLevel = 1500;
  u->AddExp(int64_t(GetExpTableA(1500)) * 2);
  EXPECT_EQ(u->m_i64Exp, int64_t(GetExpTableA(1500)) - 1);
}

// The bands are: below -4, -4 to 0, 1 to 10, 11 to 20, and above 20. The bonus is clamped when
// stored: 5 - 9 becomes 0, so adding 4 gives 4; a kept -4 would give 0.
TEST_F(UnitMoneyTest, PkProtectBandsAndDefenceBonus) {
  BCVoUnit* u = Fresh(10000);
  struct Case {
    int count;
    int band;
  } cases[] = {{-5, 0}, {-4, 1}, {0, 1}, {1, 2}, {10, 2}, {11, 3}, {20, 3}, {21, 4}};
  for (const Case& c : cases) {
    u->m_sPkProtectCount = int16_t(c.count);
    EXPECT_EQ(u->GetPkProtectBand(), c.band) << c.count;
  }
  u->SetDefenceBonus(5);
  u->AddDefenceBonus(-9);
  EXPECT_EQ(u->m_iDefenceBonus, 0);
  u->AddDefenceBonus(4);
  EXPECT_EQ(u->m_iDefenceBonus, 4);
}
