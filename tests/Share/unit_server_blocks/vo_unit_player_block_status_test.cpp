// What the player block gives the status texts, the head-up boards, the
// skill window and the fishing gauge, from blocks the test server's builder
// writes: the zone block's panels by zone (and their absence in zones 26
// and 30), the event board of the named record, the duel board of the
// match record, the free skill points and the fish on the line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/unit_globals.h"
#include "Share/unit/unit_screen_hooks.h"
#include "Share/unit_fixture.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/status_text_state.h"
#include "net/chat_msg_queue.h"
#include "net/map_mark_list.h"
#include "objects/my_unit_holder.h"
#include "support/error_logs.h"
#include "support/player_block_cases.h"

namespace {

constexpr int PLAYER_DEF = 13001;

int g_pointX = -100, g_pointZ = -100, g_pointCalls = 0;
void RecordPoint(int x, int z) {
  g_pointX = x;
  g_pointZ = z;
  ++g_pointCalls;
}

class PlayerBlockStatusTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    UnitRecordSpec player;
    player.kind = 3;
    player.hp = 100;
    player.classStats = 1;
    AddUnit(PLAYER_DEF, player);
    ASSERT_EQ(OpenDefs(), 1);
    InitChatQueues();
    ResetPlayerBlockValues();
    g_statusTextState.Clear();
    g_unitScreenHooks.pfnSetZoneEventPoint = RecordPoint;
    g_pointX = g_pointZ = -100;
    g_pointCalls = 0;
    m_player = MakeUnit(PLAYER_DEF);
    g_bcMyUnit.SetUnit(m_player);
    RemoveErrorLogs();
  }
  void TearDown() override {
    g_unitScreenHooks.pfnSetZoneEventPoint = nullptr;
    g_statusTextState.Clear();
    ReleaseChatQueues();
    UnitWorldTest::TearDown();
  }
  int Apply(const std::string& name) {
    const std::vector<uint8_t> block = PlayerBlockCase(name);
    return m_player->ApplyServerBlockC(block.data());
  }
  static StatusTextState Status() {
    StatusTextState s;
    g_statusTextState.Read(&s);
    return s;
  }

  BCVoUnit* m_player = nullptr;
};

}  // namespace

// Zone 26: the event point is the position line's two values and the big
// map's point; the three words mark the units the overlay always shows.
// A block without the zone block takes the point away.
TEST_F(PlayerBlockStatusTest, ZoneTwentySixGivesThePointAndTheMarkedUnits) {
  g_iCurrentZone = 26;
  ASSERT_EQ(Apply("zone26_point"), 1) << JoinedErrorLogs();
  StatusTextState s = Status();
  EXPECT_EQ(s.aiPosition[0], 12);
  EXPECT_EQ(s.aiPosition[1], 34);
  EXPECT_EQ(g_pointCalls, 1);
  EXPECT_EQ(g_pointX, 12);
  EXPECT_EQ(g_pointZ, 34);
  EXPECT_EQ(g_aiMarkedUnitIds[0], 9101);
  EXPECT_EQ(g_aiMarkedUnitIds[1], 9102);
  EXPECT_EQ(g_aiMarkedUnitIds[2], 9103);

  ASSERT_EQ(Apply("flags0"), 1);
  s = Status();
  EXPECT_EQ(s.aiPosition[0], -1);
  EXPECT_EQ(s.aiPosition[1], -1);
  EXPECT_EQ(g_pointX, -1);
  EXPECT_EQ(g_pointZ, -1);
  EXPECT_EQ(g_aiMarkedUnitIds[0], 9101) << "the marked units stay";
  // A new zone marks nobody until its block names them.
  ResetPlayerBlockValues();
  for (int id : g_aiMarkedUnitIds) EXPECT_EQ(id, -1);
}

