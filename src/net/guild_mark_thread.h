// The connection of a separate guild-mark server. The one instance is built
// with the process and never connected; its packet step answers message 84
// (the upload's verdict) into g_guildMarkValue and passes every other id.
#pragma once

#include <atomic>
#include <cstdint>

#include "net/tcp_socket.h"

// Mark pictures waiting for the writer: a flood of marks from a faulty
// server stops here instead of growing without bound.
inline constexpr int GUILD_MARK_WRITES_MAX = 1024;
inline constexpr uint32_t GUILD_MARK_WRITE_BYTES_MAX = 16u * 1024u * 1024u;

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

  // The mark pictures a game server sends are written on this connection's
  // writer thread, in the order they were queued, so the network thread
  // never waits on the disk. The writer starts with the first file and ends
  // at the client's shutdown; a write that cannot be made is skipped and
  // logged.
  // Queues a copy of the bytes for the game path: 1, or 0 when the queue is
  // full (GUILD_MARK_WRITES_MAX files or GUILD_MARK_WRITE_BYTES_MAX bytes).
  int QueueMarkFile(const char* pszPath, const uint8_t* pBytes, uint32_t size);
  // Waits up to iTimeoutMs for every queued file to be written: 1 when none
  // is left, 0 on time-out.
  int WaitMarkFilesWritten(uint32_t iTimeoutMs);
  // Files queued and not yet written (the one being written included).
  int GetMarkFilesPending();
  // The end of the writer (the client's shutdown, after the connections
  // that queue files have stopped): the files still queued are dropped,
  // the one being written is finished and the thread is joined; a file
  // queued later is refused.
  void StopMarkFileWriter();

 private:
  int m_bEnabled = 1;
};

extern BCGuildMarkThread g_bcGuildMarkThread;

// The guild-mark server's verdict on an upload: 1 accepted, 0 refused, -1
// while none is awaited (the guild window resets it after each answer).
extern std::atomic<int> g_guildMarkValue;
