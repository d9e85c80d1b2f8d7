/*
 * Rolls option values into an item's slots under per-class tables of kinds and caps. A filler
 * takes the class table through TableOf, clears the old options, then either tries the kinds with
 * a draw each (the generators) or spends a point budget over them (the re-rolls and budget
 * fillers). The re-rolls derive the budget from the old options, so they read them before
 * clearing. Random draws are used in a fixed order, so adding, skipping or moving one changes what
 * the later steps receive.
 */
#include "Share/item_rare_option.h"

#include <algorithm>
#include <cstdio>

#include "Share/random_digits.h"
#include "Share/rare_option_rollers.h"
#include "Share/reward_rolls.h"
#include "Share/rule_random.h"
#include "objects/vo_object.h"
#include "world/debug_console_hooks.h"

namespace {
// Kind i goes with cap i, and the unset places are 0, which ends the list. KindHits relies on this
// table having 11 kinds and the next one 9.
constexpr RareOptionKindTable kClass2Kinds = {
    {9, 10, 14, 15, 16, 17, 18, 19, 20, 21, 22},
    {50, 100, 100, 100, 100, 100, 100, 100, 100, 100, 50},
};
constexpr RareOptionKindTable kClass3Kinds = {
    {3, 4, 5, 6, 7, 8, 11, 12, 13},
    {100, 100, 100, 50, 50, 50, 50, 100, 100},
};
// Splits the kinds in two: a cap up to 50 takes the small roller and the raised cap 70, a larger
// one the large roller and 130.
constexpr int kSmallKindCap = 50;
// A pass can place nothing, on a draw of 0 or a full kind, so the budget loops need a fixed end.
constexpr int kDistributorPasses = 1000;
constexpr int kSpreaderSteps = 1000;
constexpr int kSpreaderMaxBudget = 500;
// The raised caps the third re-roll pours with.
constexpr int kRaisedSmallCap = 70;
constexpr int kRaisedLargeCap = 130;

using Roller = int (*)();

struct ClassTable {
  const RareOptionKindTable& table;
  int count;
  bool bClass2;
};

ClassTable TableOf(BCVoObject* item) {
  const int itemClass = item->GetItemClass();
  const RareOptionKindTable& table = GetRareOptionKindTable(itemClass);
  return {table, CountRareOptionKinds(table), itemClass == 2};
}

// The kind of the class that a generator gives its fallback value to.
int FallbackKind(const ClassTable& t) { return t.bClass2 ? 18 : 12; }

// One kind's own draw: class 2 compares a draw mod 10 with 0 .. 9, 0;
// class 3 a draw mod 9 with 0 .. 8.
bool KindHits(const ClassTable& t, int index) {
  // Index 10 (kind 22) hits on 0 like index 0, but with a draw of its own, so one can hit without
  // the other.
  if (t.bClass2) return RuleRandom() % 10 == (index < 10 ? index : 0);
  return RuleRandom() % 9 == index;
}

int RollFor(const ClassTable& t, int index, Roller small, Roller large) {
  return t.table.aiCaps[index] <= kSmallKindCap ? small() : large();
}

// Every kind on its own: a kind that hits takes its roller's value.
void IndependentKinds(BCVoObject* item, const ClassTable& t, Roller small, Roller large) {
  // A draw is used for each kind whether it hits or not; a roller runs only on a hit.
  for (int i = 0; i < t.count; ++i)
    if (KindHits(t, i)) item->SetOption(t.table.aiKinds[i], RollFor(t, i, small, large));
}

// Generators 3 to 5: the options cleared, then each later kind needs a
// further draw mod c to be 0.
int ThinnedOptions(BCVoObject* item, Roller small, Roller large) {
  if (item == nullptr) return 0;
  item->ClearOptions();
  const ClassTable t = TableOf(item);
  // If indexes 0, 3 and 5 hit, 0 is set at once and c becomes 2; 3 then needs a draw mod 2 of 0,
  // and if it is set, 5 needs a draw mod 3 of 0. While c is 1 the extra draw is made but always
  // passes.
  int c = 1;
  for (int i = 0; i < t.count; ++i) {
    if (!KindHits(t, i)) continue;
    if (i == 0) {
      item->SetOption(t.table.aiKinds[i], RollFor(t, i, small, large));
      c = 2;
      continue;
    }
    if (RuleRandom() % c != 0) continue;
    item->SetOption(t.table.aiKinds[i], RollFor(t, i, small, large));
    ++c;
  }
  return 1;
}

// Pours points over the listed kind indexes from a drawn one, each up to
// its cap (raised to 70 / 130 when asked); what does not fit is dropped.
void Pour(BCVoObject* item, const ClassTable& t, const int* indexes, int n, int points, bool raised) {
  if (n <= 0 || points <= 0) return;
  const int start = RuleRandom() % n;
  for (int j = 0; j < n && points > 0; ++j) {
    const int index = indexes[(start + j) % n];
    const int kind = t.table.aiKinds[index];
    int cap = t.table.aiCaps[index];
    if (raised) cap = cap <= kSmallKindCap ? kRaisedSmallCap : kRaisedLargeCap;
    // A kind already above its cap gives room 0 and keeps its value instead of losing points.
    const int room = std::max(0, cap - item->GetOption(kind));
    const int put = std::min(room, points);
    item->SetOption(kind, item->GetOption(kind) + put);
    points -= put;
  }
}

// Draws `want` distinct kind indexes of the class into out (want <= count).
void DrawDistinctKinds(const ClassTable& t, int want, int* out) {
  int all[RARE_OPTION_TABLE_LEN];
  for (int i = 0; i < t.count; ++i) all[i] = i;
  for (int j = 0; j < want; ++j) {
    // Picks from the tail not yet taken, so no index comes twice. A want above count would make
    // the divisor 0.
    const int pick = j + RuleRandom() % (t.count - j);
    std::swap(all[j], all[pick]);
    out[j] = all[j];
  }
}

// Gives the budget one point at a time to one of the chosen kinds while it
// is under its cap; answers the points that did not fit.
int PointByPoint(BCVoObject* item, const ClassTable& t, const int* chosen, int n, int budget) {
  int left = 0;
  for (; budget > 0; --budget) {
    const int index = chosen[RuleRandom() % n];
    const int kind = t.table.aiKinds[index];
    // A point drawn for a full kind is not offered to the other chosen kinds; it counts as left.
    if (item->GetOption(kind) < t.table.aiCaps[index])
      item->SetOption(kind, item->GetOption(kind) + 1);
    else
      ++left;
  }
  return left;
}

// The level step of the re-rolls: 1 .. 10 with falling chances.
int RollLevelStep() {
  // Upper bounds of the steps: r 0 to 4999 gives 1, 5000 to 7499 gives 2, and 9998 or 9999 falls
  // through to 10.
  static constexpr int kBelow[9] = {5000, 7500, 9000, 9500, 9750, 9900, 9960, 9990, 9998};
  const int r = RuleRandom() % 10000;
  for (int i = 0; i < 9; ++i)
    if (r < kBelow[i]) return i + 1;
  return 10;
}

// The option sum changed by a level step; wide: the mod-16 rule, else the
// mod-4 rule.
int RerollBudget(BCVoObject* item, bool wide) {
  // Must run before ClearOptions, since it sums the current options. The result can be zero or
  // negative: sum 4 with step 6 subtracted gives -2.
  const int budget = item->SumOptions();
  const int step = RollLevelStep();
  if (wide) {
    const int d = RuleRandom() % 16;
    return d >= 13 ? budget + step : d >= 9 ? budget : budget - step;
  }
  const int d = RuleRandom() % 4;
  return d == 3 ? budget + step : d == 2 ? budget : budget - step;
}

void AllKinds(const ClassTable& t, int* out) {
  for (int i = 0; i < t.count; ++i) out[i] = i;
}

// What is left of a budget, poured over every kind of the table.
void PourOverAllKinds(BCVoObject* item, const ClassTable& t, int left) {
  int all[RARE_OPTION_TABLE_LEN];
  AllKinds(t, all);
  Pour(item, t, all, t.count, left, false);
}

// Three distinct kinds take the budget point by point; the rest goes over
// every kind.
void SpendOnThreeKinds(BCVoObject* item, const ClassTable& t, int budget) {
  int chosen[3];
  DrawDistinctKinds(t, 3, chosen);
  // PointByPoint is an argument, so it finishes before the pour reads the options.
  PourOverAllKinds(item, t, PointByPoint(item, t, chosen, 3, budget));
}
}  // namespace

