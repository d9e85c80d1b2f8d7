// The random-number functions: the digit order of their draws, their
// ranges at the extreme draws and the fraction's two parts.
#include "Share/random_digits.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/rule_random_count.h"
#include "support/rule_random_script.h"

namespace {

struct DigitsCase {
  const char* name;
  int (*fn)();
  // A list shorter than draws_taken is enough, because the script goes on giving its last value:
  // the single 32767 serves all nine draws of its case.
  std::vector<int> draws;
  int expected;
  int draws_taken;
};

TEST(RandomDigits, EachDrawIsOnePlaceHigherThanTheLast) {
  // Each place takes its draw mod 10, so 19 and 28 give 9 + 80 = 89. The sixth draw of
  // RandomDigits5Plus counts mod 5 in ten-thousands: 1, 0, 0, 0, 3 make 30001, and 7 mod 5 = 2
  // adds 20000.
  const DigitsCase cases[] = {
      {"4 of 1,2,3,4", RandomDigits4, {1, 2, 3, 4}, 4321, 4},
      {"2 units first", RandomDigits2, {7, 3}, 37, 2},
      {"2 mod 10", RandomDigits2, {19, 28}, 89, 2},
      {"3", RandomDigits3, {1, 0, 5}, 501, 3},
      {"5", RandomDigits5, {9, 8, 7, 6, 5}, 56789, 5},
      {"6", RandomDigits6, {1, 2, 3, 4, 5, 6}, 654321, 6},
      {"9 highest", RandomDigits9, {9, 9, 9, 9, 9, 9, 9, 9, 9}, 999999999, 9},
      {"9 from 32767s", RandomDigits9, {32767}, 777777777, 9},
      {"5Plus top", RandomDigits5Plus, {9, 9, 9, 9, 9, 4}, 139999, 6},
      {"5Plus sixth adds to ten-thousands", RandomDigits5Plus, {1, 0, 0, 0, 3, 7}, 50001, 6},
      {"4 of zeros", RandomDigits4, {0}, 0, 4},
  };
  for (const DigitsCase& c : cases) {
    // The functions take no arguments, so the script feeds them just by being alive; one per case
    // keeps leftover draws out of the next.
    RuleRandomScript script(c.draws);
    EXPECT_EQ(c.fn(), c.expected) << c.name;
    EXPECT_EQ(script.Draws(), c.draws_taken) << c.name;
  }
}

TEST(RandomDigits, FractionTakesTheFinePartFromTheFirstDraw) {
  {
    // The first draw counts millionths and the second thousandths; taking them in the other order
    // would give 0.00525, the next block's answer.
    RuleRandomScript script({5, 250});
    EXPECT_DOUBLE_EQ(RandomFractionD(), 0.25 + 0.000005);
    EXPECT_EQ(script.Draws(), 2);
  }
  {
    RuleRandomScript script({250, 5});
    EXPECT_DOUBLE_EQ(RandomFractionD(), 0.005 + 0.000250);
  }
  {
    RuleRandomScript script({5, 250});
    EXPECT_FLOAT_EQ(RandomFraction(), 0.250005f);
  }
}

TEST(RandomDigits, FractionStaysWithinZeroAndOneAtItsExtremeDraws) {
  struct Extreme {
    int a, b;
    double expected;
  };
  // 1000 mod 1001 and 999 mod 1000 are the largest parts; 0 and 1000 /
  // 1001 the smallest.
  const Extreme cases[] = {{1000, 999, 1.0}, {0, 0, 0.0}, {1001, 1000, 0.0}, {32030, 32767, 0.767 + 0.000999}};
  for (const Extreme& c : cases) {
    {
      RuleRandomScript script({c.a, c.b});
      const float f = RandomFraction();
      EXPECT_GE(f, 0.0f);
      EXPECT_LE(f, 1.0f);
      EXPECT_NEAR(f, c.expected, 1e-6);
    }
    RuleRandomScript script({c.a, c.b});
    const double d = RandomFractionD();
    EXPECT_GE(d, 0.0);
    EXPECT_LE(d, 1.0);
    EXPECT_NEAR(d, c.expected, 1e-12);
  }
}

TEST(RandomDigits, RealDrawsStayInRange) {
  RuleRandomCount draws(12345);
  int top9 = 0, top5Plus = 0;
  for (int i = 0; i < 20000; ++i) {
    const int v9 = RandomDigits9();
    ASSERT_GE(v9, 0);
    ASSERT_LE(v9, 999999999);
    top9 = std::max(top9, v9);
    const int v = RandomDigits5Plus();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 139999);
    top5Plus = std::max(top5Plus, v);
    const float f = RandomFraction();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    const int v2 = RandomDigits2();
    ASSERT_GE(v2, 0);
    ASSERT_LE(v2, 99);
  }
  EXPECT_GT(top9, 990000000);   // the high digits are used
  // A sixth draw of 3 ends at 99999 + 30000 = 129999, so passing 130000 takes a 4.
  EXPECT_GT(top5Plus, 130000);  // and the sixth draw reaches 4
  EXPECT_EQ(draws.Draws(), 20000L * (9 + 6 + 2 + 2));
}

}  // namespace
