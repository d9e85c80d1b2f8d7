// HP, MP and SP with their maxima: the setters' clamps and change bits, the
// two maximum-HP rules (RecalcMaxHP's either-or percent beside GetMaxHP's
// sum), the creature path, the Kel edition's caps, the PK count and the
// per-class tables read by a class beyond their rows.
#include <gtest/gtest.h>

#include <cstdio>

#include "Share/unit/unit_stat_tables.h"
#include "Share/unit_fixture.h"
#include "core/state/app_globals.h"
#include "core/util/tab_logger.h"
#include "support/tab_log_reader.h"

namespace {
// 10000: a class-0 player with the class stats; 16001: a class-1 unit with
// the class stats and definition HP 900; 14100: a class-5 creature with
// definition HP 1000 and MP 50; 16002: a monster without the class stats
// (HP 400, MP 30); 16003: class 200, beyond the tables, with the stats.
class UnitHpTest : public UnitWorldTest {
 protected:
  // Every record is added before OpenDefs, so each test can make units from all of the definitions
  // listed above the class.
  void SetUp() override {
    UnitWorldTest::SetUp();
    // The nation code is a global that several tests change. It goes back to 0 here and again in
    // TearDown, so that no edition's percent rule leaks into the next test.
    g_iNationCode = 0;
    UnitRecordSpec player;
    player.classStats = 1;
    AddUnit(10000, player);
    UnitRecordSpec classOne;
    classOne.kind = 1;
    classOne.classStats = 1;
    classOne.hp = 900;
    AddUnit(16001, classOne);
    UnitRecordSpec creature;
    creature.kind = 5;
    creature.classStats = 1;
    creature.hp = 1000;
    creature.mp = 50;
    AddUnit(14100, creature);
    UnitRecordSpec monster;
    monster.kind = 1;
    monster.hp = 400;
    monster.mp = 30;
    AddUnit(16002, monster);
    UnitRecordSpec odd;
    odd.kind = 200;
    odd.classStats = 1;
    AddUnit(16003, odd);
    ASSERT_EQ(OpenDefs(), 1);
  }
  void TearDown() override {
    g_iNationCode = 0;
    UnitWorldTest::TearDown();
  }
  // A unit with clean change words.
  BCVoUnit* Fresh(int defId) {
    BCVoUnit* u = MakeUnit(defId);
    // With both change words at zero, a test sees the bits set by its own calls and none left from
    // making the unit.
    u->m_dwDirty1 = u->m_dwDirty2 = 0;
    return u;
  }
};
}  // namespace

TEST_F(UnitHpTest, SetHPFromTheServerStoresAsItComes) {
  BCVoUnit* u = Fresh(16002);
  // Flag 1 stores the value unclamped, so -5 and 5000 both survive on a unit whose maximum is 400.
  // Flag 0 clamps the same values to 0 and 400.
  EXPECT_EQ(u->SetHP(-5, 1), -5);
  EXPECT_EQ(u->m_i64HP, -5);
  EXPECT_EQ(u->SetHP(-5, 0), 0);
  EXPECT_EQ(u->m_i64HP, 0);
  EXPECT_EQ(u->SetHP(5000, 0), 400) << "held to the definition's maximum";
  EXPECT_EQ(u->SetHP(5000, 1), 5000);
}

TEST_F(UnitHpTest, ChangeBitsOfHpMpSpAndPk) {
  // Each row gives the exact value of both change words, so a surplus bit fails as well as a
  // missing one. The creature 14100 sets one more bit of the first word for HP and for MP; SP and
  // PK touch the second word alone.
  struct Case {
    const char* what;
    int defId;
    uint32_t dirty1;
    uint32_t dirty2;
  } cases[] = {
      {"hp", 16002, 0x400000u, 0x1u}, {"hp", 14100, 0x400000u | 0x8000000u, 0x1u},
      {"mp", 16002, 0x800000u, 0x4u}, {"mp", 14100, 0x800000u | 0x10000000u, 0x4u},
      {"sp", 14100, 0, 0x2u},         {"pk", 14100, 0, 0x8u},
  };
  for (const Case& c : cases) {
    BCVoUnit* u = Fresh(c.defId);
    const std::string what = c.what;
    if (what == "hp") u->AddHP(1);
    if (what == "mp") u->AddMP(1);
    if (what == "sp") u->AddSP(1);
    if (what == "pk") u->SetPkCount(2);
    EXPECT_EQ(u->m_dwDirty1, c.dirty1) << c.what << " " << c.defId;
    EXPECT_EQ(u->m_dwDirty2, c.dirty2) << c.what << " " << c.defId;
  }
}

