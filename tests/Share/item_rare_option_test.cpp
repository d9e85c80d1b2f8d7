// The option fillers of rare-option items: the budget distributor with its
// refusals, trace line and caps; the generators and re-rolls on scripted
// draws; and properties over 100,000 real draws for every filler.
#include "Share/item_rare_option.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Share/random_opt_tbl.h"
#include "Share/rule_random.h"
#include "objects/equipment.h"
#include "support/rule_random_count.h"
#include "support/rule_random_script.h"
#include "world/debug_console_hooks.h"

namespace {

// An item whose class the test chooses.
class RareItem : public BCEquipment {
 public:
  explicit RareItem(int itemClass, int defId = 40001) : m_iClass(itemClass) { m_iDefId = defId; }
  int GetItemClass() override { return m_iClass; }
  int m_iClass;
};

// The kinds and caps of each class, written out here.
const std::map<int, int>& KindCaps(int itemClass) {
  static const std::map<int, int> kClass2 = {{9, 50},   {10, 100}, {14, 100}, {15, 100}, {16, 100}, {17, 100},
                                             {18, 100}, {19, 100}, {20, 100}, {21, 100}, {22, 50}};
  static const std::map<int, int> kClass3 = {{3, 100}, {4, 100}, {5, 100},  {6, 50},  {7, 50},
                                             {8, 50},  {11, 50}, {12, 100}, {13, 100}};
  return itemClass == 2 ? kClass2 : kClass3;
}

std::map<int, int> Options(RareItem& item) {
  std::map<int, int> set;
  for (int k = 0; k < EQUIP_OPTION_COUNT; ++k)
    if (item.GetOption(k) != 0) set[k] = item.GetOption(k);
  return set;
}

// "" when every option is a kind of the item's class within its cap (the
// raised caps 70 / 130 when asked), else what broke.
std::string CheckOptions(RareItem& item, bool raised = false) {
  const std::map<int, int>& caps = KindCaps(item.m_iClass);
  for (int k = 0; k < EQUIP_OPTION_COUNT; ++k) {
    const int v = item.GetOption(k);
    if (v == 0) continue;
    auto it = caps.find(k);
    if (it == caps.end()) return "kind " + std::to_string(k) + " is not of class " + std::to_string(item.m_iClass);
    const int cap = raised ? (it->second == 50 ? 70 : 130) : it->second;
    if (v > cap) return "kind " + std::to_string(k) + " at " + std::to_string(v) + " over " + std::to_string(cap);
  }
  return "";
}

void Fill(RareItem& item, std::map<int, int> values) {
  item.ClearOptions();
  for (auto [k, v] : values) item.SetOption(k, v);
}

std::string s_consoleLines;
void CaptureConsole(const char* line) { s_consoleLines += line; }

class RareOptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(g_randomOptTbl.Init(), 1);
    s_consoleLines.clear();
    g_debugConsoleHooks.pfnPrint = CaptureConsole;
  }
  void TearDown() override { g_debugConsoleHooks = DebugConsoleHooks{}; }
};

TEST_F(RareOptionTest, KindTablesEndAtTheirFirstZero) {
  for (int itemClass : {2, 3, 0, 7}) {
    const RareOptionKindTable& table = GetRareOptionKindTable(itemClass);
    const int n = CountRareOptionKinds(table);
    EXPECT_EQ(n, itemClass == 2 ? 11 : 9);
    std::map<int, int> read;
    for (int i = 0; i < n; ++i) read[table.aiKinds[i]] = table.aiCaps[i];
    EXPECT_EQ(read, KindCaps(itemClass)) << itemClass;
    EXPECT_EQ(table.aiKinds[n], 0);
  }
}

TEST_F(RareOptionTest, DistributorRefusesWithoutChangingTheItem) {
  RareItem item(2);
  Fill(item, {{9, 7}, {10, 8}});
  RuleRandomScript script({3});
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionWithInputOptionValue(nullptr, 5, 10), 0);
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionWithInputOptionValue(&item, 5, 4), 0);
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionWithInputOptionValue(&item, -1, 4), 0);
  EXPECT_EQ(Options(item), (std::map<int, int>{{9, 7}, {10, 8}}));
  EXPECT_EQ(script.Draws(), 0);
  EXPECT_EQ(s_consoleLines, "");
}

