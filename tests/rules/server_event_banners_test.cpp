// The server event banners of messages 107 and 112 (and the item timers
// 229 and 241, which run the same table): each sub-type's record and line,
// the even and odd records apart, kinds and sub-types that do nothing,
// short messages, the global edition, the zone-start clears, and the
// records from the test server while the main thread copies them.
#include "rules/server_event_banners.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/unit_globals.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_thread.h"
#include "rules/play_control_steps.h"
#include "support/server_test_helpers.h"
#include "support/test_server_connect.h"
#include "support/test_server_process.h"
#include "support/wire_builder.h"

// Found by argument lookup: the record is a global type.
static bool operator==(const ServerEventBanner& a, const ServerEventBanner& b) {
  // All four fields count, values included, so an ended record {0,0,-2,70000} does not equal a
  // cleared one {}.
  return a.iActive == b.iActive && a.iKind == b.iKind && a.iValueA == b.iValueA && a.iValueB == b.iValueB;
}
// Prints in field order, so value A comes before value B here, while an update body carries B
// first.
static std::ostream& operator<<(std::ostream& os, const ServerEventBanner& b) {
  return os << "{" << b.iActive << "," << b.iKind << "," << b.iValueA << "," << b.iValueB << "}";
}

namespace {

// Gives an empty string when the queue has no line, so a comparison with an expected text fails
// instead of reading through null.
std::string NewestSystemLine() {
  const ChatLine* line = g_bcSystemChatQueue.GetNewest();
  return line ? line->szText : "";
}

// Every text reads as its own id.
void InsertTexts() {
  // Built once and never changed afterwards, so the c_str() pointers handed to the text list stay
  // valid for the whole run.
  static std::vector<std::string> s_texts;
  if (s_texts.empty())
    for (int id = 0; id < 2000; ++id) s_texts.push_back(std::to_string(id));
  // Sized only when the list is too small, so a larger list set up elsewhere keeps its size. The
  // ids inserted run from 1 to 1999, which covers the highest text checked here, 1603.
  if (g_bcTextList.GetMaxId() < 2000) g_bcTextList.Init(2000);
  for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, s_texts[size_t(id)].c_str());
}

// Bodies written from the message's table: sub-type, kind, and for an
// update a u32 value B and a signed byte value A.
WireBuilder Start(int kind) { return WireBuilder().U8(0).U8(uint32_t(kind)); }
// An end carries no values, and the tests below show that the record keeps its old ones.
WireBuilder End(int kind) { return WireBuilder().U8(2).U8(uint32_t(kind)); }
// The parameters follow the wire order, B before A: Update(3, 70000, 0xFE) is seven bytes and
// reads back as kind 3, value A -2 (0xFE as a signed byte) and value B 70000.
WireBuilder Update(int kind, uint32_t b, uint8_t a) { return WireBuilder().U8(1).U8(uint32_t(kind)).U32(b).U8(a); }

// Runs the handler on the calling thread without a connection, so its effects can be checked as
// soon as the call returns.
void Feed(int msgId, const WireBuilder& body) {
  std::string frame = body.Frame(uint16_t(msgId));
  std::vector<uint8_t> packet(frame.begin(), frame.end());
  packet.resize(packet.size() + 16, 0);  // bytes past the frame must not be read
  MsgContext ctx{};
  ctx.m_iMsgId = msgId;
  // The length is that of the body alone, without the padding. A handler that checks it can refuse
  // a short body, while one that ignored it could take the bytes after the body for a kind or a
  // value.
  ctx.m_iBodyLength = int(body.Body().size());
  ctx.m_in.AttachReader(packet.data());
  switch (msgId) {
    case MSG_SERVER_EVENT: OnServerMsg107(ctx); break;
    case MSG_TEAM_EVENT: OnServerMsg112(ctx); break;
    case MSG_ANS_ITEM_EXCHANGE: OnServerMsg229(ctx); break;
    default: OnServerMsg241(ctx); break;
  }
}

