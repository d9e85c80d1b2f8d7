// Starts the sockets library before the first connection is created and
// stops it at exit; start-up and release of the system resources call it.
#pragma once

class WinsockHolder {
 public:
  WinsockHolder() : m_bStarted(0) {}
  // 1 when the library started, else 0.
  int Start();
  // Stops the library once after a start; answers 1.
  int Stop();

  int m_bStarted;
};

extern WinsockHolder g_winsockHolder;
