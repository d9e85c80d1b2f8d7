// The network stream layer: bytes from a hostile server arrive in chunks
// over a real loopback connection and go through the receive ring
// (reassembly across its end), packet location and the message dispatcher,
// the login and server-status handlers included, or are taken out whole as
// the login wait does. Input: a settings byte (ring, way out), then framed
// chunks as the server sends them. The quit orders are left out.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "frontend/login_msg_handlers.h"
#include "frontend/login_state.h"
#include "fuzz/fuzz_support.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "support/loopback_peer.h"
#include "support/wire_builder.h"

namespace {
struct Link {
  LoopbackPeer peer;
  BCVoMsgThread conn;
  int ring = 0;
};
Link g_links[2];

void Open(Link& link, int ring) {
  link.ring = ring;
  if (!link.peer.Listen()) std::abort();
  InstallMsgDispatcher(link.conn);
  if (!link.conn.Create(10240, ring, 0)) std::abort();
  if (!link.conn.Connect("127.0.0.1", link.peer.m_iPort, -1)) std::abort();
  if (!link.peer.Accept(2000)) std::abort();
}

// Takes packets out until none is whole; a full ring without a whole packet
// (one longer than the ring) is dropped, as nothing could ever complete it.
void Drain(Link& link, int popWhole) {
  uint8_t out[1024];
  while (popWhole ? link.conn.PopPacket(out, sizeof out) : link.conn.DispatchPacket()) {
  }
  if (link.conn.GetRecvBuffered() >= link.ring - 1) link.conn.ResetRecv();
}

std::vector<std::string> Seeds() {
  WireBuilder list;
  list.U8(0).U32(2);
  list.Counted("Osrin").Counted("10.0.0.1").U32(9001);
  list.Counted("Tavik").Counted("10.0.0.2").U32(9002);
  for (uint32_t v : {1u, 10u, 0u, 2u, 20u, 1u}) list.U32(v);
  WireBuilder status;
  status.U32(2);
  for (uint32_t v : {1u, 10u, 0u, 2u, 20u, 1u}) status.U32(v);
  WireBuilder result;
  result.U8(7);
  std::string stream = list.Frame(MSG_ANS_LOGIN_LIST) + status.Frame(MSG_ANS_SERVER_STATUS) +
                       result.Frame(MSG_ANS_RESULT) + ServerFrame(564, "abc") + ServerFrame(0, "");
  std::vector<std::string> s;
  for (uint8_t settings : {0, 1, 2, 3}) {
    std::string whole = std::string(1, char(settings)) + fuzz::Framed(stream);
    std::string cut = std::string(1, char(settings));
    for (size_t at = 0; at < stream.size(); at += 7) cut += fuzz::Framed(stream.substr(at, 7));
    s.push_back(whole);
    s.push_back(cut);
  }
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  RegisterLoginMsgHandlers(GetMsgHandlerTable());
  // The quit orders end the process: left out.
  GetMsgHandlerTable().Set(MSG_ANS_QUIT, nullptr);
  GetMsgHandlerTable().Set(MSG_ANS_QUIT_521, nullptr);
  g_bLoginFromLoginScreen = 1;
  Open(g_links[0], 300);
  Open(g_links[1], 5000);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::ResetNowAndThen();
  fuzz::Parts in(data, size);
  uint8_t settings = in.U8();
  Link& link = g_links[settings & 1];
  const int popWhole = (settings >> 1) & 1;
  g_iNationCode = (settings >> 2) % 5;
  link.conn.ResetRecv();
  for (int chunks = 0; in.More() && chunks < 64; ++chunks) {
    std::string chunk = in.Part();
    if (chunk.empty()) continue;
    if (!link.peer.SendAll(chunk)) std::abort();
    // Everything sent is received before the next chunk goes out.
    size_t got = 0;
    while (got < chunk.size()) {
      int before = link.conn.GetRecvBuffered();
      if (!link.conn.Receive()) std::abort();
      int after = link.conn.GetRecvBuffered();
      if (after > before) got += size_t(after - before);
      Drain(link, popWhole);
    }
  }
  return 0;
}
