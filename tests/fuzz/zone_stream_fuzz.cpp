// A zone's stream of many messages over a real loopback connection with the
// game's receive ring: world updates, their hand-offs and the timed event
// go through the ring, packet location and the dispatcher, in a stream
// longer than one maximum message, and the zone is left (the receive reset
// and the dispatch turned off, then on for the next zone) between chunks.
// Input: framed chunks as the server sends them; a chunk whose first byte
// has bit 7 set leaves the zone before it is sent (that byte is dropped).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "fuzz/fuzz_support.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/wire_format.h"
#include "net/world_update_msg_handlers.h"
#include "net/world_update_queue.h"
#include "support/loopback_peer.h"
#include "support/wire_builder.h"
#include "ui/msg312_state.h"

namespace {
LoopbackPeer g_peer;
BCVoMsgThread g_conn;

std::vector<std::string> Seeds() {
  std::string many;
  for (int i = 0; i < 400; ++i)
    many += WireBuilder().U32(uint32_t(1000 + i)).U16(0).Frame(MSG_WORLD_UPDATE) +
            WireBuilder().U8(i % 3).U8(i & 1).U32(60).U8(1).Frame(MSG_TIMED_EVENT);
  const std::string biggest = ServerFrame(564, std::string(MAX_PACKET_LENGTH, 'x'));
  std::vector<std::string> s;
  // The many small ones, then one of the largest length and more behind it.
  s.push_back(fuzz::Framed(std::string(1, 0) + many) + fuzz::Framed(std::string(1, 0) + biggest + many));
  // Cut inside the large one, and the zone left in the middle of it.
  const std::string all = biggest + many;
  std::string cut;
  for (size_t at = 0, n = 0; at < all.size(); at += 4096, ++n)
    cut += fuzz::Framed(std::string(1, n == 3 ? char(0x80) : 0) + all.substr(at, 4096));
  s.push_back(cut);
  return s;
}

void Drain() {
  while (g_conn.DispatchPacket()) {
  }
  // The main loop would apply the updates; they are dropped here.
  g_bcWorldUpdateQueue.Release();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  RegisterWorldUpdateMsgHandlers(GetMsgHandlerTable());
  RegisterTimedEventMsgHandler(GetMsgHandlerTable());
  g_bcWorldUpdateQueue.Init();
  if (!g_peer.Listen()) std::abort();
  InstallMsgDispatcher(g_conn);
  if (!g_conn.Create(10240, NET_RECV_RING_SIZE, 0)) std::abort();
  if (!g_conn.Connect("127.0.0.1", g_peer.m_iPort, -1)) std::abort();
  if (!g_peer.Accept(2000)) std::abort();
  g_bZoneActive = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  fuzz::Parts in(data, size);
  g_conn.ResetRecv();
  g_conn.m_bDispatchEnabled.store(1);
  for (int chunks = 0; in.More() && chunks < 64; ++chunks) {
    std::string chunk = in.Part();
    if (chunk.empty()) continue;
    if (uint8_t(chunk[0]) & 0x80) {
      // Leaving the zone: what waits in the ring is reset, nothing is
      // dispatched until the next zone runs.
      g_conn.ResetRecv();
      g_conn.m_bDispatchEnabled.store(0);
      // No whole packet may be left behind by the reset.
      if (g_conn.GetRecvBuffered() >= MAX_PACKET_SIZE) std::abort();
      g_conn.m_bDispatchEnabled.store(1);
    }
    chunk.erase(0, 1);
    if (chunk.empty()) continue;
    if (!g_peer.SendAll(chunk)) std::abort();
    size_t got = 0;
    while (got < chunk.size()) {
      const int before = g_conn.GetRecvBuffered();
      if (!g_conn.Receive()) std::abort();
      const int after = g_conn.GetRecvBuffered();
      if (after > before) got += size_t(after - before);
      Drain();
      if (g_conn.GetRecvBuffered() >= NET_RECV_RING_SIZE - 1) g_conn.ResetRecv();
    }
  }
  return 0;
}
