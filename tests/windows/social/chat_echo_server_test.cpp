// Each chat type sent with the chat request builders over the real
// connection comes back from the test server as its chat-lines message and
// lands in the chat with the table's kind and colour; a whisper to the
// second player comes back from him.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/chat_packets.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "support/error_logs.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"

namespace {

int HasUnit() { return 1; }

struct Line {
  std::string text;
  int kind;
  uint32_t colour;
};

TEST(ChatEchoServerTest, EveryChatTypeComesBackAsItsLine) {
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  InitChatQueues();
  const NetDrainHooks saved = g_netDrainHooks;
  g_netDrainHooks.pfnHasPlayerUnit = HasUnit;
  g_bZoneActive = 1;
  g_iCurrentZone = 3;

  TestServerProcess server;
  ASSERT_NO_FATAL_FAILURE(
      ConnectToTestServer(server, g_bcMsgThread, R"([{"op":"login","social":{"second_player":{"name":"Brann"}}}])"));
  // Before a zone entry the server knows no player name: its echo lines
  // have an empty sender.
  struct Sent {
    int kind;
    const char* target;  // for the two-name form: the first name
    const char* second;
    std::vector<Line> lines;
  };
  const std::vector<Sent> sent = {
      {0, nullptr, nullptr, {{": t0", 0, 0xFF05B7FA}}},
      {2, nullptr, nullptr, {{": t2", 1, 0xFF80C380}}},
      {4, nullptr, nullptr, {{": t4", 2, 0xFFC68CD3}}},
      {1, "Ann", nullptr, {{" --> Ann: t1", 3, 0xFFF35555}}},
      {7, nullptr, nullptr, {{": t7", 7, 0xFF6EFFB6}}},
      {8, "Ann", nullptr, {{" --> Ann: t8", 9, 0xFFFF0000}}},
      {5, "Oak", "Bo", {{": t5", 13, 0xFFFF8E08}}},
      // The whisper to the second player: the echo, then his answer.
      {1, "Brann", nullptr, {{" --> Brann: t1", 3, 0xFFF35555}, {"Brann --> : hello", 3, 0xFFF35555}}},
  };
  std::vector<Line> expected;
  for (const Sent& s : sent) {
    std::vector<uint8_t> packet(PACKET_BUFFER_SIZE);
    const std::string text = "t" + std::to_string(s.kind);
    if (s.second)
      ASSERT_EQ(MakeChatPacketEx(text.c_str(), s.kind, s.target, s.second, packet.data(), 0), 1);
    else
      ASSERT_EQ(MakeChatPacket(text.c_str(), s.kind, s.target, packet.data(), 0), 1);
    ASSERT_GT(SendGameMsg(packet.data(), SEND_ORIGIN_OTHER), 0);
    expected.insert(expected.end(), s.lines.begin(), s.lines.end());
  }
  // A talk line (12) goes to the side list.
  {
    std::vector<uint8_t> packet(PACKET_BUFFER_SIZE);
    ASSERT_EQ(MakeChatPacket("t12", 12, "Ann", packet.data(), 0), 1);
    ASSERT_GT(SendGameMsg(packet.data(), SEND_ORIGIN_OTHER), 0);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((g_bcChatQueue.GetCount() < int(expected.size()) || g_bcChatQueue.GetSideCount() < 1) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  g_bcMsgThread.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);

  std::vector<Line> got;
  for (const ChatLine* l = g_bcChatQueue.GetNewest(); l; l = l->pNext)
    got.insert(got.begin(), Line{l->szText, l->iKind, l->dwColour});
  EXPECT_EQ(g_bcChatQueue.GetSideCount(), 1);
  std::string all;
  for (const Line& l : got) all += "[" + l.text + "]" + std::to_string(l.kind);
  ASSERT_EQ(got.size(), expected.size()) << all;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].text, expected[i].text) << i;
    EXPECT_EQ(got[i].kind, expected[i].kind) << i;
    EXPECT_EQ(got[i].colour, expected[i].colour) << i;
  }
  EXPECT_EQ(JoinedErrorLogs(), "");
  g_netDrainHooks = saved;
  g_bZoneActive = 0;
  InitChatQueues();
}

}  // namespace