TEST_F(UnitHpTest, AddsAreHeldBetweenZeroAndTheMaxima) {
  BCVoUnit* u = Fresh(16002);
  // 100 - 250 would be -150 and is raised to 0; 0 + 1000 is then cut to the definition's 400. MP
  // goes the same way below: 10 - 11 ends at 0, and 0 + 100 at 30.
  u->m_i64HP = 100;
  EXPECT_EQ(u->AddHP(-250), 0);
  EXPECT_EQ(u->AddHP(1000), 400);
  u->m_iMP = 10;
  EXPECT_EQ(u->AddMP(-11), 0);
  EXPECT_EQ(u->AddMP(100), 30);
  // Without the class stats the maximum SP is 1.
  EXPECT_EQ(u->AddSP(50), 1);
  EXPECT_EQ(u->AddSP(-50), 0);
}

TEST_F(UnitHpTest, RecalcMaxHPTakesTwentyNotThirtyFive) {
  BCVoUnit* u = Fresh(10000);
  u->m_wLevel = 10;
  u->m_i64MaxHPBase = 100;
  u->m_wStatBase[3] = 2;
  u->m_wStatBonus[3] = 1;  // statistic 4 is 3
  u->m_wMaxHPBonus = 5;
  // 10 x 15 + 5 + 100 + 3 x 30 = 345.
  u->RecalcMaxHP();
  EXPECT_EQ(u->m_i64MaxHP, 345);
  EXPECT_NE(u->m_dwDirty1 & 0x1000000u, 0u);
  // One unit serves all rows: each recalculation starts again from 345, so percents do not
  // compound. With 0x4000 and 0x8 both set the result is 414, 20 percent rather than 35. Integer
  // division drops the fraction, so 345 x 115 / 100 is 396. Nation 3 caps the 50 percent of the
  // third row at 30, which gives 448.
  struct Case {
    uint32_t status3;
    int nation;
    int64_t want;
  } cases[] = {
      {0x4000u | 0x8u, 0, 345 * 120 / 100},
      {0x8u, 0, 345 * 115 / 100},
      {0x4000u | 0x10u | 0x20u, 0, 345 * 150 / 100},
      {0x4000u | 0x10u | 0x20u, 3, 345 * 130 / 100},
      {0x10u | 0x80u | 0x20u | 0x100u, 0, 345 * 160 / 100},
  };
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    u->m_dwStatus3 = c.status3;
    u->RecalcMaxHP();
    EXPECT_EQ(u->m_i64MaxHP, c.want) << std::hex << c.status3 << " nation " << c.nation;
  }
}

TEST_F(UnitHpTest, RecalcMaxHPStatusWordOne) {
  BCVoUnit* u = Fresh(14100);
  u->m_wLevel = 2;
  // The definition's HP of 1000 takes no part in RecalcMaxHP; GetMaxHP does start from it for this
  // creature.
  u->m_i64MaxHPBase = 40;  // 2 x 30 + 40 = 100
  // 0x8000000 and 0x2000 each double, so together they give 400. 0x8000 halves, except in nation
  // 3, where it leaves 80 percent. In the last row the doubling and the halving cancel out at 100.
  struct Case {
    uint32_t status1;
    int nation;
    int64_t want;
  } cases[] = {
      {0, 0, 100},      {0x8000000u, 0, 200}, {0x8000000u | 0x2000u, 0, 400},
      {0x8000u, 0, 50}, {0x8000u, 3, 80},     {0x2000u | 0x8000u, 4, 100},
  };
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    u->m_dwStatus1 = c.status1;
    u->RecalcMaxHP();
    EXPECT_EQ(u->m_i64MaxHP, c.want) << std::hex << c.status1 << " nation " << c.nation;
  }
}

