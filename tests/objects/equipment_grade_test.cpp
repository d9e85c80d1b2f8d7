/*
 * Checks the grade arithmetic of equipment definitions: values per grade, bonus tables, the walk
 * along next-grade links, and the cost and level tables. The record-based tests add records first,
 * then write and open the definition files, and only then look definitions up by id. The last test
 * calls plain functions and needs no records.
 */
#include <gtest/gtest.h>

#include "core/state/app_globals.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "support/def_files_fixture.h"

namespace {
class EquipmentGradeTest : public DefFilesTest {
 protected:
  // Each record shares the same grade steps, so tests vary only level, link and base stats. The
  // milli fields are thousandths: 250 reads back as 0.25 per grade.
  void Add(uint32_t id, int32_t required, int32_t next, int32_t statA = 0, int32_t statB = 0, int32_t statC = 0) {
    EquipmentRecordSpec s;
    s.requiredLevel = required;
    s.nextGradeId = next;
    s.baseStatA = statA;
    s.baseStatB = statB;
    s.baseStatC = statC;
    s.gradeStep = 7;
    s.gradeTenStep = 100;
    s.gradeStepMilli = 250;
    s.gradeTenStepMilli = 2000;
    File(DEF_FILE_EQUIPMENT).Add(id, EquipmentRecordBytes(s));
  }
  BCVoObjectDef* Def(uint32_t id) { return g_bcVoDefMgr.GetDef(id); }
};
}  // namespace

TEST_F(EquipmentGradeTest, GradeValues) {
  Add(40001, 10, 0);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoObjectDef* d = Def(40001);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetGradeValueInt(0), 0);
  EXPECT_EQ(d->GetGradeValueInt(9), 63);
  // The step for each full ten is added on top of the per-grade step: grade 23 gives 200 + 161 =
  // 361, and 4 + 5.75 = 9.75 as a float.
  EXPECT_EQ(d->GetGradeValueInt(23), 2 * 100 + 23 * 7);
  EXPECT_FLOAT_EQ(d->GetGradeValue(9), 9 * 0.25f);
  EXPECT_FLOAT_EQ(d->GetGradeValue(23), 2 * 2.0f + 23 * 0.25f);
}

TEST_F(EquipmentGradeTest, GradeBonusTables) {
  Add(40001, 10, 0, 5);   // has a base stat: bonus A applies, B and C do not
  Add(40002, 10, 0);      // no base stat: B and C apply, A does not
  Add(40003, 400, 0, 5);  // level 400: none
  Add(48336, 10, 0);      // excluded group for B and C
  // Nation 3 swaps in its own table for bonuses A and B, while C stays the same under both. The
  // definitions are cleared after each pass so the next one opens afresh.
  for (int nation : {0, 3}) {
    ASSERT_EQ(WriteAndOpen(nation), 1);
    const int a[] = {0, 1, 3, 5, 10, 20, 30, 50, 100, 150, 200, 0};
    const int b[] = {0, 5, 10, 30, 50, 100, 150, 300, 500, 700, 1000, 0};
    const int kel[] = {0, 1, 2, 3, 4, 5, 7, 9, 11, 14, 19, 0};
    const int c[] = {0, 5, 10, 30, 50, 80, 100, 120, 150, 180, 200, 0};
    // Grades 0 and 11 lie just outside the bonus range of 1 to 10 and must give 0.
    for (int g = 0; g <= 11; ++g) {
      EXPECT_EQ(Def(40001)->GetGradeBonus(g), g == 0 || g == 11 ? 0 : (nation == 3 ? kel[g] : a[g])) << g;
      EXPECT_EQ(Def(40002)->GetGradeBonus(g), 0) << g;
      EXPECT_EQ(Def(40003)->GetGradeBonus(g), 0) << g;
      EXPECT_EQ(Def(40002)->GetGradeBonusB(g), g == 11 ? 0 : (nation == 3 ? kel[g] : b[g])) << g;
      EXPECT_EQ(Def(40001)->GetGradeBonusB(g), 0) << g;
      EXPECT_EQ(Def(48336)->GetGradeBonusB(g), 0) << g;
      EXPECT_EQ(Def(40002)->GetGradeBonusC(0, g), c[g]) << g;
      EXPECT_EQ(Def(48336)->GetGradeBonusC(0, g), 0) << g;
    }
    g_bcVoDefMgr.Clear();
  }
}

