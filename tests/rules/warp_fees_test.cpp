/*
 * Checks the warp fees, the point costs and the zone predicates and text ids that go with them.
 * The expected fees come from a table kept here by groups of zones, which ExpectedFee turns into
 * an answer for one zone. The loops run from -3 to 50, so zones below, between and above the
 * listed ones are covered as well.
 */
#include "rules/warp_fees.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

#include "windows/quest/shared_small_functions.h"
#include "world/zone_groups.h"

namespace {
// One fee and point cost shared by a set of zones. No zone may stand in two rows, as the later row
// would win.
struct ZoneFeeRow {
  std::set<int> zones;
  int64_t fee;
  int pointCost;
};

// The fee table by destination zone; every zone not listed pays 5,000
// (smaller table 10,000), every zone up to 4 nothing.
const ZoneFeeRow kFeeRows[] = {
    {{5, 9}, 30000, 200},       {{6, 10}, 50000, 300},           {{7, 11}, 200000, 400},
    {{8, 12}, 500000, 500},     {{13, 19}, 1000000, 700},        {{14, 20}, 2000000, 1000},
    {{15, 21}, 4000000, 1500},  {{16, 22}, 6000000, 2000},       {{17, 23}, 15000000, 3000},
    {{27, 32}, 30000000, 5000}, {{29, 33, 43}, 45000000, 10000}, {{34, 36, 39, 40, 41}, 150000000, 10000},
};

void ExpectedFee(int zone, int64_t* fee, int* pointCost) {
  *fee = 5000;
  *pointCost = 10000;
  // Negative zones fall under this too, hence the fee of 0 for INT_MIN.
  if (zone <= 4) {
    *fee = 0;
    *pointCost = 0;
    return;
  }
  // Zone 9 finds the first row and gives 30000 and 200; zone 24 finds none and keeps 5000 and
  // 10000.
  for (const ZoneFeeRow& row : kFeeRows)
    if (row.zones.count(zone)) {
      *fee = row.fee;
      *pointCost = row.pointCost;
    }
}

TEST(WarpFeesTest, NamedCases) {
  EXPECT_EQ(GetWarpFeeByLevel(0, 399), 0);
  EXPECT_EQ(GetWarpFeeByLevel(0, 400), 4000000);
  EXPECT_EQ(GetWarpFeeByZone(3), 0);
  EXPECT_EQ(GetWarpFeeByZone(9), 30000);
  EXPECT_EQ(GetWarpFeeByZone(43), 45000000);
  EXPECT_EQ(GetWarpFeeByZone(24), 5000);
}

// From level 400 the fee is level x 10000, so 1234 gives 12340000. For INT_MAX the product needs
// 64 bits.
TEST(WarpFeesTest, LevelFeeIgnoresTheZone) {
  const struct {
    int level;
    int64_t fee;
  } cases[] = {
      {INT_MIN, 0}, {0, 0}, {1, 0}, {399, 0}, {400, 4000000}, {1234, 12340000}, {INT_MAX, int64_t(INT_MAX) * 10000}};
  for (const auto& c : cases)
    for (int zone : {-1, 0, 9, 43, 99}) EXPECT_EQ(GetWarpFeeByLevel(zone, c.level), c.fee) << c.level << " " << zone;
}

TEST(WarpFeesTest, ZoneFeesAndPointCostsOverEveryZone) {
  for (int zone = -3; zone <= 50; ++zone) {
    int64_t fee;
    int pointCost;
    ExpectedFee(zone, &fee, &pointCost);
    EXPECT_EQ(GetWarpFeeByZone(zone), fee) << zone;
    EXPECT_EQ(GetWarpPointCost(zone), pointCost) << zone;
    // This variant takes a level as well, but the fee must stay that of the zone alone.
    for (int level : {1, 399, 1500}) EXPECT_EQ(GetWarpFeeByZoneN3(zone, level), fee) << zone << " " << level;
  }
  EXPECT_EQ(GetWarpFeeByZone(INT_MIN), 0);
  EXPECT_EQ(GetWarpFeeByZone(INT_MAX), 5000);
}

TEST(WarpFeesTest, ZoneGroupsOfTheFeeTable) {
  for (int zone = -3; zone <= 50; ++zone) {
    EXPECT_EQ(IsChungaeStairZone(zone), zone == 27 || zone == 32) << zone;
    EXPECT_EQ(IsCharonLandZone(zone), zone == 29 || zone == 33 || zone == 43) << zone;
    EXPECT_EQ(IsCharonLand2OrGridZone(zone), zone == 34 || zone == 36 || zone == 39 || zone == 40 || zone == 41)
        << zone;
  }
}

TEST(WarpFeesTest, ZoneNpcTextIds) {
  for (int zone = -3; zone <= 50; ++zone) {
    int expected = 533;
    if (zone == 24 || zone == 25) expected = 794;
    if (zone == 28 || zone == 31) expected = 1362;
    if (zone == 30 || zone == 37 || zone == 38) expected = 1440;
    EXPECT_EQ(GetZoneNpcTextId(zone), expected) << zone;
  }
}
}  // namespace