TEST_F(UnitHpTest, LevelDownCutsHpButMpOfAUnitWithoutStatsStays) {
  BCVoUnit* u = Fresh(16001);
  u->m_wLevel = 10;
  u->m_byUnitCategory = UNIT_CATEGORY_PLAYER;  // the level is the unit's own
  u->m_i64MaxHPBase = 0;
  u->RecalcMaxHP();  // 10 x 8 = 80
  u->m_i64HP = 80;
  // Halving the level halves the maximum to 5 x 8 = 40, and the recalculation must pull the
  // current HP of 80 down with it.
  u->m_wLevel = 5;
  u->RecalcMaxHP();
  EXPECT_EQ(u->m_i64MaxHP, 40);
  EXPECT_EQ(u->m_i64HP, 40);

  BCVoUnit* monster = Fresh(16002);
  // 999 lies far above the definition's 30, so a clamp or a recalculated maximum would show at
  // once.
  monster->m_iMP = 999;
  monster->RecalcMaxMP();
  EXPECT_EQ(monster->m_iMP, 999) << "no clamp without the class stats";
  EXPECT_EQ(monster->m_dwDirty1 & 0x2000000u, 0u);
}

TEST_F(UnitHpTest, RecalcMaxMPFromTheClassTables) {
  BCVoUnit* u = Fresh(10000);
  u->m_wLevel = 4;
  u->m_iMaxMPBase = 10;
  u->m_wStatBase[2] = 5;
  u->m_wMaxMPBonus = 2;
  // 500 is above the maximum worked out below, which shows that RecalcMaxMP also cuts the current
  // MP.
  u->m_iMP = 500;
  u->RecalcMaxMP();  // 10 + 5 x 6 + 4 x 4 + 2 = 58
  EXPECT_EQ(u->m_iMaxMP, 58);
  EXPECT_EQ(u->m_iMP, 58);
  EXPECT_NE(u->m_dwDirty1 & 0x2000000u, 0u);
}

TEST_F(UnitHpTest, GetMaxHPOfACreatureSumsThePercents) {
  BCVoUnit* u = Fresh(14100);
  u->m_wLevel = 10;
  u->m_wMaxHPBonus = 7;
  EXPECT_EQ(u->GetMaxHP(), 1307);  // 1000 + 10 x 30 + 7
  u->m_dwStatus3 = 0x8u | 0x20u;
  EXPECT_EQ(u->GetMaxHP(), 1764);  // 1307 x 135 / 100
  u->m_dwStatus3 = 0x8u | 0x4000u;
  EXPECT_EQ(u->GetMaxHP(), 1307 * 135 / 100) << "15 and 20 both count here";
  u->m_dwStatus3 = 0x8u | 0x4000u | 0x20u;
  EXPECT_EQ(u->GetMaxHP(), 1307 * 155 / 100);
  g_iNationCode = 3;
  EXPECT_EQ(u->GetMaxHP(), 1307 * 130 / 100) << "the Kel edition caps at 30";
  u->m_dwStatus3 = 0;
  // The nation is still 3 from the cap check, so 0x8000 below takes 2614 to 80 percent, 2091, and
  // not to half.
  u->m_dwStatus1 = 0x8000000u;
  EXPECT_EQ(u->GetMaxHP(), 2614);
  u->m_dwStatus1 = 0x8000000u | 0x8000u;
  EXPECT_EQ(u->GetMaxHP(), 2614 * 80 / 100);
}

