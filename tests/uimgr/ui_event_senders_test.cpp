// The requests the UI events send, checked byte for byte at the test server.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/md5_str.h"
#include "net/client_report.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "support/test_server_process.h"
#include "ui/message_menu.h"
#include "uimgr/requests/party_requests.h"
#include "uimgr/requests/question_replies.h"
#include "uimgr/ui_events.h"

namespace {
class UIEventSendersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iSendSeq = 0;
    g_iServerTick = 0x0A0B0C0D;
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = 0x01020304;
    g_bcMyUnit.Set(&m_me);
    g_bcUI.m_pMsgMenu[1] = new BCMessageMenu;
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    g_bcMyUnit.ClearUnit();
    delete g_bcUI.m_pMsgMenu[1];
    g_bcUI.m_pMsgMenu[1] = nullptr;
  }
  // Closes the connection and answers the packets the server logged.
  std::vector<std::string> Finish(size_t count) {
    EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    std::vector<std::string> end = m_server.Events("end");
    EXPECT_EQ(end.size(), 1u);
    if (!end.empty()) {
      EXPECT_EQ(JsonField(end[0], "bad"), "0");
    }
    return m_server.Events("packet");
  }

  BCVoUnit m_me;
  TestServerProcess m_server;
};

// A unit action of the player: reserved 0, the server tick, the code, the
// actor, param1, then zeros.
std::string UnitAction(const char* codeHex, const char* param1Hex) {
  return std::string("00") + "0d0c0b0a" + codeHex + "04030201" + param1Hex +
         "00000000"
         "00000000"
         "00000000" +
         "00000000"
         "00000000";
}

TEST_F(UIEventSendersTest, Kind26SendsMessage167WithBothNames) {
  g_bcUI.PostUIEventText(UIE_NAME_REQUEST_REPLY, "Asker");
  g_bcUI.Update();
  // Without the player's unit nothing is sent.
  g_bcMyUnit.ClearUnit();
  g_bcUI.PostUIEventText(UIE_NAME_REQUEST_REPLY, "Other");
  g_bcUI.Update();
  EXPECT_EQ(SendNameReply("Other"), 0);

  std::vector<std::string> packets = Finish(1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "167");
  EXPECT_EQ(JsonField(packets[0], "length"), "50");  // the 42-byte body and the trailer
  EXPECT_EQ(JsonField(packets[0], "body"),
            std::string("0000000000000000") + "4865726f" + std::string(26, '0') + "41736b6572" + std::string(24, '0'));
  EXPECT_EQ(JsonField(packets[0], "parsed"), "true");
}

// Kind 21 with the sub-code '%' sends the client report the report code
// builds (SendClientVersionInfo, message 309) with the event's value; any
// other sub-code sends nothing.
TEST_F(UIEventSendersTest, Kind21SendsTheAdapterReportOnlyForItsSubCode) {
  g_bcUI.PostUIEventInt2(UIE_ADAPTER_REPORT_REQUEST, 36, 5);
  g_bcUI.PostUIEventInt2(UIE_ADAPTER_REPORT_REQUEST, '%', 0x01020304);
  g_bcUI.Update();
  std::vector<std::string> packets = Finish(1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), std::to_string(MSG_CLIENT_REPORT));
  EXPECT_EQ(JsonField(packets[0], "length"), std::to_string(CLIENT_REPORT_BODY_SIZE + 8));
  // Kind 37, the value, then both records failed (no graphics queries are
  // installed here): the server logs the body's digest.
  std::string body("\x25\0\0\0\x04\x03\x02\x01", 8);
  body += std::string(CLIENT_REPORT_BODY_SIZE - 8, '\0');
  char digest[MD5_STRING_LEN + 1];
  Korv::Cryption::MD5Str().GetMD5String(digest, body.data(), int(body.size()));
  EXPECT_EQ(JsonField(packets[0], "body_md5"), digest);
}

TEST_F(UIEventSendersTest, Kind22AsksAndItsYesSendsAction5077) {
  g_bcTextList.Init(2000);
  g_bcUI.PostUIEventInt(UIE_CONFIRM_ACTION5077, 0x77);
  g_bcUI.Update();
  BCMessageMenu* box = g_bcUI.m_pMsgMenu[1];
  ASSERT_EQ(box->m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(box->m_iType, MESSAGE_TYPE_OK);
  // The box's button carries the event's value as its first argument.
  EXPECT_EQ(OnQuestion5077Yes(0x77, 0, nullptr), 1);
  EXPECT_NE(box->m_iState, MENU_STATE_OPEN);

  std::vector<std::string> packets = Finish(1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "201");
  EXPECT_EQ(JsonField(packets[0], "body"), UnitAction("d5130000", "77000000"));
}

TEST_F(UIEventSendersTest, Kind28StampsTheTimeAndSendsAction5083) {
  PlatSetFakeClock(123456);
  g_bcUI.PostUIEventInt(UIE_ACTION5083_REPLY, -2);
  g_bcUI.Update();
  EXPECT_EQ(g_dwReply5083Time, 123456u);
  PlatClearFakeClock();

  std::vector<std::string> packets = Finish(1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "201");
  EXPECT_EQ(JsonField(packets[0], "body"), UnitAction("db130000", "feffffff"));
  EXPECT_EQ(JsonField(packets[0], "checksum_ok"), "true");
}
}  // namespace
