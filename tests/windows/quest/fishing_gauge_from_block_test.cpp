// The fishing gauge driven by what reaches the player's unit: the bite's
// player block (the test server's builder's) gives the fishing command its
// phase, the pull and the fish, and the fish's item record (value 26 the
// step) moves the markers; the right button then sends 8014 with the
// markers' overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/unit_fixture.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/app_globals.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "platform/system/clock.h"
#include "support/game_conn_capture.h"
#include "support/player_block_cases.h"
#include "support/wire_builder.h"
#include "windows/quest/fishing_gauge.h"

namespace {

constexpr int PLAYER_DEF = 13001;
constexpr int FISH = 47303;  // the fish the "fish_bite" case names

class FishingFromBlockTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    PlatSetFakeClock(70000);
    g_iNationCode = 0;
    g_iSendSeq = 0;
    g_iServerTick = 0x01020304;
    g_bZoneActive = 1;
    UnitRecordSpec player;
    player.kind = 3;
    player.hp = 100;
    AddUnit(PLAYER_DEF, player);
    EquipmentRecordSpec fish;
    fish.value26 = 2;       // the step
    fish.values30[0] = 80;  // the full pull
    fish.cellWidth = fish.cellHeight = 1;
    AddEquipment(FISH, fish);
    ASSERT_EQ(OpenDefs(), 1);
    ResetPlayerBlockValues();
    m_player = MakeUnit(PLAYER_DEF);
    m_player->m_iServerId = 0x0A0B0C0D;
    g_bcMyUnit.SetUnit(m_player);
    ASSERT_EQ(m_conn.Open(), 1);
  }
  void TearDown() override {
    m_conn.Close();
    PlatClearFakeClock();
    g_bZoneActive = 0;
    UnitWorldTest::TearDown();
  }

  BCVoUnit* m_player = nullptr;
  BCFishingManagerPanel m_gauge;
  GameConnCapture m_conn;
};

}  // namespace

TEST_F(FishingFromBlockTest, TheBitesBlockAndTheFishsRecordMoveTheGaugeAndItReports) {
  m_player->m_cmd.m_iCmdCode = UNIT_CMD_FISHING;
  m_gauge.Init();  // no pictures here: it still measures and reports
  m_gauge.Start();
  m_gauge.m_ptMarkerA.x = 100;
  m_gauge.m_iDirA = 1;
  m_gauge.m_ptMarkerB.x = 120;
  m_gauge.m_iDirB = 1;
  // Before the bite there is no fish on the line: nothing moves.
  PlatAdvanceFakeClock(33);
  m_gauge.Update();
  EXPECT_EQ(m_gauge.m_ptMarkerA.x, 100);
  EXPECT_EQ(m_gauge.SendResult(0), 0);

  const std::vector<uint8_t> bite = PlayerBlockCase("fish_bite");
  ASSERT_EQ(m_player->ApplyServerBlockC(bite.data()), 1);
  EXPECT_TRUE(IsPlayerFishing());
  // The step of 2 moves marker A by 6 and marker B by 4 a step.
  PlatAdvanceFakeClock(33);
  m_gauge.Update();
  EXPECT_EQ(m_gauge.m_ptMarkerA.x, 106);
  EXPECT_EQ(m_gauge.m_ptMarkerB.x, 124);
  PlatAdvanceFakeClock(33);
  m_gauge.Update();
  EXPECT_EQ(m_gauge.m_ptMarkerA.x, 112);
  EXPECT_EQ(m_gauge.m_ptMarkerB.x, 128);
  // A's span 112..119 meets B's 128..141 nowhere: the right button sends 0.
  EXPECT_EQ(m_gauge.OnRButtonDown(0, 0), 1);
  const SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_UNIT_CMD);
  WireBuilder w;
  w.U8(0).U32(0x01020304).U32(FISHING_RESULT_ACTION).U32(0x0A0B0C0D).U32(0).U32(0).U32(0);
  EXPECT_EQ(p.body, w.Body() + std::string(12, '\0'));
}
