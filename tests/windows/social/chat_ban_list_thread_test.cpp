// The chat-ban list's hand-off under load: the connection's worker stores
// the server's list at full rate and posts its UI event, a second worker
// asks IsChatBanned and IsRefusedName as the name-and-text lines and the
// talk invitation do, and the main thread merges through the UI event
// drain while it adds and removes names. Every merged list is one whole
// write, and the threads end (no lock taken in the wrong order). Run under
// ThreadSanitizer by the tsan preset.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/social/chat_lists.h"
#include "windows/social/social_requests.h"

namespace {

// Write w holds 1 + w % 50 names, every one "w<w>".
ReceivedChatBanList Write(int w) {
  ReceivedChatBanList list{};
  list.iCount = 1 + w % CHAT_BAN_LIST_MAX;
  for (int i = 0; i < list.iCount; ++i) std::snprintf(list.aszNames[i], CHAT_BAN_NAME_SIZE, "w%d", w);
  return list;
}

TEST(ChatBanListThreadTest, TheWorkersStoreAndAskWhileTheMainThreadMerges) {
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  InitChatQueues();
  ResetChatBanState();
  ClearRefusedNames();
  constexpr int kWrites = 3000;
  std::atomic<int> stored{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int w = 0; w < kWrites; ++w) {
      StoreReceivedChatBanList(Write(w));
      // Posted with the list's lock left, as the dispatcher does.
      g_bcUI.PostUIEventInt(UIE_CHAT_BAN_LIST, 0);
      stored.store(w + 1);
    }
  });
  std::atomic<int> asked{0};
  std::thread reader([&] {
    while (!done.load()) {
      IsChatBanned("w7");
      IsRefusedName("Eve");
      asked.fetch_add(1);
    }
  });
  int merges = 0;
  while (stored.load() < kWrites || g_bcUI.GetPendingEventCount() > 0) {
    g_bcUI.ProcessEvents();
    ++merges;
    const int count = GetChatBanCount();
    if (count > 0) {
      // One whole write: the count names it and every name is the same.
      int w = -1;
      ASSERT_EQ(std::sscanf(GetChatBanName(0), "w%d", &w), 1);
      ASSERT_EQ(count, 1 + w % CHAT_BAN_LIST_MAX) << w;
      for (int i = 1; i < count; ++i) ASSERT_STREQ(GetChatBanName(i), GetChatBanName(0)) << i;
    }
    // The main thread's own changes between merges (below a full list,
    // so that the add drops no name of the write).
    if (count < CHAT_BAN_LIST_MAX) {
      AddChatBanName("Main");
      RemoveChatBanName("Main");
    }
    AddRefusedName("Eve");
    if (merges % 50 == 0) ClearRefusedNames();
  }
  worker.join();
  done.store(true);
  reader.join();
  EXPECT_GT(asked.load(), 0);
  // The last stored list is the one merged last.
  g_bcUI.PostUIEventInt(UIE_CHAT_BAN_LIST, 0);
  g_bcUI.ProcessEvents();
  EXPECT_EQ(GetChatBanCount(), 1 + (kWrites - 1) % CHAT_BAN_LIST_MAX);
  EXPECT_EQ(std::string(GetChatBanName(0)), "w" + std::to_string(kWrites - 1));
  InitChatQueues();
}

}  // namespace
