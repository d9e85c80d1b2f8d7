// The level rules: the level-down stat loss with its floors, the share of
// a level's experience, losing experience with a level-down, a creature's
// level and evolution, spending statistic points, and the audit lines the
// level operations write to the game log when a test opens it.
#include <gtest/gtest.h>

#include <cstdio>

#include "Share/unit_fixture.h"
#include "core/state/app_globals.h"
#include "core/util/tab_logger.h"
#include "support/tab_log_reader.h"

namespace {
// The three player kinds share one record, so differences between them in the tests come from the
// rules for their ids. The monster and the creature cover the units that follow other rules.
class UnitLevelTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    g_iNationCode = 0;
    UnitRecordSpec player;
    player.classStats = 1;
    player.hp = 100;
    player.mp = 20;
    for (int id : {10000, 12000, 14000}) AddUnit(id, player);
    UnitRecordSpec monster;
    monster.kind = 1;
    AddUnit(16001, monster);
    UnitRecordSpec creature;
    creature.kind = 5;
    creature.classStats = 1;
    creature.hp = 1000;
    creature.mp = 50;
    // Of the three evolution targets only 14102 gets a definition. That lets one test show both a
    // missing target and a real evolution.
    creature.links3[0] = 14101;
    creature.links3[1] = 14102;
    creature.links3[2] = 14103;
    AddUnit(14100, creature);
    // The record is reused with another HP, so the base HP tells which of the two definitions a
    // creature has.
    creature.hp = 2000;
    AddUnit(14102, creature);
    ASSERT_EQ(OpenDefs(), 1);
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT has ended a test early, so the global log does not
    // stay open for the next one.
    g_bcGameLog.Close();
    UnitWorldTest::TearDown();
  }
  BCVoUnit* Named(int defId, const char* name) {
    BCVoUnit* u = MakeUnit(defId);
    std::snprintf(u->m_szNickName, sizeof u->m_szNickName, "%s", name);
    return u;
  }
  // Values fill the statistics from the first on. A shorter list leaves the remaining ones as they
  // were.
  static void SetBases(BCVoUnit* u, std::initializer_list<int> bases) {
    int i = 0;
    for (int b : bases) u->m_wStatBase[i++] = uint16_t(b);
  }
};
}  // namespace

TEST_F(UnitLevelTest, LevelDownStatLoss) {
  // The loss is 4, or 8 from old level 750 on, and free points pay first. For 12000 at 750, 2
  // points pay and 6 remain: 7 gives 1 down to its floor 6, 5 gives 4 down to 1, and the third
  // gives 1. For 14000 the fourth gives 1 and the fifth 3, so the choice of statistics depends on
  // the kind. What the floors do not allow is dropped.
  struct Case {
    const char* what;
    int defId;
    int oldLevel;
    int points;
    int bases[5];
    int wantPoints;
    int wantBases[5];
  } cases[] = {
      {"old level 749 loses 4", 10000, 749, 10, {9, 9, 9, 9, 9}, 6, {9, 9, 9, 9, 9}},
      {"old level 750 loses 8", 10000, 750, 10, {9, 9, 9, 9, 9}, 2, {9, 9, 9, 9, 9}},
      {"kind 12000", 12000, 750, 2, {7, 5, 5, 9, 5}, 0, {6, 1, 4, 9, 5}},
      {"kind 14000", 14000, 100, 0, {2, 3, 4, 3, 10}, 0, {2, 3, 4, 2, 7}},
      {"a monster loses only its points", 16001, 800, 5, {1, 1, 1, 1, 1}, 0, {1, 1, 1, 1, 1}},
      {"all at floors", 12000, 900, 0, {6, 1, 1, 6, 1}, 0, {6, 1, 1, 6, 1}},
      {"a base below its floor is raised", 12000, 10, 0, {4, 3, 1, 6, 1}, 0, {6, 1, 1, 6, 1}},
  };
  for (const Case& c : cases) {
    BCVoUnit* u = MakeUnit(c.defId);
    u->m_wStatPoints = uint16_t(c.points);
    for (int i = 0; i < 5; ++i) u->m_wStatBase[i] = uint16_t(c.bases[i]);
    u->m_dwDirty1 = 0;
    u->ApplyLevelDownStatLoss(c.oldLevel);
    EXPECT_EQ(u->m_wStatPoints, c.wantPoints) << c.what;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(u->m_wStatBase[i], c.wantBases[i]) << c.what << " stat " << i + 1;
    // The change bit is expected in every case, even where all statistics already stand at their
    // floors.
    EXPECT_NE(u->m_dwDirty1 & 0x200000u, 0u) << c.what;
  }
}

