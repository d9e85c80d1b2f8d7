// A zone change of the Kel edition first leaves the party: message 28 with
// the player's own name reaches the test server byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit_nav_fixture.h"
#include "core/state/app_globals.h"
#include "core/state/next_action.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "support/test_server_process.h"

namespace {
class UnitZoneNameServerTest : public UnitNavTest {
 protected:
  void SetUp() override {
    UnitNavTest::SetUp();
    UnitRecordSpec player;
    player.kind = 1;
    AddUnit(10000, player);
    ASSERT_EQ(OpenDefs(), 1);
    g_iSendSeq = 0;
  }
  void TearDown() override {
    g_iNationCode = 0;
    SetNextAction(NEXT_ACTION_NONE);
    UnitNavTest::TearDown();
  }
  TestServerProcess m_server;
};
}  // namespace

TEST_F(UnitZoneNameServerTest, TheKelEditionSendsTheOwnNameBeforeTheZoneChange) {
  ASSERT_NE(m_server.Start(""), 0);
  ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
  ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
  ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);

  BCVoUnit* me = MakeUnit(10000);
  std::strcpy(me->m_szNickName, "Wanderer");
  g_bcMyUnit.SetUnit(me);
  // Another edition changes the zone without a word.
  g_iNationCode = 0;
  me->SetCmd(Cmd(11010, 7), 0);
  TickUnit(me);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_CHANGE_ZONE);
  // The Kel edition: the name first (a new unit, the old one keeps its
  // zone-leaving command).
  SetNextAction(NEXT_ACTION_NONE);
  g_iNationCode = 3;
  BCVoUnit* kel = MakeUnit(10000);
  std::strcpy(kel->m_szNickName, "Wanderer");
  g_bcMyUnit.SetUnit(kel);
  kel->SetCmd(Cmd(11010, 8), 0);
  TickUnit(kel);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_CHANGE_ZONE);
  EXPECT_EQ(g_iNextZone, 8);
  ASSERT_EQ(m_server.WaitEvents("packet", 1, 5000), 1);
  g_bcMsgThread.Close();
  EXPECT_EQ(m_server.WaitExit(10000), 1);

  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "28");
  EXPECT_EQ(JsonField(packets[0], "ok"), "true");
  // "Wanderer" and nine zero bytes: the 17-byte name field.
  EXPECT_EQ(JsonField(packets[0], "body"), "57616e6465726572" + std::string(18, '0'));
}
