/*
 * Checks which of two sides' open level brackets takes in a level, and when a side counts as full
 * for the chosen server's group. The first test passes a band state and a level straight in. The
 * second goes through the shared globals: the event state, the player's unit and the login state,
 * so each must be written before the call that reads it and put back at the end.
 */
#include "windows/social/level_bracket_check.h"

#include <gtest/gtest.h>

#include <mutex>

#include "Share/unit/vo_unit.h"
#include "frontend/login_state.h"
#include "objects/my_unit_holder.h"

namespace {
LevelBandEventState Band(int open0, int bracket0, int open1, int bracket1) {
  LevelBandEventState band{};
  band.abActive[0] = open0;
  band.aiSlot[0] = bracket0;
  band.abActive[1] = open1;
  band.aiSlot[1] = bracket1;
  return band;
}

// A row outside the table writes no group but is still stored as the selection, which is how the
// tests choose no server with row -1.
void ChooseServer(int row, int count, int group) {
  std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
  g_iServerCount = count;
  if (row >= 0 && row < MAX_SERVER_ROWS) g_aiServerGroup[row] = group;
  g_iSelectedServer.store(row);
}
}  // namespace

// Each bracket's edges, with the side that holds it open or the other one.
TEST(LevelBracketCheckTest, LevelsFindTheOpenBracketOfTheirSide) {
  struct Case {
    int open0, bracket0, open1, bracket1, level;
    int found, side, bracket;
  } cases[] = {
      {1, 0, 1, 1, 99, 0, 0, 0},
      {1, 0, 1, 1, 100, 1, 0, 0},
      {1, 0, 1, 1, 250, 1, 0, 0},
      {1, 0, 0, 1, 251, 0, 0, 0},
      {1, 0, 1, 1, 251, 1, 1, 1},
      {0, 0, 1, 1, 250, 0, 0, 0},
      {1, 2, 1, 3, 401, 1, 0, 2},
      {1, 2, 1, 3, 700, 1, 1, 3},
      {1, 4, 1, 5, 850, 1, 0, 4},
      {1, 4, 1, 5, 1000, 1, 1, 5},
      {1, 6, 1, 7, 1200, 1, 0, 6},
      {1, 6, 1, 7, 1201, 1, 1, 7},
      {1, 6, 1, 7, 99999, 1, 1, 7},
      {1, 6, 1, 7, 400, 0, 0, 0},
      // A side holding a bracket of the other side, or one outside 0..7.
      {1, 1, 0, 0, 300, 0, 0, 0},
      {0, 0, 1, 0, 200, 0, 0, 0},
      {1, 8, 1, -1, 1300, 0, 0, 0},
      {1, -2, 1, 9, 100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bracket0 << "/" << c.bracket1 << " level " << c.level);
    // Both start at -5 so that the zeros expected on a miss prove that the call wrote them.
    int side = -5, bracket = -5;
    EXPECT_EQ(FindLevelBracketOf(Band(c.open0, c.bracket0, c.open1, c.bracket1), c.level, &side, &bracket), c.found);
    EXPECT_EQ(side, c.side);
    EXPECT_EQ(bracket, c.bracket);
  }
}

TEST(LevelBracketCheckTest, ThePlayersLevelAndTheChosenServersGroup) {
  int side = -1, bracket = -1;
  g_levelBandEvent.Write(Band(1, 0, 1, 3));
  EXPECT_EQ(FindLevelBracket(&side, &bracket), 0);  // no player unit
  EXPECT_EQ(side, 0);
  EXPECT_EQ(bracket, 0);
  BCVoUnit me;
  me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  me.m_wLevel = 600;
  g_bcMyUnit.Set(&me);
  EXPECT_EQ(FindLevelBracket(&side, &bracket), 1);
  EXPECT_EQ(side, 1);
  EXPECT_EQ(bracket, 3);
  g_bcMyUnit.ClearUnit();

  LevelBandEventState band = Band(1, 0, 1, 3);
  // Side 1 holds 19 and side 0 holds 20 for group 7, one on each edge of full. Group 255 is the
  // last with a count, so 256 and -1 answer not full.
  band.aaiTable[1][7] = 19;
  band.aaiTable[0][7] = 20;
  band.aaiTable[1][255] = 25;
  g_levelBandEvent.Write(band);
  struct Case {
    int row, count, group, side;
    bool full;
  } cases[] = {
      {-1, 3, 7, 1, true},  // no row chosen
      {5, 3, 7, 1, true},   // a row beyond the list
      {1, 3, 7, 1, false},  // 19 is not full
      {1, 3, 7, 0, true},   // 20 is
      {1, 3, 255, 1, true}, {1, 3, 256, 1, false}, {1, 3, -1, 1, false}, {1, 3, 7, 2, false}, {1, 3, 7, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " group " << c.group << " side " << c.side);
    ChooseServer(c.row, c.count, c.group);
    EXPECT_EQ(IsLevelBracketFull(c.side), c.full);
  }
  // The selection and the band outlive this test, so both are emptied for the next one.
  ChooseServer(-1, 0, 0);
  g_levelBandEvent.Clear();
}