const RareOptionKindTable& GetRareOptionKindTable(int itemClass) {
  return itemClass == 2 ? kClass2Kinds : kClass3Kinds;
}

int CountRareOptionKinds(const RareOptionKindTable& table) {
  int n = 0;
  while (n < RARE_OPTION_TABLE_LEN && table.aiKinds[n] != 0) ++n;
  return n;
}

int ItemRareOption::SetItemRandomOptionWithInputOptionValue(BCVoObject* item, int budget, int limit) {
  if (item == nullptr || budget < 0 || budget > limit) return 0;
  item->ClearOptions();
  char line[96];
  std::snprintf(line, sizeof line, "ItemRareOption::SetItemRandomOptionWithInputOptionValue[%d]!!!\n", budget);
  PrintDebugConsoleLine(line);
  const ClassTable t = TableOf(item);
  int c = RuleRandom() % t.count;
  if (budget == 0) return 1;
  for (int pass = 0; pass < kDistributorPasses; ++pass) {
    const int kind = t.table.aiKinds[c];
    const int cap = t.table.aiCaps[c];
    // A statement of its own keeps the two draws in order; C++ does not fix the order of operands
    // within one expression. A cap of 50 gives steps of 0 to 10, a cap of 100 steps of 0 to 19.
    const int tens = RuleRandom() % 10;
    int step = tens * (cap / 50) + RuleRandom() % 2;
    step = std::min(step, budget);
    const int current = item->GetOption(kind);
    // With cap 50, 45 held and step 8, the step becomes 5; only what is placed leaves the budget.
    if (current + step > cap) step = std::max(0, cap - current);
    item->SetOption(kind, current + step);
    c = (c + 1) % t.count;
    budget -= step;
    if (budget <= 0) break;
  }
  return 1;
}

