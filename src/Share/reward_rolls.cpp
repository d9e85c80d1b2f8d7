/*
 * Turns random draws into item, monster and creature ids and durations, mostly by adding a draw to
 * the first id of a consecutive run or by comparing it with rising limits. The rolls share nothing
 * but the draw source, so the number and order of draws in each is part of its result. The lookups
 * for exchanges, success rates and level classes draw nothing, and the rainbow success rate alone
 * depends on g_iNationCode.
 */
#include "Share/reward_rolls.h"

#include <algorithm>
#include <iterator>

#include "Share/random_digits.h"
#include "Share/rule_random.h"
#include "core/state/app_globals.h"

namespace {
constexpr int kJewelFamilyFirst[JEWEL_FAMILY_COUNT] = {48004, 48028, 48034, 48040};
constexpr int kCardFirst = 48015;
constexpr int kCardLast = 48024;
// Running totals, not single chances: 48016 gets 0.8219 - 0.6 = 0.2219 of the range. They must
// keep rising, since the first limit above the fraction wins.
constexpr double kCardBelow[9] = {0.6, 0.8219, 0.9219, 0.9619, 0.9819, 0.9919, 0.9969, 0.9989, 0.9999};
constexpr int kRainbowFirst = 49100;
constexpr int kRainbowLast = 49106;
constexpr int kRainbowBelow[6] = {4000, 7000, 9000, 9500, 9750, 9900};
// Rows follow RainbowThresholdTable. The eighth column belongs to no item; only
// GetRainbowThreshold reaches it, for values from 70 on.
constexpr int kRainbowThresholds[2][8] = {{5, 14, 24, 34, 43, 52, 61, 70}, {8, 17, 27, 37, 46, 55, 64, 70}};
constexpr int kSetPartIds[8] = {30222, 30223, 34426, 34427, 34523, 34524, 34712, 34713};
constexpr int kBaseCreatures[15] = {14100, 14103, 14106, 14109, 14112, 14115, 14118, 14124,
                                    14127, 14133, 14136, 14142, 14145, 14148, 14151};
constexpr int kSummon49010[9] = {16117, 16123, 16129, 16135, 16141, 16147, 16153, 16159, 16168};
constexpr int kDurationDays[5] = {1, 3, 7, 15, 30};

struct GambleBox {
  int iBoxId;
  int aiBelow[3];  // RandomDigits4 thresholds of the first three outcomes
};
constexpr int kGambleOutcomes[4] = {47823, 47708, 47814, 47815};
constexpr GambleBox kGambleBoxes[3] = {
    {47797, {500, 5000, 8500}},
    {47798, {1000, 4000, 8000}},
    {48354, {300, 3000, 7000}},
};

// Does not check family, so callers must pass 0 to 3.
int JewelOf(int family) { return kJewelFamilyFirst[family] + RuleRandom() % JEWELS_PER_FAMILY; }

bool LowRainbowEdition() { return g_iNationCode == 1 || g_iNationCode == 3; }
}  // namespace

int RollJewelOfFamily(int family) {
  if (family < 0 || family >= JEWEL_FAMILY_COUNT) return 0;
  return JewelOf(family);
}

int RollJewelOfAnyFamily() {
  const int p = RandomDigits2();
  const int family = p < 80 ? 1 : p < 90 ? 0 : p <= 97 ? 2 : 3;
  return JewelOf(family);
}

int RollJewelOfAnyFamilyWithRare() {
  const int r = RandomDigits4();
  if (r >= 9990) return RARE_JEWEL_FIRST_ID + RuleRandom() % 3;
  const int family = r < 8000 ? 1 : r < 9000 ? 0 : r < 9700 ? 2 : 3;
  return JewelOf(family);
}

int RollCardItem() {
  const double f = RandomFractionD();
  for (int i = 0; i < 9; ++i)
    if (f < kCardBelow[i]) return kCardFirst + i;
  return kCardLast;
}

int RollCardItemForLevel(int level) {
  const int top = level < 100 ? 48017 : level < 300 ? 48019 : level < 600 ? 48021 : kCardLast;
  const int k = level < 300 ? 3 : 2;
  // The loop below tests the card before it draws, so reaching the top ends the draws: level 50
  // makes at most two. At level 150 about two rolls in three stay on this first card.
  int card = kCardFirst;
  while (card < top && RuleRandom() % k == 0) ++card;
  return card;
}

int RollRainbowItem() {
  // The 32,768 possible draws do not split evenly by 10,000: 0 to 2767 each come from four of
  // them, the rest from three, so 49100 takes 14,768 draws, about 45 in 100.
  const int r = RuleRandom() % 10000;
  for (int i = 0; i < 6; ++i)
    if (r < kRainbowBelow[i]) return kRainbowFirst + i;
  return kRainbowLast;
}

int GetNextRainbowItemId(int itemId) { return itemId >= kRainbowFirst && itemId < kRainbowLast ? itemId + 1 : 0; }

