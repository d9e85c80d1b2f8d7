/*
 * Checks a fixed list that pairs a gate's object id with a unit id: an add takes the first free
 * slot, a removal frees the slot of the given gate, and a lookup gives a unit the gate of its
 * partner. The list is one global, so the fixture clears it before and after each test. A refused
 * add or removal returns 0 and logs one line, which the tests read back from their own folder.
 */
#include "rules/siege_warp_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/error_logs.h"
#include "support/temp_dir.h"

namespace {
using Logs = std::vector<std::string>;

// The list logs into the error-log files of the test's own folder.
class SiegeWarpListTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ClearSiegeWarpList();
  }
  void TearDown() override {
    ClearSiegeWarpList();
    TempDirTest::TearDown();
  }
  static void ExpectSlot(int slot, int objId, int unitId) {
    EXPECT_EQ(g_siegeWarpList.aSlots[slot].iWarpObjId, objId) << slot;
    EXPECT_EQ(g_siegeWarpList.aSlots[slot].iUnitId, unitId) << slot;
  }
};

TEST_F(SiegeWarpListTest, StartsAndClearsFree) {
  for (int slot = 0; slot < SIEGE_WARP_SLOT_COUNT; ++slot) ExpectSlot(slot, -1, 0);
  EXPECT_EQ(g_siegeWarpList.iCount, 0);
  EXPECT_EQ(AddSiegeWarpToList(500, 19012), 1);
  ClearSiegeWarpList();
  for (int slot = 0; slot < SIEGE_WARP_SLOT_COUNT; ++slot) ExpectSlot(slot, -1, 0);
  EXPECT_EQ(g_siegeWarpList.iCount, 0);
}

TEST_F(SiegeWarpListTest, FreedSlotIsReusedAndAFullListRefuses) {
  // The ninth add has unit 19012 + 8 % 8, which is 19012 again: a unit id may repeat in the list.
  for (int i = 0; i < 9; ++i) ASSERT_EQ(AddSiegeWarpToList(100 + i, 19012 + i % 8), 1);
  EXPECT_EQ(g_siegeWarpList.iCount, 9);
  EXPECT_EQ(RemoveWarpFromList(100), 1);
  ExpectSlot(0, -1, 0);
  EXPECT_EQ(g_siegeWarpList.iCount, 8);

  EXPECT_EQ(AddSiegeWarpToList(200, 19019), 1);
  ExpectSlot(0, 200, 19019);
  // Slot 0 is taken again, so the next free one is slot 9, the last of ten.
  EXPECT_EQ(AddSiegeWarpToList(201, 19018), 1);
  ExpectSlot(9, 201, 19018);
  EXPECT_EQ(g_siegeWarpList.iCount, 10);
  EXPECT_EQ(ReadErrorLogs(), Logs{});

  // The eleventh live pair.
  EXPECT_EQ(AddSiegeWarpToList(300, 19013), 0);
  EXPECT_EQ(ReadErrorLogs(), Logs{"AddSiegeWarpToList Error"});
  EXPECT_EQ(g_siegeWarpList.iCount, 10);
  for (int slot = 0; slot < SIEGE_WARP_SLOT_COUNT; ++slot) EXPECT_NE(g_siegeWarpList.aSlots[slot].iWarpObjId, 300);
}

TEST_F(SiegeWarpListTest, RemovingAnUnknownGateLogsAndChangesNothing) {
  ASSERT_EQ(AddSiegeWarpToList(7, 19014), 1);
  EXPECT_EQ(RemoveWarpFromList(8), 0);
  EXPECT_EQ(ReadErrorLogs(), Logs{"RemoveWarpFromList Error"});
  // A free slot's -1 is no gate.
  EXPECT_EQ(RemoveWarpFromList(-1), 0);
  // Reading the logs does not empty them, so the first message is still there.
  EXPECT_EQ(ReadErrorLogs(), (Logs{"RemoveWarpFromList Error", "RemoveWarpFromList Error"}));
  ExpectSlot(0, 7, 19014);
  EXPECT_EQ(g_siegeWarpList.iCount, 1);
  // The same gate twice is removed once.
  EXPECT_EQ(RemoveWarpFromList(7), 1);
  EXPECT_EQ(RemoveWarpFromList(7), 0);
  EXPECT_EQ(g_siegeWarpList.iCount, 0);
}

TEST_F(SiegeWarpListTest, UnitsFindTheGateOfTheirPartner) {
  ASSERT_EQ(AddSiegeWarpToList(41, 19013), 1);
  ASSERT_EQ(AddSiegeWarpToList(42, 19014), 1);
  ASSERT_EQ(AddSiegeWarpToList(43, 19019), 1);
  // Partners are an even id and the odd one after it: a gate listed for 19013 is found by 19012,
  // but 19013 itself gets 0. 19016 and 19017 are partners with no gate listed, and 19011 and 19020
  // lie just outside the pairs.
  const struct {
    int unit, gate;
  } cases[] = {
      {19012, 41}, {19013, 0}, {19015, 42}, {19014, 0}, {19018, 43}, {19019, 0},
      {19016, 0},  {19017, 0}, {19011, 0},  {19020, 0}, {0, 0},      {-1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FindSiegeWarpForUnit(c.unit), c.gate) << c.unit;

  ASSERT_EQ(RemoveWarpFromList(41), 1);
  EXPECT_EQ(FindSiegeWarpForUnit(19012), 0);
}
}  // namespace
