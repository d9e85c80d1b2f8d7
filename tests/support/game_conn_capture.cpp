/*
 * Joins a loopback listener to the global message thread's connection, then cuts the received
 * bytes into packets.
 */
#include "support/game_conn_capture.h"

#include "frontend/login_requests.h"
#include "net/msg_thread.h"
#include "net/wire_format.h"

namespace {
constexpr int NO_WORKER = 2;
}

int GameConnCapture::Open() {
  // The listener must exist before Connect, which needs its port; Accept then takes the waiting
  // connection.
  if (!m_peer.Listen()) return 0;
  if (!g_bcMsgThread.Create(NET_SEND_RING_SIZE, 65536, 1)) return 0;
  if (!g_bcMsgThread.Connect("127.0.0.1", m_peer.m_iPort, NO_WORKER)) return 0;
  return m_peer.Accept(2000);
}

void GameConnCapture::Close() {
  CloseGameConn();
  m_peer.CloseClient();
  m_peer.CloseListener();
}

SentPacket GameConnCapture::Next(int timeoutMs) {
  SentPacket p;
  uint8_t header[PACKET_HEADER_SIZE];
  if (!m_peer.RecvAll(header, sizeof header, timeoutMs)) return p;
  int length = header[0] | (header[1] << 8);
  std::string rest(size_t(length), '\0');
  if (length > 0 && !m_peer.RecvAll(rest.data(), rest.size(), timeoutMs)) return p;
  // A packet too short for the trailer keeps iMsgId -1, and the subtraction below cannot go
  // negative.
  if (length < CLIENT_TRAILER_SIZE) return p;
  p.iMsgId = header[2] | (header[3] << 8);
  p.body = rest.substr(0, size_t(length - CLIENT_TRAILER_SIZE));
  return p;
}
