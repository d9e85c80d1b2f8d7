// The hand-offs under load: the real connection worker dispatches a stream
// of server frames whose handlers fill the chat queue, the balloon list, the
// UI request list and the client events, while the main thread drains all
// four each pass. Run under ThreadSanitizer by the tsan preset.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "net/chat_msg_queue.h"
#include "net/client_event_manager.h"
#include "net/coder.h"
#include "net/map_mark_list.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "net/net_ui_event_list.h"
#include "support/loopback_peer.h"
#include "support/temp_dir.h"
#include "support/wire_builder.h"

namespace {
constexpr int kEach = 20000;
constexpr int kBatch = 2000;

// What the main thread saw of each stream, by sequence number.
std::vector<int> g_chatSeen, g_balloonSeen, g_requestSeen, g_eventSeen;
int g_iBadPayloads = 0;
// Everything the drains handed on, over all four streams.
int g_iHandedOn = 0;

void Mark(std::vector<int>& seen, long n) {
  ++g_iHandedOn;
  if (n >= 0 && n < long(seen.size())) ++seen[size_t(n)];
}

// Worker side: one handler per stream, each reading a u32 sequence number.
void ChatHandler(MsgContext& ctx) { g_bcChatQueue.AddChatLines(ctx.m_in, 0xFF05B7FA, 0, 0, 0); }
void BalloonHandler(MsgContext& ctx) {
  uint32_t n = 0;
  ctx.m_in.GetU32(&n);
  g_bcChatQueue.AddBalloon(std::to_string(n).c_str(), "Speaker");
}
void RequestHandler(MsgContext& ctx) {
  uint32_t n = 0;
  ctx.m_in.GetU32(&n);
  g_bcNetUIEventList.AddType1(n, 0, "Inviter");
}
void EventHandler(MsgContext& ctx) {
  uint32_t n = 0;
  ctx.m_in.GetU32(&n);
  ClientEvent e{};
  e.iType = CLIENT_EVENT_PANEL;
  e.iTarget = 87;
  e.iValue7 = int32_t(n);
  uint8_t row[INSTANT_MSG_ROW_SIZE];
  for (uint8_t& b : row) b = uint8_t(n);
  g_bcClientEventMgr.AddEvent(e, row, sizeof row);
}

// Main side: the drains' outputs.
void ChatOut(const char* text, const char*, uint32_t, int, int) {
  const char* digits = std::strrchr(text, ' ');
  Mark(g_chatSeen, digits ? std::strtol(digits + 1, nullptr, 10) : -1);
}
void BalloonOut(const char* text, const char*) { Mark(g_balloonSeen, std::strtol(text, nullptr, 10)); }
void RequestOut(const NetUIRequest* r) { Mark(g_requestSeen, long(r->a)); }
void EventOut(int, const ClientEvent* e) {
  Mark(g_eventSeen, e->iValue7);
  if (e->pPayload == nullptr || e->pPayload[INSTANT_MSG_ROW_SIZE - 1] != uint8_t(e->iValue7)) ++g_iBadPayloads;
}

int Total(const std::vector<int>& seen) {
  int n = 0;
  for (int v : seen) n += v;
  return n;
}
int Twice(const std::vector<int>& seen) {
  int n = 0;
  for (int v : seen) n += v > 1;
  return n;
}

class NetHandOffStressTest : public TempDirTest {};

TEST_F(NetHandOffStressTest, TheWorkerFillsAndTheMainThreadDrainsEveryHandOff) {
  g_iNationCode = 1;  // no chat filter in this edition
  g_bZoneActive = 1;
  g_chatSeen.assign(kEach, 0);
  g_balloonSeen.assign(kEach, 0);
  g_requestSeen.assign(kEach, 0);
  g_eventSeen.assign(kEach, 0);
  g_netDrainHooks = NetDrainHooks{};
  g_netDrainHooks.pfnChatLine = ChatOut;
  g_netDrainHooks.pfnUnitBalloon = BalloonOut;
  g_netDrainHooks.pfnHandleUIRequest = RequestOut;
  g_netDrainHooks.pfnPanelClientEvent = EventOut;
  InitChatQueues();
  g_bcNetUIEventList.Init();
  ASSERT_EQ(g_bcClientEventMgr.Init(), 1);
  MsgHandlerTable& table = GetMsgHandlerTable();
  table.Set(MSG_CHAT_LINES, ChatHandler);
  table.Set(MSG_CHAT_LINE_13, BalloonHandler);
  table.Set(MSG_UI_REQUEST_1, RequestHandler);
  table.Set(MSG_IMSG_RESULT, EventHandler);

  // The pools hold at most 6000 payloads and 10000 events: the sender keeps
  // no more than two batches ahead of the main thread's drains.
  std::vector<std::string> batches(kEach / kBatch);
  for (uint32_t i = 0; i < uint32_t(kEach); ++i) {
    std::string& frames = batches[i / kBatch];
    std::string text = "n " + std::to_string(i);
    WireBuilder chat;
    chat.U16(1).U16(0).U8(1).Bytes("S").U8(uint32_t(text.size())).Bytes(text);
    frames += chat.Frame(MSG_CHAT_LINES);
    frames += WireBuilder().U32(i).Frame(MSG_CHAT_LINE_13);
    frames += WireBuilder().U32(i).Frame(MSG_UI_REQUEST_1);
    frames += WireBuilder().U32(i).Frame(MSG_IMSG_RESULT);
  }

  LoopbackPeer peer;
  ASSERT_NE(peer.Listen(), 0);
  BCVoMsgThread conn;
  InstallMsgDispatcher(conn);
  ASSERT_EQ(conn.Create(10240, 65536, 1), 1);
  ASSERT_EQ(conn.Connect("127.0.0.1", peer.m_iPort, NET_THREAD_MAIN), 1);
  ASSERT_EQ(peer.Accept(2000), 1);
  std::atomic<int> drained{0};
  std::atomic<int> stop{0};
  std::thread sender([&] {
    for (size_t b = 0; b < batches.size() && !stop.load(); ++b) {
      peer.SendAll(batches[b]);
      while (drained.load() + 2 * kBatch <= int(b + 1) * kBatch && !stop.load()) std::this_thread::yield();
    }
  });

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
  int passes = 0;
  g_iHandedOn = 0;
  auto done = [] { return g_iHandedOn >= 4 * kEach; };
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    g_bcNetUIEventList.Drain();
    g_bcChatQueue.PrintChatLines();
    g_bcChatQueue.ShowBalloons();
    g_bcClientEventMgr.Dispatch();
    ++passes;
    // Each stream lags the others by at most what one pass hands on.
    drained.store(g_iHandedOn / 4);
    std::this_thread::yield();
  }
  stop.store(1);
  sender.join();
  conn.Close();
  // What the worker queued after the last pass, had it queued anything more.
  g_bcNetUIEventList.Drain();
  g_bcChatQueue.PrintChatLines();
  g_bcChatQueue.ShowBalloons();
  g_bcClientEventMgr.Dispatch();

