/*
 * Computes prices, fees and bands from constant tables and short formulas. The four service costs
 * share one lookup, with GetLevelBand100 as the row and GetOptionMaskColumn as the column, over
 * tables built at compile time. The two per-unit fees share a bounds-checked template, and the
 * card split fee takes its unit price from GetCardStepPrice. InitNationRuleTables stands apart: it
 * writes into the unit stat tables, which no function here reads, and needs g_iNationCode set
 * before the call.
 */
#include "Share/price_fee_tables.h"

#include <array>
#include <cstddef>

#include "Share/unit/unit_stat_tables.h"
#include "core/state/app_globals.h"

namespace {
constexpr int kBandCount = 9;
constexpr int kColumnCount = 5;
// g_iNationCode indexes the fee tables directly, so a further edition needs a row in each of them
// as well as a higher count here.
constexpr int kNationCount = 5;
constexpr int kGlobalEdition = 4;
constexpr int kKelEdition = 3;

using ServiceTable = std::array<uint32_t, kBandCount * kColumnCount>;

// Every row is its band's base amount times 1, 3, 7, 15 and 30.
constexpr ServiceTable MakeServiceTable(const std::array<uint32_t, kBandCount>& bases) {
  constexpr uint32_t kMultipliers[kColumnCount] = {1, 3, 7, 15, 30};
  ServiceTable table{};
  // A band's row starts at band x 5: band 2, column 3 is entry 13, in the first table 1000000 x 15
  // = 15000000.
  for (int band = 0; band < kBandCount; ++band)
    for (int column = 0; column < kColumnCount; ++column)
      table[band * kColumnCount + column] = bases[band] * kMultipliers[column];
  return table;
}

constexpr std::array<uint32_t, kBandCount> kServiceBases1 = {100000,  500000,  1000000, 1500000, 3500000,
                                                             5000000, 6500000, 8000000, 10000000};
constexpr std::array<uint32_t, kBandCount> kServiceBases3 = {500000,   2500000,  5000000,  7500000, 15000000,
                                                             25000000, 32500000, 40000000, 50000000};
// One base for all bands, so the level has no effect on this cost.
constexpr std::array<uint32_t, kBandCount> kServiceBases4 = {10000000, 10000000, 10000000, 10000000, 10000000,
                                                             10000000, 10000000, 10000000, 10000000};
constexpr ServiceTable kServiceTable1 = MakeServiceTable(kServiceBases1);
constexpr ServiceTable kServiceTable2 = MakeServiceTable(kServiceBases1);
constexpr ServiceTable kServiceTable3 = MakeServiceTable(kServiceBases3);
constexpr ServiceTable kServiceTable4 = MakeServiceTable(kServiceBases4);
// The largest entry still fits 32 unsigned bits. A base above 143165576 would wrap in the x 30
// column without a compile error.
static_assert(kServiceTable3[kBandCount * kColumnCount - 1] == 1500000000u);

uint32_t LookUpServiceCost(const ServiceTable& table, int level, int mask) {
  // Both helpers stay inside the table for any input, so no bounds check is needed. Level 450 with
  // mask 3 reads band 1, column 1: 1500000 in the first table, 15000 in edition 4.
  uint32_t entry = table[GetLevelBand100(level) * kColumnCount + GetOptionMaskColumn(mask)];
  return g_iNationCode == kGlobalEdition ? entry / 100 : entry;
}

constexpr int kFeeAKinds = 8;
constexpr int32_t kFeeAPrices[kNationCount][kFeeAKinds] = {
    {30000, 50000, 100000, 100000, 200000, 300000, 500000, 1000000},
    {20000, 50000, 100000, 100000, 200000, 300000, 500000, 1000000},
    {30000, 50000, 100000, 100000, 200000, 300000, 500000, 1000000},
    {30000, 50000, 120000, 180000, 250000, 400000, 400000, 400000},
    {200, 500, 1000, 1000, 2000, 3000, 3000, 3000},
};

constexpr int kFeeBKinds = 5;
constexpr int32_t kFeeBPrices[kNationCount][kFeeBKinds] = {
    {20000, 20000, 80000, 80000, 80000},  // edition 0
    {20000, 20000, 80000, 80000, 80000},  // edition 1
    {20000, 20000, 80000, 80000, 80000},  // edition 2
    {30000, 100000, 0, 0, 0},             // edition 3
    {200, 200, 800, 800, 800},            // edition 4
};

// Kinds is deduced from the table passed in, so the range check follows its number of columns.
template <int Kinds>
int32_t PerUnitFee(const int32_t (&prices)[kNationCount][Kinds], int count, int kind) {
  if (g_iNationCode < 0 || g_iNationCode >= kNationCount || kind < 0 || kind >= Kinds) return 0;
  // Kept to the 32 bits of the shared rule (wrapping as it does) without a
  // signed overflow.
  return static_cast<int32_t>(static_cast<int64_t>(count) * prices[g_iNationCode][kind]);
}

// Inclusive level ranges; the open-ended last band of each edition ends at
// the largest unsigned level.
struct GradeBand {
  uint32_t lo;
  uint32_t hi;
};
constexpr uint32_t kOpenEnd = 0xFFFFFFFFu;
constexpr GradeBand kGradeBands[] = {{100, 250}, {251, 400},  {401, 550},   {551, 700},
                                     {701, 850}, {851, 1000}, {1001, 1200}, {1201, kOpenEnd}};
constexpr GradeBand kKelGradeBands[] = {{100, 250}, {251, 400}, {401, 550}, {551, 700}, {701, 850}, {851, kOpenEnd}};

template <size_t N>
int InGradeBand(const GradeBand (&bands)[N], uint32_t level, int band) {
  if (band < 0 || band >= static_cast<int>(N)) return 0;
  return level >= bands[band].lo && level <= bands[band].hi ? 1 : 0;
}

constexpr int kFirstCard = 48015;
constexpr int kLastStepCard = 48024;
}  // namespace

