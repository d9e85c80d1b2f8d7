// The packet path a player feels: a unit command encoded, numbered and sent
// through the connection over loopback, echoed by a peer, received by the
// worker and dispatched; against a plain blocking-socket round trip of the
// same bytes measured in the same run.
//
// The receive path alone: a peer streams batches of world-update frames
// pipelined over loopback; the connection's worker cuts them into packets,
// the dispatcher checks each update and queues it for the main thread,
// which takes them off the queue. Its baseline reads the same stream raw
// (one reader, recv into a buffer, bytes counted) in the same run; the
// counter "x_raw_stream" is the receive path's time over the raw read's.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "net/coder.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "net/world_update_decoder.h"
#include "net/world_update_queue.h"
#include "support/loopback_peer.h"
#include "support/wire_builder.h"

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

namespace {
constexpr int kStreamFrames = 1024;
double g_rawStreamNs = 0;  // one batch read raw, for the receive path's ratio

// One world update of the burst's shape: a tick, eight walk records.
std::string WorldUpdateBody(uint32_t tick) {
  std::string records;
  for (int r = 0; r < 8; ++r) {
    const float x = 100.0f + float(r), z = 200.0f;
    uint32_t bx, bz;
    std::memcpy(&bx, &x, 4);
    std::memcpy(&bz, &z, 4);
    records += WireBuilder()
                   .U32(UPD_F_SERVER_ID32 | UPD_F_COMMAND | UPD_F_GROUND_POS)
                   .U16(uint32_t(x))
                   .U16(uint32_t(z))
                   .U32(tick)
                   .U16(3006)
                   .U32(0)
                   .U32(bx)
                   .U32(bz)
                   .U32(uint32_t(1000 + r))
                   .Body();
  }
  return WireBuilder()
      .U8(UPD_HAS_TICK | UPD_HAS_COUNT16 | UPD_HAS_BYTES16)
      .U16(2)
      .U32(tick)
      .U16(8)
      .U16(uint32_t(records.size()))
      .Bytes(records)
      .Body();
}

// A batch: kStreamFrames server frames back to back.
std::string StreamBatch() {
  std::string batch;
  for (int i = 0; i < kStreamFrames; ++i) batch += ServerFrame(MSG_WORLD_UPDATE, WorldUpdateBody(uint32_t(i + 1)));
  return batch;
}

// Writes one batch each time the benchmark asks for one, until told to stop.
struct StreamSender {
  LoopbackPeer* pPeer = nullptr;
  std::string batch;
  std::atomic<int64_t> asked{0};
  std::atomic<bool> stop{false};
  void Run() {
    int64_t sent = 0;
    while (!stop.load()) {
      if (asked.load() > sent) {
        if (!pPeer->SendAll(batch)) return;
        ++sent;
      } else {
        std::this_thread::yield();
      }
    }
  }
};
}  // namespace

static void BM_RawStreamBaseline(benchmark::State& state) {
  LoopbackPeer peer;
  peer.Listen();
  LoopbackPeer client;  // only its socket helpers are used
  client.m_clientFd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(uint16_t(peer.m_iPort));
  if (connect(client.m_clientFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !peer.Accept(2000)) {
    state.SkipWithError("no loopback connection");
    return;
  }
  StreamSender sender;
  sender.pPeer = &peer;
  sender.batch = StreamBatch();
  std::thread writer(&StreamSender::Run, &sender);
  std::vector<uint8_t> buffer(64 * 1024);
  const int64_t batchBytes = int64_t(sender.batch.size());
  int64_t batches = 0;
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sender.asked.fetch_add(1);
    for (int64_t got = 0; got < batchBytes;) {
      const ssize_t n = recv(client.m_clientFd, buffer.data(), buffer.size(), 0);
      if (n <= 0) {
        state.SkipWithError("the stream ended");
        break;
      }
      got += n;
    }
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++batches;
  }
  g_rawStreamNs = batches ? total / double(batches) : 0;
  state.SetItemsProcessed(batches * kStreamFrames);
  state.SetBytesProcessed(batches * batchBytes);
  sender.stop = true;
  writer.join();
  shutdown(client.m_clientFd, SHUT_RDWR);
}
BENCHMARK(BM_RawStreamBaseline)->UseRealTime();

static void BM_ReceivePath(benchmark::State& state) {
  LoopbackPeer peer;
  peer.Listen();
  if (!g_bcWorldUpdateQueue.Init()) {
    state.SkipWithError("no world-update queue");
    return;
  }
  InstallMsgDispatcher(g_bcMsgThread);
  if (!g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1) ||
      !g_bcMsgThread.Connect("127.0.0.1", peer.m_iPort, NET_THREAD_MAIN) || !peer.Accept(2000)) {
    state.SkipWithError("no loopback connection");
    return;
  }
  StreamSender sender;
  sender.pPeer = &peer;
  sender.batch = StreamBatch();
  std::thread writer(&StreamSender::Run, &sender);
  BSWorldUpdateBlock block;
  int64_t batches = 0;
  uint32_t lastTick = 0;
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sender.asked.fetch_add(1);
    for (int taken = 0; taken < kStreamFrames;) {
      if (g_bcWorldUpdateQueue.PopUpdate(&block)) {
        lastTick = block.dwServerTick;
        ++taken;
      } else if (g_bcMsgThread.WasDroppedForFault()) {
        state.SkipWithError("the connection dropped the stream");
        break;
      } else {
        std::this_thread::yield();
      }
    }
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++batches;
  }
  // Every update was queued whole and in order: the batch's last one ends it.
  if (lastTick != uint32_t(kStreamFrames)) state.SkipWithError("the updates came out of order");
  const double ns = batches ? total / double(batches) : 0;
  state.SetItemsProcessed(batches * kStreamFrames);
  state.SetBytesProcessed(batches * int64_t(sender.batch.size()));
  if (g_rawStreamNs > 0) state.counters["x_raw_stream"] = ns / g_rawStreamNs;
  sender.stop = true;
  writer.join();
  g_bcMsgThread.Close();
}
BENCHMARK(BM_ReceivePath)->UseRealTime();

BENCHMARK_MAIN();