// The three slots in a fixed order: A for 107's even kinds, B for its odd kinds, C for the team
// event. Comparing all three at once also catches a message that changes a record it should leave
// alone.
struct Records {
  ServerEventBanner a, b, c;
  bool operator==(const Records& o) const { return a == o.a && b == o.b && c == o.c; }
};
std::ostream& operator<<(std::ostream& os, const Records& r) { return os << r.a << r.b << r.c; }
// Each slot is copied by its own call, so while a worker is writing, the three copies may come
// from different moments.
Records Copy() {
  return {GetServerEventBanner(SERVER_EVENT_BANNER_A), GetServerEventBanner(SERVER_EVENT_BANNER_B),
          GetServerEventBanner(SERVER_EVENT_BANNER_C)};
}

// The records, the phase, the text list, the line queue and the nation code are all global. Each
// test therefore starts from nation 0 and cleared records, but lines already queued stay, which is
// why the tests compare line counts with an earlier count.
class ServerEventBannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    InsertTexts();
    // Both clears are needed: this one empties the two records of 107, the next one the team
    // record and the phase.
    ClearInputStateFlags();
    ClearKeyRepeatFlags();
  }
  // Restored here rather than at the end of a test, because TearDown also runs after a failed
  // assertion has left the test body early.
  void TearDown() override { g_iNationCode = m_savedNation; }
  int m_savedNation = 0;
};

// The steps build on each other, since each expects the records as the earlier steps left them, so
// adding or moving one changes what the later ones must expect. An end picks its record by parity
// and not by the running kind: End(1) stops the odd record although kind 3 was active, and clears
// the active flag and kind but keeps -2 and 70000.
TEST_F(ServerEventBannerTest, EachSubTypeSetsItsRecordAndLine) {
  struct Step {
    const char* what;
    int msgId;
    WireBuilder body;
    Records after;
    // The phase follows the team record: 4 after its start, 2 after the update to kind 2, 0 after
    // the end. Messages of 107 leave it alone.
    int phase;
    const char* line;  // the line it adds, null for none
  } steps[] = {
      {"an update without a start activates",
       MSG_SERVER_EVENT,
       Update(3, 70000, 0xFE),
       {{}, {1, 3, -2, 70000}, {}},
       0,
       nullptr},
      {"a start of an even kind", MSG_SERVER_EVENT, Start(2), {{1, 2, 0, 0}, {1, 3, -2, 70000}, {}}, 0, "654"},
      {"the even kind's update", MSG_SERVER_EVENT, Update(6, 5, 7), {{1, 6, 7, 5}, {1, 3, -2, 70000}, {}}, 0, nullptr},
      {"an odd end leaves the even record", MSG_SERVER_EVENT, End(1), {{1, 6, 7, 5}, {0, 0, -2, 70000}, {}}, 0, "659"},
      {"a start keeps the values", MSG_SERVER_EVENT, Start(7), {{1, 6, 7, 5}, {1, 7, -2, 70000}, {}}, 0, "1225"},
      {"kind 8 changes nothing", MSG_SERVER_EVENT, Start(8), {{1, 6, 7, 5}, {1, 7, -2, 70000}, {}}, 0, nullptr},
      {"kind 8's update neither", MSG_SERVER_EVENT, Update(8, 1, 1), {{1, 6, 7, 5}, {1, 7, -2, 70000}, {}}, 0, nullptr},
      {"sub-type 3 neither",
       MSG_SERVER_EVENT,
       WireBuilder().U8(3).U8(0),
       {{1, 6, 7, 5}, {1, 7, -2, 70000}, {}},
       0,
       nullptr},
      {"the even end", MSG_SERVER_EVENT, End(0), {{0, 0, 7, 5}, {1, 7, -2, 70000}, {}}, 0, "658"},
      {"the team event starts", MSG_TEAM_EVENT, Start(4), {{0, 0, 7, 5}, {1, 7, -2, 70000}, {1, 4, 0, 0}}, 4, "1601"},
      {"its update", MSG_TEAM_EVENT, Update(2, 9, 3), {{0, 0, 7, 5}, {1, 7, -2, 70000}, {1, 2, 3, 9}}, 2, nullptr},
      {"kind 5 is not the team event's",
       MSG_TEAM_EVENT,
       Start(5),
       {{0, 0, 7, 5}, {1, 7, -2, 70000}, {1, 2, 3, 9}},
       2,
       nullptr},
      {"its end", MSG_TEAM_EVENT, End(2), {{0, 0, 7, 5}, {1, 7, -2, 70000}, {0, 0, 3, 9}}, 0, "1298"},
  };
  // The item timers run the same table: 229 as 107, 241 as 112.
  struct Ids {
    // The id that stands in for 107 and the id that stands in for 112 in one pass over the steps.
    int paired, kind;
  };
  for (const Ids ids : {Ids{MSG_SERVER_EVENT, MSG_TEAM_EVENT}, Ids{MSG_ANS_ITEM_EXCHANGE, MSG_ITEM_RESULT_241}})
    for (const Step& s : steps) {
      SCOPED_TRACE(testing::Message() << ids.paired << "/" << ids.kind << ": " << s.what);
      // Cleared at the first step only, so the second pass does not begin with the values the
      // first one left, while the steps within a pass still build on each other.
      if (&s == &steps[0]) {
        ClearServerEventBanners107();
        ClearServerEventBanner112();
      }
      // Taken anew for each step, as the lines of earlier steps and tests are still in the queue.
      const int before = g_bcSystemChatQueue.GetCount();
      // The step's own id only selects the column here: in the second pass a 107 step is sent as
      // 229 and a 112 step as 241.
      Feed(s.msgId == MSG_SERVER_EVENT ? ids.paired : ids.kind, s.body);
      EXPECT_EQ(Copy(), s.after);
      EXPECT_EQ(g_iTeamEventPhase.load(), s.phase);
      if (s.line) {
        EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before + 1);
        EXPECT_EQ(NewestSystemLine(), s.line);
        EXPECT_EQ(g_bcSystemChatQueue.GetNewest()->byFlag, 1);  // the alternative system line
      } else {
        EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before);
      }
    }
}

