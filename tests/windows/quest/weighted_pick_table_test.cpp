// The weighted pick table: what Load accepts, where a roll falls, how
// Normalize rescales what stays enabled, and the empty cases that must
// neither roll nor change anything.
#include "windows/quest/weighted_pick_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/rule_random_script.h"

namespace {

// Gives entries the ids 100, 200 and so on. Neither of the last two numbers is ever 1, so a
// bEnabled of 1 seen after Load was set by Load itself.
std::vector<WeightedPickEntry> Entries(std::initializer_list<int> weights) {
  std::vector<WeightedPickEntry> out;
  int id = 1;
  for (int w : weights) {
    out.push_back({id * 100, w, 0, id * 1000});
    ++id;
  }
  return out;
}

TEST(WeightedPickTableTest, LoadTakesOneToFiftyEntriesSummingToTenThousand) {
  struct Case {
    const char* name;
    // The weights of the wrapping row add up to 8589944592, which is 2 x 4294967296 + 10000, so a
    // 32-bit sum would accept them. The last row shows that the total is judged and not the sign
    // of each weight.
    std::vector<WeightedPickEntry> entries;
    int count;
    int loaded;
  } cases[] = {
      {"one entry", Entries({10000}), 1, 1},
      {"three entries", Entries({2500, 2500, 5000}), 3, 1},
      {"fifty entries", std::vector<WeightedPickEntry>(50, {1, 200, 0, 0}), 50, 1},
      {"fifty-one entries", std::vector<WeightedPickEntry>(51, {1, 200, 0, 0}), 51, 0},
      {"no entry", Entries({10000}), 0, 0},
      {"a negative count", Entries({10000}), -1, 0},
      {"a sum of 9999", Entries({5000, 4999}), 2, 0},
      {"a sum of 10001", Entries({5000, 5001}), 2, 0},
      // 10000 only after wrapping round 32 bits.
      {"a wrapping sum", Entries({2147483647, 2147483647, 2147483647, 2147483647, 10004}), 5, 0},
      {"negative weights that sum right", Entries({12000, -2000}), 2, 1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeightedPickTable t;
    // The table is filled first, so a refused Load must leave it empty and not with the entry from
    // before.
    ASSERT_EQ(t.Load(Entries({10000}).data(), 1), 1);
    // The count is passed apart from the array: the rows with 0 and -1 hand over an entry that is
    // valid in itself and are refused for the count alone.
    EXPECT_EQ(t.Load(c.entries.data(), c.count), c.loaded);
    EXPECT_EQ(t.GetCount(), c.loaded ? c.count : 0);
    for (int i = 0; i < t.GetCount(); ++i) {
      EXPECT_EQ(t.GetAt(i)->iId, c.entries[size_t(i)].iId);
      EXPECT_EQ(t.GetAt(i)->iWeight, c.entries[size_t(i)].iWeight);
      EXPECT_EQ(t.GetAt(i)->iValue, c.entries[size_t(i)].iValue);
      EXPECT_EQ(t.GetAt(i)->bEnabled, 1);
    }
  }
}

// RandomDigits4 takes four draws, units digit first.
std::vector<int> RollDraws(int roll) { return {roll % 10, roll / 10 % 10, roll / 100 % 10, roll / 1000}; }

// The running sums are 2500, 5000 and 10000, so roll 2499 takes the first entry and 2500 the
// second. With the second disabled they are 2500 and 7500: roll 2500 then falls to the third entry
// and 7500 to none.
TEST(WeightedPickTableTest, ARollFallsOnTheFirstEnabledEntryWhoseRunningSumExceedsIt) {
  const auto source = Entries({2500, 2500, 5000});
  struct Case {
    int roll;
    bool secondDisabled;
    int id;  // 0: none
  } cases[] = {
      {0, false, 100},    {2499, false, 100}, {2500, false, 200}, {4999, false, 200}, {5000, false, 300},
      {9999, false, 300}, {2500, true, 300},  {7499, true, 300},  {7500, true, 0},  // past the enabled sum of 7500
  };
  for (const Case& c : cases) {
    WeightedPickTable t;
    ASSERT_EQ(t.Load(source.data(), 3), 1);
    if (c.secondDisabled) t.GetAt(1)->bEnabled = 0;
    // Has to exist before Pick draws. Roll 2499 is handed out as 9, 9, 4, 2.
    RuleRandomScript script(RollDraws(c.roll));
    WeightedPickEntry* e = t.Pick();
    if (c.id == 0) {
      EXPECT_EQ(e, nullptr) << c.roll;
    } else {
      ASSERT_NE(e, nullptr) << c.roll;
      EXPECT_EQ(e->iId, c.id) << c.roll;
    }
    // A roll that finds no entry costs four draws as well.
    EXPECT_EQ(script.Draws(), 4) << c.roll;
  }
}

TEST(WeightedPickTableTest, NormalizeScalesTheEnabledWeightsAndGivesTheRestToTheLargest) {
  struct Case {
    const char* name;
    std::vector<int> weights;
    // Disabled entries neither count towards the sum nor change: the 1000 in the first row and the
    // 3000 in the last come out as they went in.
    std::vector<int> enabled;
    std::vector<int> expected;
  } cases[] = {
      // 3000 x 10000 / 9000 = 3333 each: 9999, the last of the equal ones
      // takes the missing 1.
      {"three equal", {3000, 3000, 3000, 1000}, {1, 1, 1, 0}, {3333, 3333, 3334, 1000}},
      {"one left", {2500, 2500, 5000}, {0, 1, 0}, {2500, 10000, 5000}},
      {"already whole", {2500, 2500, 5000}, {1, 1, 1}, {2500, 2500, 5000}},
      // 1000/7000 -> 1428, 6000/7000 -> 8571: the largest takes 1.
      {"largest first", {6000, 1000, 3000}, {1, 1, 0}, {8572, 1428, 3000}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<WeightedPickEntry> source;
    int sum = 0;
    for (int w : c.weights) sum += w;
    for (size_t i = 0; i < c.weights.size(); ++i) source.push_back({int(i), c.weights[i], 0, 0});
    // Load takes just weights that add up to 10000, so a row with another sum is padded to get
    // past it. The loop after Load puts the row's own weights back.
    if (sum != 10000) source.back().iWeight += 10000 - sum;
    WeightedPickTable t;
    ASSERT_EQ(t.Load(source.data(), int(source.size())), 1);
    for (size_t i = 0; i < c.weights.size(); ++i) {
      t.GetAt(int(i))->iWeight = c.weights[i];
      t.GetAt(int(i))->bEnabled = c.enabled[i];
    }
    // A table whose enabled weights already make 10000 also returns 1, with its weights unchanged.
    EXPECT_EQ(t.Normalize(), 1);
    for (size_t i = 0; i < c.weights.size(); ++i) EXPECT_EQ(t.GetAt(int(i))->iWeight, c.expected[i]) << i;
  }
}

TEST(WeightedPickTableTest, WithNothingEnabledOrAZeroSumPickAndNormalizeChangeNothing) {
  const auto source = Entries({2500, 2500, 5000});
  // Variant 0 leaves the table unloaded, variant 1 disables every entry, and variant 2 keeps them
  // enabled with weight 0.
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    WeightedPickTable t;
    if (variant > 0) {
      ASSERT_EQ(t.Load(source.data(), 3), 1);
      for (int i = 0; i < 3; ++i) {
        if (variant == 1) t.GetAt(i)->bEnabled = 0;  // nothing enabled
        if (variant == 2) t.GetAt(i)->iWeight = 0;   // enabled, weighing nothing
      }
    }
    std::vector<WeightedPickEntry> before;
    for (int i = 0; i < t.GetCount(); ++i) before.push_back(*t.GetAt(i));
    // Four digits are ready, so a draw would succeed and be counted. Draws staying at 0 shows that
    // Pick gave up before rolling.
    RuleRandomScript script({1, 2, 3, 4});
    EXPECT_EQ(t.Pick(), nullptr);
    EXPECT_EQ(script.Draws(), 0);  // no roll was drawn
    EXPECT_EQ(t.Normalize(), 0);
    // Normalize reported 0, and the copies taken before show that it also left every weight and
    // flag as it was.
    for (int i = 0; i < t.GetCount(); ++i) {
      EXPECT_EQ(t.GetAt(i)->iWeight, before[size_t(i)].iWeight);
      EXPECT_EQ(t.GetAt(i)->bEnabled, before[size_t(i)].bEnabled);
    }
  }
}

}  // namespace
