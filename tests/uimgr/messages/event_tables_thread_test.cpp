// The ranking, arena and hall-of-fame lists written by a worker at full
// rate while the main thread copies them and drains the UI events that
// follow them: run under ThreadSanitizer (the tsan preset) with no report,
// and every copy holds the rows of one message, never a mix of two.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "support/wire_builder.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/ui.h"

namespace {

std::vector<uint8_t> Packet(uint16_t id, const std::string& body) {
  const std::string frame = WireBuilder().Bytes(body).Frame(id);
  return std::vector<uint8_t>(frame.begin(), frame.end());
}

std::string Rows(uint32_t k) {
  WireBuilder w;
  for (int i = 0; i < RANK_TABLE_ROWS; ++i) w.Field("r" + std::to_string(k), 17).U32(k);
  return w.Body();
}

// The four messages of round k, each carrying k in every row.
std::vector<std::vector<uint8_t>> Round(uint32_t k) {
  const uint32_t arena = k % (ARENA_RANK_ENTRIES + 1);
  WireBuilder a;
  for (int list = 0; list < 2; ++list) {
    a.U32(arena);
    for (uint32_t i = 0; i < arena; ++i) a.Field("a" + std::to_string(k), 16).U32(k);
  }
  const uint32_t fame = k % (HALL_OF_FAME_ENTRIES + 1);
  WireBuilder h;
  h.U32(fame);
  for (uint32_t i = 0; i < fame; ++i) h.Field("h", 16).U16(k & 0xFFFF);
  return {Packet(MSG_RANKING_233, Rows(k)),
          Packet(MSG_RANKING_463, Rows(k) + WireBuilder().U16(k).U32(k).U32(k).U32(k).Body()),
          Packet(MSG_ANS_ARENA_RANK, a.Body()), Packet(MSG_HALL_OF_FAME, h.Body())};
}

TEST(EventTablesThreadTest, ListsStayWholeWhileTheWorkerWritesAtFullRate) {
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  // Empty lists before the first message: the copies taken before it
  // count too.
  g_rankTable.Clear();
  g_rankExtra.Clear();
  g_arenaRank.Clear();
  g_hallOfFame.Clear();
  InitChatQueues();
  g_bZoneActive = 1;
  g_iCurrentZone = 3;
  constexpr uint32_t kRounds = 3000;
  std::atomic<int> done{0};
  std::thread worker([&] {
    BCVoMsgThread conn;
    for (uint32_t k = 1; k <= kRounds; ++k)
      for (std::vector<uint8_t>& packet : Round(k)) DispatchServerPacket(&conn, packet.data(), int(packet.size()));
    done = 1;
  });

  int mixed = 0;
  int copies = 0;
  while (!done.load()) {
    RankTable rank{};
    g_rankTable.Read(&rank);
    for (const RankRow& row : rank.aRows)
      if (row.iValue != rank.aRows[0].iValue || std::string(row.szName) != rank.aRows[0].szName) ++mixed;
    RankExtra extra{};
    g_rankExtra.Read(&extra);
    if (extra.aiValues[1] != extra.aiValues[2] || extra.aiValues[2] != extra.aiValues[3]) ++mixed;
    ArenaRank arena{};
    g_arenaRank.Read(&arena);
    if (arena.lists[0].iCount < 0 || arena.lists[0].iCount > ARENA_RANK_ENTRIES ||
        arena.lists[0].iCount != arena.lists[1].iCount)
      ++mixed;
    for (const ArenaRankList& list : arena.lists)
      for (int i = 0; i < list.iCount && i < ARENA_RANK_ENTRIES; ++i)
        if (list.aiValues[i] != arena.lists[0].aiValues[0]) ++mixed;
    HallOfFame fame{};
    g_hallOfFame.Read(&fame);
    if (fame.iCount < 0 || fame.iCount > HALL_OF_FAME_ENTRIES) ++mixed;
    for (int i = 0; i < fame.iCount && i < HALL_OF_FAME_ENTRIES; ++i)
      if (fame.awValues[i] != fame.awValues[0]) ++mixed;
    // The actions of the events that follow the lists.
    g_bcUI.ProcessEvents();
    ++copies;
  }
  worker.join();
  g_bcUI.ProcessEvents();
  EXPECT_EQ(mixed, 0);
  EXPECT_GT(copies, 0);
  RankTable last{};
  ASSERT_EQ(g_rankTable.Read(&last), 1);
  EXPECT_EQ(last.aRows[9].iValue, int(kRounds));
  HallOfFame fame{};
  g_hallOfFame.Read(&fame);
  EXPECT_EQ(fame.iCount, int(kRounds % (HALL_OF_FAME_ENTRIES + 1)));

  g_rankTable.Clear();
  g_rankExtra.Clear();
  g_arenaRank.Clear();
  g_hallOfFame.Clear();
  g_bZoneActive = 0;
  g_iCurrentZone = 0;
  InitChatQueues();
}

}  // namespace