// The text ids do not follow from the kind by one formula: for 107, kinds 0 to 5 start at 652 to
// 657, but kind 6 jumps to 1224, with its end at 1222 and its name at 1226. The tables are
// therefore written out in full.
TEST_F(ServerEventBannerTest, EveryKindHasItsTexts) {
  const int starts107[] = {652, 653, 654, 655, 656, 657, 1224, 1225};
  const int ends107[] = {658, 659, 660, 661, 662, 663, 1222, 1223};
  const int names107[] = {664, 665, 666, 667, 668, 669, 1226, 1227};
  // The three arrays hold eight entries each, so a higher SERVER_EVENT_KINDS needs a new entry in
  // each of them before this loop indexes it.
  for (int kind = 0; kind < SERVER_EVENT_KINDS; ++kind) {
    Feed(MSG_SERVER_EVENT, Start(kind));
    EXPECT_EQ(NewestSystemLine(), std::to_string(starts107[kind]));
    Feed(MSG_SERVER_EVENT, End(kind));
    EXPECT_EQ(NewestSystemLine(), std::to_string(ends107[kind]));
    // Asked after the end, when the record is no longer active, so the name has to come from the
    // message and the kind alone.
    EXPECT_EQ(GetServerEventBannerNameText(MSG_SERVER_EVENT, kind), names107[kind]);
  }
  const int starts112[] = {712, 713, 1294, 1295, 1601};
  const int ends112[] = {716, 717, 1298, 1299, 1603};
  const int names112[] = {714, 715, 1296, 1297, 1602};
  for (int kind = 0; kind < TEAM_EVENT_KINDS; ++kind) {
    Feed(MSG_TEAM_EVENT, Start(kind));
    EXPECT_EQ(NewestSystemLine(), std::to_string(starts112[kind]));
    Feed(MSG_TEAM_EVENT, End(kind));
    EXPECT_EQ(NewestSystemLine(), std::to_string(ends112[kind]));
    EXPECT_EQ(GetServerEventBannerNameText(MSG_TEAM_EVENT, kind), names112[kind]);
  }
  // Zero means no text. The range belongs to the message: kind 5 has name 669 under 107 but none
  // under 112.
  EXPECT_EQ(GetServerEventBannerNameText(MSG_SERVER_EVENT, 8), 0);
  EXPECT_EQ(GetServerEventBannerNameText(MSG_TEAM_EVENT, 5), 0);
  EXPECT_EQ(GetServerEventBannerNameText(MSG_TEAM_EVENT, -1), 0);
}

