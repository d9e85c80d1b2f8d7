// Each transition's enter request, sent after a zone load, arrives at the
// scripted test server byte for byte and parses there by its own layout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/enter_zone_requests.h"
#include "app/zone_loop.h"
#include "app/zone_setup_steps.h"
#include "core/state/next_action.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"

namespace {
// Puts the lowest byte first, independent of the host: 517 becomes 05 02 00 00.
std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return s;
}

// All requests go out over one real connection to a server process, whose recorded events are
// compared with the table once it has ended. Arrival order is the only link between a packet and
// its case.
TEST(EnterZoneServerTest, EachTransitionsRequestArrivesByteForByte) {
  // A global, so it is set to 0 for this connection whatever earlier tests left in it.
  g_iSendSeq = 0;
  TestServerProcess server;
  ASSERT_NE(server.Start(""), 0);
  ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
  ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", server.m_iPort, NET_THREAD_MAIN), 1);
  // Nothing is sent until the server reports that it has accepted the connection.
  ASSERT_EQ(server.WaitEvents("accepted", 1, 5000), 1);

  // A name of 16 characters: its count byte is 17.
  const std::string name = "SixteenCharName1";
  ASSERT_EQ(name.size(), 16u);
  std::strcpy(g_szCharacterName, name.c_str());
  struct Case {
    const char* what;
    void (*set)();
    const char* msg;
    std::string body;
  } cases[] = {
      {"first entry", [] { SetNextAction(NEXT_ACTION_NONE); }, "MSG_REQ_ENTER_ZONE", Counted(name)},
      {"zone change", [] { RequestZoneChange(7); }, "MSG_REQ_ENTER_ZONE", Counted(name)},
      {"by name", [] { RequestZoneEnterByName(15, "sandmap1"); }, "MSG_REQ_ENTER_ZONE_BY_NAME",
       Counted(name) + Counted("sandmap1") + Le32(15)},
      {"by name 2", [] { RequestZoneEnterByName2(16, "sandmap2"); }, "MSG_REQ_ENTER_ZONE_BY_NAME2",
       Counted(name) + Counted("sandmap2") + Le32(16)},
      // b = 5 and c = 2 give 2 * 256 + 5 = 517.
      {"at position", [] { RequestZoneEnterAtPosition(2, 9, 5, 2, 0x0A0B0C0D); }, "MSG_REQ_ENTER_ZONE_AT",
       Counted(name) + Le32(9) + Le32(517) + Le32(0x0A0B0C0D)},
      {"with value", [] { RequestZoneEnterWithValue(4, 0x11223344, 9, 9); }, "MSG_REQ_ENTER_ZONE_WITH_VALUE",
       Counted(name) + Le32(0x11223344) + Le32(0) + Le32(0)},
  };
  // The setters share their globals, so each request must be sent before the next setter
  // overwrites them. The first case has no transition pending and sends the same message as a
  // plain zone change.
  for (const Case& c : cases) {
    c.set();
    SendEnterRequest(GetNextAction());
  }
  // Waits for every packet before closing, so that the close can't cut off requests still on their
  // way.
  ASSERT_EQ(server.WaitEvents("packet", std::size(cases), 10000), 1);
  g_bcMsgThread.Close();
  // With the server gone its event list is final, which lets the empty bad_request check below
  // cover the whole run.
  server.WaitExit(10000);

  const std::vector<std::string> packets = server.Events("packet");
  ASSERT_EQ(packets.size(), std::size(cases));
  // 16 characters and the terminating zero. The cast keeps the byte unsigned for the comparison.
  EXPECT_EQ(uint8_t(Counted(name)[0]), 17);
  for (size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(JsonField(packets[i], "msg"), cases[i].msg);
    // Compared as hex text, since the bodies contain zero bytes.
    EXPECT_EQ(JsonField(packets[i], "body"), Hex(cases[i].body));
    EXPECT_EQ(JsonField(packets[i], "ok"), "true");
    EXPECT_EQ(JsonField(packets[i], "parsed"), "true");
  }
  EXPECT_TRUE(server.Events("bad_request").empty());
}

// After a zone load the loop clears the transition for 4 and 6 to 13 only.
TEST(EnterZoneServerTest, TheTransitionsClearedAfterTheLoad) {
  // The range reaches past both ends of the cleared values and includes the gap at 5, so a check
  // widened to 4 to 13 would fail.
  for (int action = -1; action <= 15; ++action) {
    const bool cleared = action == 4 || (action >= 6 && action <= 13);
    EXPECT_EQ(IsZoneToZoneAction(action), cleared ? 1 : 0) << action;
  }
}
}  // namespace
