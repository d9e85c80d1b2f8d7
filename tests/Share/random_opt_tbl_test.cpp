// The triangular tables and the twelve option value rollers that read
// them.
#include "Share/random_opt_tbl.h"

#include <gtest/gtest.h>

#include <vector>

#include "Share/rare_option_rollers.h"
#include "support/error_logs.h"
#include "support/rule_random_script.h"

namespace {

class RandomOptTblTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(g_randomOptTbl.Init(), 1); }
};

TEST_F(RandomOptTblTest, TablesAreTriangular) {
  for (int i = 0; i < 50; ++i) EXPECT_EQ(g_randomOptTbl.Get50(i), 1) << i;
  EXPECT_EQ(g_randomOptTbl.Get50(50), 2);
  EXPECT_EQ(g_randomOptTbl.Get50(1273), 49);
  EXPECT_EQ(g_randomOptTbl.Get50(1274), 50);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(g_randomOptTbl.Get100(i), 1) << i;
  EXPECT_EQ(g_randomOptTbl.Get100(100), 2);
  EXPECT_EQ(g_randomOptTbl.Get100(5048), 99);
  EXPECT_EQ(g_randomOptTbl.Get100(5049), 100);
  // Outside the tables.
  EXPECT_EQ(g_randomOptTbl.Get50(1275), 0);
  EXPECT_EQ(g_randomOptTbl.Get50(-1), 0);
  EXPECT_EQ(g_randomOptTbl.Get100(5050), 0);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(RandomOptTblTest, EachValueAppearsOnceLessThanTheOneBelow) {
  std::vector<int> count50(52, 0), count100(102, 0);
  int previous = 0;
  for (int i = 0; i < RANDOM_OPT_50_SIZE; ++i) {
    const int v = g_randomOptTbl.Get50(i);
    ASSERT_GE(v, previous);  // rising
    previous = v;
    ++count50[v];
  }
  previous = 0;
  for (int i = 0; i < RANDOM_OPT_100_SIZE; ++i) {
    const int v = g_randomOptTbl.Get100(i);
    ASSERT_GE(v, previous);
    previous = v;
    ++count100[v];
  }
  for (int v = 1; v <= 50; ++v) EXPECT_EQ(count50[v], 51 - v) << v;
  for (int v = 1; v <= 100; ++v) EXPECT_EQ(count100[v], 101 - v) << v;
  EXPECT_EQ(count50[0], 0);
  EXPECT_EQ(count100[0], 0);
}

TEST_F(RandomOptTblTest, InitTwiceGivesTheSameTables) {
  const RandomOptTbl first = g_randomOptTbl;
  ASSERT_EQ(g_randomOptTbl.Init(), 1);
  for (int i = 0; i < RANDOM_OPT_50_SIZE; ++i) ASSERT_EQ(first.m_awTable50[i], g_randomOptTbl.m_awTable50[i]);
  for (int i = 0; i < RANDOM_OPT_100_SIZE; ++i) ASSERT_EQ(first.m_abyTable100[i], g_randomOptTbl.m_abyTable100[i]);
}

// Each roller's table, continue modulus and ladder, written out here.
struct RollerCase {
  char name;
  int (*roll)();
  bool table100;
  int mod;
  std::vector<int> bases;
};

const std::vector<RollerCase>& Rollers() {
  static const std::vector<RollerCase> kRollers = {
      {'A', RollRareOptionValueA, false, 10, {1, 5, 10, 15, 20, 25, 30, 35, 40, 45}},
      {'B', RollRareOptionValueB, true, 10, {1, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {'C', RollRareOptionValueC, false, 10, {10, 15, 20, 25, 30, 35, 40, 45}},
      {'D', RollRareOptionValueD, true, 10, {10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {'E', RollRareOptionValueE, false, 10, {20, 25, 30, 35, 40, 45}},
      {'F', RollRareOptionValueF, true, 10, {20, 30, 40, 50, 60, 70, 80, 90}},
      {'G', RollRareOptionValueG, false, 10, {30, 35, 40, 45}},
      {'H', RollRareOptionValueH, true, 10, {30, 40, 50, 60, 70, 80, 90}},
      {'I', RollRareOptionValueI, false, 5, {1, 5, 10, 15, 20, 25, 30, 35, 40, 45}},
      {'J', RollRareOptionValueJ, true, 5, {1, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {'K', RollRareOptionValueK, false, 5, {15, 20, 25, 30, 35, 40, 45}},
      {'L', RollRareOptionValueL, true, 5, {30, 40, 50, 60, 70, 80, 90}},
  };
  return kRollers;
}

// The draws of one roll: the table index, the dropped fraction's two
// draws, then the ladder.
std::vector<int> RollDraws(int index, std::vector<int> ladder) {
  std::vector<int> draws = {index, 123, 456};
  draws.insert(draws.end(), ladder.begin(), ladder.end());
  return draws;
}

TEST_F(RandomOptTblTest, LaddersAnswerVPlusTheBaseOfTheFirstNonZeroDraw) {
  for (const RollerCase& r : Rollers()) {
    // The last entry of the table: 50 or 100, so v = 4 or 9.
    const int index = r.table100 ? RANDOM_OPT_100_SIZE - 1 : RANDOM_OPT_50_SIZE - 1;
    const int v = r.table100 ? 9 : 4;
    const int n = int(r.bases.size());
    for (int rung = 0; rung + 1 < n; ++rung) {
      std::vector<int> ladder(size_t(rung), 0);
      ladder.push_back(1);
      RuleRandomScript script(RollDraws(index, ladder));
      EXPECT_EQ(r.roll(), v + r.bases[size_t(rung)]) << r.name << " rung " << rung;
      EXPECT_EQ(script.Draws(), 3 + rung + 1) << r.name << " rung " << rung;
    }
    // Every draw 0: the last base, after one draw per earlier rung.
    RuleRandomScript script(RollDraws(index, {0}));
    EXPECT_EQ(r.roll(), r.bases.back()) << r.name;
    EXPECT_EQ(script.Draws(), 3 + n - 1) << r.name;
  }
}

TEST_F(RandomOptTblTest, TheIndexDrawGivesVAndTheModulusDecidesTheStop) {
  for (const RollerCase& r : Rollers()) {
    // Index 0 holds 1: v = 0. A draw of 5 stops a one-in-ten ladder at its
    // first rung but continues a one-in-five one.
    {
      RuleRandomScript script(RollDraws(0, {5, 3}));
      const int expected = r.mod == 10 ? r.bases[0] : r.bases[1];
      EXPECT_EQ(r.roll(), expected) << r.name;
    }
    // The index wraps at the table's size: the size itself reads entry 0.
    const int size = r.table100 ? RANDOM_OPT_100_SIZE : RANDOM_OPT_50_SIZE;
    {
      RuleRandomScript script(RollDraws(size, {1}));
      EXPECT_EQ(r.roll(), r.bases[0]) << r.name;
    }
    // Entry 21 .. 30 gives v = 2 in either table (index of the first 21:
    // the 50 table's 1,275 - 30 x 31 / 2 and the 100 table's 5,050 - 80 x
    // 81 / 2).
    const int first21 = r.table100 ? 5050 - 80 * 81 / 2 : 1275 - 30 * 31 / 2;
    RuleRandomScript script(RollDraws(first21, {1}));
    EXPECT_EQ(r.roll(), 2 + r.bases[0]) << r.name;
  }
}

}  // namespace
