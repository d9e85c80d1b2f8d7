/*
 * Pins item service costs, fees, card prices and level bands to literal amounts, row by row, for
 * editions 0 to 4. The functions take no edition argument: where a result differs by edition it
 * follows g_iNationCode, so a test sets that global before the call and the fixture puts it back
 * to 0 afterwards. A test that sets nothing runs as edition 0. The last test works on shared data
 * instead: it copies the global unit stat tables, lets InitNationRuleTables rewrite them for each
 * edition and compares every cell with the copy.
 */
#include "Share/price_fee_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "Share/unit/unit_stat_tables.h"
#include "core/state/app_globals.h"

namespace {
class PriceFeeTablesTest : public ::testing::Test {
 protected:
  // Several tests end on edition 4, and a test added later may rely on edition 0 without setting
  // it.
  void TearDown() override { g_iNationCode = 0; }
};

using ServiceCostFn = uint32_t (*)(int, int);

// The function pointer lets one loop drive four functions of the same signature; the name is there
// because a pointer says nothing in a failure message.
struct ServiceCase {
  const char* name;
  ServiceCostFn fn;
  int nation;
  int level;
  int mask;
  uint32_t expected;
};

// Edition 4 pays a hundredth of the amount: level 1100 with mask 31 costs 300000000 in edition 0
// and 3000000 in edition 4. The levels 399 and 400 sit on either side of the first band edge.
const ServiceCase kServiceCases[] = {
    {"cost", GetItemServiceCost, 0, 399, 1, 100000},
    {"cost", GetItemServiceCost, 0, 400, 1, 500000},
    {"cost", GetItemServiceCost, 0, 1100, 31, 300000000},
    {"cost", GetItemServiceCost, 4, 399, 1, 1000},
    {"cost", GetItemServiceCost, 4, 400, 1, 5000},
    {"cost", GetItemServiceCost, 4, 1100, 31, 3000000},
    {"cost", GetItemServiceCost, 3, 1100, 31, 300000000},  // only edition 4 divides
    {"cost", GetItemServiceCost, 0, 599, 3, 3000000},      // band 2 x 3
    {"cost", GetItemServiceCost, 0, 1000, 7, 56000000},    // band 7 x 7
    {"cost", GetItemServiceCost, 0, 999, 15, 97500000},    // band 6 x 15
    {"cost", GetItemServiceCost, 0, 850, 0, 150000000},    // band 5, mask 0 in the last column
    {"cost", GetItemServiceCost, 0, -20, 1, 100000},       // a negative level is band 0
    {"cost2", GetItemServiceCost2, 0, 399, 1, 500000},
    {"cost2", GetItemServiceCost2, 0, 1100, 31, 1500000000},  // the largest entry
    {"cost2", GetItemServiceCost2, 0, 700, 15, 225000000},
    {"cost2", GetItemServiceCost2, 4, 1100, 31, 15000000},
    {"cost3", GetItemServiceCost3, 0, 399, 1, 10000000},
    {"cost3", GetItemServiceCost3, 0, 1100, 31, 300000000},
    {"cost3", GetItemServiceCost3, 4, 400, 3, 300000},
    {"alt", GetItemServiceCostAlt, 0, 1100, 31, 300000000},
    {"alt", GetItemServiceCostAlt, 4, 400, 1, 5000},
};

TEST_F(PriceFeeTablesTest, ServiceCostsByLevelBandAndMaskColumn) {
  for (const ServiceCase& c : kServiceCases) {
    // Set for each row, since neighbouring rows switch edition.
    g_iNationCode = c.nation;
    EXPECT_EQ(c.fn(c.level, c.mask), c.expected)
        << c.name << " nation " << c.nation << " level " << c.level << " mask " << c.mask;
  }
}

// Compares the two functions with each other, so a changed price must go into both tables. The
// levels fall in bands 0, 1, 2, 5, 6, 7 and 8, and mask 0 reaches the fallback column.
TEST_F(PriceFeeTablesTest, SecondServiceTableHoldsTheFirstOnesValues) {
  for (int level : {0, 399, 400, 555, 812, 999, 1050, 1100, 3000})
    for (int mask : {1, 3, 7, 15, 31, 0})
      EXPECT_EQ(GetItemServiceCostAlt(level, mask), GetItemServiceCost(level, mask)) << level << " " << mask;
}

// A band is level / 100 - 3, held within 0 to 8: 899 gives 8 - 3 = 5, 399 gives 0 and 1101 stays
// at 8. INT_MIN and INT_MAX check that the limits hold at the ends of the type.
TEST_F(PriceFeeTablesTest, LevelBandsAndMaskColumns) {
  const struct {
    int level, band;
  } bands[] = {{INT_MIN, 0}, {0, 0},   {399, 0}, {400, 1},  {499, 1},  {500, 2},  {699, 3},  {700, 4},
               {899, 5},     {900, 6}, {999, 6}, {1000, 7}, {1099, 7}, {1100, 8}, {1101, 8}, {INT_MAX, 8}};
  for (const auto& c : bands) EXPECT_EQ(GetLevelBand100(c.level), c.band) << c.level;

  // The column comes from an exact match on 1, 3, 7, 15 or 31, not from counting bits: 2 and 16
  // have one bit each, like 1, yet land in column 4 with 0 and -1.
  const struct {
    int mask, column;
  } columns[] = {{1, 0}, {3, 1}, {7, 2}, {15, 3}, {31, 4}, {0, 4}, {2, 4}, {-1, 4}, {16, 4}};
  for (const auto& c : columns) EXPECT_EQ(GetOptionMaskColumn(c.mask), c.column) << c.mask;
}

// A fee is the count times a unit price chosen by edition and kind: in edition 0, kind 0, two
// units cost 2 x 30000 = 60000 for A and 2 x 20000 = 40000 for B. Kinds 8 and -1 and a count of 0
// cost nothing. The row with 1500 units reaches 1500000000, which still fits an int32_t.
TEST_F(PriceFeeTablesTest, PerUnitFeesByEditionAndKind) {
  const struct {
    int nation, count, kind;
    int32_t feeA, feeB;
  } cases[] = {
      {0, 3, 6, 1500000, 0},  {1, 3, 6, 1500000, 0},    {2, 3, 6, 1500000, 0},       {3, 3, 6, 1200000, 0},
      {4, 3, 6, 9000, 0},     {0, 2, 0, 60000, 40000},  {1, 2, 0, 40000, 40000},     {3, 2, 0, 60000, 60000},
      {4, 2, 0, 400, 400},    {3, 1, 1, 50000, 100000}, {3, 5, 2, 600000, 0},        {0, 5, 2, 500000, 400000},
      {4, 5, 4, 10000, 4000}, {0, 1, 7, 1000000, 0},    {3, 1, 7, 400000, 0},        {0, 1, 8, 0, 0},
      {0, 1, -1, 0, 0},       {0, 0, 5, 0, 0},          {0, 1500, 7, 1500000000, 0},
  };
  for (const auto& c : cases) {
    g_iNationCode = c.nation;
    EXPECT_EQ(GetPerUnitFeeA(c.count, c.kind), c.feeA) << "nation " << c.nation << " kind " << c.kind;
    EXPECT_EQ(GetPerUnitFeeB(c.count, c.kind), c.feeB) << "nation " << c.nation << " kind " << c.kind;
  }
}

// Both ends of a band belong to it: 250 is in band 0 and 251 in band 1. Edition 3 has no upper end
// on band 5, so 1300 matches there, while the other editions stop band 5 at 1000 and go on with
// band 6 up to 1200 and band 7 from 1201.
TEST_F(PriceFeeTablesTest, GradeBandsByEdition) {
  const struct {
    int level, band;
    int others, kel;  // editions 0, 1, 2 and 4; edition 3
  } cases[] = {
      {99, 0, 0, 0},    {100, 0, 1, 1},  {250, 0, 1, 1},  {251, 0, 0, 0},  {251, 1, 1, 1},  {400, 1, 1, 1},
      {401, 2, 1, 1},   {700, 3, 1, 1},  {850, 4, 1, 1},  {851, 5, 1, 1},  {1000, 5, 1, 1}, {1001, 5, 0, 1},
      {1001, 6, 1, 0},  {1200, 6, 1, 0}, {1201, 7, 1, 0}, {1300, 7, 1, 0}, {1300, 5, 0, 1}, {1300, 8, 0, 0},
      {1300, -1, 0, 0}, {-1, 7, 1, 0},   {-1, 5, 0, 1},  // a negative level is a huge unsigned one
  };
  for (int nation = 0; nation <= 4; ++nation) {
    g_iNationCode = nation;
    for (const auto& c : cases)
      EXPECT_EQ(IsLevelInGradeBand(c.level, c.band), nation == 3 ? c.kel : c.others)
          << "nation " << nation << " level " << c.level << " band " << c.band;
  }
}

// The group is the band's parity, so it moves with the edition's bands: level 1100 is in band 6
// and thus group 0 in editions 0 and 4, but in band 5 and thus group 1 in edition 3. Level 99 has
// no band and matches neither group; groups 2 and -1 match nothing.
TEST_F(PriceFeeTablesTest, GradeBandGroupsAreTheEvenAndOddBands) {
  const struct {
    int level, group;
    int others, kel;
  } cases[] = {
      {99, 0, 0, 0},   {99, 1, 0, 0},   {100, 0, 1, 1},  {300, 1, 1, 1}, {500, 0, 1, 1},
      {600, 1, 1, 1},  {800, 0, 1, 1},  {900, 1, 1, 1},  {900, 0, 0, 0}, {1100, 0, 1, 0},
      {1100, 1, 0, 1}, {1300, 1, 1, 1}, {1300, 0, 0, 0}, {300, 2, 0, 0}, {300, -1, 0, 0},
  };
  for (int nation : {0, 3, 4}) {
    g_iNationCode = nation;
    for (const auto& c : cases)
      EXPECT_EQ(IsLevelInGradeBandGroup(c.level, c.group), nation == 3 ? c.kel : c.others)
          << "nation " << nation << " level " << c.level << " group " << c.group;
  }
}

// The price is the level times a rate. Editions 0, 1 and 2 use 100 and edition 4 uses 1, whatever
// the level; in edition 3 the rate climbs in steps, from 500 at level 50 to 1000 at 51 and 5000000
// at 1300. That last product, 6500000000, needs 64 bits.
TEST_F(PriceFeeTablesTest, LevelPriceByEdition) {
  const struct {
    int nation, level;
    int64_t price;
  } cases[] = {
      {3, 50, 25000},        {3, 51, 51000},        {3, 99, 99000},     {3, 100, 200000},
      {3, 299, 1495000},     {3, 300, 6000000},     {3, 650, 65000000}, {3, 1050, 1050000000},
      {3, 1299, 3897000000}, {3, 1300, 6500000000}, {3, 1, 500},        {4, 51, 51},
      {4, 1300, 1300},       {0, 51, 5100},         {1, 1300, 130000},  {2, 7, 700},
  };
  for (const auto& c : cases) {
    g_iNationCode = c.nation;
    EXPECT_EQ(GetLevelPriceUnit(c.level), c.price) << "nation " << c.nation << " level " << c.level;
  }
}

// The fee is a step function: nothing up to level 60, 2000 from 61 to 999, then 1000000.
TEST_F(PriceFeeTablesTest, LevelFeesAndRates) {
  const struct {
    int level;
    int64_t fee;
  } fees[] = {{0, 0}, {60, 0}, {61, 2000}, {999, 2000}, {1000, 1000000}, {1500, 1000000}};
  for (const auto& c : fees) EXPECT_EQ(GetLevelServiceFee(c.level), c.fee) << c.level;

  // Indexed by step. Steps 1 to 11 have a rate; 0, 12 and -1 lie outside and give 0 rather than
  // the nearest rate.
  const int rates[] = {0, 30, 35, 40, 45, 50, 55, 60, 70, 80, 90, 100, 0};
  for (int step = 0; step <= 12; ++step) EXPECT_EQ(GetLevelRateValue(step), rates[step]) << step;
  EXPECT_EQ(GetLevelRateValue(-1), 0);
}

// The two fees differ at one step, 5000000 against 3000000. At 2 and 3 both are steps x
// 1000000000, and 3000000000 no longer fits a signed 32-bit value.
TEST_F(PriceFeeTablesTest, MakeFiveHundredFees) {
  const struct {
    int steps;
    int64_t make500, make500To400;
  } cases[] = {{-1, 0, 0}, {0, 0, 0}, {1, 5000000, 3000000}, {2, 2000000000, 2000000000}, {3, 3000000000, 3000000000}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetMake500Fee(c.steps), c.make500) << c.steps;
    EXPECT_EQ(GetMake500To400Fee(c.steps), c.make500To400) << c.steps;
  }
}

