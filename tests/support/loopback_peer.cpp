/*
 * Wraps blocking sockets so that a test can play the server: Listen, then Accept, then SendAll and
 * RecvAll on the one accepted client. Failures come back as 0 rather than as exceptions. Both
 * descriptors are -1 while closed, and the destructor closes whatever is still open.
 */
#include "support/loopback_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "support/le_bytes.h"

namespace {
int BindLoopback(int fd) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname then reads back.
  addr.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return 0;
  socklen_t len = sizeof addr;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
  return ntohs(addr.sin_port);
}

int WaitFd(int fd, short events, int timeoutMs) {
  pollfd pfd{fd, events, 0};
  return poll(&pfd, 1, timeoutMs) > 0;
}
}  // namespace

LoopbackPeer::~LoopbackPeer() {
  CloseClient();
  CloseListener();
}

int LoopbackPeer::Listen(int backlog) {
  m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listenFd < 0) return 0;
  m_iPort = BindLoopback(m_listenFd);
  if (m_iPort == 0 || listen(m_listenFd, backlog) != 0) return 0;
  return m_iPort;
}

int LoopbackPeer::Accept(int timeoutMs) {
  if (!WaitFd(m_listenFd, POLLIN, timeoutMs)) return 0;
  m_clientFd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (m_clientFd < 0) return 0;
  int one = 1;
  setsockopt(m_clientFd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return 1;
}

int LoopbackPeer::SendAll(const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a SIGPIPE
    // that would end the process.
    ssize_t r = send(m_clientFd, p, n, MSG_NOSIGNAL);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return 0;
    p += r;
    n -= size_t(r);
  }
  return 1;
}

int LoopbackPeer::RecvAll(void* out, size_t n, int timeoutMs) {
  char* p = static_cast<char*>(out);
  while (n > 0) {
    // The wait starts anew before each recv, so timeoutMs limits each pause between chunks, not
    // the whole read.
    if (!WaitFd(m_clientFd, POLLIN, timeoutMs)) return 0;
    ssize_t r = recv(m_clientFd, p, n, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return 0;
    p += r;
    n -= size_t(r);
  }
  return 1;
}

void LoopbackPeer::CloseClient() {
  if (m_clientFd >= 0) close(m_clientFd);
  m_clientFd = -1;
}

void LoopbackPeer::ShutdownClient() {
  // The descriptor stays open and recorded, so CloseClient must still follow.
  if (m_clientFd >= 0) shutdown(m_clientFd, SHUT_RDWR);
}

void LoopbackPeer::CloseListener() {
  if (m_listenFd >= 0) close(m_listenFd);
  m_listenFd = -1;
}

int UnusedLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port = BindLoopback(fd);
  close(fd);
  return port;
}

std::string ServerFrame(uint16_t msgId, const std::string& body) {
  std::string frame;
  // The length counts the body alone: message 201 with a 3-byte body starts 03 00 C9 00.
  PutLe16(frame, uint32_t(body.size()));
  PutLe16(frame, msgId);
  return frame + body;
}
