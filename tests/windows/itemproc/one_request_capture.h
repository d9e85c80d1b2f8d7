// How the item window tests take the one request a step sent on the
// captured game connection: a marker message follows it, so that nothing
// sent is told from not yet read, and a second message before the marker
// fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_conn_capture.h"
#include "uimgr/requests/ui_requests.h"

// The message sent before the marker, or an empty packet (id -1) when the
// marker came first.
inline SentPacket TakeOneRequest(GameConnCapture& conn, uint16_t marker) {
  SendRequestBody(marker, nullptr, 0);
  SentPacket packet = conn.Next();
  if (packet.iMsgId == marker) return SentPacket{};
  EXPECT_EQ(conn.Next().iMsgId, marker) << "one request sends one message";
  return packet;
}