TEST_F(RareOptionTest, DistributorBudgetZeroClearsAndAnswersOne) {
  RareItem item(3);
  Fill(item, {{3, 40}, {13, 2}, {20, 5}});
  RuleRandomScript script({4});
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionWithInputOptionValue(&item, 0, 0), 1);
  EXPECT_TRUE(Options(item).empty());
  EXPECT_EQ(script.Draws(), 1);  // the starting kind is drawn before the budget is looked at
  EXPECT_EQ(s_consoleLines, "ItemRareOption::SetItemRandomOptionWithInputOptionValue[0]!!!\n");
}

TEST_F(RareOptionTest, DistributorStepsThroughTheKindsFromTheDrawnOne) {
  // Start at index 3 (kind 15); steps (4, 1) -> 9, (9, 1) -> 19, (5, 0) ->
  // 10 kept to the 2 points left.
  RareItem item(2);
  RuleRandomScript script({3, 4, 1, 9, 1, 5, 0, 7, 7});
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionWithInputOptionValue(&item, 30, 30), 1);
  EXPECT_EQ(Options(item), (std::map<int, int>{{15, 9}, {16, 19}, {17, 2}}));
  EXPECT_EQ(script.Draws(), 7);
  EXPECT_EQ(s_consoleLines, "ItemRareOption::SetItemRandomOptionWithInputOptionValue[30]!!!\n");
}

TEST_F(RareOptionTest, DistributorStepOfASmallKindAndTheWrap) {
  // Class 3 from index 8 (kind 13, cap 100) wraps to index 0 (kind 3); then
  // index 3 (kind 6, cap 50) steps by tens x 1.
  RareItem item(3);
  RuleRandomScript script({8, 2, 1, 0, 1, 0, 0, 0, 0, 9, 1});
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionWithInputOptionValue(&item, 16, 100), 1);
  EXPECT_EQ(Options(item), (std::map<int, int>{{13, 5}, {3, 1}, {6, 10}}));
}

TEST_F(RareOptionTest, DistributorFillsEveryKindToItsCapAndDropsTheRest) {
  for (int itemClass : {2, 3}) {
    RareItem item(itemClass);
    RuleRandomScript script({19});  // every step 9 x (cap / 50) + 1
    EXPECT_EQ(ItemRareOption::SetItemRandomOptionWithInputOptionValue(&item, 2000, 2000), 1);
    std::map<int, int> expected = KindCaps(itemClass);
    EXPECT_EQ(Options(item), expected) << itemClass;
    EXPECT_EQ(item.SumOptions(), itemClass == 2 ? 1000 : 700);
  }
  // With real draws too.
  RuleRandomCount draws(5);
  RareItem item(2);
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionWithInputOptionValue(&item, 2000, 2000), 1);
  EXPECT_EQ(Options(item), KindCaps(2));
  EXPECT_EQ(item.SumOptions(), 1000);
}

TEST_F(RareOptionTest, DistributorStopsAfterAThousandPasses) {
  RareItem item(2);
  RuleRandomScript script({0});  // every step 0
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionWithInputOptionValue(&item, 900, 900), 1);
  EXPECT_TRUE(Options(item).empty());
  EXPECT_EQ(script.Draws(), 1 + 2 * 1000);
}

// Draws that miss every kind of class 3 (each kind i hits on draw mod 9 of
// i): 8 misses indexes 0 .. 7, 7 misses index 8.
std::vector<int> Class3Misses(int from, int to) {
  std::vector<int> draws;
  for (int i = from; i <= to; ++i) draws.push_back(i == 8 ? 7 : 8);
  return draws;
}