  EXPECT_GT(passes, 1);
  for (const std::vector<int>* seen : {&g_chatSeen, &g_balloonSeen, &g_requestSeen, &g_eventSeen}) {
    EXPECT_EQ(Total(*seen), kEach);
    EXPECT_EQ(Twice(*seen), 0);
  }
  EXPECT_EQ(g_iBadPayloads, 0);
  EXPECT_EQ(g_bcChatQueue.GetCount(), 0);
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), 0);
  EXPECT_EQ(g_bcClientEventMgr.GetQueuedCount(), 0);
}
}  // namespace

namespace {
TEST_F(NetHandOffStressTest, PoppingWhileTheWorkerAddsLosesNothing) {
  constexpr int kRequests = 20000;
  g_bcNetUIEventList.Init();
  std::thread worker([] {
    for (int i = 0; i < kRequests; ++i) g_bcNetUIEventList.AddType9(uint32_t(i), 0);
  });
  std::vector<int> seen(kRequests, 0);
  int popped = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  NetUIRequest request{};
  while (popped < kRequests && std::chrono::steady_clock::now() < deadline) {
    if (g_bcNetUIEventList.PopEvent(&request)) {
      ++popped;
      Mark(seen, long(request.a));
    } else {
      std::this_thread::yield();
    }
  }
  worker.join();
  EXPECT_EQ(popped, kRequests);
  EXPECT_EQ(Total(seen), kRequests);
  EXPECT_EQ(Twice(seen), 0);
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), 0);
  EXPECT_EQ(g_bcNetUIEventList.PopEvent(&request), 0);
}
}  // namespace

namespace {
TEST_F(NetHandOffStressTest, MarkerListsReadWhileTheWorkerWritesThem) {
  g_bZoneActive = 1;
  g_bcMapMarkList.Clear();
  // Lists of 1 to 5 entries whose every field holds the list's length.
  std::vector<std::string> frames;
  for (uint32_t n = 1; n <= 5; ++n) {
    WireBuilder body;
    body.U16(n);
    for (uint32_t i = 0; i < n; ++i) body.U8(n).U16(n).U16(n);
    frames.push_back(body.Frame(MSG_MAP_MARK_GROUPS));
  }
  MsgHandlerFn handler = GetMsgHandlerTable().Get(MSG_MAP_MARK_GROUPS);
  ASSERT_NE(handler, nullptr);
  std::atomic<int> done{0};
  // The worker starts writing once the reader reads, so the two overlap
  // however the threads are scheduled.
  std::atomic<int> reading{0};
  std::thread worker([&] {
    while (!reading.load()) std::this_thread::yield();
    for (int round = 0; round < 20000; ++round) {
      std::string frame = frames[size_t(round % 5)];
      MsgContext ctx{nullptr, MSG_MAP_MARK_GROUPS, int(frame.size()) - 4, CCoder()};
      ctx.m_in.AttachReader(reinterpret_cast<uint8_t*>(frame.data()));
      handler(ctx);
    }
    done.store(1);
  });
  int torn = 0, reads = 0;
  while (!done.load()) {
    int x = g_bcMapMarkList.GetX(0);
    int group = g_bcMapMarkList.GetGroup(0);
    torn += x < 0 || x > 5 || group < 0 || group > 5;
    g_bcMapMarkList.AddToCounter(1, 1);
    ++reads;
    reading.store(1);
  }
  worker.join();
  EXPECT_EQ(torn, 0);
  EXPECT_GT(reads, 0);
  EXPECT_EQ(g_bcMapMarkList.GetCount(), 5);  // the last list had five
  EXPECT_EQ(g_bcMapMarkList.GetZ(4), 5);
  EXPECT_EQ(g_bcMapMarkList.GetCounter(1), reads);
}
}  // namespace
