// The packet path a player feels: a unit command encoded, numbered and sent
// through the connection over loopback, echoed by a peer, received by the
// worker and dispatched; against a plain blocking-socket round trip of the
// same bytes measured in the same run.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "net/coder.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "support/loopback_peer.h"

namespace {
constexpr int kBatch = 256;
std::atomic<int64_t> g_iDispatched{0};

void CountPacket(BCVoMsgThread*, uint8_t*, int) { g_iDispatched.fetch_add(1, std::memory_order_relaxed); }

// Reads client packets and answers each with a server frame of its body
// without the trailer, until the client closes.
void EchoPeer(LoopbackPeer* pPeer, bool stripTrailer) {
  std::vector<uint8_t> packet(MAX_PACKET_SIZE);
  for (;;) {
    if (!pPeer->RecvAll(packet.data(), 4, 5000)) return;
    int length = LoadU16(packet.data());
    if (!pPeer->RecvAll(packet.data() + 4, size_t(length), 5000)) return;
    int bodyLength = stripTrailer ? length - CLIENT_TRAILER_SIZE : length;
    StoreU16(packet.data(), uint16_t(bodyLength));
    if (!pPeer->SendAll(packet.data(), size_t(bodyLength + 4))) return;
  }
}

BSUnitCmd SampleCommand() {
  BSUnitCmd cmd;
  cmd.m_iCmdCode = UNIT_CMD_MOVE_TO_POS;
  cmd.m_iActorId = 1234;
  cmd.m_fX = 100.0f;
  cmd.m_fZ = 200.0f;
  return cmd;
}
}  // namespace

static void BM_PacketPath(benchmark::State& state) {
  LoopbackPeer peer;
  peer.Listen();
  g_bcMsgThread.SetPacketHandler(CountPacket);
  if (!g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1) ||
      !g_bcMsgThread.Connect("127.0.0.1", peer.m_iPort, NET_THREAD_MAIN) || !peer.Accept(2000)) {
    state.SkipWithError("no loopback connection");
    return;
  }
  std::thread echo(EchoPeer, &peer, true);
  BSUnitCmd cmd = SampleCommand();
  int64_t sent = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      uint8_t packet[PACKET_BUFFER_SIZE];
      cmd.m_iServerTick = uint32_t(sent + i);
      MakeUnitCmdPacket(cmd, packet);
      SendGameMsg(packet, SEND_ORIGIN_OTHER);
    }
    sent += kBatch;
    while (g_iDispatched.load(std::memory_order_relaxed) < sent) std::this_thread::yield();
  }
  state.SetItemsProcessed(sent);
  g_bcMsgThread.Close();
  echo.join();
}
BENCHMARK(BM_PacketPath)->UseRealTime();

static void BM_BlockingSocketBaseline(benchmark::State& state) {
  LoopbackPeer peer;
  peer.Listen();
  LoopbackPeer client;  // only its socket helpers are used
  client.m_clientFd = socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  setsockopt(client.m_clientFd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(uint16_t(peer.m_iPort));
  if (connect(client.m_clientFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !peer.Accept(2000)) {
    state.SkipWithError("no loopback connection");
    return;
  }
  std::thread echo(EchoPeer, &peer, false);
  // The same 49 bytes per packet, laid out once, sent and read back whole.
  uint8_t packet[49] = {45, 0, 201, 0};
  uint8_t reply[49];
  int64_t done = 0;
  std::thread reader([&] {
    for (;;) {
      if (!client.RecvAll(reply, sizeof reply, 5000)) return;
      g_iDispatched.fetch_add(1, std::memory_order_relaxed);
    }
  });
  g_iDispatched = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) client.SendAll(packet, sizeof packet);
    done += kBatch;
    while (g_iDispatched.load(std::memory_order_relaxed) < done) std::this_thread::yield();
  }
  state.SetItemsProcessed(done);
  shutdown(client.m_clientFd, SHUT_RDWR);
  reader.join();
  echo.join();
}
BENCHMARK(BM_BlockingSocketBaseline)->UseRealTime();

BENCHMARK_MAIN();
