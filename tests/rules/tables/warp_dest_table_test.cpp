/*
 * Checks the warp destination table as it stands at the start, after the edits
 * InitNationWarpTables makes for each nation code, and through the lookup by name. The table is
 * global and edited in place, so the fixture copies it before each test and puts it back
 * afterwards. Expected values are the defaults with small maps of edits laid over them. A test
 * thus names only what should differ, and a change in any other row fails too.
 */
#include "rules/tables/warp_dest_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>

#include "core/state/app_globals.h"

namespace {
using PointKey = std::pair<int, int>;  // zone, point
using PointEdits = std::map<PointKey, WarpPoint>;
using LevelEdits = std::map<int, int>;

// Indexed by zone: entry 3 is 40 and entry 12 is 280, the levels the name lookup below expects.
const uint16_t kDefaultLevels[WARP_DEST_COUNT] = {
    1,   80,   20,   40,   60,   100, 120,  180,  280,  100,  120,  180,  280,  380,  460,
    560, 660,  900,  300,  380,  460, 560,  660,  900,  9999, 9999, 9999, 1050, 200,  1180,
    200, 9999, 1050, 1180, 1380, 1,   1380, 9999, 9999, 1380, 1500, 1500, 100,  1180, 300,
};

// The point must lie below WARP_POINT_COUNT, since the row for zone 0 is indexed without a check.
WarpPoint DefaultPoint(int zone, int point) {
  const WarpPoint zone0[WARP_POINT_COUNT] = {
      {29056, 3712}, {3840, 8960}, {29568, 29568}, {2624, 30400}, {16000, 19584}};
  if (zone == 0) return zone0[point];
  if (zone == 8 && point < 4) return {8448, 1536};
  return {0, 0};
}

class WarpDestTableTest : public ::testing::Test {
 protected:
  // The size is that of the whole array, so all rows are saved, names included.
  void SetUp() override { std::memcpy(m_saved, g_warpDestTable, sizeof m_saved); }
  void TearDown() override {
    std::memcpy(g_warpDestTable, m_saved, sizeof m_saved);
    g_iNationCode = 0;
  }

  // Every row against the defaults with the given edits.
  static void ExpectTable(const PointEdits& points, const LevelEdits& levels, int nation) {
    for (int zone = 0; zone < WARP_DEST_COUNT; ++zone) {
      // An edit wins over the default: with the levels of nation 1, zone 1 expects 120 and not 80,
      // while zone 0 has no edit and stays at 1.
      auto level = levels.find(zone);
      EXPECT_EQ(g_warpDestTable[zone].wMinLevel, level != levels.end() ? level->second : kDefaultLevels[zone])
          << "nation " << nation << " zone " << zone;
      for (int point = 0; point < WARP_POINT_COUNT; ++point) {
        auto edit = points.find({zone, point});
        WarpPoint expected = edit != points.end() ? edit->second : DefaultPoint(zone, point);
        EXPECT_EQ(g_warpDestTable[zone].aPoints[point].x, expected.x)
            << "nation " << nation << " zone " << zone << " point " << point;
        EXPECT_EQ(g_warpDestTable[zone].aPoints[point].z, expected.z)
            << "nation " << nation << " zone " << zone << " point " << point;
      }
    }
  }

  WarpDest m_saved[WARP_DEST_COUNT];
};

// The -1 only labels failures; no nation's edits have been applied here.
TEST_F(WarpDestTableTest, DefaultsBeforeTheEditionsEdits) { ExpectTable({}, {}, -1); }

TEST_F(WarpDestTableTest, EditionEditsPerNation) {
  const PointEdits dungeons = {
      {{5, 0}, {8896, 8000}},  {{5, 1}, {31296, 31296}}, {{6, 0}, {1984, 28608}},
      {{6, 1}, {31808, 3136}}, {{7, 0}, {8256, 30912}},  {{7, 1}, {31040, 1984}},
  };
  const LevelEdits quarvLevels = {
      {1, 120}, {2, 30},   {3, 60},   {4, 90},   {5, 150},  {9, 150},  {6, 200},  {10, 200}, {7, 250},  {11, 250},
      {8, 300}, {12, 300}, {13, 330}, {19, 330}, {14, 420}, {20, 420}, {15, 520}, {21, 520}, {16, 620}, {22, 620},
  };
  const PointEdits kel = {{{13, 0}, {1984, 1728}}, {{13, 1}, {13824, 14080}}, {{13, 2}, {4064, 7328}}};
  // Four of the five points of zone 0 move to one place; the fifth keeps its default {16000,
  // 19584}.
  const PointEdits global = {
      {{0, 0}, {29248, 2496}}, {{0, 1}, {29248, 2496}}, {{0, 2}, {29248, 2496}}, {{0, 3}, {29248, 2496}}};
  const struct {
    int nation;
    const PointEdits* points;
    const LevelEdits* levels;
  } cases[] = {{0, &dungeons, nullptr},
               {1, &dungeons, &quarvLevels},
               {2, &dungeons, nullptr},
               {3, &kel, nullptr},
               {4, &global, nullptr}};
  for (const auto& c : cases) {
    // Without this the dungeon points written for nations 0 to 2 would still be there for nation
    // 3, which expects zones 5 to 7 at {0, 0}.
    std::memcpy(g_warpDestTable, m_saved, sizeof m_saved);
    g_iNationCode = c.nation;
    InitNationWarpTables();
    ExpectTable(*c.points, c.levels ? *c.levels : LevelEdits{}, c.nation);
    // A second call writes the same values.
    InitNationWarpTables();
    ExpectTable(*c.points, c.levels ? *c.levels : LevelEdits{}, c.nation);
  }
}

TEST_F(WarpDestTableTest, FindZoneByNameIgnoresAsciiCase) {
  g_warpDestTable[3].pszName = "Dark Forest";
  g_warpDestTable[7].pszName = "dark forest";  // a later row of the same name is never found
  g_warpDestTable[12].pszName = "\xB3\xB2Gate";
  // These rows come before the one searched for, so the lookup has to get past null names to reach
  // it.
  for (int zone : {0, 1, 2}) g_warpDestTable[zone].pszName = nullptr;  // not named yet

  int level = -1;
  EXPECT_EQ(FindZoneByName("DARK FOREST", &level), 3);
  EXPECT_EQ(level, 40);
  EXPECT_EQ(FindZoneByName("\xB3\xB2gATE", &level), 12);
  EXPECT_EQ(level, 280);
  EXPECT_EQ(FindZoneByName("\xB3\xB3gate", &level), -1);  // bytes above 0x7F compare as they are
  EXPECT_EQ(level, 0);
  // Set back because a miss writes 0: the next check shows that the call itself did so.
  level = -1;
  // A name that is only the beginning of a row's name does not match.
  EXPECT_EQ(FindZoneByName("Dark Fores", &level), -1);
  EXPECT_EQ(level, 0);
  level = -1;
  EXPECT_EQ(FindZoneByName(nullptr, &level), -1);
  EXPECT_EQ(level, 0);
  // The level pointer may be null when only the zone is wanted.
  EXPECT_EQ(FindZoneByName("dark FOREST", nullptr), 3);
}
}  // namespace
