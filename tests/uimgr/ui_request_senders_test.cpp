// The request pattern's shared senders, checked byte for byte at the test
// server: a unit action with every field set and a body message with
// names in their fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"
#include "uimgr/requests/ui_requests.h"

namespace {
class RequestSendersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iSendSeq = 0;
    g_iServerTick = 0x0A0B0C0D;
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = 0x01020304;
    g_bcMyUnit.Set(&m_me);
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override { g_bcMyUnit.ClearUnit(); }
  std::vector<std::string> Finish(size_t count) {
    EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    return m_server.Events("packet");
  }

  BCVoUnit m_me;
  TestServerProcess m_server;
};

TEST_F(RequestSendersTest, AUnitActionCarriesTheTickTheActorAndEveryParameter) {
  UnitActionParams params;
  params.param1 = 0x11223344;
  params.param2 = 0x55667788;
  params.param3 = 0x99AABBCC;
  params.x = 1.0f;   // 0x3f800000
  params.y = -2.0f;  // 0xc0000000
  params.z = 0.5f;   // 0x3f000000
  EXPECT_EQ(SendPlayerUnitAction(8011, params), 1);
  // Without the player's unit nothing leaves.
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(SendPlayerUnitAction(8011, params), 0);

  std::vector<std::string> packets = Finish(1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "201");
  EXPECT_EQ(JsonField(packets[0], "body"), std::string("00") + "0d0c0b0a" + "4b1f0000" + "04030201" + "44332211" +
                                               "88776655" + "ccbbaa99" + "0000803f" + "000000c0" + "0000003f");
  EXPECT_EQ(JsonField(packets[0], "checksum_ok"), "true");
}

TEST_F(RequestSendersTest, ABodyMessageSendsItsRecordWhole) {
  // Message 194's form: eight zero bytes, then two name fields.
  char body[42] = {};
  PutNameField(body + 8, "Hero");
  PutNameField(body + 25, "Partner");
  EXPECT_EQ(SendRequestBody(194, body, sizeof body), 1);
  // An empty body sends the header alone.
  EXPECT_EQ(SendRequestBody(387, nullptr, 0), 1);

  std::vector<std::string> packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(JsonField(packets[0], "id"), "194");
  EXPECT_EQ(JsonField(packets[0], "length"), "50");  // the body and the trailer
  EXPECT_EQ(JsonField(packets[0], "body"),
            std::string(16, '0') + Hex("Hero") + std::string(26, '0') + Hex("Partner") + std::string(20, '0'));
  EXPECT_EQ(JsonField(packets[1], "id"), "387");
  EXPECT_EQ(JsonField(packets[1], "body"), "");
}
}  // namespace
