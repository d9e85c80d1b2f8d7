// A plain blocking TCP peer on 127.0.0.1 for connection tests and the packet
// benchmark: listens on an ephemeral port, accepts, and moves raw bytes.
#pragma once

#include <cstdint>
#include <string>

class LoopbackPeer {
 public:
  LoopbackPeer() = default;
  ~LoopbackPeer();
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  // Listens with the given backlog; answers the port, or 0.
  int Listen(int backlog = 4);
  // Accepts one client within timeoutMs; 1 or 0.
  int Accept(int timeoutMs);
  // Writes all bytes; 1 or 0.
  int SendAll(const void* data, size_t n);
  int SendAll(const std::string& bytes) { return SendAll(bytes.data(), bytes.size()); }
  // Reads exactly n bytes within timeoutMs; 1 or 0.
  int RecvAll(void* out, size_t n, int timeoutMs);
  // Closes the accepted connection (the client then sees the peer close).
  void CloseClient();
  // Ends both directions of the client connection without closing it, so
  // a send blocked on another thread returns before the close.
  void ShutdownClient();
  void CloseListener();

  int m_iPort = 0;
  int m_listenFd = -1;
  int m_clientFd = -1;
};

// A port on 127.0.0.1 where nothing listens (bound, then released).
int UnusedLoopbackPort();
// A server frame: u16 length, u16 id, body.
std::string ServerFrame(uint16_t msgId, const std::string& body);
