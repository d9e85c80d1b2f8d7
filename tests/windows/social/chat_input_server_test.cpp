// Lines typed into the chat input reach the test server as chat requests
// and come back as its chat-lines messages in the chat queue: the all
// channel, the prefixes and a whisper to the second player, who answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "support/error_logs.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"
#include "uimgr/messages/party_record.h"
#include "windows/social/chat_input.h"

namespace {

// Runs typed lines through the whole path: chat state, guild, alliance and a party of two are set
// by hand in globals, a test server process is started and connected, and OnChatEnter gets one
// line after another. The expected replies gather in typing order while the real ones arrive in
// the chat queue. The test polls until enough lines are there or 20 seconds pass, closes the
// connection, and then compares text and kind.
int HasUnit() { return 1; }

struct Line {
  std::string text;
  int kind;
};

TEST(ChatInputServerTest, TypedLinesComeBackFromTheServer) {
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  InitChatQueues();
  const NetDrainHooks saved = g_netDrainHooks;
  g_netDrainHooks.pfnHasPlayerUnit = HasUnit;
  g_bZoneActive = 1;
  g_iCurrentZone = 3;
  g_iChatChannel = CHAT_CH_ALL;
  g_recentChatLines.clear();
  BCVoUnit me;
  me.m_unitPD = new BSUnitPD;
  me.SetNickName("Hero");
  // The rank lets '@' through, the alliance name lets '%' through and the party of two below lets
  // '#' through. Without them those lines are refused on the client and the server has nothing to
  // echo.
  me.m_byGuildRank = 1;
  me.SetGuildYonhabName("Oak");
  g_bcMyUnit.Set(&me);
  BSPartyInfo party{};
  party.byCount = 2;
  StorePartyInfo(party);

  TestServerProcess server;
  ASSERT_NO_FATAL_FAILURE(
      ConnectToTestServer(server, g_bcMsgThread, R"([{"op":"login","social":{"second_player":{"name":"Brann"}}}])"));
  // Before a zone entry the server knows no player name: its echo lines
  // have an empty sender.
  const struct {
    const char* typed;
    std::vector<Line> lines;
  } typed[] = {
      {"hello", {{": hello", 0}}},
      {"#party line", {{": party line", 1}}},
      {"@guild line", {{": guild line", 2}}},
      {"%alliance line", {{": alliance line", 13}}},
      {"!shout", {{": shout", 0}}},
      {"\"Brann hi there", {{" --> Brann: hi there", 3}, {"Brann --> : hello", 3}}},
  };
  std::vector<Line> expected;
  for (const auto& t : typed) {
    // Clear of the pacing time.
    g_dwLastChatSendTime = timeGetTime() - 5000;
    EXPECT_EQ(OnChatEnter(t.typed, nullptr), 1) << t.typed;
    expected.insert(expected.end(), t.lines.begin(), t.lines.end());
  }
  // Six typed lines give seven expected ones, since the whisper brings both its echo and an
  // answer.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (g_bcChatQueue.GetCount() < int(expected.size()) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  g_bcMsgThread.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);

  std::vector<Line> got;
  // The walk starts at the newest line, so each one goes in at the front: lines A, B are met as B,
  // A and end up as A, B.
  for (const ChatLine* l = g_bcChatQueue.GetNewest(); l; l = l->pNext)
    got.insert(got.begin(), Line{l->szText, l->iKind});
  std::string all;
  for (const Line& l : got) all += "[" + l.text + "]" + std::to_string(l.kind);
  // This one must stop the test, because the loop below indexes expected by the size of got.
  ASSERT_EQ(got.size(), expected.size()) << all;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].text, expected[i].text) << i;
    EXPECT_EQ(got[i].kind, expected[i].kind) << i;
  }
  EXPECT_STREQ(g_szLastWhisperName, "Brann");
  // The newest partner is the last entry, stored as a ready-made line start: quote, name, space.
  EXPECT_STREQ(g_whisperHistory[g_iWhisperHistoryCount - 1], "\"Brann ");
  EXPECT_EQ(JoinedErrorLogs(), "");
  g_bcMyUnit.Reset();
  ClearPartyInfo();
  ClearWhisperHistory();
  g_netDrainHooks = saved;
  g_bZoneActive = 0;
  InitChatQueues();
  g_bcTextList.Release();
}

}  // namespace