TEST_F(UnitLevelTest, NoLossAtOldLevelOneOrZero) {
  for (int oldLevel : {0, 1}) {
    BCVoUnit* u = MakeUnit(12000);
    u->m_wStatPoints = 3;
    SetBases(u, {9, 9, 9, 9, 9});
    // Making the unit sets change bits of its own, so they are cleared before the call under test.
    u->m_dwDirty1 = 0;
    u->ApplyLevelDownStatLoss(oldLevel);
    EXPECT_EQ(u->m_wStatPoints, 3);
    EXPECT_EQ(u->m_wStatBase[0], 9);
    EXPECT_EQ(u->m_dwDirty1, 0u) << "not even the change bit";
  }
}

TEST_F(UnitLevelTest, LevelWithShare) {
  BCVoUnit* u = MakeUnit(12000);
  // Only 1 to 99 percent give experience; 0, 100 and negative shares give none. The division comes
  // before the multiplication: a need of 1234 at 50 percent would give 12 x 50 = 600 and not 617.
  struct Case {
    int percent;
    int64_t want;
  } cases[] = {
      {0, 0}, {100, 0}, {-3, 0}, {1, int64_t(GetExpTableA(20)) / 100}, {50, int64_t(GetExpTableA(20)) / 100 * 50}};
  for (const Case& c : cases) {
    u->m_dwDirty1 = 0;
    EXPECT_EQ(u->SetLevelWithShare(20, c.percent), 1);
    EXPECT_EQ(u->m_wLevel, 20);
    EXPECT_EQ(u->m_i64Exp, c.want) << c.percent;
    EXPECT_EQ(u->m_dwDirty1 & (0x2000u | 0x200000u | 0x1000u), 0x2000u | 0x200000u | 0x1000u);
  }
  EXPECT_EQ(u->m_wStatBase[0], 6) << "the starting statistics of kind 12000";
  EXPECT_EQ(u->m_wStatBase[3], 6);
  EXPECT_EQ(u->m_i64MaxHPBase, 100);
  EXPECT_EQ(u->m_iMaxMPBase, 20);
  EXPECT_EQ(u->m_bSkillsChanged, 1);
  // Level 20 x 15 + 100 + 6 x 30 = 580.
  EXPECT_EQ(u->m_i64MaxHP, 580);
}

TEST_F(UnitLevelTest, LevelWithExpKeepsOnlyAnExperienceBelowTheNeed) {
  BCVoUnit* u = MakeUnit(10000);
  const int64_t need = int64_t(GetExpTableA(30));
  EXPECT_EQ(u->SetLevelWithExp(30, need - 1, 0), 1);
  EXPECT_EQ(u->m_i64Exp, need - 1);
  // Experience that reaches the need is not cut to need - 1 and does not raise the level; it falls
  // to 0, as a negative value does.
  u->SetLevelWithExp(30, need, 0);
  EXPECT_EQ(u->m_i64Exp, 0);
  u->SetLevelWithExp(30, -1, 0);
  EXPECT_EQ(u->m_i64Exp, 0);
}

TEST_F(UnitLevelTest, LoseExpAtLevelOneStopsAtZero) {
  BCVoUnit* u = MakeUnit(10000);
  u->SetLevel(1);
  u->m_i64Exp = 30;
  // The result is what was really lost, as a negative number: only 30 were there, and level 1 has
  // no level below it to draw on.
  EXPECT_EQ(u->LoseExp(-100, 1, 0), -30);
  EXPECT_EQ(u->m_i64Exp, 0);
  EXPECT_EQ(u->m_wLevel, 1);
  EXPECT_EQ(u->LoseExp(5, 1, 0), 0) << "a positive amount is refused";
}