int GetRainbowExchangeItems(int itemId, int outIds[2], int outCounts[2]) {
  struct Exchange {
    int n, id0, count0, id1, count1;
  };
  static constexpr Exchange kExchanges[7] = {
      {1, 48004, 6, 0, 0}, {2, 48004, 1, 48005, 1}, {2, 48004, 2, 48005, 1}, {1, 48006, 15, 0, 0},
      {1, 48007, 8, 0, 0}, {2, 48007, 4, 48009, 5}, {1, 48008, 20, 0, 0},
  };
  if (itemId < kRainbowFirst || itemId > kRainbowLast) return 0;
  const Exchange& e = kExchanges[itemId - kRainbowFirst];
  // Both slots are written even for a single pair, whose second id and count are 0, so the arrays
  // need room for two. An unknown id leaves them untouched.
  outIds[0] = e.id0;
  outCounts[0] = e.count0;
  outIds[1] = e.id1;
  outCounts[1] = e.count1;
  return e.n;
}

int GetRainbowSuccessRate(int itemId, int value, RainbowThresholdTable table) {
  const int otherwise = LowRainbowEdition() ? 30 : 50;
  if (itemId < kRainbowFirst || itemId > kRainbowLast) return otherwise;
  return value < kRainbowThresholds[table][itemId - kRainbowFirst] ? 100 : otherwise;
}

int GetRainbowThreshold(int value, RainbowThresholdTable table) {
  // 37 falls in band 3, which is 34 in the first table; a negative value uses band 0.
  const int band = std::clamp(value / 10, 0, 7);
  return kRainbowThresholds[table][band];
}

int RollStoneItem() { return 49060 + RuleRandom() % 32; }

int GetLevelDiffClass(int a, int b) {
  // Widened first, because the difference of two ints can overflow.
  const int64_t d = int64_t(a) - b;
  if (d > 100) return 1;
  if (d > 80) return 2;
  if (d > 60) return 3;
  if (d > 40) return 4;
  if (d > 20) return 5;
  if (d >= -20) return 6;
  if (d >= -40) return 7;
  if (d >= -60) return 8;
  if (d >= -80) return 9;
  if (d >= -100) return 10;
  return 11;
}

int RollCreatureFromItem(int itemId) {
  if (itemId >= 48050 && itemId <= 48052) return 14100 + 3 * (RuleRandom() % 3);
  if (itemId >= 48053 && itemId <= 48055) {
    // 14112 takes four of the six results, its neighbours one each.
    const int r = RuleRandom() % 6;
    return r == 0 ? 14109 : r == 5 ? 14115 : 14112;
  }
  static constexpr int kTriples[3][3] = {{14118, 14124, 14127}, {14133, 14136, 14142}, {14145, 14148, 14151}};
  // Three consecutive item ids share a triple: 48059 gives (48059 - 48056) / 3 = 1, the row from
  // 14133.
  if (itemId >= 48056 && itemId <= 48064) return kTriples[(itemId - 48056) / 3][RuleRandom() % 3];
  if (itemId == 48065) return kBaseCreatures[RuleRandom() % int(std::size(kBaseCreatures))];
  return 14100;
}

int GetCreatureItemRate(int itemId) {
  switch (itemId) {
    case 48050:
    case 48065: return 100;
    case 48051:
    case 48052:
    case 48055:
    case 48058:
    case 48061:
    case 48064: return 95;
    case 48053:
    case 48056:
    case 48059:
    case 48062: return 85;
    case 48054:
    case 48057:
    case 48060:
    case 48063: return 90;
    default: return 0;
  }
}

int RollDurationSeconds() {
  // About half the rolls stop at 1 day, a quarter at 3 and an eighth at 7; 15 and 30 days get a
  // sixteenth each.
  int step = 0;
  while (step < 4 && RuleRandom() % 2 == 0) ++step;
  return kDurationDays[step] * 86400;
}

int RollGambleBoxItem(int boxId) {
  for (const GambleBox& box : kGambleBoxes) {
    if (box.iBoxId != boxId) continue;
    // Drawn only once the box is found, so an unknown id uses up no draw.
    const int r = RandomDigits4();
    for (int i = 0; i < 3; ++i)
      if (r < box.aiBelow[i]) return kGambleOutcomes[i];
    return kGambleOutcomes[3];
  }
  return 0;
}

int RollSummonMonsterId(int itemId) {
  if (itemId == 49009) return 16099 + RuleRandom() % 6;
  if (itemId == 49010) return kSummon49010[RuleRandom() % 9];
  if (itemId == 49715) {
    const int r = RandomDigits3();
    return r < 350 ? 16174 : r < 700 ? 16175 : r < 850 ? 16176 : 16196;
  }
  return 16099;
}

uint32_t GetSummonCountLimit(int itemId) {
  return itemId == 49009 || itemId == 49010 || itemId == 49286 || itemId == 49715 ? 10u : UINT32_MAX;
}

int RollSetPartId() { return kSetPartIds[RuleRandom() % 8]; }

bool IsRandomSetPartId(int id) {
  return std::find(std::begin(kSetPartIds), std::end(kSetPartIds), id) != std::end(kSetPartIds);
}

int RollSetItemId() {
  // 24 jewels, then the seven rainbow items, then the three rarest jewels.
  const int r = RuleRandom() % 34;
  // A draw of 13 gives family 13 / 6 = 2 and offset 1, which is 48035.
  if (r < 24) return kJewelFamilyFirst[r / JEWELS_PER_FAMILY] + r % JEWELS_PER_FAMILY;
  if (r < 31) return kRainbowFirst + (r - 24);
  return RARE_JEWEL_FIRST_ID + (r - 31);
}