// Both updates leave live records {1,1,3,9} and phase 1 first, so that a partly applied short
// message would show against values other than zero.
TEST_F(ServerEventBannerTest, AShortMessageChangesNothing) {
  Feed(MSG_SERVER_EVENT, Update(1, 9, 3));
  Feed(MSG_TEAM_EVENT, Update(1, 9, 3));
  const Records before = Copy();
  const int lines = g_bcSystemChatQueue.GetCount();
  // The bodies are 0, 1, 1, 2 and 6 bytes long, while a start or an end needs 2 and an update 7.
  // The last one tests that nothing is stored before the whole body is known to be there: storing
  // field by field would turn 107's odd record {1,1,3,9} into {1,3,3,5}.
  const WireBuilder shortOnes[] = {
      WireBuilder(),
      WireBuilder().U8(0),
      WireBuilder().U8(2),
      WireBuilder().U8(1).U8(3),
      WireBuilder().U8(1).U8(3).U32(5),  // value A is missing
  };
  for (int msgId : {int(MSG_SERVER_EVENT), int(MSG_TEAM_EVENT), int(MSG_ANS_ITEM_EXCHANGE), int(MSG_ITEM_RESULT_241)})
    for (const WireBuilder& body : shortOnes) {
      SCOPED_TRACE(testing::Message() << msgId << " " << body.Body().size());
      Feed(msgId, body);
      EXPECT_EQ(Copy(), before);
      EXPECT_EQ(g_iTeamEventPhase.load(), 1);
      EXPECT_EQ(g_bcSystemChatQueue.GetCount(), lines);
    }
}

// Under nation code 4 the team event must leave no trace in any of the three places it normally
// reaches: the record, the phase and the line queue.
TEST_F(ServerEventBannerTest, TheGlobalEditionIgnoresTheTeamEvent) {
  g_iNationCode = 4;
  const int lines = g_bcSystemChatQueue.GetCount();
  Feed(MSG_TEAM_EVENT, Start(3));
  Feed(MSG_TEAM_EVENT, Update(3, 5, 1));
  EXPECT_EQ(GetServerEventBanner(SERVER_EVENT_BANNER_C), ServerEventBanner{});
  EXPECT_EQ(g_iTeamEventPhase.load(), 0);
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), lines);
  // Message 107 still counts there.
  Feed(MSG_SERVER_EVENT, Start(3));
  // The inner parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(GetServerEventBanner(SERVER_EVENT_BANNER_B), (ServerEventBanner{1, 3, 0, 0}));
}

// The clearing is split over two calls. After the first, 107's records are empty but the team
// record still holds {1,4,5,4} (kind 4, A 5, B 4) with phase 4, and only the second removes those.
TEST_F(ServerEventBannerTest, AZoneStartClearsEveryRecordAndThePhase) {
  Feed(MSG_SERVER_EVENT, Update(2, 4, 5));
  Feed(MSG_SERVER_EVENT, Update(3, 4, 5));
  Feed(MSG_TEAM_EVENT, Update(4, 4, 5));
  ClearInputStateFlags();
  EXPECT_EQ(Copy(), (Records{{}, {}, {1, 4, 5, 4}}));
  EXPECT_EQ(g_iTeamEventPhase.load(), 4);
  ClearKeyRepeatFlags();
  EXPECT_EQ(Copy(), Records{});
  EXPECT_EQ(g_iTeamEventPhase.load(), 0);
}

// The same fixture under a second suite name, so the tests that involve another thread can be
// picked or left out by a name filter.
class ServerEventBannerThreadTest : public ServerEventBannerTest {};

