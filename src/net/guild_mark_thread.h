// The connection of a separate guild-mark server. The one instance is built
// with the process and never connected; its packet step answers message 84
// (the upload's verdict) into g_guildMarkValue and passes every other id.
#pragma once

#include <atomic>

#include "net/tcp_socket.h"

class BCGuildMarkThread : public BCTcpSocket {
 public:
  BCGuildMarkThread() = default;
  ~BCGuildMarkThread() override = default;

  int IsEnabled() const { return m_bEnabled; }
  void SetEnabled(int on) { m_bEnabled = on; }

  int Close() override;
  // One worker pass: waits up to a second for the socket, reads and takes
  // every whole packet, flushes what is queued. 0 ends the worker.
  int Poll() override;
  void ResetRecv() override;
  // Takes one whole packet out of the receive ring; 1 when one was taken,
  // 0 when none is whole or the connection is disabled.
  int DispatchPacket();

  // Test access: appends bytes to the receive ring as a recv would.
  int FeedRecv(const void* bytes, int n);

 private:
  int m_bEnabled = 1;
};

extern BCGuildMarkThread g_bcGuildMarkThread;

// The guild-mark server's verdict on an upload: 1 accepted, 0 refused, -1
// while none is awaited (the guild window resets it after each answer).
extern std::atomic<int> g_guildMarkValue;