int GetLevelBand100(int level) {
  if (level < 400) return 0;
  if (level >= 1100) return 8;
  // Level 400 gives 4 - 3 = 1 and 1099 gives 10 - 3 = 7, which joins the fixed bands 0 and 8
  // without a gap.
  return level / 100 - 3;
}

int GetOptionMaskColumn(int mask) {
  switch (mask) {
    case 1: return 0;
    case 3: return 1;
    case 7: return 2;
    case 15: return 3;
    // Mask 0 lands here too, in the dearest column.
    default: return 4;
  }
}

uint32_t GetItemServiceCost(int level, int mask) { return LookUpServiceCost(kServiceTable1, level, mask); }
uint32_t GetItemServiceCostAlt(int level, int mask) { return LookUpServiceCost(kServiceTable2, level, mask); }
uint32_t GetItemServiceCost2(int level, int mask) { return LookUpServiceCost(kServiceTable3, level, mask); }
uint32_t GetItemServiceCost3(int level, int mask) { return LookUpServiceCost(kServiceTable4, level, mask); }

int32_t GetPerUnitFeeA(int count, int kind) { return PerUnitFee(kFeeAPrices, count, kind); }
int32_t GetPerUnitFeeB(int count, int kind) { return PerUnitFee(kFeeBPrices, count, kind); }

// Levels 0 to 99 are in no band. A negative level becomes a huge unsigned one and so falls in the
// open-ended last band.
int IsLevelInGradeBand(int level, int band) {
  if (g_iNationCode < 0 || g_iNationCode >= kNationCount) return 0;
  uint32_t unsignedLevel = static_cast<uint32_t>(level);
  if (g_iNationCode == kKelEdition) return InGradeBand(kKelGradeBands, unsignedLevel, band);
  return InGradeBand(kGradeBands, unsignedLevel, band);
}

int IsLevelInGradeBandGroup(int level, int group) {
  if (group != 0 && group != 1) return 0;
  // Edition 3 has no bands 6 and 7; they answer 0, so the loop can run to 8 there as well. Level
  // 300 is in band 1 and so in group 1.
  for (int band = group; band < 8; band += 2)
    if (IsLevelInGradeBand(level, band)) return 1;
  return 0;
}

