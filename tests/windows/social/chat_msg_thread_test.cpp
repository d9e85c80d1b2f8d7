// The server's chat-ban list stored on the worker at full rate while the
// main thread's merge takes the list's lock and copies it, and the player's
// unit is renamed: under ThreadSanitizer (the tsan preset) no report, and
// every copy is one whole list.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "support/error_logs.h"
#include "support/wire_builder.h"
#include "uimgr/ui.h"
#include "windows/social/chat_ban_store.h"

namespace {

// A list of `count` names, each the count itself, so a mixed copy shows.
std::vector<uint8_t> BanList(int count) {
  WireBuilder b;
  b.U8(0).Field("Ann", 17).U8(uint32_t(count));
  for (int i = 0; i < count; ++i) b.Field(std::to_string(count), 17);
  const std::string frame = b.Frame(546);
  return std::vector<uint8_t>(frame.begin(), frame.end());
}

// The chat-ban window's merge as a stand-in: under the list's lock, the
// received names are copied into the window's own list.
int MergeStandIn(char (*out)[CHAT_BAN_NAME_SIZE], int* outCount) {
  std::lock_guard<std::recursive_mutex> lock(g_csChatBanList);
  ReceivedChatBanList list{};
  if (!g_receivedChatBanList.Read(&list)) return 0;
  std::memcpy(out, list.aszNames, sizeof list.aszNames);
  *outCount = list.iCount;
  return 1;
}

TEST(ChatMsgThreadTest, TheWorkerStoresTheListWhileTheMainThreadMergesIt) {
  g_bZoneActive = 1;
  g_iCurrentZone = 3;
  PublishPlayerUnitName("Ann");
  const std::vector<uint8_t> packets[] = {BanList(3), BanList(50), BanList(7)};
  std::atomic<int> stop{0};
  std::atomic<int> handled{0};
  std::thread worker([&] {
    BCVoMsgThread conn;
    while (!stop.load()) {
      for (const std::vector<uint8_t>& p : packets) {
        std::vector<uint8_t> copy = p;
        DispatchServerPacket(&conn, copy.data(), int(copy.size()));
      }
      handled.fetch_add(1);
    }
  });
  int merged = 0;
  // Until the merge has copied stored lists many times over.
  for (int round = 0; round < 3000 || merged < 100; ++round) {
    char names[CHAT_BAN_LIST_MAX][CHAT_BAN_NAME_SIZE];
    int count = 0;
    if (MergeStandIn(names, &count)) {
      ++merged;
      ASSERT_TRUE(count == 3 || count == 50 || count == 7) << count;
      for (int i = 0; i < count; ++i) ASSERT_EQ(std::string(names[i]), std::to_string(count));
    }
    PublishPlayerUnitName(round % 3 ? "Ann" : "ann");
    UIEvent events[UI_EVENT_QUEUE_SIZE];
    g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
    if (round > 2000000) break;
  }
  stop.store(1);
  worker.join();
  EXPECT_GE(merged, 100);
  EXPECT_GT(handled.load(), 0);
  g_bZoneActive = 0;
  PublishPlayerUnitName(nullptr);
  RemoveErrorLogs();
}

}  // namespace
