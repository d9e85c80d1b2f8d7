#include "net/msg_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/coder.h"
#include "support/loopback_peer.h"

namespace {
std::mutex g_csSeen;
std::vector<std::string> g_seen;
int g_iLockHeld = 1;

void Collect(BCVoMsgThread* pConn, uint8_t* pPacket, int iSize) {
  // The handler runs with the receive lock held by the calling thread.
  if (!pConn->GetRecvLock().try_lock())
    g_iLockHeld = 0;
  else
    pConn->GetRecvLock().unlock();
  std::lock_guard<std::mutex> lock(g_csSeen);
  g_seen.emplace_back(reinterpret_cast<char*>(pPacket), size_t(iSize));
}

size_t SeenCount() {
  std::lock_guard<std::mutex> lock(g_csSeen);
  return g_seen.size();
}

int WaitSeen(size_t n, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (SeenCount() < n && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return SeenCount() >= n;
}

class MsgThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen.clear();
    ASSERT_NE(m_peer.Listen(), 0);
  }
  void Open(int recvRing, int mode) {
    m_conn.SetPacketHandler(Collect);
    ASSERT_EQ(m_conn.Create(10240, recvRing, 1), 1);
    ASSERT_EQ(m_conn.Connect("127.0.0.1", m_peer.m_iPort, mode), 1);
    ASSERT_EQ(m_peer.Accept(2000), 1);
  }
  LoopbackPeer m_peer;
  BCVoMsgThread m_conn;
};
}  // namespace

TEST_F(MsgThreadTest, DispatchTakesOneWholePacketPerCall) {
  Open(4096, 2);
  std::string a = ServerFrame(0, ""), b = ServerFrame(564, "xyz"), c = ServerFrame(65535, "half");
  ASSERT_EQ(m_peer.SendAll(a + b + c.substr(0, 5)), 1);
  while (m_conn.GetRecvBuffered() < int(a.size() + b.size() + 5)) ASSERT_EQ(m_conn.Receive(), 1);
  EXPECT_EQ(m_conn.DispatchPacket(), 1);
  EXPECT_EQ(m_conn.DispatchPacket(), 1);
  EXPECT_EQ(m_conn.DispatchPacket(), 0);
  EXPECT_EQ(m_conn.GetRecvBuffered(), 5);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0], a);
  EXPECT_EQ(g_seen[1], b);
  EXPECT_EQ(g_iLockHeld, 1);
}

