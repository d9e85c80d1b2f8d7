// The ranking requests and the play-time tick over the real connection: the
// test server takes each request byte for byte, answers it from its world,
// and the answers land in the arena, level-rank and hall-of-fame lists and
// the play-time values.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "frontend/login_state.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"
#include "uimgr/hud/unit_level_rank_list.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/ui.h"

namespace {

// Writes the body through the coder into a zeroed full-size packet buffer, then sets the header
// for the id. A refused header gives 0 and nothing is sent; otherwise the result is SendGameMsg's
// own, so the callers' check for a value above 0 covers both steps.
int Send(uint16_t id, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> packet(PACKET_BUFFER_SIZE);
  CCoder out;
  out.AttachWriter(packet.data());
  for (uint8_t b : body) out.PutU8(b);
  if (!out.SetHeader(id)) return 0;
  return SendGameMsg(packet.data(), SEND_ORIGIN_OTHER);
}

TEST(EventTablesServerTest, RankingRequestsAndThePlayTimeTickGetTheirAnswers) {
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  // The only text inserted. The play-time answer moves the minutes from 100 to 130, and this text
  // is the single system line expected at the end.
  g_bcTextList.TryInsert(1281, "two hours");
  InitChatQueues();
  g_arenaRank.Clear();
  g_hallOfFame.Clear();
  g_bZoneActive = 1;
  g_iCurrentZone = 3;
  g_iPlayTimeMode = 1;
  g_bPlayTimeLimited = 1;
  g_iPlayMinutes = 100;
  // Mode 0 matches the 00 body byte of request 455 and the "0" key of the scripted level_rank
  // table.
  g_unitLevelRankPanel.SetShownMode(0);

  TestServerProcess server;
  ASSERT_NO_FATAL_FAILURE(ConnectToTestServer(server, g_bcMsgThread, R"([{"op":"login","social":{
      "arena":[[{"name":"Ann","value":7},{"name":"Bob","value":8}],[{"name":"Cid","value":9}]],
      "level_rank":{"0":[{"name":"Dan","class":2,"level":61}]},
      "hall_of_fame":[{"name":"Eve","value":300}],
      "play_time":[1,130]}}])"));
  // The sending order matters twice: the packet list below is compared in sequence, and the
  // play-time request goes last so that its value can signal that the earlier answers have been
  // handled too.
  ASSERT_GT(Send(387, {}), 0);
  ASSERT_GT(Send(455, {0}), 0);
  ASSERT_GT(Send(562, {}), 0);
  ASSERT_GT(Send(408, {}), 0);
  ASSERT_EQ(server.WaitEvents("answered", 4, 10000), 1);
  // The worker has stored the answers once the last one's line shows.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The minutes start at 100, so 130 can come only from the answer. The deadline stops a lost
  // answer from hanging the test; the checks below then report it.
  while (g_iPlayMinutes.load() != 130 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  g_bcMsgThread.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);

  // Each request arrived as its id and body, whole and in sequence.
  const std::vector<std::string> packets = server.Events("packet");
  std::vector<std::string> got;
  for (const std::string& line : packets) {
    EXPECT_EQ(JsonField(line, "ok"), "true") << line;
    got.push_back(JsonField(line, "id") + ":" + JsonField(line, "body"));
  }
  // A request without a body leaves nothing after the colon, while the single zero byte of 455
  // appears as "00".
  EXPECT_EQ(got, (std::vector<std::string>{"387:", "455:00", "562:", "408:"}));

  ArenaRank arena{};
  ASSERT_EQ(g_arenaRank.Read(&arena), 1);
  EXPECT_EQ(arena.bReady, 1);
  ASSERT_EQ(arena.lists[0].iCount, 2);
  EXPECT_STREQ(arena.lists[0].aszNames[1], "Bob");
  EXPECT_EQ(arena.lists[0].aiValues[1], 8);
  ASSERT_EQ(arena.lists[1].iCount, 1);
  EXPECT_STREQ(arena.lists[1].aszNames[0], "Cid");

  // CopyRankList gets no size, so the buffer has room for the largest list.
  std::vector<UnitLevelRankRecord> ranks(UNIT_LEVEL_RANK_MAX);
  ASSERT_EQ(g_unitLevelRankPanel.CopyRankList(ranks.data()), 1);
  EXPECT_STREQ(ranks[0].szName, "Dan");
  EXPECT_EQ(ranks[0].byValue, 2);
  EXPECT_EQ(ranks[0].wValue, 61);

  HallOfFame fame{};
  ASSERT_EQ(g_hallOfFame.Read(&fame), 1);
  ASSERT_EQ(fame.iCount, 1);
  EXPECT_STREQ(fame.aszNames[0], "Eve");
  EXPECT_EQ(fame.awValues[0], 300);

  EXPECT_EQ(g_iPlayMinutes.load(), 130);
  // Has to be fatal: GetNewest is dereferenced on the next line, and an empty queue has no line to
  // read.
  ASSERT_EQ(g_bcSystemChatQueue.GetCount(), 1);
  EXPECT_STREQ(g_bcSystemChatQueue.GetNewest()->szText, "two hours");

  // Of the four answers only the hall of fame leaves a UI event pending.
  UIEvent events[UI_EVENT_QUEUE_SIZE];
  const int n = g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(events[0].kind, UIE_HALL_OF_FAME_READY);

  // These objects are process-wide, so they are emptied for whatever test runs next in the same
  // binary.
  g_arenaRank.Clear();
  g_hallOfFame.Clear();
  g_unitLevelRankPanel.SetRankList(0, 0, nullptr);
  g_iPlayTimeMode = 0;
  g_bPlayTimeLimited = 0;
  g_iPlayMinutes = 0;
  g_bZoneActive = 0;
  g_iCurrentZone = 0;
  InitChatQueues();
}

}  // namespace
