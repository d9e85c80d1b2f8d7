// The game connection pointed at a loopback peer with no worker thread, so
// a test reads exactly the packets that SendGameMsg put on the wire.
#pragma once

#include <cstdint>
#include <string>

#include "support/loopback_peer.h"

struct SentPacket {
  int iMsgId = -1;
  std::string body;  // without the client trailer
};

class GameConnCapture {
 public:
  // Connects g_bcMsgThread; 1 or 0.
  int Open();
  void Close();
  // The next packet within timeoutMs; iMsgId -1 when none came.
  SentPacket Next(int timeoutMs = 2000);

  LoopbackPeer m_peer;
};
