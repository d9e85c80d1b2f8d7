// The UI event queue between the connection's worker and the main thread,
// run under ThreadSanitizer: the worker posts from its packet handler while
// it holds the receive lock, the main thread drains and the actions send
// requests on the same connection (receive lock, event lock, send lock).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "Share/unit/vo_unit.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/little_endian.h"
#include "support/loopback_peer.h"
#include "uimgr/ui_events.h"

namespace {
constexpr int kFrames = 400;
constexpr uint16_t kQuestionId = 700;

std::atomic<int> g_iHandled{0};

// The dispatcher's stand-in: every frame asks for a reply 5083 carrying the
// frame's number.
void PostReply(BCVoMsgThread*, uint8_t* packet, int size) {
  if (size < PACKET_HEADER_SIZE + 4) return;
  g_bcUI.PostUIEventInt(UIE_ACTION5083_REPLY, int32_t(LoadU32(packet + PACKET_HEADER_SIZE)));
  // A second post re-enters nothing on this thread but waits while a drain
  // runs, which is what the lock order must survive.
  g_bcUI.PostUIEventKind(UIE_NONE);
  g_iHandled.fetch_add(1);
}

TEST(UIEventQueueStressTest, WorkerPostsUnderItsReceiveLockWhileTheMainThreadDrainsAndSends) {
  BCVoUnit me;
  std::strcpy(me.m_szNickName, "Hero");
  me.m_iServerId = 9;
  g_bcMyUnit.Set(&me);
  g_iSendSeq = 0;

  LoopbackPeer peer;
  ASSERT_NE(peer.Listen(), 0);
  ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
  g_bcMsgThread.SetPacketHandler(PostReply);
  ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", peer.m_iPort, NET_THREAD_MAIN), 1);
  ASSERT_EQ(peer.Accept(5000), 1);

  // The peer sends its questions from a thread of its own and reads what
  // the client sends back, so neither side's buffer fills.
  std::atomic<bool> stop{false};
  std::atomic<long> received{0};
  std::thread reader([&] {
    uint8_t buffer[4096];
    while (!stop.load()) {
      if (peer.RecvAll(buffer, 1, 50)) received.fetch_add(1);
    }
  });
  std::thread sender([&] {
    for (int i = 0; i < kFrames; ++i) {
      std::string body(4, '\0');
      StoreU32(reinterpret_cast<uint8_t*>(body.data()), uint32_t(i));
      peer.SendAll(ServerFrame(kQuestionId, body));
      if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (g_iHandled.load() < kFrames && std::chrono::steady_clock::now() < deadline) {
    g_bcUI.Update();
    std::this_thread::yield();
  }
  g_bcUI.Update();
  sender.join();
  EXPECT_EQ(g_iHandled.load(), kFrames) << "the worker stalled: a deadlock between the queue and the connection";
  EXPECT_EQ(g_bcUI.GetPendingEventCount(), 0);
  // Every reply that was not dropped by a full queue left as one unit
  // action; at least one did.
  const uint32_t sent = g_iSendSeq;
  EXPECT_GE(sent, 1u);
  EXPECT_LE(sent, uint32_t(kFrames));
  const long expectedBytes = long(sent) * (PACKET_HEADER_SIZE + 37 + 8);
  const auto readDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (received.load() < expectedBytes && std::chrono::steady_clock::now() < readDeadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(received.load(), expectedBytes);

  stop.store(true);
  reader.join();
  g_bcMsgThread.SetPacketHandler(nullptr);
  g_bcMsgThread.Close();
  g_bcMyUnit.ClearUnit();
}
}  // namespace