// Cards 48016 to 48024 step down to the id just below, at (card - 48014) x 10000000 in edition 0:
// 48017 costs 3 x 10000000. Ids outside that range answer 48015 and the base price of 10000000.
// Edition 4 divides by 100.
TEST_F(PriceFeeTablesTest, CardStepPricesAndFees) {
  const struct {
    int nation, card;
    int below;
    int64_t price;
  } steps[] = {
      {0, 48016, 48015, 20000000}, {0, 48017, 48016, 30000000}, {0, 48024, 48023, 100000000},
      {0, 48015, 48015, 10000000}, {0, 48025, 48015, 10000000}, {0, 0, 48015, 10000000},
      {4, 48016, 48015, 200000},   {4, 48024, 48023, 1000000},  {4, 48030, 48015, 100000},
  };
  for (const auto& c : steps) {
    g_iNationCode = c.nation;
    // Starts at a value no row expects, so a call that leaves the price unwritten fails.
    int64_t price = -1;
    EXPECT_EQ(GetCardStepPrice(c.card, &price), c.below) << c.card;
    EXPECT_EQ(price, c.price) << "nation " << c.nation << " card " << c.card;
  }
  g_iNationCode = 0;
  // The price pointer is optional; the card below is still answered.
  EXPECT_EQ(GetCardStepPrice(48020, nullptr), 48019);

  // The step price is multiplied by 1, 4 or 6 for a count of 1, 2 or 3: 48016 costs 20000000 x 4 =
  // 80000000 for two.
  EXPECT_EQ(GetCardSplitFee(48016, 1), 20000000);
  EXPECT_EQ(GetCardSplitFee(48016, 2), 80000000);
  EXPECT_EQ(GetCardSplitFee(48024, 3), 600000000);
  EXPECT_EQ(GetCardSplitFee(48016, 0), 0);
  g_iNationCode = 4;
  EXPECT_EQ(GetCardSplitFee(48024, 2), 4000000);

  // The edition is still 4 from the check above. From a count of 2 on, the rows for 48024, 48025
  // and 48027 pay 10000000 per count, and their neighbours 48023 and 48028 pay 2000000. A count of
  // 0 or 1 is free.
  const struct {
    int card, count;
    int64_t fee;
  } process[] = {{48024, 1, 0},       {48024, 2, 20000000}, {48027, 3, 30000000},  {48023, 2, 4000000},
                 {48028, 2, 4000000}, {48015, 0, 0},        {48025, 10, 100000000}};
  for (const auto& c : process) EXPECT_EQ(GetCardProcessFee(c.card, c.count), c.fee) << c.card << " x" << c.count;
}

