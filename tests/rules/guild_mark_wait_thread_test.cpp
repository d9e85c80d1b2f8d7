// The mark upload's answer written by the network thread while the wait
// window's step polls it on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/text/text_list.h"
#include "net/guild_mark_thread.h"
#include "platform/system/clock.h"
#include "rules/npc_actions.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"

namespace {

// Races one store against the polling loop 200 times, so that the answer lands at varying points
// of a step.
TEST(GuildMarkWaitThreadTest, AnAnswerFromTheNetworkThreadEndsTheWaitOnce) {
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  g_bcTextList.Insert(220, "registered");
  g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
  for (int round = 0; round < 200; ++round) {
    g_bcUI.CloseMsgBox();
    g_guildMarkValue.store(-1);
    // The clock stands still, so no waiting time passes and only the answer can end the loop.
    PlatSetFakeClock(100000);
    g_dwMarkUploadTime = timeGetTime();
    std::atomic<int> go{0};
    std::thread network([&] {
      while (!go.load()) std::this_thread::yield();
      g_guildMarkValue.store(1);
    });
    int steps = 0;
    go.store(1);
    while (StepGuildMarkWait() == 1) ++steps;
    network.join();
    ASSERT_EQ(g_dwMarkUploadTime, 0u) << round;
    // The step that ends the wait also takes the answer, putting back -1, the value for no answer
    // yet, so it cannot be handled twice.
    ASSERT_EQ(g_guildMarkValue.load(), -1) << round;
    ASSERT_STREQ(g_bcUI.m_pMsgMenu[0]->m_aszLines[0], "registered") << round << " after " << steps;
  }
  delete g_bcUI.m_pMsgMenu[0];
  g_bcUI.m_pMsgMenu[0] = nullptr;
  PlatClearFakeClock();
}

}  // namespace