// Zone 30: the three points of the points panel (-1 each without the zone
// block) and the three marked units.
TEST_F(PlayerBlockStatusTest, ZoneThirtyGivesThePointsPanelAndTheMarkedUnits) {
  g_iCurrentZone = 30;
  ASSERT_EQ(Apply("zone30_points"), 1) << JoinedErrorLogs();
  StatusTextState s = Status();
  EXPECT_EQ(s.aiZonePoints[0], 123);
  EXPECT_EQ(s.aiZonePoints[1], 45);
  EXPECT_EQ(s.aiZonePoints[2], 6);
  EXPECT_EQ(g_aiMarkedUnitIds[0], 9201);
  EXPECT_EQ(g_aiMarkedUnitIds[1], 0);
  EXPECT_EQ(g_aiMarkedUnitIds[2], 9203);
  EXPECT_EQ(g_pointCalls, 0) << "zone 30 has no event point";
  ASSERT_EQ(Apply("flags0"), 1);
  s = Status();
  for (int v : s.aiZonePoints) EXPECT_EQ(v, -1);
  // Section 78 is the stored points below them.
  ASSERT_EQ(Apply("stored_points"), 1);
  EXPECT_EQ(Status().iStoredPoints, 321);
  EXPECT_EQ(g_playerBlockValues.wValue78, 321);
}

// Zone 31: the 0xFF form counts the three siege units, the other form is
// the siege ranking's names and values; neither touches the other.
TEST_F(PlayerBlockStatusTest, ZoneThirtyOneGivesTheSiegeCountsOrTheRanking) {
  g_iCurrentZone = 31;
  ASSERT_EQ(Apply("zone31_counts"), 1) << JoinedErrorLogs();
  StatusTextState s = Status();
  EXPECT_EQ(s.aiSiegeUnitCounts[0], 4);
  EXPECT_EQ(s.aiSiegeUnitCounts[1], 5);
  EXPECT_EQ(s.aiSiegeUnitCounts[2], 6);
  EXPECT_EQ(s.iRankCount, 0);
  ASSERT_EQ(Apply("zone31_ranking"), 1) << JoinedErrorLogs();
  s = Status();
  EXPECT_EQ(s.iRankCount, 2);
  EXPECT_STREQ(s.aRanks[0].szName, "Crows");
  EXPECT_EQ(s.aRanks[0].iScore, 70);
  EXPECT_STREQ(s.aRanks[1].szName, "Owls");
  EXPECT_EQ(s.aRanks[1].iScore, 60);
  EXPECT_EQ(s.aiSiegeUnitCounts[2], 6);
}

// A ranking zone: the five names in order (an empty one stays a free
// entry) and the zone value as the player's own score; a shorter table
// later empties the entries past it.
TEST_F(PlayerBlockStatusTest, ARankingZoneGivesTheNamesAndThePlayersScore) {
  g_iCurrentZone = 24;
  ASSERT_EQ(Apply("zone24_ranking"), 1) << JoinedErrorLogs();
  StatusTextState s = Status();
  EXPECT_EQ(s.iRankCount, 5);
  EXPECT_EQ(s.iPlayerContestScore, -3);
  const char* names[5] = {"Ann", "", "Bo", "Cy", "Di"};
  const int scores[5] = {50, 0, 40, 30, 20};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(s.aRanks[i].szName, names[i]) << i;
    EXPECT_EQ(s.aRanks[i].iScore, scores[i]) << i;
  }
  g_iCurrentZone = 31;
  ASSERT_EQ(Apply("zone31_ranking"), 1);
  s = Status();
  EXPECT_EQ(s.iRankCount, 2);
  EXPECT_STREQ(s.aRanks[2].szName, "");
  EXPECT_EQ(s.aRanks[2].iScore, 0);
}

// Zones 37 and 38: the map-mark counters 0, 1 and 5 are the counts of the
// team kinds 0, 1 and 5; the zone value is the player's score.
TEST_F(PlayerBlockStatusTest, ZoneThirtySevenGivesTheTeamCounts) {
  g_iCurrentZone = 37;
  ASSERT_EQ(Apply("zone37_teams"), 1) << JoinedErrorLogs();
  const StatusTextState s = Status();
  EXPECT_EQ(s.aiTeamKindCounts[0], 11);
  EXPECT_EQ(s.aiTeamKindCounts[1], 22);
  EXPECT_EQ(s.aiTeamKindCounts[2], 33);
  EXPECT_EQ(s.iPlayerContestScore, 8);
  EXPECT_EQ(s.iRankCount, 5);
  EXPECT_STREQ(s.aRanks[4].szName, "Epsilon");
}