int ItemRareOption::SetItemRandomOption1(BCVoObject* item) {
  if (item == nullptr) return 0;
  item->ClearOptions();
  IndependentKinds(item, TableOf(item), RollRareOptionValueA, RollRareOptionValueB);
  return 1;
}

int ItemRareOption::SetItemRandomOption2(BCVoObject* item) {
  if (SetItemRandomOption1(item) == 0) return 0;
  if (item->CountOptions() == 0) item->SetOption(FallbackKind(TableOf(item)), RuleRandom() % 20 + 1);
  return 1;
}

int ItemRareOption::SetItemRandomOption3(BCVoObject* item) {
  return ThinnedOptions(item, RollRareOptionValueC, RollRareOptionValueD);
}

int ItemRareOption::SetItemRandomOption4(BCVoObject* item) {
  return ThinnedOptions(item, RollRareOptionValueE, RollRareOptionValueF);
}

int ItemRareOption::SetItemRandomOption5(BCVoObject* item) {
  return ThinnedOptions(item, RollRareOptionValueG, RollRareOptionValueH);
}

int ItemRareOption::SetItemRandomOption6(BCVoObject* item) {
  if (item == nullptr) return 0;
  item->ClearOptions();
  const ClassTable t = TableOf(item);
  IndependentKinds(item, t, RollRareOptionValueI, RollRareOptionValueJ);
  if (item->SumOptions() == 0) {
    const int index = RuleRandom() % t.count;
    // The drawn kind can have either cap, so RollFor picks the roller again.
    item->SetOption(t.table.aiKinds[index], RollFor(t, index, RollRareOptionValueI, RollRareOptionValueJ));
  }
  return 1;
}

