#include "net/tcp_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "net/coder.h"
#include "net/wire_format.h"
#include "platform/system/clock.h"
#include "support/loopback_peer.h"
#include "support/temp_dir.h"

namespace {
constexpr int NO_WORKER = 2;

std::string Pattern(size_t n, int seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char((seed * 31 + int(i) * 7) & 0xFF);
  return s;
}

// A connection to a loopback peer, driven by the test itself (no worker).
class TcpSocketTest : public TempDirTest {
 protected:
  void Open(int sendRing, int recvRing, int blocking = 1, int mode = NO_WORKER) {
    ASSERT_NE(m_peer.Listen(), 0);
    ASSERT_EQ(m_conn.Create(sendRing, recvRing, blocking), 1);
    ASSERT_EQ(m_conn.Connect("127.0.0.1", m_peer.m_iPort, mode), 1);
    ASSERT_EQ(m_peer.Accept(2000), 1);
  }
  // Receives until a whole packet is buffered.
  void ReceiveUntilPacket() {
    for (int i = 0; i < 100 && !m_conn.HasPacket(); ++i) ASSERT_EQ(m_conn.Receive(), 1);
    ASSERT_EQ(m_conn.HasPacket(), 1);
  }
  std::string Pop() {
    std::vector<uint8_t> out(MAX_PACKET_SIZE);
    if (!m_conn.PopPacket(out.data(), int(out.size()))) return "";
    return std::string(reinterpret_cast<char*>(out.data()), LoadU16(out.data()) + 4u);
  }

  LoopbackPeer m_peer;
  BCTcpSocket m_conn;
};
}  // namespace

TEST_F(TcpSocketTest, PacketsStraddlingTheRingEndArriveWhole) {
  // A first packet of `lead` bytes moves the read pointer to there in a
  // 64-byte ring; the second packet then wraps at a chosen point.
  struct Case {
    int lead;
    const char* what;
  } cases[] = {{63, "length field on the ring's last byte"},
               {62, "id straddles the end"},
               {60, "body straddles the end"},
               {44, "packet ends exactly at the end"},
               {20, "no wrap"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackPeer peer;
    ASSERT_NE(peer.Listen(), 0);
    BCTcpSocket conn;
    ASSERT_EQ(conn.Create(1024, 64, 1), 1);
    ASSERT_EQ(conn.Connect("127.0.0.1", peer.m_iPort, NO_WORKER), 1);
    ASSERT_EQ(peer.Accept(2000), 1);
    std::string first = ServerFrame(1, Pattern(size_t(c.lead - 4), 1));
    std::string second = ServerFrame(2, Pattern(16, 2));
    for (const std::string* frame : {&first, &second}) {
      ASSERT_EQ(peer.SendAll(*frame), 1);
      for (int i = 0; i < 50 && !conn.HasPacket(); ++i) ASSERT_EQ(conn.Receive(), 1);
      std::vector<uint8_t> out(MAX_PACKET_SIZE);
      ASSERT_EQ(conn.PopPacket(out.data(), int(out.size())), 1);
      EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data()), frame->size()), *frame);
    }
    EXPECT_EQ(conn.GetRecvBuffered(), 0);
  }
}

TEST_F(TcpSocketTest, PacketNeedsItsWholeLength) {
  Open(1024, 4096);
  ASSERT_EQ(m_peer.SendAll(std::string("\x00\x00\x07", 3)), 1);
  ASSERT_EQ(m_conn.Receive(), 1);
  EXPECT_EQ(m_conn.HasPacket(), 0);
  EXPECT_EQ(Pop(), "");
  ASSERT_EQ(m_peer.SendAll(std::string("\x00", 1)), 1);
  ReceiveUntilPacket();
  EXPECT_EQ(Pop(), std::string("\x00\x00\x07\x00", 4));
  // Two whole packets and half of a third.
  std::string a = ServerFrame(5, "abc"), b = ServerFrame(6, "de"), cpart = ServerFrame(7, "fghij");
  ASSERT_EQ(m_peer.SendAll(a + b + cpart.substr(0, 6)), 1);
  while (m_conn.GetRecvBuffered() < int(a.size() + b.size() + 6)) ASSERT_EQ(m_conn.Receive(), 1);
  EXPECT_EQ(Pop(), a);
  EXPECT_EQ(Pop(), b);
  EXPECT_EQ(Pop(), "");
  ASSERT_EQ(m_peer.SendAll(cpart.substr(6)), 1);
  ReceiveUntilPacket();
  EXPECT_EQ(Pop(), cpart);
}

