/*
 * Checks yes-or-no functions over zone and unit ids against lists written out as text. Each table
 * row joins a function to its list, and ExpectMatches compares the two for every id in a range, so
 * an id too many fails just as a missing one does. The PK rule also depends on a level and has its
 * own test.
 */
#include "rules/tables/attack_id_groups.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/id_list_text.h"

namespace {
struct GroupCase {
  const char* name;
  bool (*fn)(int);
  const char* values;
};

// Groups may overlap: zones 26 and 30 are both battle and free-PK zones.
const GroupCase kZoneGroups[] = {
    {"IsMagicDungeon1Zone", IsMagicDungeon1Zone, "5, 9"},
    {"IsMagicDungeon2Zone", IsMagicDungeon2Zone, "6, 10"},
    {"IsMagicDungeon3Zone", IsMagicDungeon3Zone, "7, 11"},
    {"IsMagicDungeon4Zone", IsMagicDungeon4Zone, "8, 12"},
    {"IsSnowMap1Zone", IsSnowMap1Zone, "13, 19"},
    {"IsSnowMap2Zone", IsSnowMap2Zone, "14, 20"},
    {"IsSandMap1Zone", IsSandMap1Zone, "15, 21"},
    {"IsSandMap2Zone", IsSandMap2Zone, "16, 22"},
    {"IsChaosValleyZone", IsChaosValleyZone, "17, 23"},
    {"IsBattleZone", IsBattleZone, "26, 28, 30, 31"},
    {"IsFreePkZone", IsFreePkZone, "26, 30"},
};

// 19086 to 19088 belong to the last two groups at once, so a change to one list may concern the
// other.
const GroupCase kUnitGroups[] = {
    {"IsUnattackableSpecialUnit", IsUnattackableSpecialUnit, "18401, 18410, 18436"},
    {"IsGuildOwnedUnit", IsGuildOwnedUnit, "16228, 18422, 19007"},
    {"IsMecaMountType1", IsMecaMountType1, "10001-10005"},
    {"IsMecaMountType2", IsMecaMountType2, "10006-10009"},
    {"IsSpecialUnitGroup19022", IsSpecialUnitGroup19022, "19022-19024, 19086-19088"},
    {"IsOwnedToolTarget", IsOwnedToolTarget, "19086-19088"},
};

// The two extreme values lie outside the scanned range and catch a range test with only one bound,
// or one that overflows.
void ExpectMatches(const GroupCase& c, int first, int last) {
  IdListText list(c.values);
  for (int v = first; v <= last; ++v) EXPECT_EQ(c.fn(v), list.Contains(v)) << c.name << " " << v;
  EXPECT_FALSE(c.fn(INT_MIN)) << c.name;
  EXPECT_FALSE(c.fn(INT_MAX)) << c.name;
}
}  // namespace

TEST(AttackIdGroupsTest, ZoneGroupsHoldExactlyTheirZones) {
  for (const GroupCase& c : kZoneGroups) ExpectMatches(c, -1, 200);
  // Zone 18 is in none of the groups.
  for (const GroupCase& c : kZoneGroups) EXPECT_FALSE(c.fn(18)) << c.name;
}

TEST(AttackIdGroupsTest, UnitGroupsHoldExactlyTheirUnits) {
  for (const GroupCase& c : kUnitGroups) ExpectMatches(c, kIdRangeFirst, kIdRangeLast);
}

TEST(AttackIdGroupsTest, PkIsForbiddenInTheTownsDungeonsAndLowLevelsOf24And25) {
  IdListText forbidden("0-17, 19-23, 35");
  for (int zone = 0; zone <= 200; ++zone)
    for (int level : {-1, 0, 6, 7, 100}) {
      // The level matters in zones 24 and 25 only, where 6 is the last forbidden level and 7 the
      // first allowed. The levels tried lie on both sides of that step.
      bool want = forbidden.Contains(zone) || ((zone == 24 || zone == 25) && level <= 6);
      EXPECT_EQ(IsPkForbiddenZone(zone, level), want) << "zone " << zone << " level " << level;
    }
  EXPECT_TRUE(IsPkForbiddenZone(24, 6));
  EXPECT_FALSE(IsPkForbiddenZone(24, 7));
  EXPECT_FALSE(IsPkForbiddenZone(18, 0));
  // Every zone index up to 5, whatever the level.
  EXPECT_TRUE(IsPkForbiddenZone(-1, 100));
}