// The fee is 35 for each count after the first, up to three of them: 4 gives 3 x 35 = 105 and 5
// gives the same. INT_MIN must be caught before the subtraction, which would overflow.
TEST_F(PriceFeeTablesTest, SiegeWarpFeeAndSmallRules) {
  const struct {
    int count, fee;
  } fees[] = {{INT_MIN, 0}, {0, 0}, {1, 0}, {2, 35}, {3, 70}, {4, 105}, {5, 105}, {INT_MAX, 105}};
  for (const auto& c : fees) EXPECT_EQ(GetSiegeWarpFee(c.count), c.fee) << c.count;

  // These edges are not those of IsLevelInGradeBand: here 400 already belongs to band 2, there it
  // is the last level of band 1. Band 4 starts at 1200, and band 5 matches nothing.
  const struct {
    int level, band, in;
  } band4[] = {{99, 0, 0},  {100, 0, 1}, {250, 0, 1},  {251, 1, 1},  {399, 1, 1},  {400, 1, 0}, {400, 2, 1},
               {799, 2, 1}, {800, 3, 1}, {1199, 3, 1}, {1200, 4, 1}, {1200, 3, 0}, {500, 5, 0}};
  for (const auto& c : band4) EXPECT_EQ(IsLevelInBand4(c.level, c.band), c.in) << c.level << " " << c.band;

  EXPECT_EQ(MapGroupFlag(0), 24);
  EXPECT_EQ(MapGroupFlag(1), 25);
  EXPECT_EQ(MapGroupFlag(2), 0);
  EXPECT_EQ(MapGroupFlag(-1), 0);
}