TEST_F(UnitLevelTest, LoseExpWithALevelDown) {
  BCVoUnit* u = MakeUnit(12000);
  u->SetLevel(10);
  u->m_i64Exp = 100;
  u->m_wStatPoints = 0;
  SetBases(u, {10, 1, 1, 6, 1});
  // 100 - 300 leaves 200 unpaid, so the unit drops to level 9 and stands 200 below that level's
  // need. The first statistic pays the loss of 4, from 10 to its floor of 6.
  EXPECT_EQ(u->LoseExp(-300, 1, 1), -300);
  EXPECT_EQ(u->m_wLevel, 9);
  EXPECT_EQ(u->m_i64Exp, int64_t(GetExpTableA(9)) - 200);
  EXPECT_EQ(u->m_wStatBase[0], 6) << "kept stats lose 4 points";

  BCVoUnit* held = MakeUnit(12000);
  held->SetLevel(10);
  held->m_i64Exp = 100;
  EXPECT_EQ(held->LoseExp(-300, 0, 0), -100) << "without the level-down";
  EXPECT_EQ(held->m_wLevel, 10);
  EXPECT_EQ(held->m_i64Exp, 0);
}

TEST_F(UnitLevelTest, SpendStatPoints) {
  BCVoUnit* u = MakeUnit(10000);
  uint8_t record[24] = {};
  const int adds[5] = {1, 2, 0, 3, 1};
  // The five amounts sit in every second byte from 13 to 21. Their sum is 1 + 2 + 0 + 3 + 1 = 7.
  for (int i = 0; i < 5; ++i) record[13 + 2 * i] = uint8_t(adds[i]);
  SetBases(u, {3, 3, 3, 3, 3});
  u->m_wStatPoints = 6;
  u->m_dwPDDirty = 0;
  // Spending is all or nothing: with 6 points for 7 asked, no statistic rises and no change bit is
  // set. With 9 points the same record passes and leaves 2.
  u->SpendStatPoints(record);
  EXPECT_EQ(u->m_wStatBase[0], 3) << "7 points asked of 6";
  EXPECT_EQ(u->m_dwPDDirty, 0u);
  u->m_wStatPoints = 9;
  u->SpendStatPoints(record);
  EXPECT_EQ(u->m_wStatPoints, 2);
  const int want[5] = {4, 5, 3, 6, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(u->m_wStatBase[i], want[i]);
  EXPECT_EQ(u->m_dwPDDirty, 1u);
}

TEST_F(UnitLevelTest, CreatureLevelFillsAndEvolves) {
  BCVoUnit* master = Named(10000, "Boss");
  BCVoUnit* slave = MakeUnit(14100);
  EXPECT_EQ(master->SetSlaveLevel(5, 0), 0) << "no slave";
  ASSERT_EQ(master->AddSohwansuSlave(slave), 1);
  EXPECT_EQ(master->SetSlaveLevel(10, 0), 1);
  EXPECT_EQ(slave->m_wLevel, 10);
  EXPECT_EQ(slave->m_iDefId, 14100) << "14101 has no definition: no evolution";
  // The level also fills the HP: a base of 1000 plus 30 for each of the 10 levels gives 1300.
  EXPECT_EQ(slave->m_i64HP, 1000 + 10 * 30);
  EXPECT_EQ(master->SetSlaveLevel(30, 0), 1);
  EXPECT_EQ(slave->m_iDefId, 14102) << "the band of levels 25 to 49";
  EXPECT_EQ(slave->m_i64MaxHPBase, 2000);
}

TEST_F(UnitLevelTest, AuditLinesOfThePlayer) {
  ASSERT_EQ(g_bcGameLog.Open("game.log"), 1);
  BCVoUnit* u = Named(10000, "Hero");
  u->m_iPDValue1 = 7;
  // An experience above the 32-bit range shows that the log lines carry the full value. Both
  // SET_F_LV lines name the new level, the first with experience 0 and the second with the value
  // set.
  u->SetLevelWithExp(1000, 5000000000LL, 0);
  u->LoseExp(-1000000000LL, 0, 0);
  u->SetLevelWithShare(3, 0);
  // The log is closed before the file is read back.
  g_bcGameLog.Close();
  EXPECT_EQ(ReadTabLogLines("game.log"), (std::vector<std::string>{
                                             "Hero\t\tSET_F_LV_B\t1000,0,7",
                                             "Hero\t\tSET_F_LV_A\t1000,5000000000,7",
                                             "Hero\t\tDN_EXP_S\t1000,5000000000,",
                                             "Hero\t\tDN_EXP_E\t1000,4000000000,",
                                             "Hero\t\tSET_S_LV\t3",
                                         }));
}

TEST_F(UnitLevelTest, AuditLinesOfACreatureGoUnderItsMaster) {
  BCVoUnit* master = Named(10000, "Boss");
  BCVoUnit* slave = Named(14100, "Pet");
  // The link has to exist before the level calls, because the creature's lines are written under
  // its master's name and not under "Pet".
  ASSERT_EQ(master->AddSohwansuSlave(slave), 1);
  slave->m_iPDValue1 = 4;
  ASSERT_EQ(g_bcGameLog.Open("game.log"), 1);
  slave->SetLevelWithShare(20, 0);
  slave->SetLevelWithExp(21, 5, 0);
  slave->LoseExp(-2, 0, 0);
  // Called through the master, the line holds only the level, without the creature's value 4 that
  // its own call writes.
  master->SetSlaveLevel(22, 0);
  g_bcGameLog.Close();
  EXPECT_EQ(ReadTabLogLines("game.log"), (std::vector<std::string>{
                                             "Boss\t\tSET_S_SO_LV\t20,4",
                                             "Boss\t\tSET_F_SO_LV_B\t21,4,0",
                                             "Boss\t\tSET_F_SO_LV_A\t21,4,5",
                                             "Boss\t\tDN_SO_EXP_S\t14100,21,5",
                                             "Boss\t\tDN_SO_EXP_E\t14100,21,3",
                                             "Boss\t\tSET_S_SO_LV\t22",
                                         }));
  EXPECT_NE(slave->m_dwDirty1 & 0x20000000u, 0u);
}

TEST_F(UnitLevelTest, FootprintHalfSize) {
  BCVoUnit* u = MakeUnit(16001);
  u->m_fRadius = 12.5f;
  float x = 0, z = 0;
  // The radius comes back as the result and through both pointers.
  EXPECT_FLOAT_EQ(u->GetFootprintHalfSize(&x, &z), 12.5f);
  EXPECT_FLOAT_EQ(x, 12.5f);
  EXPECT_FLOAT_EQ(z, 12.5f);
}

TEST_F(UnitLevelTest, ResetBaseStats) {
  // Each level above the first gives 4 points, and from 750 on 8, matching the level-down loss:
  // level 10 gives 9 x 4 = 36, level 749 gives 748 x 4 = 2992, and level 750 gives 2992 + 8 =
  // 3000.
  struct Case {
    int defId;
    int level;
    int wantStat1;
    int wantPoints;
  } cases[] = {{14000, 10, 2, 36}, {12000, 750, 6, 3000}, {10000, 749, 3, 2992}};
  for (const Case& c : cases) {
    BCVoUnit* u = MakeUnit(c.defId);
    // The level is written straight into the field, so that no level rule touches the statistics
    // before the reset.
    u->m_wLevel = uint16_t(c.level);
    SetBases(u, {50, 50, 50, 50, 50});
    // Zeroed so that the 100 expected below can only come from the reset.
    u->m_i64MaxHPBase = 0;
    u->ResetBaseStats();
    EXPECT_EQ(u->m_wStatBase[0], c.wantStat1) << c.defId;
    EXPECT_EQ(u->m_wStatPoints, c.wantPoints) << c.defId;
    EXPECT_EQ(u->m_i64MaxHPBase, 100);
  }
  BCVoUnit* monster = MakeUnit(16001);
  SetBases(monster, {50, 50, 50, 50, 50});
  monster->ResetBaseStats();
  EXPECT_EQ(monster->m_wStatBase[0], 50) << "other definitions keep theirs";
}