TEST_F(TcpSocketTest, ReceiveNeverOverrunsUnreadData) {
  // 40 packets of 14 bytes into a 32-byte ring: each recv may take only the
  // free space, so the unread packets are never overwritten.
  Open(1024, 32);
  std::string all;
  for (int i = 0; i < 40; ++i) all += ServerFrame(uint16_t(100 + i), Pattern(10, i));
  ASSERT_EQ(m_peer.SendAll(all), 1);
  std::string got;
  for (int guard = 0; guard < 1000 && got.size() < all.size(); ++guard) {
    ASSERT_EQ(m_conn.Receive(), 1);
    ASSERT_LE(m_conn.GetRecvBuffered(), 31);
    for (std::string p = Pop(); !p.empty(); p = Pop()) got += p;
  }
  EXPECT_EQ(got, all);
}

TEST_F(TcpSocketTest, PacketTooLargeForTheCallersBufferIsDropped) {
  Open(1024, 4096);
  std::string big = ServerFrame(9, Pattern(100, 3)), small = ServerFrame(10, "ok");
  ASSERT_EQ(m_peer.SendAll(big + small), 1);
  while (m_conn.GetRecvBuffered() < int(big.size() + small.size())) ASSERT_EQ(m_conn.Receive(), 1);
  std::vector<uint8_t> out(64, 0xEE);
  EXPECT_EQ(m_conn.PopPacket(out.data(), 50), 0);
  EXPECT_EQ(out[50], 0xEE);  // nothing written past what the caller gave
  EXPECT_EQ(ReadFile("ORUN_ERR000.TXT"), "BCTcpSocket::PopPacket Error[104]");
  ASSERT_EQ(m_conn.PopPacket(out.data(), 50), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data()), small.size()), small);
}

TEST_F(TcpSocketTest, QueueSendLimits) {
  BCTcpSocket conn;
  ASSERT_EQ(conn.Create(10240, 65536, 1), 1);
  std::vector<uint8_t> bytes(10241, 0x5A);
  std::lock_guard<std::recursive_mutex> lock(conn.GetSendLock());
  EXPECT_EQ(conn.QueueSend(bytes.data(), 10241), 0);
  EXPECT_EQ(conn.QueueSend(bytes.data(), 10240), 1);
  EXPECT_EQ(conn.QueueSend(bytes.data(), 1), 0);
  EXPECT_EQ(conn.GetSendQueued(), 10240);
  // A whole packet with its trailer fits one queued write into a larger ring.
  BCTcpSocket wide;
  ASSERT_EQ(wide.Create(20480, 65536, 1), 1);
  std::vector<uint8_t> packet(PACKET_HEADER_SIZE + 10232 + CLIENT_TRAILER_SIZE, 0x11);
  std::lock_guard<std::recursive_mutex> lockWide(wide.GetSendLock());
  EXPECT_EQ(wide.QueueSend(packet.data(), int(packet.size())), 1);
}

TEST_F(TcpSocketTest, SendGoesBehindQueuedBytesAndWrapsTheRing) {
  Open(100, 4096);
  std::string expected;
  {
    std::lock_guard<std::recursive_mutex> lock(m_conn.GetSendLock());
    std::string a = Pattern(60, 1);
    ASSERT_EQ(m_conn.QueueSend(a.data(), 60), 1);
    expected += a;
  }
  std::string b = Pattern(30, 2);
  ASSERT_EQ(m_conn.Send(b.data(), 30), 1);  // queued behind, not sent before
  expected += b;
  EXPECT_EQ(m_conn.GetSendQueued(), 90);
  ASSERT_EQ(m_conn.FlushSend(), 1);
  EXPECT_EQ(m_conn.GetSendQueued(), 0);
  // The ring's write pointer now sits at 90: these bytes cross its end.
  {
    std::lock_guard<std::recursive_mutex> lock(m_conn.GetSendLock());
    std::string c = Pattern(70, 3);
    ASSERT_EQ(m_conn.QueueSend(c.data(), 70), 1);
    expected += c;
    std::string d = Pattern(25, 4);
    ASSERT_EQ(m_conn.QueueSend(d.data(), 25), 1);
    expected += d;
  }
  ASSERT_EQ(m_conn.FlushSend(), 1);
  EXPECT_EQ(m_conn.FlushSend(), m_conn.GetSendQueued() ? 1 : 0);
  std::string got(expected.size(), '\0');
  ASSERT_EQ(m_peer.RecvAll(got.data(), got.size(), 2000), 1);
  EXPECT_EQ(got, expected);
}