// The named record is the event board: present, its title and label;
// absent, off with an empty title (the label as it was).
TEST_F(PlayerBlockStatusTest, TheNamedRecordTurnsTheEventBoardOnAndOff) {
  ASSERT_EQ(Apply("event_board_on"), 1) << JoinedErrorLogs();
  StatusTextState s = Status();
  EXPECT_EQ(s.byEventBoardActive, 1);
  EXPECT_STREQ(s.szEventBoardTitle, "Harvest Cup");
  EXPECT_EQ(s.iEventBoardLabel, 1);
  ASSERT_EQ(Apply("event_board_off"), 1) << JoinedErrorLogs();
  s = Status();
  EXPECT_EQ(s.byEventBoardActive, 0);
  EXPECT_STREQ(s.szEventBoardTitle, "");
  EXPECT_EQ(s.iEventBoardLabel, 1);
}

// The match record is the duel board: the left side the player's own place
// and level, the right side the opponent's, the two scores in order.
TEST_F(PlayerBlockStatusTest, TheMatchRecordFillsTheDuelBoardsSides) {
  m_player->m_vPos = Vec3{1300.7f, 0.0f, 2049.2f};
  m_player->m_wLevel = 77;
  ASSERT_EQ(Apply("match"), 1) << JoinedErrorLogs();
  const StatusTextState s = Status();
  EXPECT_EQ(s.awDuelScores[0], 7);
  EXPECT_EQ(s.awDuelScores[1], 3);
  EXPECT_EQ(s.awDuelCounts[0], m_player->GetLevel());
  EXPECT_EQ(s.awDuelCounts[1], 412);
  EXPECT_EQ(s.aiDuelPositions[0][0], 1300);
  EXPECT_EQ(s.aiDuelPositions[0][1], 2049);
  EXPECT_EQ(s.aiDuelPositions[1][0], 2560);
  EXPECT_EQ(s.aiDuelPositions[1][1], 3850);
}

// Section 43 is the free skill points; a block cut inside it leaves them.
TEST_F(PlayerBlockStatusTest, SectionFortyThreeGivesTheFreeSkillPoints) {
  const std::vector<uint8_t> whole = PlayerBlockCase("skill_points");
  ASSERT_EQ(whole.size(), 16u);
  std::vector<uint8_t> cut(whole.begin(), whole.end() - 1);
  cut[0] = uint8_t(cut.size());
  EXPECT_EQ(m_player->ApplyServerBlockC(cut.data()), 0);
  EXPECT_EQ(m_player->GetAux4988(), 0);
  TakeErrorLogs();
  ASSERT_EQ(m_player->ApplyServerBlockC(whole.data()), 1);
  EXPECT_EQ(m_player->GetAux4988(), 5);
}

// The fish on the line: with the bite, status word 2 gives the phase and
// the pull and section 61 the fish's definition as the fishing command's
// third parameter; outside the fishing command the value is only kept.
TEST_F(PlayerBlockStatusTest, TheFishOnTheLineBecomesTheFishingCommandsThirdParameter) {
  m_player->m_cmd.m_iCmdCode = UNIT_CMD_FISHING;
  ASSERT_EQ(Apply("fish_bite"), 1) << JoinedErrorLogs();
  // The command record is packed: its fields are read by copy.
  BSUnitCmd cmd = m_player->m_cmd;
  EXPECT_EQ(uint32_t(cmd.m_iParam1), 1u);
  EXPECT_EQ(uint32_t(cmd.m_iParam2), 60u);
  EXPECT_EQ(uint32_t(cmd.m_iParam3), 47303u);

  m_player->m_cmd = BSUnitCmd{};
  m_player->m_cmd.m_iCmdCode = 1001;
  ASSERT_EQ(Apply("fish_bite"), 1);
  cmd = m_player->m_cmd;
  EXPECT_EQ(uint32_t(cmd.m_iParam3), 0u);
  EXPECT_EQ(m_player->m_playerBlock.dwValue61, 47303u);
}
