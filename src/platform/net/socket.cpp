/*
 * Turns POSIX calls on a file descriptor into small functions that map errno onto the results the
 * header names. A caller opens a socket, sets its options and connects; when the connect is
 * pending it waits for writability with PlatSocketWait and then asks PlatSocketPendingError for
 * the outcome. The one state kept here is the start-up count, which no socket call looks at.
 */
#include "platform/net/socket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

namespace {
std::atomic<int> g_iNetStartups{0};

// EINPROGRESS is how a non-blocking connect says it has begun, so it counts as "not yet" beside
// the two codes of send and recv.
int IsWouldBlock(int err) { return err == EAGAIN || err == EWOULDBLOCK || err == EINPROGRESS; }
}  // namespace

int PlatNetStartup() {
  g_iNetStartups.fetch_add(1);
  return 0;
}

int PlatNetCleanup() {
  int n = g_iNetStartups.load();
  // A failed exchange reloads n, so the test for zero is made again on the fresh count. With a
  // count of 1 and two stops at once, one takes it to 0 and the other then leaves the loop; a
  // plain decrement could reach -1.
  while (n > 0 && !g_iNetStartups.compare_exchange_weak(n, n - 1)) {
  }
  return 0;
}

int PlatNetStartupCount() { return g_iNetStartups.load(); }

PlatSocket PlatSocketOpenTcp() {
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  return s < 0 ? PLAT_INVALID_SOCKET : s;
}

int PlatSocketClose(PlatSocket s) { return s >= 0 && close(s) == 0 ? 1 : 0; }

int PlatSocketShutdown(PlatSocket s) { return s >= 0 && shutdown(s, SHUT_RDWR) == 0 ? 1 : 0; }

int PlatSocketSetRecvBufferSize(PlatSocket s, int bytes) {
  return setsockopt(s, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0 ? 1 : 0;
}

int PlatSocketSetSendBufferSize(PlatSocket s, int bytes) {
  return setsockopt(s, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) == 0 ? 1 : 0;
}

int PlatSocketGetSendBufferSize(PlatSocket s, int* pBytes) {
  socklen_t len = sizeof *pBytes;
  return getsockopt(s, SOL_SOCKET, SO_SNDBUF, pBytes, &len) == 0 ? 1 : 0;
}

int PlatSocketSetNoDelay(PlatSocket s, int on) {
  on = on ? 1 : 0;
  return setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0 ? 1 : 0;
}

int PlatSocketGetNoDelay(PlatSocket s, int* pOn) {
  socklen_t len = sizeof *pOn;
  return getsockopt(s, IPPROTO_TCP, TCP_NODELAY, pOn, &len) == 0 ? 1 : 0;
}

int PlatSocketSetNonBlocking(PlatSocket s, int on) {
  // The other status flags are read first and written back, as F_SETFL replaces the whole set.
  int flags = fcntl(s, F_GETFL, 0);
  if (flags < 0) return 0;
  flags = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  return fcntl(s, F_SETFL, flags) == 0 ? 1 : 0;
}

PlatConnectResult PlatSocketConnect(PlatSocket s, const char* pszDottedIp, uint16_t port) {
  if (s < 0 || pszDottedIp == nullptr) return PLAT_CONNECT_FAILED;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  if (inet_pton(AF_INET, pszDottedIp, &addr.sin_addr) != 1) return PLAT_CONNECT_FAILED;
  int r;
  do {
    r = connect(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return PLAT_CONNECT_DONE;
  return IsWouldBlock(errno) ? PLAT_CONNECT_PENDING : PLAT_CONNECT_FAILED;
}

int PlatSocketPendingError(PlatSocket s) {
  int err = 0;
  socklen_t len = sizeof err;
  // Reading SO_ERROR also clears it, so a second call can answer 0 after a failed connect; keep
  // the first answer.
  if (getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno ? errno : -1;
  return err;
}

int PlatSocketWait(PlatSocket s, int* pReadable, int* pWritable, uint32_t timeoutMs) {
  pollfd pfd{};
  pfd.fd = s;
  if (pReadable && *pReadable) pfd.events |= POLLIN;
  if (pWritable && *pWritable) pfd.events |= POLLOUT;
  // poll takes a signed int and waits without end on a negative one. The cap turns 0xFFFFFFFF into
  // 0x7FFFFFFF, about 24 days, instead of -1.
  int r = poll(&pfd, 1, int(timeoutMs > 0x7FFFFFFFu ? 0x7FFFFFFFu : timeoutMs));
  if (r < 0) {
    // A signal ends the wait early and counts as a time-out: revents is still zero, so both flags
    // are cleared and the answer is 0, possibly before timeoutMs has passed.
    if (errno == EINTR)
      r = 0;
    else
      return -1;
  }
  if (pfd.revents & POLLNVAL) return -1;
  // A failed or closed socket is reported through the direction asked for,
  // so that the next recv or the pending error tells what happened.
  int failed = (pfd.revents & (POLLERR | POLLHUP)) != 0;
  int readable = (pfd.events & POLLIN) && ((pfd.revents & POLLIN) || failed);
  int writable = (pfd.events & POLLOUT) && ((pfd.revents & POLLOUT) || failed);
  if (pReadable) *pReadable = readable;
  if (pWritable) *pWritable = writable;
  return (readable || writable) ? 1 : 0;
}

int PlatSocketSend(PlatSocket s, const void* data, int n) {
  ssize_t r;
  do {
    r = send(s, data, size_t(n), MSG_NOSIGNAL);
  } while (r < 0 && errno == EINTR);
  // The count may be less than n; the caller sends the rest itself.
  if (r >= 0) return int(r);
  return IsWouldBlock(errno) ? PLAT_SOCKET_WOULDBLOCK : PLAT_SOCKET_ERROR;
}

int PlatSocketRecv(PlatSocket s, void* out, int n) {
  ssize_t r;
  do {
    r = recv(s, out, size_t(n), 0);
  } while (r < 0 && errno == EINTR);
  if (r >= 0) return int(r);
  return IsWouldBlock(errno) ? PLAT_SOCKET_WOULDBLOCK : PLAT_SOCKET_ERROR;
}
