// Incoming chat lines of the Korean edition that hold a word of the spam
// filter never reach the chat; other editions and clean lines do.
#include <gtest/gtest.h>

#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "net/chat_msg_queue.h"
#include "net/net_drain_hooks.h"
#include "uimgr/messages/net_drain_hooks_install.h"
#include "windows/social/word_filters.h"

namespace {
TEST(ChatSpamLinesTest, SpamLinesOfTheKoreanEditionAreDropped) {
  g_netDrainHooks = NetDrainHooks{};
  InstallNetDrainHooks();
  g_clientOptions.SetDefaults();
  g_bZoneActive = 1;
  InitChatQueues();
  ClearWordFilters();
  g_spamWordFilter.AddWord("buygold");
  g_spamWordFilter.AddWord("\xC7\xF6\xB1\xDD");
  struct Case {
    int edition;
    const char* text;
    int added;
  } cases[] = {
      {0, "hello there", 1}, {0, "wts buygold cheap", 0}, {0, "\xC7\xF6\xB1\xDD trade", 0},
      {0, "buy gold", 1},    {1, "wts buygold cheap", 1},  // the other editions keep the line
  };
  for (const Case& c : cases) {
    g_iNationCode = c.edition;
    EXPECT_EQ(g_bcChatQueue.AddChatLine(c.text, "Ann", nullptr, 0xFF05B7FA, 0, 0, 0), c.added) << c.text;
  }
  g_iNationCode = 0;
  ClearWordFilters();
}
}  // namespace
