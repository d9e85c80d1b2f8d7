// The reward rolls: thresholds on scripted draws, the id maps as tables,
// and every roll answering only ids of its outcome set over 100,000 real
// draws.
#include "Share/reward_rolls.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "Share/tiered_reward_roll.h"
#include "core/state/app_globals.h"
#include "support/rule_random_count.h"
#include "support/rule_random_script.h"

namespace {

// Both ends are included, so Span(48004, 48009) holds six ids; a first above last gives an empty
// set.
std::set<int> Span(int first, int last) {
  std::set<int> ids;
  for (int id = first; id <= last; ++id) ids.insert(id);
  return ids;
}

// Ids found in more than one part are kept once, so the size of the result is the number of
// distinct outcomes.
std::set<int> Union(std::initializer_list<std::set<int>> parts) {
  std::set<int> all;
  for (const auto& p : parts) all.insert(p.begin(), p.end());
  return all;
}

// Families 0 to 3 in order, six ids each. RollSetItemId numbers its outcomes in the same order: 0
// to 23 are these jewels, 24 to 30 the ids from 49100 and 31 to 33 those from 49116, which is why
// its cases below sit at 23, 24 and 33.
const std::set<int> kJewels = Union({Span(48004, 48009), Span(48028, 48033), Span(48034, 48039), Span(48040, 48045)});

TEST(RewardRolls, ScriptedThresholds) {
  struct Case {
    const char* name;
    // Holds both plain functions and lambdas that fix an argument, so rolls with and without a
    // parameter share one table.
    std::function<int()> roll;
    std::vector<int> draws;
    int expected;
  };
  // Where a roll builds a number from digits, the draws are listed units first: 9, 7 is 79 and 0,
  // 5, 8 is 850. The draw after the number picks within the group, so 9, 7, 2 is family 1 and its
  // third id, 48030. The card fraction takes its millionths first: 999, 599 is 0.599999, just
  // under the 0.6 limit. The level and duration rolls are ladders where a draw that divides evenly
  // climbs one step: at level 300, 2 and 4 climb, 1 stops, and 48015 + 2 = 48017.
  const Case cases[] = {
      {"family 0, last", [] { return RollJewelOfFamily(0); }, {5}, 48009},
      {"family 3, first", [] { return RollJewelOfFamily(3); }, {6}, 48040},
      {"any: 79 -> family 1", RollJewelOfAnyFamily, {9, 7, 2}, 48030},
      {"any: 80 -> family 0", RollJewelOfAnyFamily, {0, 8, 0}, 48004},
      {"any: 97 -> family 2", RollJewelOfAnyFamily, {7, 9, 5}, 48039},
      {"any: 98 -> family 3", RollJewelOfAnyFamily, {8, 9, 1}, 48041},
      {"rare: 9989 -> family 3", RollJewelOfAnyFamilyWithRare, {9, 8, 9, 9, 0}, 48040},
      {"rare: 9990 -> 49116", RollJewelOfAnyFamilyWithRare, {0, 9, 9, 9, 0}, 49116},
      {"rare: 9999 -> 49118", RollJewelOfAnyFamilyWithRare, {9, 9, 9, 9, 2}, 49118},
      {"card 0.599999", RollCardItem, {999, 599}, 48015},
      {"card 0.600001", RollCardItem, {1, 600}, 48016},
      {"card 0.999", RollCardItem, {0, 999}, 48023},
      {"card 1.0", RollCardItem, {1000, 999}, 48024},
      {"card level 50 stops at 48017", [] { return RollCardItemForLevel(50); }, {0}, 48017},
      {"card level 50, 1 in 3", [] { return RollCardItemForLevel(50); }, {3, 1}, 48016},
      {"card level 299 top 48019", [] { return RollCardItemForLevel(299); }, {0}, 48019},
      {"card level 300, 1 in 2", [] { return RollCardItemForLevel(300); }, {2, 4, 1}, 48017},
      {"card level 900 top 48024", [] { return RollCardItemForLevel(900); }, {0}, 48024},
      {"rainbow 3999", RollRainbowItem, {3999}, 49100},
      {"rainbow 4000", RollRainbowItem, {4000}, 49101},
      {"rainbow 9899", RollRainbowItem, {9899}, 49105},
      {"rainbow 9900", RollRainbowItem, {9900}, 49106},
      {"rainbow 19999 wraps", RollRainbowItem, {19999}, 49106},
      {"stone last", RollStoneItem, {31}, 49091},
      {"stone wraps", RollStoneItem, {32}, 49060},
      {"creature 48050", [] { return RollCreatureFromItem(48050); }, {2}, 14106},
      {"creature 48054 one in six", [] { return RollCreatureFromItem(48054); }, {0}, 14109},
      {"creature 48054 four in six", [] { return RollCreatureFromItem(48054); }, {4}, 14112},
      {"creature 48054 last sixth", [] { return RollCreatureFromItem(48054); }, {5}, 14115},
      {"creature 48058", [] { return RollCreatureFromItem(48058); }, {1}, 14124},
      {"creature 48061", [] { return RollCreatureFromItem(48061); }, {2}, 14142},
      {"creature 48062", [] { return RollCreatureFromItem(48062); }, {0}, 14145},
      {"creature 48065 last", [] { return RollCreatureFromItem(48065); }, {14}, 14151},
      {"creature other", [] { return RollCreatureFromItem(48066); }, {1}, 14100},
      {"one day", RollDurationSeconds, {1}, 86400},
      {"three days", RollDurationSeconds, {0, 1}, 259200},
      {"fifteen days", RollDurationSeconds, {0, 0, 0, 1}, 1296000},
      {"thirty days", RollDurationSeconds, {0}, 2592000},
      {"box 47797: 499", [] { return RollGambleBoxItem(47797); }, {9, 9, 4, 0}, 47823},
      {"box 47797: 500", [] { return RollGambleBoxItem(47797); }, {0, 0, 5, 0}, 47708},
      {"box 47797: 8499", [] { return RollGambleBoxItem(47797); }, {9, 9, 4, 8}, 47814},
      {"box 47797: 8500", [] { return RollGambleBoxItem(47797); }, {0, 0, 5, 8}, 47815},
      {"box other", [] { return RollGambleBoxItem(47796); }, {0}, 0},
      {"summon 49009", [] { return RollSummonMonsterId(49009); }, {5}, 16104},
      {"summon 49010 last", [] { return RollSummonMonsterId(49010); }, {8}, 16168},
      {"summon 49715: 349", [] { return RollSummonMonsterId(49715); }, {9, 4, 3}, 16174},
      {"summon 49715: 350", [] { return RollSummonMonsterId(49715); }, {0, 5, 3}, 16175},
      {"summon 49715: 850", [] { return RollSummonMonsterId(49715); }, {0, 5, 8}, 16196},
      {"summon other", [] { return RollSummonMonsterId(1); }, {3}, 16099},
      {"set part", RollSetPartId, {7}, 34713},
      {"set item 23", RollSetItemId, {23}, 48045},
      {"set item 24", RollSetItemId, {24}, 49100},
      {"set item 33", RollSetItemId, {33}, 49118},
  };
  for (const Case& c : cases) {
    // A fresh script for each case, in force until the end of the loop body, so a roll that leaves
    // draws unused cannot shift the next case.
    RuleRandomScript script(c.draws);
    EXPECT_EQ(c.roll(), c.expected) << c.name;
  }
}

TEST(RewardRolls, RainbowChainAndExchange) {
  // The loop stops before 49106 because that id ends the chain and answers 0, as does an id below
  // the first.
  for (int id = 49100; id < 49106; ++id) EXPECT_EQ(GetNextRainbowItemId(id), id + 1);
  EXPECT_EQ(GetNextRainbowItemId(49106), 0);
  EXPECT_EQ(GetNextRainbowItemId(49099), 0);
  struct Exchange {
    int id, n, id0, count0, id1, count1;
  };
  // The return value is the number of id and count pairs. With n = 1 the last two columns are
  // fillers and are not compared.
  const Exchange cases[] = {
      {49100, 1, 48004, 6, 0, 0},  {49101, 2, 48004, 1, 48005, 1}, {49102, 2, 48004, 2, 48005, 1},
      {49103, 1, 48006, 15, 0, 0}, {49104, 1, 48007, 8, 0, 0},     {49105, 2, 48007, 4, 48009, 5},
      {49106, 1, 48008, 20, 0, 0},
  };
  for (const Exchange& c : cases) {
    // Starting from -1, which is no id or count in the table, shows a slot that the call left
    // alone.
    int ids[2] = {-1, -1}, counts[2] = {-1, -1};
    // A wrong pair count ends the test here, since the checks below rely on n to know which slots
    // were filled.
    ASSERT_EQ(GetRainbowExchangeItems(c.id, ids, counts), c.n) << c.id;
    EXPECT_EQ(ids[0], c.id0);
    EXPECT_EQ(counts[0], c.count0);
    if (c.n == 2) {
      EXPECT_EQ(ids[1], c.id1);
      EXPECT_EQ(counts[1], c.count1);
    }
  }
  int ids[2] = {-1, -1}, counts[2] = {-1, -1};
  EXPECT_EQ(GetRainbowExchangeItems(49107, ids, counts), 0);
  EXPECT_EQ(ids[0], -1);  // nothing written
}

TEST(RewardRolls, RainbowRatesAndThresholdsByEdition) {
  struct Rate {
    int nation, id, value, second, expected;
  };
  // Each id has its own threshold: a value below it gives 100, and a value at or above it gives a
  // lower rate that depends on the nation, 50 for 0 and 4 and 30 for 1 and 3. For 49100 the first
  // table's threshold is 5, so 4 gives 100 and 5 gives 50. The second table sits three higher
  // here, so 49106 moves from 61 to 64. An id outside 49100 to 49106 gets the lower rate even at
  // value 0.
  const Rate rates[] = {
      {0, 49100, 4, 0, 100}, {0, 49100, 5, 0, 50},   {1, 49100, 5, 0, 30},  {3, 49106, 60, 0, 100},
      {3, 49106, 61, 0, 30}, {2, 49106, 63, 1, 100}, {4, 49106, 64, 1, 50}, {0, 49103, 36, 1, 100},
      {0, 49107, 0, 0, 50},  {1, 48004, 0, 0, 30},
  };
  for (const Rate& r : rates) {
    // The rate function has no nation parameter and reads this global, so it must be set before
    // each call.
    g_iNationCode = r.nation;
    const RainbowThresholdTable table = r.second ? RAINBOW_THRESHOLDS_SECOND : RAINBOW_THRESHOLDS_FIRST;
    EXPECT_EQ(GetRainbowSuccessRate(r.id, r.value, table), r.expected) << r.nation << " " << r.id << " " << r.value;
  }
  // Puts the global back to 0, as the last row leaves it at 1. The checks above are EXPECTs, which
  // do not end the test, so a failed row still reaches this line.
  g_iNationCode = 0;
  // The three arrays run in parallel and must keep the same length, because the loop takes its
  // bound from values alone. Values go in bands of ten, with everything under 10, negatives
  // included, in the lowest: 9 gives 5 and 10 gives 14. From 70 up both tables answer 70.
  const int values[] = {-5, 0, 9, 10, 19, 29, 39, 49, 59, 69, 70, 1000};
  const int first[] = {5, 5, 5, 14, 14, 24, 34, 43, 52, 61, 70, 70};
  const int second[] = {8, 8, 8, 17, 17, 27, 37, 46, 55, 64, 70, 70};
  for (size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(GetRainbowThreshold(values[i], RAINBOW_THRESHOLDS_FIRST), first[i]) << values[i];
    EXPECT_EQ(GetRainbowThreshold(values[i], RAINBOW_THRESHOLDS_SECOND), second[i]) << values[i];
  }
}

TEST(RewardRolls, LevelDifferenceClasses) {
  struct Case {
    int a, b, expected;
  };
  // The class depends on a - b, and the rows sit on both sides of the limits: 101 is class 1 and
  // 100 class 2, while class 6 runs from 20 down to -20. The last two rows need a difference wider
  // than 32 bits: INT32_MIN - INT32_MAX wrapped to 32 bits would be 1 and land in class 6 instead
  // of 11.
  const Case cases[] = {{201, 100, 1},
                        {200, 100, 2},
                        {181, 100, 2},
                        {180, 100, 3},
                        {141, 100, 4},
                        {121, 100, 5},
                        {120, 100, 6},
                        {80, 100, 6},
                        {79, 100, 7},
                        {60, 100, 7},
                        {59, 100, 8},
                        {39, 100, 9},
                        {0, 100, 10},
                        {0, 101, 11},
                        {INT32_MIN, INT32_MAX, 11},
                        {INT32_MAX, INT32_MIN, 1}};
  for (const Case& c : cases) EXPECT_EQ(GetLevelDiffClass(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

TEST(RewardRolls, CreatureRatesAndSummonLimits) {
  // The first and last items, 48050 and 48065, have rate 100, and from 48052 to 48064 the rates
  // repeat as 95, 85, 90. The ids just outside the range give 0.
  const std::pair<int, int> rates[] = {{48050, 100}, {48065, 100}, {48051, 95}, {48052, 95}, {48055, 95}, {48058, 95},
                                       {48061, 95},  {48064, 95},  {48053, 85}, {48056, 85}, {48059, 85}, {48062, 85},
                                       {48054, 90},  {48057, 90},  {48060, 90}, {48063, 90}, {48049, 0},  {48066, 0}};
  for (auto [id, rate] : rates) EXPECT_EQ(GetCreatureItemRate(id), rate) << id;
  for (int id : {49009, 49010, 49286, 49715}) EXPECT_EQ(GetSummonCountLimit(id), 10u) << id;
  // An id with no limit of its own answers the largest 32-bit count, so comparing a count with the
  // limit needs no special case.
  EXPECT_EQ(GetSummonCountLimit(49011), UINT32_MAX);
  EXPECT_TRUE(IsRandomSetPartId(30222));
  EXPECT_TRUE(IsRandomSetPartId(34713));
  // 30224 lies between two accepted ids, so the check has to go by the listed ids and not by a
  // range from 30222 to 34713.
  EXPECT_FALSE(IsRandomSetPartId(30224));
  // Families run from 0 to 3; a number on either side answers 0 instead of an id.
  EXPECT_EQ(RollJewelOfFamily(4), 0);
  EXPECT_EQ(RollJewelOfFamily(-1), 0);
}

TEST(RewardRolls, EveryRollAnswersOnlyItsOutcomeSet) {
  const std::set<int> creatures = {14100, 14103, 14106, 14109, 14112, 14115, 14118, 14124,
                                   14127, 14133, 14136, 14142, 14145, 14148, 14151};
  const std::set<int> box = {47823, 47708, 47814, 47815};
  struct Roll {
    const char* name;
    std::function<int()> roll;
    std::set<int> outcomes;
  };
  // The sets are written out by hand and not taken from the rolls, so an id added to a roll must
  // be added here too. A level narrows the card roll from the top only: 48015 stays possible at
  // each level, while the highest id rises from 48017 to 48024.
  std::vector<Roll> rolls = {
      {"family 0", [] { return RollJewelOfFamily(0); }, Span(48004, 48009)},
      {"family 1", [] { return RollJewelOfFamily(1); }, Span(48028, 48033)},
      {"family 2", [] { return RollJewelOfFamily(2); }, Span(48034, 48039)},
      {"family 3", [] { return RollJewelOfFamily(3); }, Span(48040, 48045)},
      {"any family", RollJewelOfAnyFamily, kJewels},
      {"any with rare", RollJewelOfAnyFamilyWithRare, Union({kJewels, Span(49116, 49118)})},
      {"card", RollCardItem, Span(48015, 48024)},
      {"card level 10", [] { return RollCardItemForLevel(10); }, Span(48015, 48017)},
      {"card level 200", [] { return RollCardItemForLevel(200); }, Span(48015, 48019)},
      {"card level 500", [] { return RollCardItemForLevel(500); }, Span(48015, 48021)},
      {"card level 5000", [] { return RollCardItemForLevel(5000); }, Span(48015, 48024)},
      {"rainbow", RollRainbowItem, Span(49100, 49106)},
      {"stone", RollStoneItem, Span(49060, 49091)},
      {"duration", RollDurationSeconds, {86400, 259200, 604800, 1296000, 2592000}},
      {"box 47797", [] { return RollGambleBoxItem(47797); }, box},
      {"box 47798", [] { return RollGambleBoxItem(47798); }, box},
      {"box 48354", [] { return RollGambleBoxItem(48354); }, box},
      {"summon 49009", [] { return RollSummonMonsterId(49009); }, Span(16099, 16104)},
      {"summon 49010",
       [] { return RollSummonMonsterId(49010); },
       {16117, 16123, 16129, 16135, 16141, 16147, 16153, 16159, 16168}},
      {"summon 49715", [] { return RollSummonMonsterId(49715); }, {16174, 16175, 16176, 16196}},
      {"set part", RollSetPartId, {30222, 30223, 34426, 34427, 34523, 34524, 34712, 34713}},
      {"set item", RollSetItemId, Union({kJewels, Span(49100, 49106), Span(49116, 49118)})},
      {"creature 48065", [] { return RollCreatureFromItem(48065); }, creatures},
  };
  // Items go in threes that share one creature set, so 48050 to 48052 give the same three ids.
  // 48065 is left out because it can give all fifteen and has its own row above.
  for (int item = 48050; item <= 48064; ++item) {
    std::set<int> outcomes;
    // The tests look only at upper ends, so they must stay in rising order.
    if (item <= 48052)
      outcomes = {14100, 14103, 14106};
    else if (item <= 48055)
      outcomes = {14109, 14112, 14115};
    else if (item <= 48058)
      outcomes = {14118, 14124, 14127};
    else if (item <= 48061)
      outcomes = {14133, 14136, 14142};
    else
      outcomes = {14145, 14148, 14151};
    // item is captured by value because the lambda runs after this loop has ended, when a
    // reference to it would dangle.
    rolls.push_back({"creature item", [item] { return RollCreatureFromItem(item); }, outcomes});
  }
  for (const Roll& r : rolls) {
    // Made anew for each roll, so each one gets its own 100,000 draws and its result does not
    // depend on its place in the list.
    RuleRandomCount draws(77);
    std::set<int> seen;
    // The limit counts draws and not calls, so a roll that takes several draws runs fewer times,
    // and a valid answer given without drawing would keep the loop going for ever.
    while (draws.Draws() < 100000) {
      const int id = r.roll();
      ASSERT_TRUE(r.outcomes.count(id)) << r.name << " gave " << id;
      seen.insert(id);
    }
    // The common outcomes come up; the rarest may not in 100,000 draws.
    EXPECT_GE(seen.size() * 2, r.outcomes.size()) << r.name;
  }
}

// ---- the tiered roll ----

class FixedTiers : public BCTieredRewardSource {
 public:
  // One chance per tier, in parts of a thousand. GetTierChance indexes the vector directly, so it
  // needs an entry for each tier the roll asks about; the tests give five.
  explicit FixedTiers(std::vector<int> chances) : m_chances(std::move(chances)) {}
  int GetTierChance(int tier) override { return m_chances[size_t(tier)]; }
  std::vector<int> m_chances;
};

TEST(TieredRewardRoll, OneCasePerTierForTheMaterialAndTheJewel) {
  // With 100 for each tier the first draw's hundreds digit is the tier: 99 is still tier 0, 100 is
  // tier 1, and 500 is past the last.
  FixedTiers source({100, 100, 100, 100, 100});
  struct Case {
    const char* name;
    std::vector<int> draws;
    int expected;
  };
  // The draws are the tier, then material or jewel, then the place within that group. The pairs
  // sit on both sides of the jewel limit, which differs by tier: a second draw of 4 is a jewel in
  // tier 0 and 5 a material, while in tier 2 only 0 of the two drawn is a jewel. In the last case
  // 1400 mod 1000 = 400 falls in tier 4.
  const Case cases[] = {
      {"tier 0 material", {0, 5, 3}, 49377},      {"tier 0 jewel", {99, 4, 5}, 48009},
      {"tier 1 material", {100, 3, 7}, 49386},    {"tier 1 jewel", {199, 2, 0}, 48028},
      {"tier 2 material", {250, 1, 0}, 49349},    {"tier 2 jewel", {250, 0, 2}, 48036},
      {"tier 3 material", {399, 5, 4}, 49393},    {"tier 3 jewel", {300, 4, 1}, 48041},
      {"tier 4 material", {400, 1, 2}, 49397},    {"tier 4 rarest", {499, 0, 2}, 49118},
      {"no tier above the draw", {500, 0, 0}, 0}, {"the draw is taken mod 1000", {1400, 1, 7}, 49402},
  };
  for (const Case& c : cases) {
    RuleRandomScript script(c.draws);
    EXPECT_EQ(RollTieredRewardItem(&source), c.expected) << c.name;
  }
  // The material draw is taken mod 100 or mod 1000: 104 is 4 (the jewel) in
  // tier 0, but 104 above 4 (the material) in tier 3.
  {
    // The third draw wraps as well: 6 mod 6 = 0 picks the first jewel of family 0.
    RuleRandomScript script({0, 104, 6});
    EXPECT_EQ(RollTieredRewardItem(&source), 48004);
  }
  {
    RuleRandomScript script({300, 104, 6});
    EXPECT_EQ(RollTieredRewardItem(&source), 49395);
  }
  // A chance of 0 must never match, not even the lowest draw, 0. The count of 1 shows that the
  // roll stops after the tier draw when no tier is found.
  FixedTiers none({0, 0, 0, 0, 0});
  RuleRandomScript script({0, 9, 9});
  EXPECT_EQ(RollTieredRewardItem(&none), 0);
  EXPECT_EQ(script.Draws(), 1);
  // A null source is accepted and gives the same 0 as finding no tier.
  EXPECT_EQ(RollTieredRewardItem(nullptr), 0);
}

TEST(TieredRewardRoll, RealDrawsGiveOnlyTheTierTables) {
  const std::set<int> outcomes = Union({Span(49343, 49356), Span(49377, 49402), kJewels, Span(49116, 49118)});
  // The chances add up to 950, so first draws of 950 to 999 match no tier and the 0 answer comes
  // up too.
  FixedTiers source({200, 200, 200, 200, 150});
  RuleRandomCount draws(3);
  int nothing = 0;
  while (draws.Draws() < 100000) {
    const int id = RollTieredRewardItem(&source);
    // 0 is a valid answer but not in outcomes, so it has to be counted and skipped before the set
    // check.
    if (id == 0) {
      ++nothing;
      continue;
    }
    ASSERT_TRUE(outcomes.count(id)) << id;
  }
  EXPECT_GT(nothing, 0);  // 5 % of the draws find no tier
}

}  // namespace