std::vector<int> Concat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(RareOptionTest, GeneratorOneGivesACapFiftyKindItsSmallRoller) {
  // Only index 3 (kind 6, cap 50) hits; its ladder is all zeros, where the
  // small roller ends at 45 and the large one would end at 90.
  RareItem item(3);
  RuleRandomScript script(Concat({Class3Misses(0, 2), {3, 1274, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Class3Misses(4, 8)}));
  EXPECT_EQ(ItemRareOption::SetItemRandomOption1(&item), 1);
  EXPECT_EQ(Options(item), (std::map<int, int>{{6, 45}}));
  EXPECT_EQ(script.Draws(), 3 + 1 + 3 + 9 + 5);
  EXPECT_EQ(CheckOptions(item), "");
}

TEST_F(RareOptionTest, GeneratorOneSmallAndLargeKindsOfClassTwo) {
  // Index 0 (kind 9, small: A) hits on 0 with v 4 and stops at rung 1 (+5);
  // index 1 (kind 10, large: B) on 1 with v 9 at rung 0 (+1); index 10
  // (kind 22, small) on 0 with v 0 at rung 0 (+1). The others miss.
  RareItem item(2);
  RuleRandomScript script(
      Concat({{0, 1274, 0, 0, 0, 1}, {1, 5049, 0, 0, 1}, {3, 4, 5, 6, 7, 8, 9, 0}, {0, 0, 0, 0, 1}}));
  EXPECT_EQ(ItemRareOption::SetItemRandomOption1(&item), 1);
  EXPECT_EQ(Options(item), (std::map<int, int>{{9, 9}, {10, 10}, {22, 1}}));
}

TEST_F(RareOptionTest, GeneratorTwoFallsBackToKindEighteen) {
  RareItem item(2);
  // Index i of class 2 hits on i (index 10 on 0): i + 1 misses each.
  RuleRandomScript script({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 39});
  EXPECT_EQ(ItemRareOption::SetItemRandomOption2(&item), 1);
  EXPECT_EQ(Options(item), (std::map<int, int>{{18, 20}}));
  RareItem item3(3);
  RuleRandomScript script3(Concat({Class3Misses(0, 8), {20}}));
  EXPECT_EQ(ItemRareOption::SetItemRandomOption2(&item3), 1);
  EXPECT_EQ(Options(item3), (std::map<int, int>{{12, 1}}));
}

TEST_F(RareOptionTest, GeneratorThreeThinsTheLaterKinds) {
  // First kind set (c = 2): index 1 hits but its further draw 1 mod 2
  // refuses; index 2 hits and 2 mod 2 passes (c = 3); the rest miss.
  RareItem item(3);
  RuleRandomScript script(Concat({{0, 5049, 0, 0, 1}, {1, 1}, {2, 2, 0, 0, 0, 1}, Class3Misses(3, 8)}));
  EXPECT_EQ(ItemRareOption::SetItemRandomOption3(&item), 1);
  EXPECT_EQ(Options(item), (std::map<int, int>{{3, 19}, {5, 10}}));
  // First kind missed (c = 1): the next hit passes any further draw (7 mod
  // 1); then c = 2 and the last kind passes on 0 mod 2.
  RareItem item2(3);
  RuleRandomScript script2(Concat({{8}, {1, 7, 0, 0, 0, 1}, Class3Misses(2, 7), {8, 0, 0, 0, 0, 1}}));
  EXPECT_EQ(ItemRareOption::SetItemRandomOption3(&item2), 1);
  EXPECT_EQ(Options(item2), (std::map<int, int>{{4, 10}, {13, 10}}));
}

TEST_F(RareOptionTest, GeneratorsSixAndSevenFillAnEmptyItem) {
  RareItem item(3);
  RuleRandomScript script(Concat({Class3Misses(0, 8), {3, 1274, 0, 0, 1}}));
  EXPECT_EQ(ItemRareOption::SetItemRandomOption6(&item), 1);
  EXPECT_EQ(Options(item), (std::map<int, int>{{6, 5}}));  // roller I: 4 + 1
  RareItem item7(3);
  RuleRandomScript script7(Concat({Class3Misses(0, 8), {5049, 0, 0, 1}}));
  EXPECT_EQ(ItemRareOption::SetItemRandomOption7(&item7), 1);
  EXPECT_EQ(Options(item7), (std::map<int, int>{{12, 39}}));  // roller L: 9 + 30
}

TEST_F(RareOptionTest, GeneratorEightSetsTheFirstKindThatHitsOnly) {
  RareItem item(2);
  RuleRandomScript script({5, 5, 2, 2, 3, 3});
  EXPECT_EQ(ItemRareOption::SetItemRandomOption8(&item), 1);
  EXPECT_EQ(Options(item), (std::map<int, int>{{14, 3}}));
  EXPECT_EQ(script.Draws(), 4);
}

TEST_F(RareOptionTest, EveryFillerRefusesANullItem) {
  RuleRandomScript script({1});
  for (auto fn : {ItemRareOption::SetItemRandomOption1, ItemRareOption::SetItemRandomOption2,
                  ItemRareOption::SetItemRandomOption3, ItemRareOption::SetItemRandomOption4,
                  ItemRareOption::SetItemRandomOption5, ItemRareOption::SetItemRandomOption6,
                  ItemRareOption::SetItemRandomOption7, ItemRareOption::SetItemRandomOption8,
                  ItemRareOption::RerollItemRandomOption, ItemRareOption::RerollItemRandomOption2,
                  ItemRareOption::RerollItemRandomOption3})
    EXPECT_EQ(fn(nullptr), 0);
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionInRange(nullptr, 0, 10), 0);
  EXPECT_EQ(script.Draws(), 0);
}

