/*
 * Pins down RuleRandom: a draw is std::rand() masked to fifteen bits, so it follows std::srand,
 * and while a RuleRandomScript lives its values are drawn instead.
 */
#include "Share/rule_random.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/rule_random_script.h"

namespace {

TEST(RuleRandom, DrawsStayInFifteenBits) {
  std::srand(7);
  int highest = 0;
  for (int i = 0; i < 20000; ++i) {
    const int v = RuleRandom();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, RULE_RANDOM_MAX);
    highest = std::max(highest, v);
  }
  EXPECT_GT(highest, RULE_RANDOM_MAX / 2);  // the range is used, not a constant
}

TEST(RuleRandom, FollowsTheSeed) {
  std::srand(99);
  const int a = RuleRandom(), b = RuleRandom();
  std::srand(99);
  EXPECT_EQ(RuleRandom(), a);
  EXPECT_EQ(RuleRandom(), b);
}

TEST(RuleRandom, AScriptReplacesTheDrawsUntilItEnds) {
  {
    RuleRandomScript script({5, 32767, 40000});
    EXPECT_EQ(RuleRandom(), 5);
    EXPECT_EQ(RuleRandom(), 32767);
    // The mask 32767 drops the bit worth 32768, so 40000 comes out as 7232.
    EXPECT_EQ(RuleRandom(), 40000 & RULE_RANDOM_MAX);  // kept in range
    EXPECT_EQ(RuleRandom(), 40000 & RULE_RANDOM_MAX);  // the last value again
    EXPECT_EQ(script.Draws(), 4);
  }
  // The script's scope has closed; seeding twice alike lets one draw be compared with the raw
  // std::rand() it was masked from.
  std::srand(99);
  const int first = RuleRandom();
  std::srand(99);
  EXPECT_EQ(std::rand() & RULE_RANDOM_MAX, first);
}

}  // namespace