// Unlike the grade bands, these do not depend on the edition and compare the level as signed, so a
// negative level is in none.
int IsLevelInBand4(int level, int band) {
  switch (band) {
    case 0: return level >= 100 && level <= 250;
    case 1: return level >= 251 && level <= 399;
    case 2: return level >= 400 && level <= 799;
    case 3: return level >= 800 && level <= 1199;
    case 4: return level >= 1200;
    default: return 0;
  }
}

int64_t GetLevelPriceUnit(int level) {
  if (g_iNationCode == kGlobalEdition) return level;
  if (g_iNationCode != kKelEdition) return static_cast<int64_t>(level) * 100;
  // Edition 3: the band price of the level's hundred (below 100 split at 50).
  constexpr int64_t kHundredPrices[] = {2000,   5000,   20000,   40000,   60000,   100000, 150000,
                                        250000, 500000, 1000000, 2000000, 3000000, 5000000};
  // From 100 to 1299 the hundred picks the entry: level 250 gives 250 / 100 - 1 = 1, so the price
  // is 5000 and the result 1250000.
  int64_t price;
  if (level <= 50)
    price = 500;
  else if (level < 100)
    price = 1000;
  else if (level >= 1300)
    price = 5000000;
  else
    price = kHundredPrices[level / 100 - 1];
  // The product needs 64 bits: level 1300 x 5000000 is 6500000000.
  return static_cast<int64_t>(level) * price;
}

int64_t GetLevelServiceFee(int level) {
  if (level <= 60) return 0;
  if (level < 1000) return 2000;
  return 1000000;
}

int GetLevelRateValue(int step) {
  // The rate rises by 5 up to step 7 (60) and by 10 from step 8 (70).
  constexpr int kRates[] = {30, 35, 40, 45, 50, 55, 60, 70, 80, 90, 100};
  if (step < 1 || step > 11) return 0;
  return kRates[step - 1];
}

int64_t GetMake500Fee(int steps) {
  if (steps <= 0) return 0;
  if (steps == 1) return 5000000;
  // Widened before multiplying, since three steps already pass the signed 32-bit limit.
  return static_cast<int64_t>(steps) * 1000000000;
}

int64_t GetMake500To400Fee(int steps) {
  if (steps == 1) return 3000000;
  return GetMake500Fee(steps);
}

// A single card is free, but from two on the first is charged as well: two of card 48020 cost
// 4000000.
int64_t GetCardProcessFee(int cardId, int count) {
  if (count <= 1) return 0;
  int64_t unit = cardId >= 48024 && cardId <= 48027 ? 10000000 : 2000000;
  return count * unit;
}

// Card 48018 gives 48017 at 4 x the base price: 40000000, or 400000 in edition 4.
int GetCardStepPrice(int cardId, int64_t* price) {
  int64_t base = g_iNationCode == kGlobalEdition ? 100000 : 10000000;
  int below = kFirstCard;
  int64_t steps = 1;
  if (cardId > kFirstCard && cardId <= kLastStepCard) {
    below = cardId - 1;
    steps = cardId - kFirstCard + 1;
  }
  if (price) *price = steps * base;
  return below;
}

// Three of card 48016 cost 3 x 20000000, doubled to 120000000; a single one costs 20000000.
int64_t GetCardSplitFee(int cardId, int count) {
  int64_t unit = 0;
  GetCardStepPrice(cardId, &unit);
  int64_t fee = count * unit;
  return count >= 2 ? fee * 2 : fee;
}

int GetSiegeWarpFee(int count) {
  if (count <= 1) return 0;
  if (count >= 4) return 105;
  // Two give 35 and three give 70; four would give 105, so the formula meets the cap.
  return (count - 1) * 35;
}

int MapGroupFlag(int value) {
  if (value == 0) return 24;
  if (value == 1) return 25;
  return 0;
}

int InitNationRuleTables() {
  // Other editions keep the values the tables already hold. Calling again after g_iNationCode
  // changes does not restore cells written for the earlier edition.
  if (g_iNationCode == 1) {
    for (int cls = 0; cls < 4; ++cls) g_afClassRateFactor[cls] = 0.0f;
  } else if (g_iNationCode == kKelEdition) {
    g_aiHpPerStat4[0] = 20;
    g_aiSpPerStat4[0] = 100;
    g_afAttackFactorB[1] = 4.5f;
  }
  return 1;
}
