// TCP client sockets for the connections: IPv4 stream sockets over POSIX with
// the few operations the connection layer uses (non-blocking connect and its
// pending error, readiness waits, the buffer and delay options, send, recv,
// shutdown, close). Knows nothing of packets.
#pragma once

#include <cstdint>

typedef int PlatSocket;
inline constexpr PlatSocket PLAT_INVALID_SOCKET = -1;

// Results of send and recv besides a byte count (recv answering 0 means the
// peer closed its side).
inline constexpr int PLAT_SOCKET_ERROR = -1;
inline constexpr int PLAT_SOCKET_WOULDBLOCK = -2;

// Results of PlatSocketConnect.
enum PlatConnectResult {
  PLAT_CONNECT_FAILED = 0,
  PLAT_CONNECT_DONE = 1,     // connected at once (common on loopback)
  PLAT_CONNECT_PENDING = 2,  // wait for writability, then ask PlatSocketPendingError
};

// The sockets library start-up is a no-op here but keeps the counted
// start/stop pairs that callers rely on: answers 0 on success.
int PlatNetStartup();
// Answers 0; a stop without a matching start does nothing.
int PlatNetCleanup();
// Outstanding start-ups (starts minus stops).
int PlatNetStartupCount();

PlatSocket PlatSocketOpenTcp();
int PlatSocketClose(PlatSocket s);
// Shuts both directions down; answers 1, or 0 on failure.
int PlatSocketShutdown(PlatSocket s);

// Options; each answers 1 on success, 0 on failure.
int PlatSocketSetRecvBufferSize(PlatSocket s, int bytes);
int PlatSocketSetSendBufferSize(PlatSocket s, int bytes);
int PlatSocketGetSendBufferSize(PlatSocket s, int* pBytes);
int PlatSocketSetNoDelay(PlatSocket s, int on);
int PlatSocketGetNoDelay(PlatSocket s, int* pOn);
int PlatSocketSetNonBlocking(PlatSocket s, int on);

// Starts a connect to a dotted IPv4 address (no name lookup); a text that is
// not a dotted address fails.
PlatConnectResult PlatSocketConnect(PlatSocket s, const char* pszDottedIp, uint16_t port);
// The error of a finished non-blocking connect: 0 when it succeeded.
int PlatSocketPendingError(PlatSocket s);

// Waits at most timeoutMs for the socket to become readable and/or writable
// (ask for either by passing a non-null flag set to 1). Answers -1 on error,
// 0 on time-out, 1 when ready; the flags then say which. Readable includes a
// closed or failed peer, writable a finished connect.
int PlatSocketWait(PlatSocket s, int* pReadable, int* pWritable, uint32_t timeoutMs);

// One send/recv call: bytes moved, PLAT_SOCKET_WOULDBLOCK or
// PLAT_SOCKET_ERROR. Sending to a closed peer is an error, never a signal.
int PlatSocketSend(PlatSocket s, const void* data, int n);
int PlatSocketRecv(PlatSocket s, void* out, int n);