TEST_F(ServerEventBannerThreadTest, TheMainThreadCopiesWholeRecordsWhileTheWorkerWrites) {
  // The worker's updates carry values that agree with their kind: value B
  // is 1000 times the kind plus n, value A the kind. Every copy the main
  // thread takes must agree the same way.
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    // n stays below 1000, so dividing value B by 1000 gives back the kind: n 995 makes kind 3 and
    // value B 3995, and 3995 / 1000 is 3. Only updates are sent, and as those add no line, the
    // queue does not grow.
    for (uint32_t n = 0; !stop.load(); n = (n + 1) % 1000) {
      const int kind = int(n % 8);
      Feed(MSG_SERVER_EVENT, Update(kind, uint32_t(kind) * 1000 + n, uint8_t(kind)));
      // The team event has five kinds, so 5, 6 and 7 are folded onto 0, 1 and 2, as the handler
      // would ignore kind 5 and above.
      Feed(MSG_TEAM_EVENT, Update(kind % 5, uint32_t(kind % 5) * 1000 + n, uint8_t(kind % 5)));
    }
  });
  for (int i = 0; i < 20000; ++i) {
    for (ServerEventBannerSlot slot : {SERVER_EVENT_BANNER_A, SERVER_EVENT_BANNER_B, SERVER_EVENT_BANNER_C}) {
      const ServerEventBanner b = GetServerEventBanner(slot);
      // A record not yet written since the clear says nothing about torn copies.
      if (!b.iActive) continue;
      ASSERT_EQ(b.iValueA, b.iKind) << slot;
      ASSERT_EQ(b.iValueB / 1000, b.iKind) << slot;
    }
    // Checked for its range only. It is read apart from the record, and the worker may have
    // written a new kind in between.
    const int phase = g_iTeamEventPhase.load();
    ASSERT_TRUE(phase >= 0 && phase < TEAM_EVENT_KINDS);
  }
  // Set before the join, since the worker leaves its loop only when it sees the flag.
  stop = true;
  worker.join();
}

TEST_F(ServerEventBannerThreadTest, FromTheTestServer) {
  // Every sub-type of both messages, a second apart; the handler adds its
  // line just after the record, so both are waited for.
  const char* script = R"([
    {"op":"send","id":107,"body":"0103785634120a"},
    {"op":"sleep","seconds":0.5},
    {"op":"send","id":107,"body":"0004"},
    {"op":"sleep","seconds":0.5},
    {"op":"send","id":107,"body":"0201"},
    {"op":"sleep","seconds":0.5},
    {"op":"send","id":107,"body":"0008"},
    {"op":"sleep","seconds":0.5},
    {"op":"send","id":112,"body":"0003"},
    {"op":"sleep","seconds":0.5},
    {"op":"send","id":112,"body":"010210000000fb"},
    {"op":"sleep","seconds":0.5},
    {"op":"send","id":112,"body":"0202"}
  ])";
  // Declared before the connection, so it is destroyed after it.
  TestServerProcess server;
  BCVoMsgThread conn;
  // A fatal failure inside the helper returns only from the helper; this macro ends the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(ConnectToTestServer(server, conn, script));

  struct Step {
    Records records;
    int phase;
    const char* line;
    // Lines added since the script began, not by this step alone: the updates repeat the count and
    // the newest text of the step before.
    int lines;
  };
  // The first body, 01 03 78563412 0a, read by hand: sub-type 1, kind 3, value B 0x12345678 with
  // its lowest byte first, value A 10. In the same way 01 02 10000000 fb gives value B 16 and
  // value A -5.
  const ServerEventBanner b3{1, 3, 10, 0x12345678};
  const ServerEventBanner b3Ended{0, 0, 10, 0x12345678};
  const Step steps[] = {
      {{{}, b3, {}}, 0, "", 0},
      {{{1, 4, 0, 0}, b3, {}}, 0, "656", 1},
      {{{1, 4, 0, 0}, b3Ended, {}}, 0, "659", 2},
      // Kind 8 is not waited for: the next step shows it changed nothing.
      {{{1, 4, 0, 0}, b3Ended, {1, 3, 0, 0}}, 3, "1295", 3},
      {{{1, 4, 0, 0}, b3Ended, {1, 2, -5, 16}}, 2, "1295", 3},
      {{{1, 4, 0, 0}, b3Ended, {0, 0, -5, 16}}, 0, "1298", 4},
  };
  // The lambda below captures nothing, so what it compares with has to be reached through statics.
  static const Step* s_want;
  static int s_before;
  s_before = g_bcSystemChatQueue.GetCount();
  int n = 0;
  for (const Step& want : steps) {
    s_want = &want;
    const bool got = WaitFor(
        [] {
          // While no line is expected yet, the newest one may come from an earlier test, so its
          // text is compared only once the script has added one.
          return Copy() == s_want->records && g_iTeamEventPhase.load() == s_want->phase &&
                 g_bcSystemChatQueue.GetCount() == s_before + s_want->lines &&
                 (s_want->lines == 0 || NewestSystemLine() == s_want->line);
        },
        5000);
    EXPECT_TRUE(got) << "step " << n << ": " << Copy() << " phase " << g_iTeamEventPhase.load() << " line ["
                     << NewestSystemLine() << "]";
    ++n;
  }
  conn.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);
  // Four lines from seven messages: two starts and two ends. The two updates and the start of kind
  // 8 add none.
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), s_before + 4);
}

