// World updates from the test server over a real connection: the player
// blocks they carry change the player's level, money, HP, MP and maxima,
// the head-up value record and the day clock, one update at a time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Share/unit_fixture.h"
#include "Share/unit_server_blocks/hud_value_block.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "Share/unit_updates/world_update_apply.h"
#include "core/state/app_globals.h"
#include "engine/scene/rain.h"
#include "engine/scene/world_clock.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/world_update_queue.h"
#include "objects/my_unit_holder.h"
#include "support/player_block_cases.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"

namespace {

constexpr int PLAYER_DEF = 13001;

// Two digits per byte, zero-padded, so 0x0a becomes "0a" and the byte boundaries survive in the
// script's body string. The buffer's third char holds the terminating zero.
std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string out;
  char two[3];
  for (uint8_t b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out;
}

// Waits on the queue's length only. Nothing is applied to the player here; that happens when the
// test calls ProcessNext.
int WaitForUpdates(int count, int timeoutMs) {
  return WaitFor([count] { return g_bcWorldUpdateQueue.GetCount() >= count; }, timeoutMs);
}

class PlayerBlockServerTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    UnitRecordSpec player;
    player.kind = 3;
    player.hp = 100;
    player.classStats = 1;
    // The record has to be added before OpenDefs, since MakeUnit later looks the definition up by
    // this id.
    AddUnit(PLAYER_DEF, player);
    ASSERT_EQ(OpenDefs(), 1);
    InstallWorldUpdateApplyHooks();
    g_bcWorldUpdateQueue.Init();
    // These records and the clock are process-wide, so they are emptied here to keep values from
    // an earlier test out of the checks below.
    ResetPlayerBlockValues();
    ClearHudValueBlock();
    g_iWorldClock = 0;
    g_bWorldRainFlag = 0;
    g_iNationCode = 0;
  }
  void TearDown() override {
    // The second update leaves the rain flag at 1, so rain is stopped before the world is torn
    // down.
    StopRain();
    g_worldUpdateApplyHooks = {};
    g_bcWorldUpdateQueue.Release();
    UnitWorldTest::TearDown();
  }
};

}  // namespace

TEST_F(PlayerBlockServerTest, WorldUpdatesCarryThePlayersValues) {
  // Both updates go out back to back as message 200; the closing sleep keeps the script running
  // for two seconds after them.
  const std::string script = "[{\"op\":\"send\",\"id\":200,\"body\":\"" + Hex(PlayerBlockCase("update_first")) +
                             "\"},{\"op\":\"send\",\"id\":200,\"body\":\"" + Hex(PlayerBlockCase("update_second")) +
                             "\"},{\"op\":\"sleep\",\"seconds\":2}]";
  TestServerProcess server;
  ASSERT_NE(server.Start(script), 0);
  BCVoUnit* me = MakeUnit(PLAYER_DEF);
  // The player's unit must be in place before any update is processed, because the checks read the
  // values from it.
  g_bcMyUnit.SetUnit(me);

  BCVoMsgThread conn;
  InstallMsgDispatcher(conn);
  ASSERT_EQ(conn.Create(65536, 65536, 1), 1);
  ASSERT_EQ(conn.Connect("127.0.0.1", server.m_iPort, NET_THREAD_MAIN), 1);
  // Both updates are queued before the first is processed, so each ProcessNext below applies one
  // and its effect is checked alone.
  ASSERT_EQ(WaitForUpdates(2, 5000), 1);

  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(me->GetLevel(), 12);
  EXPECT_EQ(me->GetMoney(), 3000000000LL);  // beyond 32 bits
  EXPECT_EQ(me->GetMaxHP(), 1000);
  EXPECT_EQ(me->GetMaxMP(), 500);
  EXPECT_EQ(me->GetHP(), 850);
  EXPECT_EQ(me->GetMP(), 120);
  EXPECT_EQ(g_hudValueBlock.dwMask, 3u);
  EXPECT_EQ(g_hudValueBlock.adwValues[0], 7u);
  EXPECT_EQ(g_hudValueBlock.adwValues[2], 0u);
  EXPECT_EQ(g_iWorldClock, 100u);
  EXPECT_EQ(g_bWorldRainFlag, 0);

  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(me->GetLevel(), 13);
  EXPECT_EQ(me->GetMoney(), 25);
  EXPECT_EQ(me->GetHP(), 400);
  EXPECT_EQ(me->GetMP(), 90);
  // The mask goes from 3 (bits 0 and 1) to 4 (bit 2), and value 0 falls from 7 to 0: the second
  // update replaces the record instead of merging into it.
  EXPECT_EQ(g_hudValueBlock.dwMask, 4u);
  EXPECT_EQ(g_hudValueBlock.adwValues[0], 0u);
  EXPECT_EQ(g_hudValueBlock.adwValues[2], 9u);
  EXPECT_EQ(g_iWorldClock, 4321u);
  EXPECT_EQ(g_bWorldRainFlag, 1);
  EXPECT_EQ(me->m_dwUnitFlags & 0x8u, 0x8u);
  conn.Close();
}
