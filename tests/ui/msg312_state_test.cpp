// Message 312, the timed server event: each sub-type's record and chat line,
// short messages, the global edition, and the record from the test server.
#include "ui/msg312_state.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_thread.h"
#include "support/server_test_helpers.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"
#include "support/wire_builder.h"

namespace {

bool operator==(const Msg312State& a, const Msg312State& b) {
  return a.iActive == b.iActive && a.iKind == b.iKind && a.iExtra == b.iExtra && a.iValue == b.iValue;
}

std::string NewestSystemLine() {
  const ChatLine* line = g_bcSystemChatQueue.GetNewest();
  return line ? line->szText : "";
}

class Msg312Test : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    if (g_bcTextList.GetMaxId() < 2000) g_bcTextList.Init(2000);
    g_bcTextList.TryInsert(MSG312_TEXT_START_KIND0, "event 0 starts");
    g_bcTextList.TryInsert(MSG312_TEXT_START_KIND1, "event 1 starts");
    g_bcTextList.TryInsert(MSG312_TEXT_END_KIND0, "event 0 ends");
    g_bcTextList.TryInsert(MSG312_TEXT_END_KIND1, "event 1 ends");
    ClearMsg312State();
  }
  void TearDown() override { g_iNationCode = m_savedNation; }
  // Runs the handler on a frame of the body.
  void Feed(const WireBuilder& body) {
    std::string frame = body.Frame(MSG_TIMED_EVENT);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    packet.resize(packet.size() + 16, 0);  // bytes past the frame must not be read
    MsgContext ctx{};
    ctx.m_iMsgId = MSG_TIMED_EVENT;
    ctx.m_iBodyLength = int(body.Body().size());
    ctx.m_in.AttachReader(packet.data());
    OnServerMsg312(ctx);
  }
  int m_savedNation = 0;
};

TEST_F(Msg312Test, EachSubTypeSetsItsRecordAndLine) {
  struct Case {
    const char* what;
    WireBuilder body;
    Msg312State state;
    const char* line;  // the newest system line after it, or null for none added
  } cases[] = {
      {"start kind 0", WireBuilder().U8(0).U8(0), {1, 0, 0, 0}, "event 0 starts"},
      {"start kind 1", WireBuilder().U8(0).U8(1), {1, 1, 0, 0}, "event 1 starts"},
      {"start with a value", WireBuilder().U8(1).U8(1).U32(0x01020304).U8(0xFE), {1, 1, -2, 0x01020304}, nullptr},
      {"end kind 0 keeps the values", WireBuilder().U8(2).U8(0), {0, 0, -2, 0x01020304}, "event 0 ends"},
      {"end kind 1", WireBuilder().U8(2).U8(1), {0, 1, -2, 0x01020304}, "event 1 ends"},
      {"another kind changes nothing", WireBuilder().U8(0).U8(2), {0, 1, -2, 0x01020304}, nullptr},
      {"another sub-type changes nothing", WireBuilder().U8(3).U8(0), {0, 1, -2, 0x01020304}, nullptr},
      {"start with a value of kind 0", WireBuilder().U8(1).U8(0).U32(7).U8(5), {1, 0, 5, 7}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = g_bcSystemChatQueue.GetCount();
    Feed(c.body);
    EXPECT_TRUE(GetMsg312State() == c.state);
    if (c.line) {
      EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before + 1);
      EXPECT_EQ(NewestSystemLine(), c.line);
    } else {
      EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before);
    }
  }
  ClearMsg312State();
  EXPECT_TRUE(GetMsg312State() == (Msg312State{0, 0, 0, 0}));
}

TEST_F(Msg312Test, AShortMessageChangesNothing) {
  Feed(WireBuilder().U8(1).U8(0).U32(9).U8(3));
  const Msg312State before = GetMsg312State();
  const int lines = g_bcSystemChatQueue.GetCount();
  const WireBuilder shortOnes[] = {
      WireBuilder(),
      WireBuilder().U8(0),
      WireBuilder().U8(2),
      WireBuilder().U8(1).U8(1),
      WireBuilder().U8(1).U8(1).U32(5),  // the extra byte is missing
  };
  for (const WireBuilder& body : shortOnes) {
    SCOPED_TRACE(body.Body().size());
    Feed(body);
    EXPECT_TRUE(GetMsg312State() == before);
    EXPECT_EQ(g_bcSystemChatQueue.GetCount(), lines);
  }
}

TEST_F(Msg312Test, TheGlobalEditionIgnoresIt) {
  g_iNationCode = 4;
  const int lines = g_bcSystemChatQueue.GetCount();
  Feed(WireBuilder().U8(0).U8(1));
  Feed(WireBuilder().U8(1).U8(1).U32(5).U8(1));
  EXPECT_TRUE(GetMsg312State() == (Msg312State{0, 0, 0, 0}));
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), lines);
}

TEST_F(Msg312Test, TheMainThreadReadsWholeRecordsWhileTheWorkerWrites) {
  // The worker writes records whose four fields agree; every copy the main
  // thread takes must agree too.
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    for (int32_t i = 0; !stop.load(); ++i) {
      std::lock_guard<std::mutex> lock(g_csMsg312State);
      g_msg312State = Msg312State{i, i, i, i};
    }
  });
  for (int n = 0; n < 20000; ++n) {
    const Msg312State s = GetMsg312State();
    ASSERT_TRUE(s.iActive == s.iKind && s.iKind == s.iExtra && s.iExtra == s.iValue);
  }
  stop = true;
  worker.join();
  ClearMsg312State();
}

TEST_F(Msg312Test, FromTheTestServer) {
  // Bodies written from the message's table: sub-type, kind, then for
  // sub-type 1 a u32 value and a signed extra byte.
  const char* script = R"([
    {"op":"send","id":312,"body":"0001"},
    {"op":"sleep","seconds":2.0},
    {"op":"send","id":312,"body":"010078563412ff"},
    {"op":"sleep","seconds":2.0},
    {"op":"send","id":312,"body":"0201"}
  ])";
  // Counted before the connection: the first record may arrive while the
  // connection is still being set up.
  const int before = g_bcSystemChatQueue.GetCount();
  TestServerProcess server;
  BCVoMsgThread conn;
  ASSERT_NO_FATAL_FAILURE(ConnectToTestServer(server, conn, script));

  // Each record with the newest system line and the line count as it
  // arrives (the server spaces them two seconds apart; the handler adds its
  // line just after the record, so both are waited for).
  struct Step {
    Msg312State state;
    const char* line;
    int lines;
  };
  const Step steps[] = {{{1, 1, 0, 0}, "event 1 starts", 1},
                        {{1, 0, -1, 0x12345678}, "event 1 starts", 1},  // sub-type 1 adds no line
                        {{0, 1, -1, 0x12345678}, "event 1 ends", 2}};
  static Step s_want;
  static int s_before;
  s_before = before;
  int n = 0;
  for (const Step& want : steps) {
    s_want = want;
    const bool got = WaitFor(
        [] {
          return GetMsg312State() == s_want.state && NewestSystemLine() == s_want.line &&
                 g_bcSystemChatQueue.GetCount() == s_before + s_want.lines;
        },
        5000);
    EXPECT_TRUE(got) << "step " << n << ": line [" << NewestSystemLine() << "]";
    ++n;
  }
  conn.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before + 2);
}

}  // namespace