// The paired timers (229) and the kind timer (241) as the test server's own
// writers make them, by name: an update of paired kind 3, a start of kind
// timer 2, then the paired end; each record and line as the client reads
// the message.
TEST_F(ServerEventBannerThreadTest, TheTimersFromTheTestServersWriters) {
  // The writer's time ends up in value B and its count in value A: 305419896 is 0x12345678. The
  // paired end that comes last keeps both.
  const char* script = R"([
    {"op":"send_named","msg":"MSG_ANS_ITEM_EXCHANGE","fields":{"sub":1,"kind":3,"time":305419896,"count":10}},
    {"op":"send_named","msg":"MSG_ITEM_RESULT_241","fields":{"sub":0,"kind":2}},
    {"op":"send_named","msg":"MSG_ANS_ITEM_EXCHANGE","fields":{"sub":2,"kind":3}}
  ])";
  TestServerProcess server;
  BCVoMsgThread conn;
  static int s_before;
  // Counted before the connect, because this script has no pauses and its lines may arrive before
  // the helper returns.
  s_before = g_bcSystemChatQueue.GetCount();
  ASSERT_NO_FATAL_FAILURE(ConnectToTestServer(server, conn, script));
  // The kind timer's start line (1294) and the paired end's (661).
  EXPECT_TRUE(WaitFor([] { return g_bcSystemChatQueue.GetCount() == s_before + 2; }, 20000));
  // Three messages give two lines, since the update adds none, and the paired end was sent last,
  // so its line is the newest.
  EXPECT_EQ(NewestSystemLine(), "661");
  // No end is sent for the kind timer, so its record stays active and the phase stays at its kind,
  // 2.
  EXPECT_EQ(Copy(), (Records{{}, {0, 0, 10, 0x12345678}, {1, 2, 0, 0}}));
  EXPECT_EQ(g_iTeamEventPhase.load(), 2);
  conn.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);
}

TEST_F(ServerEventBannerThreadTest, TheGlobalEditionTakesOnly107FromTheTestServer) {
  g_iNationCode = 4;
  // The team event's start and update come first; 107's start after them
  // marks that both were handled.
  const char* script = R"([
    {"op":"send","id":112,"body":"0001"},
    {"op":"send","id":112,"body":"01030500000001"},
    {"op":"sleep","seconds":0.3},
    {"op":"send","id":107,"body":"0005"}
  ])";
  TestServerProcess server;
  ASSERT_NE(server.Start(script), 0);
  BCVoMsgThread conn;
  // Installed before the connect, so that the first message already finds its handler.
  InstallMsgDispatcher(conn);
  ASSERT_EQ(conn.Create(10240, 4096, 1), 1);
  static int s_before;
  // Also counted before the connect, as the server may send at once.
  s_before = g_bcSystemChatQueue.GetCount();
  ASSERT_EQ(conn.Connect("127.0.0.1", server.m_iPort, NET_THREAD_MAIN), 1);
  // An accepted team start would add a line of its own, text 713, before 107's 657, and the total
  // would reach two, which the last check rules out.
  EXPECT_TRUE(WaitFor([] { return g_bcSystemChatQueue.GetCount() == s_before + 1; }, 5000));
  EXPECT_EQ(NewestSystemLine(), "657");
  EXPECT_EQ(Copy(), (Records{{}, {1, 5, 0, 0}, {}}));
  EXPECT_EQ(g_iTeamEventPhase.load(), 0);
  conn.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), s_before + 1);
}

}  // namespace