TEST_F(MsgThreadTest, DisabledDispatchLeavesPacketsWaiting) {
  Open(4096, NET_THREAD_MAIN);
  m_conn.m_bDispatchEnabled = 0;
  ASSERT_EQ(m_peer.SendAll(ServerFrame(7, "one") + ServerFrame(8, "two")), 1);
  auto start = std::chrono::steady_clock::now();
  while (m_conn.GetRecvBuffered() < 14 && std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(m_conn.GetRecvBuffered(), 14);
  EXPECT_EQ(SeenCount(), 0u);
  // Enabled again, the waiting packets go out without a further receive.
  m_conn.m_bDispatchEnabled = 1;
  ASSERT_TRUE(WaitSeen(2, 3000));
  EXPECT_EQ(g_seen[0], ServerFrame(7, "one"));
  EXPECT_EQ(g_seen[1], ServerFrame(8, "two"));
  EXPECT_EQ(g_iLockHeld, 1);
}

TEST_F(MsgThreadTest, FullRingWaitsForTheMainSide) {
  // 30 packets of 1000 bytes into a 4096-byte ring while dispatching is off:
  // the worker stops reading at the full ring (overwriting nothing) and
  // resumes once the main side has taken packets out.
  Open(4096, NET_THREAD_MAIN);
  m_conn.m_bDispatchEnabled = 0;
  std::string stream;
  for (int i = 0; i < 30; ++i) stream += ServerFrame(uint16_t(i), std::string(996, char('a' + i % 26)));
  std::thread sender([&] { m_peer.SendAll(stream); });
  auto start = std::chrono::steady_clock::now();
  while (m_conn.GetRecvBuffered() < 4095 && std::chrono::steady_clock::now() - start < std::chrono::seconds(3))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(m_conn.GetRecvBuffered(), 4095);
  // The worker waits at the full ring instead of reading on.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(m_conn.GetRecvBuffered(), 4095);
  {
    std::lock_guard<std::recursive_mutex> lock(m_conn.GetRecvLock());
    m_conn.m_bDispatchEnabled = 1;
    std::vector<uint8_t> out(1000);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(m_conn.PopPacket(out.data(), 1000), 1);
    EXPECT_EQ(m_conn.GetRecvBuffered(), 95);
  }
  ASSERT_TRUE(WaitSeen(26, 5000));
  sender.join();
  for (int i = 4; i < 30; ++i)
    EXPECT_EQ(g_seen[size_t(i - 4)], ServerFrame(uint16_t(i), std::string(996, char('a' + i % 26))));
}

TEST_F(MsgThreadTest, ReplyFieldsOnResetAndClose) {
  Open(4096, 2);
  m_conn.m_iReplyResult = 5;
  m_conn.m_iReplyStatus = 6;
  m_conn.m_iReplyCode = 7;
  ASSERT_EQ(m_peer.SendAll(ServerFrame(1, "abc")), 1);
  while (!m_conn.HasPacket()) ASSERT_EQ(m_conn.Receive(), 1);
  m_conn.ResetRecv();
  EXPECT_EQ(m_conn.m_iReplyResult.load(), 0);
  EXPECT_EQ(m_conn.m_iReplyStatus.load(), 0);
  EXPECT_EQ(m_conn.m_iReplyCode.load(), 0);
  EXPECT_EQ(m_conn.GetRecvBuffered(), 0);
  EXPECT_EQ(m_conn.DispatchPacket(), 0);
  m_conn.m_iReplyStatus = 3;
  EXPECT_EQ(m_conn.Close(), 1);
  EXPECT_EQ(m_conn.m_iReplyResult.load(), -1);
  EXPECT_EQ(m_conn.m_iReplyStatus.load(), 0);
}

TEST_F(MsgThreadTest, ServerCloseEndsTheWorkerWithoutAHang) {
  Open(4096, NET_THREAD_MAIN);
  ASSERT_EQ(m_peer.SendAll(ServerFrame(3, "last words")), 1);
  m_peer.CloseClient();
  ASSERT_TRUE(WaitSeen(1, 3000));  // what came before the close is handled
  auto start = std::chrono::steady_clock::now();
  while (m_conn.IsConnected() && std::chrono::steady_clock::now() - start < std::chrono::seconds(3))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(m_conn.IsConnected(), 0);
  auto closeStart = std::chrono::steady_clock::now();
  EXPECT_EQ(m_conn.Close(), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - closeStart, std::chrono::milliseconds(500));
}

// Leaving a zone drops what is buffered, but a packet caught half received
// is read to its end and dropped too: what follows it is read in step.
TEST_F(MsgThreadTest, ResetDropsWholePacketsAndTheRestOfAHalfReceivedOne) {
  const std::string whole = ServerFrame(7, "old"), half = ServerFrame(200, std::string(300, 'h')),
                    next = ServerFrame(9, "new");
  struct Case {
    size_t cut;  // bytes of the half packet in before the reset
  } cases[] = {{1}, {3}, {4}, {150}, {half.size() - 1}};
  Open(4096, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cut);
    g_seen.clear();
    const std::string before = whole + half.substr(0, c.cut);
    ASSERT_EQ(m_peer.SendAll(before), 1);
    while (m_conn.GetRecvBuffered() < int(before.size())) ASSERT_EQ(m_conn.Receive(), 1);
    m_conn.ResetRecv();
    EXPECT_EQ(m_conn.GetRecvBuffered(), int(c.cut));
    EXPECT_EQ(m_conn.DispatchPacket(), 0);
    const std::string after = half.substr(c.cut) + next;
    ASSERT_EQ(m_peer.SendAll(after), 1);
    while (!m_conn.HasPacket()) ASSERT_EQ(m_conn.Receive(), 1);
    while (m_conn.DispatchPacket()) {
    }
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0], next);
    EXPECT_EQ(m_conn.GetRecvBuffered(), 0);
  }
}

// A packet that can never complete in the ring (its length says more than
// the ring holds) is not kept by a reset: the ring empties and the stream
// goes on with what comes next.
TEST_F(MsgThreadTest, ResetDropsAPacketLongerThanTheRing) {
  Open(4096, 2);
  const std::string head = ServerFrame(200, std::string(5000, 'x')).substr(0, 1000);
  const std::string next = ServerFrame(9, "new");
  ASSERT_EQ(m_peer.SendAll(head), 1);
  while (m_conn.GetRecvBuffered() < int(head.size())) ASSERT_EQ(m_conn.Receive(), 1);
  m_conn.ResetRecv();
  EXPECT_EQ(m_conn.GetRecvBuffered(), 0);
  g_seen.clear();
  ASSERT_EQ(m_peer.SendAll(next), 1);
  while (!m_conn.HasPacket()) ASSERT_EQ(m_conn.Receive(), 1);
  while (m_conn.DispatchPacket()) {
  }
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0], next);
}
