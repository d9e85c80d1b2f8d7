// What the item window server tests read back from the test server once
// the client has closed its connection: so many packets, each of one id and
// body byte for byte with a good sequence and checksum, and no request the
// server could not read.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "net/msg_thread.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"

// countNote: what a wrong number of packets means in this test.
inline void ExpectServerPackets(TestServerProcess& server, size_t count, const char* id, const std::string& body,
                                const char* countNote) {
  ASSERT_EQ(server.WaitEvents("packet", int(count), 10000), 1);
  g_bcMsgThread.Close();
  ASSERT_EQ(server.WaitExit(10000), 1);
  const std::vector<std::string> packets = server.Events("packet");
  ASSERT_EQ(packets.size(), count) << countNote;
  for (const std::string& packet : packets) {
    EXPECT_EQ(JsonField(packet, "id"), id);
    EXPECT_EQ(JsonField(packet, "body"), Hex(body));
    EXPECT_EQ(JsonField(packet, "ok"), "true") << "sequence and checksum";
  }
  EXPECT_TRUE(server.Events("bad_request").empty());
}