TEST_F(UnitHpTest, GetMaxHPOfOtherUnits) {
  BCVoUnit* classOne = Fresh(16001);
  classOne->m_i64MaxHP = 777;
  // Either status would raise a computed maximum; 777 coming back unchanged shows that the stored
  // value is returned as it is.
  classOne->m_dwStatus1 = 0x2000u;
  classOne->m_dwStatus3 = 0x4000u;
  EXPECT_EQ(classOne->GetMaxHP(), 777) << "the server's maximum, unscaled";

  BCVoUnit* monster = Fresh(16002);
  EXPECT_EQ(monster->GetMaxHP(), 400);
  monster->m_dwStatus1 = 0x2000u;
  EXPECT_EQ(monster->GetMaxHP(), 800);
  monster->m_dwStatus1 = 0x8000000u;
  EXPECT_EQ(monster->GetMaxHP(), 400) << "the creature doubling is the creature path's";
  EXPECT_EQ(monster->GetMaxMP(), 30);

  BCVoUnit* creature = Fresh(14100);
  creature->m_wLevel = 3;
  creature->m_wMaxMPBonus = 4;
  creature->m_dwStatus1 = 0x2000u;
  EXPECT_EQ(creature->GetMaxMP(), 50 + 90 + 4) << "no status changes the maximum MP";
}

TEST_F(UnitHpTest, AClassBeyondTheTablesReadsZero) {
  BCVoUnit* u = Fresh(16003);
  ASSERT_EQ(u->GetClass(), 200);
  // Level and statistics are large so that any factor other than 0 would show in the result; with
  // zero factors just the bases 11 and 12 remain.
  u->m_wLevel = 1000;
  u->m_wStatBase[3] = 1000;
  u->m_wStatBase[2] = 1000;
  u->m_i64MaxHPBase = 11;
  u->m_iMaxMPBase = 12;
  u->RecalcMaxHP();
  u->RecalcMaxMP();
  EXPECT_EQ(u->m_i64MaxHP, 11);
  EXPECT_EQ(u->m_iMaxMP, 12);
  EXPECT_EQ(UnitClassFactor(g_aiHpPerLevel, 12), 0);
  EXPECT_EQ(UnitClassFactor(g_aiHpPerLevel, -1), 0);
  EXPECT_EQ(UnitClassFactor(g_aiHpPerLevel, 5), 30);
}

TEST_F(UnitHpTest, PkCountIsHeldAndLogged) {
  BCVoUnit* u = Fresh(10000);
  std::snprintf(u->m_szNickName, sizeof u->m_szNickName, "Hero");
  u->m_wLevel = 20;
  u->m_iPDValue1 = 7;
  ASSERT_EQ(g_bcGameLog.Open("game.log"), 1);
  // The count is held to -1000..1000, while the log line carries the resulting count and then the
  // amount asked for: 3 + 2000 is held to 1000 and logged as "1000,2000".
  EXPECT_EQ(u->AddPkCount(3), 3);
  EXPECT_EQ(u->m_iPkPenalty, 0u);
  EXPECT_EQ(u->AddPkCount(2000), 1000);
  // The penalty is 0 at a count of 3; at 1000 it is m_iPDValue1 plus 200.
  EXPECT_EQ(u->m_iPkPenalty, 7u + 200u);
  EXPECT_EQ(u->AddPkCount(-3000), -1000);
  EXPECT_NE(u->m_dwDirty2 & 0x8u, 0u);
  // The log is closed before its lines are read back.
  g_bcGameLog.Close();
  EXPECT_EQ(ReadTabLogLines("game.log"), (std::vector<std::string>{"Hero\t\tAD_PKC\t3,3", "Hero\t\tAD_PKC\t1000,2000",
                                                                   "Hero\t\tAD_PKC\t-1000,-3000"}));
}

TEST_F(UnitHpTest, CommandLevelByte) {
  BCVoUnit* u = Fresh(10000);
  // The wanted byte is the lowest one of parameter 3, 0x34 out of 0x12AB0034. Codes on either side
  // of a range's end are paired: 9008 yields the byte and 9009 yields 0, as do 11002 and 11003.
  struct Case {
    uint32_t code;
    int want;
  } cases[] = {{9001, 0x34}, {9008, 0x34}, {9009, 0}, {9011, 0x34}, {10001, 0x34}, {11002, 0x34}, {11003, 0}};
  for (const Case& c : cases) {
    u->m_cmd.m_iCmdCode = c.code;
    u->m_cmd.m_iParam3 = 0x12AB0034u;
    EXPECT_EQ(u->GetCmdLevelByte(), c.want) << c.code;
  }
}