TEST_F(RareOptionTest, RerollMovesTheSumByTheLevelStep) {
  // Sum 2, step 1 (draw 0), subtracted (0 mod 16): budget 1; kinds drawn
  // 0, 1, 2; the point goes to the second (kind 4).
  RareItem item(3);
  Fill(item, {{3, 2}});
  RuleRandomScript script({0, 0, 0, 0, 0, 1});
  EXPECT_EQ(ItemRareOption::RerollItemRandomOption(&item), 1);
  EXPECT_EQ(Options(item), (std::map<int, int>{{4, 1}}));
  // Sum 30, step 10 (9,998), added (13): 40 points over three kinds.
  RareItem item2(2);
  Fill(item2, {{10, 30}});
  RuleRandomScript script2({9998, 13, 5, 5, 5, 0, 1, 2});
  EXPECT_EQ(ItemRareOption::RerollItemRandomOption(&item2), 1);
  EXPECT_EQ(item2.SumOptions(), 40);
  EXPECT_EQ(CheckOptions(item2), "");
  // Kept (9 .. 12): the sum stays.
  RareItem item3(2);
  Fill(item3, {{10, 30}, {22, 3}});
  RuleRandomScript script3({7000, 12, 1});
  EXPECT_EQ(ItemRareOption::RerollItemRandomOption(&item3), 1);
  EXPECT_EQ(item3.SumOptions(), 33);
}

TEST_F(RareOptionTest, RerollPoursWhatTheThreeKindsCannotHold) {
  // A full class-3 item gains 10 points: cleared, the first drawn kind takes
  // 100 and the pour fills every other kind to its cap; 10 are dropped.
  RareItem item(3);
  Fill(item, KindCaps(3));
  RuleRandomScript script({9999, 15, 0});
  EXPECT_EQ(ItemRareOption::RerollItemRandomOption(&item), 1);
  EXPECT_EQ(Options(item), KindCaps(3));
  // 250 points, every one aimed at kind 9 (cap 50): the 200 it cannot take
  // are poured from index 0 onto kinds 10 and 14.
  RareItem item2(2);
  Fill(item2, {{10, 100}, {14, 100}, {9, 40}});
  RuleRandomScript script2({9999, 15, 0, 0, 0, 0});  // kinds 0, 1, 2; every point to the first
  EXPECT_EQ(ItemRareOption::RerollItemRandomOption(&item2), 1);
  EXPECT_EQ(item2.SumOptions(), 250);
  EXPECT_EQ(Options(item2), (std::map<int, int>{{9, 50}, {10, 100}, {14, 100}}));
}