int ItemRareOption::SetItemRandomOption7(BCVoObject* item) {
  if (item == nullptr) return 0;
  item->ClearOptions();
  const ClassTable t = TableOf(item);
  IndependentKinds(item, t, RollRareOptionValueK, RollRareOptionValueL);
  if (item->CountOptions() == 0) {
    // Both fallback kinds have cap 100, which matches the large roller; 20 replaces a 0 so the
    // item does not stay empty.
    const int value = RollRareOptionValueL();
    item->SetOption(FallbackKind(t), value != 0 ? value : 20);
  }
  return 1;
}

int ItemRareOption::SetItemRandomOption8(BCVoObject* item) {
  if (item == nullptr) return 0;
  item->ClearOptions();
  const ClassTable t = TableOf(item);
  for (int i = 0; i < t.count; ++i) {
    if (!KindHits(t, i)) continue;
    item->SetOption(t.table.aiKinds[i], RuleRandom() % 3 + 1);
    // Stopping here favours the early kinds; an item where nothing hits stays without options.
    break;
  }
  return 1;
}

int ItemRareOption::RerollItemRandomOption(BCVoObject* item) {
  if (item == nullptr) return 0;
  const ClassTable t = TableOf(item);
  int budget = RerollBudget(item, true);
  item->ClearOptions();
  if (budget < 1) {
    // The options are already cleared, so these ids end with none; other items get at least one
    // point.
    if (IsRandomSetPartId(item->m_iDefId)) return 1;
    budget = 1;
  }
  SpendOnThreeKinds(item, t, budget);
  return 1;
}

int ItemRareOption::RerollItemRandomOption2(BCVoObject* item) {
  if (item == nullptr) return 0;
  const ClassTable t = TableOf(item);
  const int budget = RerollBudget(item, false);
  item->ClearOptions();
  if (budget < 1) return 1;
  SpendOnThreeKinds(item, t, budget);
  return 1;
}

int ItemRareOption::RerollItemRandomOption3(BCVoObject* item) {
  if (item == nullptr) return 0;
  const ClassTable t = TableOf(item);
  const int options = item->CountOptions();
  int budget = RerollBudget(item, true);
  const int r = RandomDigits3();
  const int correction = r < 600 ? 0 : r < 850 ? 1 : r < 950 ? -1 : 2;
  // Two options and a correction of -1 give 1, raised to 3; the upper bound keeps
  // DrawDistinctKinds within the table.
  const int kinds = std::clamp(options + correction, 3, t.count);
  item->ClearOptions();
  if (budget < 1) {
    if (IsRandomSetPartId(item->m_iDefId)) return 1;
    budget = 1;
  }
  int chosen[RARE_OPTION_TABLE_LEN];
  DrawDistinctKinds(t, kinds, chosen);
  const int left = PointByPoint(item, t, chosen, kinds, budget);
  // A kind filled to 50 can take 20 more here, up to 70.
  Pour(item, t, chosen, kinds, left, true);
  return 1;
}

int ItemRareOption::SetItemRandomOptionInRange(BCVoObject* item, int minBudget, int maxBudget) {
  // Cut before the test, so a range of 600 to 700 is refused rather than moved to 500.
  maxBudget = std::min(maxBudget, kSpreaderMaxBudget);
  if (item == nullptr || minBudget < 0 || minBudget > maxBudget) return 0;
  const ClassTable t = TableOf(item);
  int budget = minBudget + RuleRandom() % (maxBudget - minBudget + 1);
  item->ClearOptions();
  for (int step = 0; step < kSpreaderSteps && budget > 0; ++step) {
    const int index = RuleRandom() % t.count;
    const int kind = t.table.aiKinds[index];
    const int current = item->GetOption(kind);
    const int add = std::min({RuleRandom() % 10 + 1, budget, std::max(0, t.table.aiCaps[index] - current)});
    item->SetOption(kind, current + add);
    budget -= add;
  }
  // The caps add up to 1,000 for class 2 and 700 for the others, so a rest of at most 500 always
  // finds room.
  PourOverAllKinds(item, t, budget);
  return 1;
}