TEST_F(EquipmentGradeTest, GradeBonusCFallsFromSevenHundredNeverBelowZero) {
  Add(40002, 10, 0);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoObjectDef* d = Def(40002);
  EXPECT_EQ(d->GetGradeBonusC(699, 10), 200);
  EXPECT_EQ(d->GetGradeBonusC(700, 10), 200);
  // At 750 the grade 10 bonus of 200 has lost 100. At 800 the grade 1 bonus is only 5, so the
  // reduction stops at 0.
  EXPECT_EQ(d->GetGradeBonusC(750, 10), 100);
  EXPECT_EQ(d->GetGradeBonusC(800, 1), 0);
}

TEST_F(EquipmentGradeTest, GradeChainWalk) {
  // 40010 (level 800) -> 40011 (700) -> 40012 (600) -> 50001 (not an item)
  Add(40010, 800, 40011);
  Add(40011, 700, 40012);
  Add(40012, 600, 30001);
  Add(40020, 550, 40011);  // not a chain level
  Add(40021, 800, 0);      // no next link
  ASSERT_EQ(WriteAndOpen(), 1);

  // Starts at a value no successful walk returns, so the first check proves that the count is
  // written.
  int steps = -1;
  EXPECT_EQ(FindGradeChainItem(Def(40010), 0, &steps), Def(40011));
  EXPECT_EQ(steps, 1);
  // Level 0 accepts the next item, while another level is searched for along the links: 800 to 700
  // to 600 takes two steps.
  EXPECT_EQ(FindGradeChainItem(Def(40010), 600, &steps), Def(40012));
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(FindGradeChainItem(Def(40010), 700, &steps), Def(40011));
  EXPECT_EQ(steps, 1);
  // The search begins after the starting item, so its own level is no match.
  EXPECT_EQ(FindGradeChainItem(Def(40010), 800, &steps), nullptr);
  EXPECT_EQ(FindGradeChainItem(Def(40010), 650, &steps), nullptr);  // no level 650 in reach
  EXPECT_EQ(FindGradeChainItem(Def(40020), 0, &steps), nullptr);
  EXPECT_EQ(FindGradeChainItem(Def(40021), 0, &steps), nullptr);
  EXPECT_EQ(FindGradeChainItem(nullptr, 0, &steps), nullptr);
  EXPECT_EQ(IsGradeChainItem(Def(40011)), 1);
  EXPECT_EQ(IsGradeChainItem(Def(40020)), 0);
}

TEST(GradeRules, StepCostAndLevelTables) {
  const struct {
    // One step has its own price; the larger counts tested cost 1000000000 each. Five steps exceed
    // 32 bits, hence the 64-bit cost.
    int steps;
    int64_t cost;
  } costs[] = {{-1, 0}, {0, 0}, {1, 3000000}, {2, 2000000000LL}, {5, 5000000000LL}};
  for (const auto& c : costs) EXPECT_EQ(GradeChainStepCost(c.steps), c.cost) << c.steps;

  const struct {
    // Levels below 1 give 0 and levels past 30 keep the values of 30, as the row for 99 shows.
    int level, a, c, d;
  } levels[] = {{-3, 0, 0, 0},           {0, 0, 0, 0},
                {1, 10, 30, 100},        {10, 620, 1300, 600},
                {11, 780, 1700, 800},    {20, 5000, 10000, 3000},
                {21, 6500, 11500, 3300}, {30, 72500, 27500, 6500},
                {99, 72500, 27500, 6500}};
  for (const auto& l : levels) {
    EXPECT_EQ(ItemLevelBonusA(l.level), l.a) << l.level;
    EXPECT_EQ(ItemLevelBonusC(l.level), l.c) << l.level;
    EXPECT_EQ(ItemLevelBonusD(l.level), l.d) << l.level;
  }
}