TEST_F(RareOptionTest, RerollBudgetBelowOne) {
  // Sum 0 loses a step: an ordinary item keeps one point, a set part stays
  // without options, and the second re-roll gives nothing.
  RareItem item(3);
  RuleRandomScript script({0, 0, 0, 0, 0, 2});
  EXPECT_EQ(ItemRareOption::RerollItemRandomOption(&item), 1);
  EXPECT_EQ(item.SumOptions(), 1);
  EXPECT_EQ(item.CountOptions(), 1);
  RareItem part(3, 30222);
  Fill(part, {{3, 1}});
  RuleRandomScript script2({5000, 0});  // step 2 from a sum of 1
  EXPECT_EQ(ItemRareOption::RerollItemRandomOption(&part), 1);
  EXPECT_TRUE(Options(part).empty());
  RareItem item2(2);
  Fill(item2, {{9, 1}});
  RuleRandomScript script3({5000, 1});  // step 2, subtracted (1 mod 4)
  EXPECT_EQ(ItemRareOption::RerollItemRandomOption2(&item2), 1);
  EXPECT_TRUE(Options(item2).empty());
}

TEST_F(RareOptionTest, SecondRerollAddsKeepsOrSubtracts) {
  struct Case {
    int d;
    int expected;
  };
  for (const Case& c : {Case{3, 24}, Case{2, 20}, Case{1, 16}, Case{0, 16}}) {
    RareItem item(3);
    Fill(item, {{12, 20}});
    RuleRandomScript script({9000, c.d, 0, 0, 0, 0});  // step 4
    EXPECT_EQ(ItemRareOption::RerollItemRandomOption2(&item), 1);
    EXPECT_EQ(item.SumOptions(), c.expected) << c.d;
  }
}

TEST_F(RareOptionTest, ThirdRerollSetsTheKindCountAndPoursWithRaisedCaps) {
  // 7 options summing 500, step 10 added, RandomDigits3 0 (same count):
  // kinds 0 .. 6 drawn, every point aimed at kind 3 (100 fit), the 410 left
  // poured from index 0 up to 130 and 70.
  RareItem item(3);
  Fill(item, {{3, 100}, {4, 100}, {5, 100}, {6, 50}, {7, 50}, {8, 50}, {11, 50}});
  RuleRandomScript script({9999, 15, 0, 0, 0, 0});
  EXPECT_EQ(ItemRareOption::RerollItemRandomOption3(&item), 1);
  EXPECT_EQ(Options(item), (std::map<int, int>{{3, 130}, {4, 130}, {5, 130}, {6, 70}, {7, 50}}));
  EXPECT_EQ(CheckOptions(item, true), "");
  // One option: at least three kinds are drawn; the two points land on the
  // first and the second.
  RareItem few(2);
  Fill(few, {{10, 1}});
  RuleRandomScript script2({0, 15, 0, 0, 0, 0, 0, 0, 0, 1});
  EXPECT_EQ(ItemRareOption::RerollItemRandomOption3(&few), 1);
  EXPECT_EQ(few.SumOptions(), 2);
  EXPECT_EQ(Options(few), (std::map<int, int>{{9, 1}, {10, 1}}));
}

TEST_F(RareOptionTest, SpreaderKeepsToItsRangeAndFiveHundred) {
  RareItem item(3);
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionInRange(&item, 20, 10), 0);
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionInRange(&item, -1, 10), 0);
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionInRange(&item, 600, 900), 0);  // the maximum is 500
  // 32767 mod 501 = 202 points, all aimed at kind 12 until it is full; the
  // rest is poured from index 7.
  RuleRandomScript script({32767});
  EXPECT_EQ(ItemRareOption::SetItemRandomOptionInRange(&item, 0, 100000), 1);
  EXPECT_EQ(Options(item), (std::map<int, int>{{12, 100}, {13, 100}, {3, 2}}));
}

// ---- properties over real draws ----

constexpr long kPropertyDraws = 100000;

struct Filler {
  const char* name;
  std::function<int(RareItem&)> fill;
  bool raised;
};