TEST_F(TcpSocketTest, PeerCloseEndsTheWorkerAndReportsClosed) {
  Open(10240, 65536, 1, NET_THREAD_MAIN);
  EXPECT_EQ(m_conn.IsConnected(), 1);
  m_peer.CloseClient();
  auto start = std::chrono::steady_clock::now();
  while (m_conn.IsConnected() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(m_conn.IsConnected(), 0);
  // The worker has ended on its own, so closing does not wait a poll out.
  auto closeStart = std::chrono::steady_clock::now();
  EXPECT_EQ(m_conn.Close(), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - closeStart, std::chrono::milliseconds(500));
  EXPECT_EQ(m_conn.IsConnected(), 0);
  EXPECT_EQ(m_conn.IsCreated(), 0);
  EXPECT_EQ(m_conn.Send("x", 1), 0);
}

TEST_F(TcpSocketTest, RefusedConnectFailsAtOnce) {
  BCTcpSocket conn;
  ASSERT_EQ(conn.Create(10240, 65536, 1), 1);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(conn.Connect("127.0.0.1", UnusedLoopbackPort(), NET_THREAD_MAIN), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(conn.IsConnected(), 0);
  EXPECT_EQ(conn.HasWorker(), 0);
  EXPECT_EQ(conn.Close(), 1);
}

namespace {
std::atomic<int> g_iPumpCalls{0};
int PumpTwiceThenQuit() { return ++g_iPumpCalls >= 3 ? NET_PUMP_QUIT : NET_PUMP_HANDLED; }
int PumpAdvancingClock() {
  ++g_iPumpCalls;
  PlatAdvanceFakeClock(20000);
  return NET_PUMP_NONE;
}

// A listener whose one-entry backlog is already taken: a further connect
// stays pending.
struct StalledListener {
  LoopbackPeer peer;
  int filler = -1;
  int Open() {
    if (!peer.Listen(0)) return 0;
    filler = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(peer.m_iPort));
    return connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~StalledListener() {
    if (filler >= 0) close(filler);
  }
};
}  // namespace

TEST_F(TcpSocketTest, CloseMessageDuringConnectEndsTheWait) {
  StalledListener stalled;
  ASSERT_EQ(stalled.Open(), 1);
  BCTcpSocket conn;
  ASSERT_EQ(conn.Create(10240, 65536, 1), 1);
  g_iPumpCalls = 0;
  SetConnectMessagePump(PumpTwiceThenQuit);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(conn.Connect("127.0.0.1", stalled.peer.m_iPort, NET_THREAD_MAIN), 0);
  SetConnectMessagePump(nullptr);
  EXPECT_EQ(g_iPumpCalls.load(), 3);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(conn.HasWorker(), 0);
}

TEST_F(TcpSocketTest, PendingConnectGivesUpAfterSixtySeconds) {
  StalledListener stalled;
  ASSERT_EQ(stalled.Open(), 1);
  BCTcpSocket conn;
  ASSERT_EQ(conn.Create(10240, 65536, 1), 1);
  PlatSetFakeClock(1000);
  g_iPumpCalls = 0;
  SetConnectMessagePump(PumpAdvancingClock);
  EXPECT_EQ(conn.Connect("127.0.0.1", stalled.peer.m_iPort, NET_THREAD_MAIN), 0);
  SetConnectMessagePump(nullptr);
  PlatClearFakeClock();
  // 20 s per pass: the wait ends on the pass that reaches 60 s.
  EXPECT_EQ(g_iPumpCalls.load(), 3);
}

TEST_F(TcpSocketTest, TimedWorkerClosesAfterThirtySeconds) {
  PlatSetFakeClock(5000);
  g_bStatusAnswered = 2;
  Open(10240, 65536, 1, NET_THREAD_TIMED);
  EXPECT_EQ(m_conn.HasWorker(), 1);
  // The worker clears the flag once it has noted its start time.
  while (g_bStatusAnswered.load() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  PlatAdvanceFakeClock(29000);
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_EQ(m_conn.IsCreated(), 1);  // still waiting for an answer
  PlatAdvanceFakeClock(1000);
  char byte;
  // The worker closes its own connection: the peer sees the close.
  EXPECT_EQ(m_peer.RecvAll(&byte, 1, 3000), 0);
  auto start = std::chrono::steady_clock::now();
  while (m_conn.HasWorker() && std::chrono::steady_clock::now() - start < std::chrono::seconds(3))
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(m_conn.HasWorker(), 0);
  EXPECT_EQ(m_conn.IsConnected(), 0);
  PlatClearFakeClock();
}
