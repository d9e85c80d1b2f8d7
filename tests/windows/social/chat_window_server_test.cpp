// The chat window at the end of the real road: chat lines sent with the
// chat request builders over the connection come back from the test server
// as its chat-lines messages, and the main loop's drain puts them into the
// chat window's main pane, one pane line each, with their colours; the
// second player's answer to a whisper comes last.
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
#include "uimgr/messages/net_drain_lines.h"
#include "uimgr/ui.h"
#include "windows/social/chat_panel.h"

namespace {

int HasUnit() { return 1; }

TEST(ChatWindowServerTest, EchoedLinesLandInTheMainPaneInTheirOrder) {
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  InitChatQueues();
  const NetDrainHooks saved = g_netDrainHooks;
  InstallNetDrainLines();
  g_netDrainHooks.pfnHasPlayerUnit = HasUnit;
  g_bZoneActive = 1;
  g_iCurrentZone = 3;
  BCChatPanel chat;
  chat.Init(nullptr, 0);
  chat.Open();
  g_bcUI.SetPanel(CHAT_PANEL_ID, &chat);

  TestServerProcess server;
  ASSERT_NO_FATAL_FAILURE(
      ConnectToTestServer(server, g_bcMsgThread, R"([{"op":"login","social":{"second_player":{"name":"Brann"}}}])"));
  struct Sent {
    int type;
    const char* text;
    const char* target;
  };
  const Sent sent[] = {{0, "hello all", nullptr}, {2, "hello party", nullptr}, {1, "psst", "Brann"}};
  for (const Sent& s : sent) {
    std::vector<uint8_t> packet(PACKET_BUFFER_SIZE);
    ASSERT_EQ(MakeChatPacket(s.text, s.type, s.target, packet.data(), 0), 1);
    ASSERT_GT(SendGameMsg(packet.data(), SEND_ORIGIN_OTHER), 0);
    // One line at a time through the drain, as frames take them.
    const int want = s.target ? 2 : 1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (g_bcChatQueue.GetCount() < want && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(g_bcChatQueue.GetCount(), want) << s.text;
    g_bcChatQueue.PrintChatLines();
  }
  g_bcMsgThread.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);

  struct Shown {
    std::string text;
    uint32_t colour;
  };
  // Before a zone entry the server knows no player name: its echo lines
  // have an empty sender. A drain hands its lines on in the order they
  // came: the whisper's echo, then his answer.
  const std::vector<Shown> expected = {{": hello all", 0xFF05B7FA},
                                       {": hello party", 0xFF80C380},
                                       {" --> Brann: psst", 0xFFF35555},
                                       {"Brann --> : hello", 0xFFF35555}};
  ASSERT_EQ(chat.m_mainPane.m_iCount, int(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(chat.m_mainPane.Line(int(i)).szText, expected[i].text) << i;
    EXPECT_EQ(chat.m_mainPane.Line(int(i)).dwColor, expected[i].colour) << i;
  }
  EXPECT_EQ(chat.m_systemPane.m_iCount, 0);
  EXPECT_EQ(JoinedErrorLogs(), "");
  g_bcUI.SetPanel(CHAT_PANEL_ID, nullptr);
  chat.Release();
  g_netDrainHooks = saved;
  g_bZoneActive = 0;
  InitChatQueues();
}

}  // namespace
