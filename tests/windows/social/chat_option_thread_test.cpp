// The chat options and the chat window's visible flag changed by the main
// thread (the option window's apply, the chat toggle and close) while the
// worker's chat-lines handlers read them: under ThreadSanitizer (the tsan
// preset) no report, and each handler sees one whole setting.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Share/chat_channel.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "support/error_logs.h"
#include "support/wire_builder.h"
#include "uimgr/plain_panel.h"
#include "uimgr/ui.h"
#include "windows/social/chat_msg_handlers.h"

namespace {

const char kPlayer[] = "Ann";
const char kOther[] = "Cid";
const char kBanned[] = "Bob";

int BannedHook(const char* name) { return std::strcmp(name, kBanned) == 0; }
int HasUnitHook() { return 1; }
const char* PlayerNameHook() { return kPlayer; }

// The chat window's lines as the main thread's drain hands them on.
int g_iGuildLines = 0;
int g_iOwnWhispers = 0;
int g_iOtherWhispers = 0;
int g_iBannedLines = 0;
void ChatLineHook(const char* text, const char* sender, uint32_t, int kind, int) {
  if (kind == CHAT_KIND_GUILD) ++g_iGuildLines;
  if (kind == CHAT_KIND_WHISPER) ++(std::strcmp(sender, kPlayer) == 0 ? g_iOwnWhispers : g_iOtherWhispers);
  if (std::strstr(text, kBanned)) ++g_iBannedLines;
}

std::vector<uint8_t> Packet(uint16_t id, int kind, const std::string& other) {
  const bool targeted = kind == 3 || kind == 9;
  WireBuilder b;
  b.U16(2).U16(0);
  for (const std::string& sender : {std::string(kPlayer), other}) {
    b.U8(uint32_t(sender.size())).Bytes(sender);
    if (targeted) b.U8(3).Bytes("Tgt");
    const std::string text = "hi " + sender;
    b.U8(uint32_t(text.size())).Bytes(text);
  }
  const std::string frame = b.Frame(id);
  return std::vector<uint8_t>(frame.begin(), frame.end());
}

TEST(ChatOptionThreadTest, TheMainThreadChangesTheOptionsAndTheChatWindowWhileTheWorkerReadsThem) {
  const NetDrainHooks savedHooks = g_netDrainHooks;
  const ClientOptions savedOptions = g_clientOptions;
  g_netDrainHooks.pfnIsChatBanned = BannedHook;
  g_netDrainHooks.pfnHasPlayerUnit = HasUnitHook;
  g_netDrainHooks.pfnGetPlayerName = PlayerNameHook;
  g_netDrainHooks.pfnChatLine = ChatLineHook;
  PublishPlayerUnitName(kPlayer);
  InitChatQueues();
  g_bZoneActive = 1;
  g_iCurrentZone = 3;
  g_iChatChannel = 0;
  BCPlainPanel chat(CHAT_WINDOW_PANEL);
  g_bcUI.SetPanel(CHAT_WINDOW_PANEL, &chat);

  // 71 is the guild channel's (the filter at channel 0 holds it back), 44
  // the whispers (own lines keeps only the player's), 205 from a banned
  // sender (hide-banned drops its notice), 144 the game master's line that
  // asks for its box while the chat window is hidden.
  const std::vector<uint8_t> packets[] = {Packet(71, 0, kOther), Packet(44, 3, kOther), Packet(205, 0, kBanned),
                                          Packet(144, 9, kOther)};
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

  int boxes = 0;
  ClientOptions next = g_clientOptions;
  // Until the worker has run many times over and both sides of every
  // setting have shown in what it queued.
  const auto seenBoth = [&] {
    return g_iGuildLines > 0 && g_iOwnWhispers > g_iOtherWhispers && g_iOtherWhispers > 0 && g_iBannedLines > 0 &&
           boxes > 0;
  };
  for (int round = 0; round < 400 || !seenBoth(); ++round) {
    next.m_iChatOption4 = round & 1;
    next.m_iHideAreaChat = (round >> 1) & 1;
    next.m_iChatOption5 = (round >> 2) & 1;
    PublishClientOptions(next);
    if (round % 3 == 0)
      g_bcUI.ChatToggle();
    else if (round % 3 == 1)
      g_bcUI.CloseChatPanel();
    // Each setting stays while the worker runs its messages through, so a
    // worker that gets the processor in bursts still meets both sides.
    const int before = handled.load();
    while (handled.load() < before + 2) std::this_thread::yield();
    g_bcChatQueue.PrintChatLines();
    g_bcSystemChatQueue.PrintSystemLines();
    UIEvent events[UI_EVENT_QUEUE_SIZE];
    const int n = g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
    for (int i = 0; i < n; ++i) boxes += events[i].kind == UI_EVENT_GM_LINE_BOX;
    if (round > 200000) break;
  }
  stop.store(1);
  worker.join();
  g_bcChatQueue.PrintChatLines();
  g_bcSystemChatQueue.PrintSystemLines();

  // Both sides of every setting reached the handlers.
  EXPECT_GT(handled.load(), 0);
  EXPECT_GT(g_iGuildLines, 0);
  EXPECT_GT(g_iOwnWhispers, g_iOtherWhispers);
  EXPECT_GT(g_iOtherWhispers, 0);
  EXPECT_GT(g_iBannedLines, 0);
  EXPECT_GT(boxes, 0);

  g_bcUI.SetPanel(CHAT_WINDOW_PANEL, nullptr);
  UIEvent events[UI_EVENT_QUEUE_SIZE];
  g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
  g_netDrainHooks = savedHooks;
  g_clientOptions = savedOptions;
  g_bZoneActive = 0;
  g_iCurrentZone = 0;
  PublishPlayerUnitName(nullptr);
  InitChatQueues();
  RemoveErrorLogs();
}

}  // namespace