// Every cell of the unit stat tables, flattened, to compare before and after.
struct StatCells {
  std::vector<int> ints;
  std::vector<float> floats;
};

StatCells ReadStatCells() {
  StatCells cells;
  // The order of the arrays here fixes the row numbers below and must match intRows and floatRows
  // in the test, or the restore would write one table's values into another.
  for (const int* row : {g_aiHpPerStat4, g_aiHpPerLevel, g_aiMpPerStat3, g_aiMpPerLevel, g_aiSpPerStat4})
    cells.ints.insert(cells.ints.end(), row, row + UNIT_CLASS_COUNT);
  for (const float* row : {g_afAttackFactorB, g_afClassRateFactor})
    cells.floats.insert(cells.floats.end(), row, row + UNIT_CLASS_COUNT);
  return cells;
}

// Positions in the two lists of ReadStatCells, counted separately for ints and floats.
constexpr int kRowHpPerStat4 = 0, kRowSpPerStat4 = 4;
constexpr int kRowAttackB = 0, kRowRate = 1;

// Serves the float cells as well, since both lists hold UNIT_CLASS_COUNT values per row.
int IntCell(int row, int cls) { return row * UNIT_CLASS_COUNT + cls; }

TEST_F(PriceFeeTablesTest, NationRuleTablesWriteOnlyTheEditionsCells) {
  // Must be taken before the first InitNationRuleTables call, because the tables are global and
  // this copy is what each edition is reset to and judged by.
  const StatCells defaults = ReadStatCells();
  // The defaults the unit rules start from.
  EXPECT_EQ(defaults.ints[IntCell(kRowHpPerStat4, 0)], 30);
  EXPECT_EQ(defaults.ints[IntCell(kRowSpPerStat4, 0)], 1000);
  EXPECT_FLOAT_EQ(defaults.floats[IntCell(kRowAttackB, 1)], 8.0f);
  for (int cls = 0; cls < 4; ++cls) EXPECT_FLOAT_EQ(defaults.floats[IntCell(kRowRate, cls)], 0.005f);
  EXPECT_EQ(g_aiHpPerLevel[UNIT_CLASS_SOHWANSU], 30);
  EXPECT_EQ(g_aiHpPerStat4[UNIT_CLASS_SOHWANSU], 0);
  EXPECT_EQ(g_aiMpPerLevel[UNIT_CLASS_SOHWANSU], 30);

  // The reset is needed because InitNationRuleTables writes an edition's own cells and does not
  // undo another's: edition 3's 20 would still stand when edition 4 is checked. Edition 4 comes
  // last and changes nothing, so the tables end at their defaults.
  for (int nation = 0; nation <= 4; ++nation) {
    // Back to the defaults for each edition.
    int* intRows[] = {g_aiHpPerStat4, g_aiHpPerLevel, g_aiMpPerStat3, g_aiMpPerLevel, g_aiSpPerStat4};
    float* floatRows[] = {g_afAttackFactorB, g_afClassRateFactor};
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < UNIT_CLASS_COUNT; ++c) intRows[r][c] = defaults.ints[IntCell(r, c)];
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < UNIT_CLASS_COUNT; ++c) floatRows[r][c] = defaults.floats[IntCell(r, c)];

    g_iNationCode = nation;
    EXPECT_EQ(InitNationRuleTables(), 1);
    StatCells expected = defaults;
    // Classes past 3 keep their rate, which the comparison of whole rows checks too.
    if (nation == 1)
      for (int cls = 0; cls < 4; ++cls) expected.floats[IntCell(kRowRate, cls)] = 0.0f;
    if (nation == 3) {
      expected.ints[IntCell(kRowHpPerStat4, 0)] = 20;
      expected.ints[IntCell(kRowSpPerStat4, 0)] = 100;
      expected.floats[IntCell(kRowAttackB, 1)] = 4.5f;
    }
    const StatCells after = ReadStatCells();
    // Whole lists are compared, so a write to any cell not named above fails. Exact float equality
    // is right here: the values are stored, not computed.
    EXPECT_EQ(after.ints, expected.ints) << "nation " << nation;
    EXPECT_EQ(after.floats, expected.floats) << "nation " << nation;

    // The zone loop calls it at every zone load: a second call changes nothing.
    EXPECT_EQ(InitNationRuleTables(), 1);
    const StatCells again = ReadStatCells();
    EXPECT_EQ(again.ints, after.ints) << "nation " << nation;
    EXPECT_EQ(again.floats, after.floats) << "nation " << nation;
  }
}
}  // namespace
