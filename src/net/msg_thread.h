// The connection the game talks over: its worker receives, cuts the stream
// into packets and hands every whole packet to the message handler while it
// holds the receive lock.
#pragma once

#include <atomic>

#include "net/tcp_socket.h"

class BCVoMsgThread;

// Handles one whole packet (header, body), in place in the receive ring and
// with the receive lock held. The handler must not keep the pointer.
typedef void (*NetPacketHandlerFn)(BCVoMsgThread* pConn, uint8_t* pPacket, int iPacketSize);

class BCVoMsgThread : public BCTcpSocket {
 public:
  BCVoMsgThread();
  ~BCVoMsgThread() override;

  int Close() override;
  int Poll() override;
  int Poll2() override;
  void ResetRecv() override;

  // Takes at most one whole packet, runs the handler on it and consumes it:
  // 1, or 0 when dispatching is disabled or no whole packet is buffered.
  int DispatchPacket();

  // The server-message dispatcher plugs in here; with none, packets are
  // consumed without effect.
  void SetPacketHandler(NetPacketHandlerFn pfnHandler) { m_pfnPacketHandler.store(pfnHandler); }

  // Answers of the login messages, written by the handlers on the worker and
  // read and reset by the main thread (-1: none pending).
  std::atomic<int> m_iReplyResult;
  std::atomic<int> m_iReplyStatus;
  std::atomic<int> m_iReplyCode;
  // 0 while a zone is being changed: packets then wait in the receive ring.
  std::atomic<int> m_bDispatchEnabled;

 private:
  std::atomic<NetPacketHandlerFn> m_pfnPacketHandler;
};

// The game connection (login server, then the chosen game server) and the
// short-lived server-status connection.
extern BCVoMsgThread g_bcMsgThread;
extern BCVoMsgThread g_bcStatusMsgThread;
