/*
 * Checks three lookups by NPC id: the world position, its tile and the tile for quests. The tile
 * lookups must agree with each other for the ids tried, apart from one that the quest lookup
 * lacks. A failed lookup returns false and leaves its outputs alone, so the tests fill them with
 * recognisable values first.
 */
#include "rules/npc_position_tables.h"

#include <gtest/gtest.h>

TEST(NpcPositionTablesTest, TheFirstRowOfAnIdWins) {
  float x = 0, z = 0;
  ASSERT_TRUE(GetNpcWorldPos(18431, &x, &z));
  EXPECT_FLOAT_EQ(x, 30018.463f);
  EXPECT_FLOAT_EQ(z, 2143.648f);
  ASSERT_TRUE(GetNpcWorldPos(18424, &x, &z));
  EXPECT_FLOAT_EQ(x, 29248.0f);
  EXPECT_FLOAT_EQ(z, 3776.0f);
}

// 18424 shows the truncation: 29248 / 128 = 228.5 gives 228 and 3776 / 128 = 29.5 gives 29.
TEST(NpcPositionTablesTest, TilesAreTruncatedCoordinatesOver128) {
  struct Case {
    int id, tileX, tileZ;
  };
  // 18431 first row: 30018 / 128 = 234, 2143 / 128 = 16; 18363 is the last row.
  const Case cases[] = {{18000, 221, 15}, {18424, 228, 29}, {18431, 234, 16}, {18363, 105, 20}, {18202, 13, 69}};
  for (const Case& c : cases) {
    int tx = -1, tz = -1;
    ASSERT_TRUE(GetNpcTilePos(c.id, &tx, &tz)) << c.id;
    EXPECT_EQ(tx, c.tileX) << c.id;
    EXPECT_EQ(tz, c.tileZ) << c.id;
  }
}

TEST(NpcPositionTablesTest, TheQuestTableIsTheWorldTableWithout18424) {
  int tx = 77, tz = 88;
  EXPECT_FALSE(GetQuestNpcTilePos(18424, &tx, &tz));
  EXPECT_EQ(tx, 77);
  EXPECT_EQ(tz, 88);
  // Every other NPC of the world table, first to last, is there with the same tile.
  for (int id : {18000, 18009, 18105, 18204, 18306, 18412, 18419, 18425, 18431, 18411, 18402, 18418, 18407, 18408,
                 18409, 18353, 18363}) {
    int wx = 0, wz = 0, qx = -1, qz = -1;
    ASSERT_TRUE(GetNpcTilePos(id, &wx, &wz)) << id;
    ASSERT_TRUE(GetQuestNpcTilePos(id, &qx, &qz)) << id;
    EXPECT_EQ(qx, wx) << id;
    EXPECT_EQ(qz, wz) << id;
  }
}

TEST(NpcPositionTablesTest, UnknownIdsAndTheEndMarkerWriteNothing) {
  for (int id : {18010, -1, 0, 18432}) {
    float x = 5.5f, z = 6.5f;
    int tx = 7, tz = 8;
    EXPECT_FALSE(GetNpcWorldPos(id, &x, &z)) << id;
    EXPECT_FALSE(GetNpcTilePos(id, &tx, &tz)) << id;
    EXPECT_FALSE(GetQuestNpcTilePos(id, &tx, &tz)) << id;
    // 5.5 and 6.5 are exact in binary, so plain equality is enough here.
    EXPECT_EQ(x, 5.5f);
    EXPECT_EQ(z, 6.5f);
    EXPECT_EQ(tx, 7);
    EXPECT_EQ(tz, 8);
  }
}
