// A server that sends faster than the client takes: the lists its worker
// fills stay bounded, the connection ends with one line, and the main side
// sees the link lost.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "core/state/app_globals.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/world_update_queue.h"
#include "support/error_logs.h"
#include "support/loopback_peer.h"
#include "support/temp_dir.h"
#include "support/world_update_cases.h"

namespace {

class ServerFloodTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_bcWorldUpdateQueue.Init();
    ASSERT_NE(m_peer.Listen(), 0);
    InstallMsgDispatcher(m_conn);
    ASSERT_EQ(m_conn.Create(10240, 1 << 20, 1), 1);
    ASSERT_EQ(m_conn.Connect("127.0.0.1", m_peer.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_peer.Accept(2000), 1);
  }
  void TearDown() override {
    m_conn.Close();
    g_bcWorldUpdateQueue.Release();
    TempDirTest::TearDown();
  }
  int WaitLost(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_conn.IsConnected() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return !m_conn.IsConnected();
  }
  LoopbackPeer m_peer;
  BCVoMsgThread m_conn;
};

}  // namespace

// The bound and a margin past it, none taken meanwhile: the queue stops at
// the bound and the first update past it ends the connection.
TEST_F(ServerFloodTest, WorldUpdatesPastTheBoundEndTheConnectionWithOneLine) {
  std::vector<uint8_t> tick = TickWorldUpdate(7);
  std::string frame = ServerFrame(MSG_WORLD_UPDATE, std::string(tick.begin(), tick.end()));
  std::string burst;
  for (int i = 0; i < UPD_QUEUE_MAX_BLOCKS + 50; ++i) burst += frame;
  // The peer may see its writes refused once the client has shut down.
  std::thread sender([&] { m_peer.SendAll(burst); });
  EXPECT_TRUE(WaitLost(30000));
  sender.join();
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), UPD_QUEUE_MAX_BLOCKS);
  EXPECT_EQ(m_conn.WasDroppedForFault(), 1);
  m_conn.Close();
  const std::string logs = JoinedErrorLogs();
  EXPECT_EQ(ReadErrorLogs().size(), 1u) << logs;
  EXPECT_NE(logs.find("BCWorldUpdateQueue::PushUpdate Error[full] msg[200]"), std::string::npos) << logs;
}

// Exactly the bound, none taken meanwhile: the queue holds them all and the
// connection stays.
TEST_F(ServerFloodTest, UpdatesWithinTheBoundKeepTheConnection) {
  std::vector<uint8_t> tick = TickWorldUpdate(7);
  std::string frame = ServerFrame(MSG_WORLD_UPDATE, std::string(tick.begin(), tick.end()));
  std::string burst;
  for (int i = 0; i < UPD_QUEUE_MAX_BLOCKS; ++i) burst += frame;
  ASSERT_EQ(m_peer.SendAll(burst), 1);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (g_bcWorldUpdateQueue.GetCount() < UPD_QUEUE_MAX_BLOCKS && m_conn.IsConnected() &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), UPD_QUEUE_MAX_BLOCKS);
  EXPECT_EQ(m_conn.IsConnected(), 1);
  EXPECT_EQ(m_conn.WasDroppedForFault(), 0);
}

namespace {
std::atomic<int> g_iSlowHandled{0};
void SlowHandler(BCVoMsgThread*, uint8_t*, int) {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ++g_iSlowHandled;
}
}  // namespace

// A close after a burst ends the connection's work within a second, however
// much is buffered and however slow the handlers are.
TEST(ServerFloodCloseTest, CloseAfterABurstEndsWithinASecond) {
  g_iSlowHandled = 0;
  LoopbackPeer peer;
  ASSERT_NE(peer.Listen(), 0);
  BCVoMsgThread conn;
  conn.SetPacketHandler(SlowHandler);
  // The burst gathers in the ring while dispatching is off (as during a
  // zone change), so a large part of it waits behind the handlers however
  // the reads are cut.
  conn.m_bDispatchEnabled = 0;
  ASSERT_EQ(conn.Create(10240, 1 << 20, 1), 1);
  ASSERT_EQ(conn.Connect("127.0.0.1", peer.m_iPort, NET_THREAD_MAIN), 1);
  ASSERT_EQ(peer.Accept(2000), 1);
  std::string burst;
  for (int i = 0; i < 20000; ++i) burst += ServerFrame(3, std::string(40, 'b'));
  std::thread sender([&] { peer.SendAll(burst); });
  // Conditions with generous bounds (a loaded machine may take a while to
  // get there; the close is what is timed).
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (conn.GetRecvBuffered() < 40000 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GE(conn.GetRecvBuffered(), 40000);
  conn.m_bDispatchEnabled = 1;
  while (g_iSlowHandled.load() < 3 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GE(g_iSlowHandled.load(), 3);
  // The handlers take the buffered messages one at a time, far slower than
  // the wait above: most of them still wait.
  EXPECT_GE(conn.GetRecvBuffered(), 20000);
  const int handledBefore = g_iSlowHandled.load();
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(conn.Close(), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // At 20 ms a message, a close that worked through the burst (over 400
  // messages) would run far more handlers than the second allows.
  EXPECT_LT(g_iSlowHandled.load() - handledBefore, 60);
  peer.CloseClient();
  sender.join();
}

namespace {
std::atomic<int> g_iHandlerEntered{0};
std::atomic<int> g_iHandlerRelease{0};
void HoldingHandler(BCVoMsgThread*, uint8_t*, int) {
  g_iHandlerEntered = 1;
  while (!g_iHandlerRelease.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}  // namespace

// The main side's checks never wait on a handler: while one runs (the
// receive lock held), the link state and the buffered count still answer.
TEST(ServerFloodCloseTest, MainSideChecksAnswerWhileAHandlerRuns) {
  g_iHandlerEntered = 0;
  g_iHandlerRelease = 0;
  LoopbackPeer peer;
  ASSERT_NE(peer.Listen(), 0);
  BCVoMsgThread conn;
  conn.SetPacketHandler(HoldingHandler);
  ASSERT_EQ(conn.Create(10240, 1 << 20, 1), 1);
  ASSERT_EQ(conn.Connect("127.0.0.1", peer.m_iPort, NET_THREAD_MAIN), 1);
  ASSERT_EQ(peer.Accept(2000), 1);
  ASSERT_EQ(peer.SendAll(ServerFrame(3, std::string(40, 'b')) + ServerFrame(3, std::string(40, 'c'))), 1);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!g_iHandlerEntered.load() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(g_iHandlerEntered.load(), 1);
  // Had either taken the receive lock, it would wait here for good.
  std::atomic<int> answered{0};
  int connected = 0;
  int buffered = 0;
  std::thread checker([&] {
    connected = conn.IsConnected();
    buffered = conn.GetRecvBuffered();
    answered = 1;
  });
  while (!answered.load() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const int answeredWhileHeld = answered.load();
  g_iHandlerRelease = 1;
  checker.join();
  EXPECT_EQ(answeredWhileHeld, 1);
  EXPECT_EQ(connected, 1);
  // The first packet is still being handled: both are counted.
  EXPECT_GE(buffered, 2 * (PACKET_HEADER_SIZE + 40));
  EXPECT_EQ(conn.Close(), 1);
}