TEST_F(RareOptionTest, GeneratorsKeepToTheClassAndItsCaps) {
  const std::vector<Filler> generators = {
      {"1", [](RareItem& i) { return ItemRareOption::SetItemRandomOption1(&i); }, false},
      {"2", [](RareItem& i) { return ItemRareOption::SetItemRandomOption2(&i); }, false},
      {"3", [](RareItem& i) { return ItemRareOption::SetItemRandomOption3(&i); }, false},
      {"4", [](RareItem& i) { return ItemRareOption::SetItemRandomOption4(&i); }, false},
      {"5", [](RareItem& i) { return ItemRareOption::SetItemRandomOption5(&i); }, false},
      {"6", [](RareItem& i) { return ItemRareOption::SetItemRandomOption6(&i); }, false},
      {"7", [](RareItem& i) { return ItemRareOption::SetItemRandomOption7(&i); }, false},
      {"8", [](RareItem& i) { return ItemRareOption::SetItemRandomOption8(&i); }, false},
  };
  for (const Filler& g : generators) {
    for (int itemClass : {2, 3, 7}) {
      RuleRandomCount draws(unsigned(itemClass * 100 + g.name[0]));
      RareItem item(itemClass);
      std::map<int, int> seen;  // kind -> highest value
      while (draws.Draws() < kPropertyDraws) {
        ASSERT_EQ(g.fill(item), 1);
        ASSERT_EQ(CheckOptions(item), "") << "generator " << g.name << " class " << itemClass;
        const int count = item.CountOptions();
        if (g.name[0] == '8') {
          ASSERT_LE(count, 1);
          for (auto [k, v] : Options(item)) {
            ASSERT_TRUE(v >= 1 && v <= 3) << k;
          }
        }
        if (g.name[0] == '2' || g.name[0] == '6' || g.name[0] == '7') {
          ASSERT_GE(count, 1) << g.name;
        }
        for (auto [k, v] : Options(item)) seen[k] = std::max(seen[k], v);
      }
      // Every kind of the class comes up.
      EXPECT_EQ(seen.size(), KindCaps(itemClass).size()) << "generator " << g.name << " class " << itemClass;
    }
  }
}

TEST_F(RareOptionTest, RerollsKeepToTheClassAndItsCaps) {
  const std::vector<Filler> rerolls = {
      {"1", [](RareItem& i) { return ItemRareOption::RerollItemRandomOption(&i); }, false},
      {"2", [](RareItem& i) { return ItemRareOption::RerollItemRandomOption2(&i); }, false},
      {"3", [](RareItem& i) { return ItemRareOption::RerollItemRandomOption3(&i); }, true},
  };
  for (const Filler& r : rerolls) {
    for (int itemClass : {2, 3, 7}) {
      RuleRandomCount draws(unsigned(itemClass * 31 + r.name[0]));
      RareItem item(itemClass);
      int highestSum = 0;
      while (draws.Draws() < kPropertyDraws) {
        // A fresh start of any budget the caps allow, then the re-roll.
        ASSERT_EQ(ItemRareOption::SetItemRandomOptionWithInputOptionValue(&item, RuleRandom() % 1100, 2000), 1);
        const int before = item.SumOptions();
        const int count = item.CountOptions();
        ASSERT_EQ(r.fill(item), 1);
        ASSERT_EQ(CheckOptions(item, r.raised), "") << "re-roll " << r.name << " class " << itemClass;
        const int after = item.SumOptions();
        ASSERT_LE(after, before + 10);
        if (!r.raised) {
          ASSERT_GE(after, before - 10);
        }
        if (r.name[0] != '2') {
          ASSERT_GE(after, 1);
        }
        if (r.raised) {
          ASSERT_LE(item.CountOptions(), std::max(3, count + 2));
        }
        highestSum = std::max(highestSum, after);
      }
      EXPECT_GT(highestSum, itemClass == 2 ? 900 : 600) << r.name;  // large budgets were placed
    }
  }
}

TEST_F(RareOptionTest, SpreaderKeepsToTheClassAndItsBudget) {
  for (int itemClass : {2, 3}) {
    RuleRandomCount draws{unsigned(itemClass)};
    RareItem item(itemClass);
    while (draws.Draws() < kPropertyDraws) {
      const int low = RuleRandom() % 300;
      const int high = low + RuleRandom() % 400;
      ASSERT_EQ(ItemRareOption::SetItemRandomOptionInRange(&item, low, high), 1);
      ASSERT_EQ(CheckOptions(item), "");
      ASSERT_GE(item.SumOptions(), low);
      ASSERT_LE(item.SumOptions(), std::min(high, 500));
    }
  }
}

}  // namespace
