/*
 * Checks a fixed-capacity list that stores placements in insertion order and looks up a height by
 * definition id and x, z position.
 */
#include "world/npc_placement_list.h"

#include <gtest/gtest.h>

namespace {

TEST(NpcPlacementListTest, FindsTheFirstEntryWithinOneUnit) {
  NpcPlacementList list;
  list.Add(7, 0.5f, 100.5f, 12.0f, 200.0f);
  list.Add(7, 0.0f, 101.0f, 13.0f, 199.5f);
  list.Add(8, 0.0f, 101.5f, 14.0f, 199.0f);
  // At x = 101.6 the first entry is 1.1 away and fails, so the second, 0.6 away, answers 13. A
  // miss sets the height to 0.
  struct Case {
    int def;
    float x, z;
    int found;
    float y;
  } cases[] = {
      {7, 101.5f, 199.0f, 1, 12.0f},  // both bounds exactly 1.0 away
      {7, 101.6f, 199.0f, 1, 13.0f},  // past the first, within the second
      {7, 102.1f, 199.0f, 0, 0.0f},  {7, 100.5f, 201.1f, 0, 0.0f},
      {8, 101.5f, 199.0f, 1, 14.0f}, {9, 101.5f, 199.0f, 0, 0.0f},
  };
  for (const Case& c : cases) {
    float y = -1.0f;
    EXPECT_EQ(list.FindHeight(c.def, c.x, c.z, &y), c.found) << c.def << " " << c.x;
    EXPECT_EQ(y, c.y) << c.def << " " << c.x;
  }
}

TEST(NpcPlacementListTest, KeepsTheFirst128) {
  NpcPlacementList list;
  // Ids 128 and 129 arrive when the list is full and are dropped, leaving 127 as the last one
  // found.
  for (int i = 0; i < 130; ++i) list.Add(i, 0, float(i), float(i), float(i));
  EXPECT_EQ(list.m_iCount, NPC_PLACEMENT_MAX);
  float y = 0;
  EXPECT_EQ(list.FindHeight(127, 127.0f, 127.0f, &y), 1);
  EXPECT_EQ(list.FindHeight(128, 128.0f, 128.0f, &y), 0);
  list.Clear();
  EXPECT_EQ(list.FindHeight(0, 0, 0, &y), 0);
}

}  // namespace
