// The zone-42 unit list: eight entries at most, the pending entries
// committed over the current ones, lookups and removal.
#include "Share/unit_updates/zone_unit_list.h"

#include <gtest/gtest.h>

namespace {

// The loop pushes i from 0 to 9, so the last entry kept is i = 7: id 107, HP 50 x 7 = 350. The two
// later pushes must neither raise the count nor overwrite slot 7.
TEST(ZoneUnitListTest, PendingEntriesBeyondTheEighthAreIgnored) {
  BCZoneUnitList list;
  for (int i = 0; i < 10; ++i) list.PushPending(100 + i, 11000 + i, 50 * i, 4000 + i, 3000 + i);
  EXPECT_EQ(list.GetPendingCount(), 8);
  EXPECT_EQ(list.GetPendingId(7), 107);
  EXPECT_EQ(list.GetPendingDef(7), 11007);
  EXPECT_EQ(list.GetPendingHP(7), 350);
  EXPECT_EQ(list.GetPendingX(7), 4007);
  EXPECT_EQ(list.GetPendingZ(7), 3007);
  // Nothing is current before the commit.
  EXPECT_EQ(list.GetCurrentCount(), 0);
  EXPECT_EQ(list.Contains(100), 0);
}

// Every index query answers -1 outside 0 to 7, negative indexes too.
TEST(ZoneUnitListTest, IndexesOutsideTheListAnswerMinusOne) {
  // Validity depends on the capacity, not on the count. After one push, indexes 1 to 7 are still
  // valid and read 0, while -1 and 8 answer -1. A caller that gets 0 has therefore hit an empty
  // slot, not a bad index.
  BCZoneUnitList list;
  list.PushPending(5, 6, 7, 8, 9);
  struct {
    int index;
    int valid;
    int32_t id;
  } cases[] = {{-100000, 0, -1}, {-1, 0, -1}, {0, 1, 5}, {1, 1, 0}, {7, 1, 0}, {8, 0, -1}, {1000, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(BCZoneUnitList::IsValidIndex(c.index), c.valid);
    EXPECT_EQ(list.GetPendingId(c.index), c.id);
    EXPECT_EQ(list.GetPendingDef(c.index), c.valid ? (c.index == 0 ? 6 : 0) : -1);
    EXPECT_EQ(list.GetPendingHP(c.index), c.valid ? (c.index == 0 ? 7 : 0) : -1);
    EXPECT_EQ(list.GetPendingX(c.index), c.valid ? (c.index == 0 ? 8 : 0) : -1);
    EXPECT_EQ(list.GetPendingZ(c.index), c.valid ? (c.index == 0 ? 9 : 0) : -1);
  }
}

TEST(ZoneUnitListTest, CommitReplacesTheCurrentEntries) {
  BCZoneUnitList list;
  list.PushPending(1, 0, 0, 0, 0);
  list.PushPending(2, 0, 0, 0, 0);
  list.PushPending(3, 0, 0, 0, 0);
  list.Commit();
  EXPECT_EQ(list.GetCurrentCount(), 3);
  EXPECT_EQ(list.Contains(2), 1);
  // The next update names fewer units: the old ones are gone.
  list.ResetPending();
  // ResetPending must zero the entries as well as the count. Index 0 stays valid, so a leftover id
  // 1 would still be returned there.
  EXPECT_EQ(list.GetPendingCount(), 0);
  EXPECT_EQ(list.GetPendingId(0), 0);
  list.PushPending(9, 0, 0, 0, 0);
  list.Commit();
  EXPECT_EQ(list.GetCurrentCount(), 1);
  EXPECT_EQ(list.Contains(9), 1);
  EXPECT_EQ(list.Contains(2), 0);
  EXPECT_EQ(list.Contains(3), 0);
  // Slot 1 held unit 2 after the first commit. The second commit has one entry, yet slots past the
  // new count must also end up 0.
  EXPECT_EQ(list.m_aiServerId[1], 0);
}

TEST(ZoneUnitListTest, RemoveTakesTheFirstEntryAndMovesTheRestDown) {
  BCZoneUnitList list;
  // Id 4 is listed twice, and the other columns are multiples of the id, so a column that failed
  // to move with its id would show.
  for (int id : {4, 7, 4, 8}) list.PushPending(id, id * 10, id * 100, id, id);
  list.Commit();
  // 4, 7, 4, 8 becomes 7, 4, 8: health 800 moves to slot 2 and the freed slot 3 is zeroed. The
  // second 4 is still found until it is removed too.
  list.Remove(4);
  ASSERT_EQ(list.GetCurrentCount(), 3);
  EXPECT_EQ(list.m_aiServerId[0], 7);
  EXPECT_EQ(list.m_aiDefId[0], 70);
  EXPECT_EQ(list.m_aiServerId[1], 4);
  EXPECT_EQ(list.m_aiHealth[2], 800);
  EXPECT_EQ(list.m_aiServerId[3], 0);
  EXPECT_EQ(list.Contains(4), 1);
  list.Remove(4);
  EXPECT_EQ(list.Contains(4), 0);
  list.Remove(12345);  // not listed: nothing changes
  EXPECT_EQ(list.GetCurrentCount(), 2);
  EXPECT_EQ(list.m_aiServerId[1], 8);
}

TEST(ZoneUnitListTest, ClearEmptiesBothHalvesAndTheProcessListIsOne) {
  BCZoneUnitList list;
  list.PushPending(1, 2, 3, 4, 5);
  list.Commit();
  // This push gives the pending half an entry of its own after the commit, so Clear has data to
  // empty on both sides.
  list.PushPending(6, 7, 8, 9, 10);
  list.Clear();
  EXPECT_EQ(list.GetCurrentCount(), 0);
  EXPECT_EQ(list.GetPendingCount(), 0);
  EXPECT_EQ(list.Contains(1), 0);
  EXPECT_EQ(list.m_aiPendingServerId[1], 0);
  EXPECT_EQ(GetZoneUnitList(), &g_bcZoneUnitList);
}

}  // namespace
