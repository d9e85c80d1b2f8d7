/*
 * These tests run the TCP socket wrapper against a peer on the loopback interface. A non-blocking
 * connect is started, waited on until the socket is writable, and then judged by its pending
 * error. The longest test follows one connection from an empty receive through a timed wait and an
 * exchange of data to the peer's close.
 */
#include "platform/net/socket.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>

#include "support/loopback_peer.h"

namespace {
// Connects a non-blocking client to the port and waits for the outcome;
// answers the pending error (0: connected).
int ConnectAndWait(PlatSocket s, int port) {
  PlatConnectResult r = PlatSocketConnect(s, "127.0.0.1", uint16_t(port));
  // The negative answers keep a failure to start and a timed-out wait apart from the positive
  // errno values.
  if (r == PLAT_CONNECT_FAILED) return -1;
  if (r == PLAT_CONNECT_DONE) return 0;
  // The flag goes in as a request and comes back as the result, so it has to be set again before
  // each wait.
  int writable = 1;
  if (PlatSocketWait(s, nullptr, &writable, 2000) != 1 || !writable) return -2;
  // Writable just means the attempt has ended; a refused connection gets here too, and the pending
  // error tells the two apart.
  return PlatSocketPendingError(s);
}
}  // namespace

TEST(PlatSocketTest, RefusedConnectIsWritableWithAnError) {
  PlatSocket s = PlatSocketOpenTcp();
  ASSERT_NE(s, PLAT_INVALID_SOCKET);
  ASSERT_EQ(PlatSocketSetNonBlocking(s, 1), 1);
  EXPECT_EQ(ConnectAndWait(s, UnusedLoopbackPort()), ECONNREFUSED);
  PlatSocketClose(s);
}

TEST(PlatSocketTest, OnlyDottedAddresses) {
  PlatSocket s = PlatSocketOpenTcp();
  // Host names are not looked up, even one as common as this.
  EXPECT_EQ(PlatSocketConnect(s, "localhost", 80), PLAT_CONNECT_FAILED);
  EXPECT_EQ(PlatSocketConnect(s, nullptr, 80), PLAT_CONNECT_FAILED);
  PlatSocketClose(s);
}

TEST(PlatSocketTest, OptionsReadBack) {
  PlatSocket s = PlatSocketOpenTcp();
  ASSERT_EQ(PlatSocketSetNoDelay(s, 1), 1);
  ASSERT_EQ(PlatSocketSetSendBufferSize(s, 65536), 1);
  ASSERT_EQ(PlatSocketSetRecvBufferSize(s, 1048576), 1);
  int on = 0, bytes = 0;
  ASSERT_EQ(PlatSocketGetNoDelay(s, &on), 1);
  ASSERT_EQ(PlatSocketGetSendBufferSize(s, &bytes), 1);
  EXPECT_EQ(on, 1);
  EXPECT_GE(bytes, 65536);  // the kernel doubles what was asked
  PlatSocketClose(s);
}

TEST(PlatSocketTest, WouldBlockTimeoutDataAndPeerClose) {
  LoopbackPeer peer;
  ASSERT_NE(peer.Listen(), 0);
  PlatSocket s = PlatSocketOpenTcp();
  ASSERT_EQ(PlatSocketSetNonBlocking(s, 1), 1);
  // The connect can finish before the peer accepts, because the listening side's system completes
  // the handshake by itself.
  ASSERT_EQ(ConnectAndWait(s, peer.m_iPort), 0);
  ASSERT_EQ(peer.Accept(2000), 1);

  char buf[16];
  // An open connection with no data must answer differently from a closed one, which gives 0
  // further down.
  EXPECT_EQ(PlatSocketRecv(s, buf, sizeof buf), PLAT_SOCKET_WOULDBLOCK);
  int readable = 1;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(PlatSocketWait(s, &readable, nullptr, 50), 0);
  // The bound is 5 ms under the timeout to allow for timer rounding.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
  EXPECT_EQ(readable, 0);

  ASSERT_EQ(PlatSocketSend(s, "ping", 4), 4);
  char got[4];
  ASSERT_EQ(peer.RecvAll(got, 4, 2000), 1);
  ASSERT_EQ(peer.SendAll("pong", 4), 1);
  readable = 1;
  ASSERT_EQ(PlatSocketWait(s, &readable, nullptr, 2000), 1);
  EXPECT_EQ(PlatSocketRecv(s, buf, sizeof buf), 4);

  peer.CloseClient();
  readable = 1;
  // A close by the peer counts as readable; the receive of 0 bytes is what reveals it.
  ASSERT_EQ(PlatSocketWait(s, &readable, nullptr, 2000), 1);
  EXPECT_EQ(readable, 1);
  EXPECT_EQ(PlatSocketRecv(s, buf, sizeof buf), 0);  // the peer closed
  // Sending into the closed connection fails without a signal.
  int result = 0;
  // The first sends may still succeed, since the failure shows only after the other end has
  // answered with a reset; hence the loop with a limit.
  for (int i = 0; i < 100 && result >= 0; ++i) result = PlatSocketSend(s, "x", 1);
  EXPECT_EQ(result, PLAT_SOCKET_ERROR);
  EXPECT_EQ(PlatSocketShutdown(s), 0);  // no longer connected
  EXPECT_EQ(PlatSocketClose(s), 1);
}
