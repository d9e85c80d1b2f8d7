// The guild, alliance, board, war and castle messages through the
// dispatcher: the notices in nations 0, 3 and 4 as one table; the mailbox
// answers and their acknowledgements on the wire (the acknowledgement
// leaves while the mailbox is still empty); the lists, their bounds and
// error lines; strings cut to their records; short bodies.
#include "windows/social/guild_msg_handlers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/guild_mark_thread.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/net_ui_event_list.h"
#include "support/error_logs.h"
#include "support/game_conn_capture.h"
#include "support/wire_builder.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/social/guild_records.h"

namespace {
using Lines = std::vector<std::string>;
// SetUp publishes this as the player's name. The invitation test depends on its spelling: "hERO"
// has to match it and "Heroic" must not.
const char kPlayer[] = "Hero";

// A new builder for each call, so helpers can make a part, take its Body() as a string and join
// the parts with +.
WireBuilder B() { return WireBuilder(); }
// A fixed name field: 17 bytes on the wire however short the name is. A text of 17 or more bytes
// fills the field and leaves no closing zero, which the cutting tests use.
std::string Name(const std::string& s) { return B().Field(s, 17).Body(); }
// The fixture's text for an id is "T" and the id, so Q("Ann", 124) is "T1494AnnT1495T124": texts
// 1494 and 1495 stand round the name and the message text follows.
std::string Q(const std::string& name, int text) { return "T1494" + name + "T1495T" + std::to_string(text); }
// A u8 count and the bytes, no zero (as the server sends counted strings).
std::string Counted(const std::string& s) { return B().U8(uint32_t(s.size())).Bytes(s).Body(); }
// Bodies are compared as hex so that zero bytes and padding show in a failure message. The loop
// variable is unsigned because a byte such as 0xB0 in a signed char would give a negative index;
// here it gives "b0".
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// 68 and 283: sub-type, 28 bytes, name2, name, value.
std::string GuildNotice(int sub, const std::string& name, const std::string& name2 = "Other", int32_t value = 0) {
  // On the wire name2 comes before name, the reverse of the parameter order. The body is 1 + 28 +
  // 17 + 17 + 4 = 67 bytes, and a negative value travels as its 32-bit two's complement.
  return B()
      .U8(uint32_t(sub))
      .Bytes(std::string(28, '\0'))
      .Field(name2, 17)
      .Field(name, 17)
      .U32(uint32_t(value))
      .Body();
}
std::string WarNotice(int sub, const std::string& name) {
  // The 45 filler bytes equal the 28 bytes and the 17-byte name2 of GuildNotice, so the name
  // starts at offset 46 in both layouts.
  return B().U8(uint32_t(sub)).Bytes(std::string(45, '\0')).Field(name, 17).Body();
}
std::string SiegeResult(const std::string& a, const std::string& b, int t) {
  // Both names are counted, so the place of the last byte depends on their lengths: with "Up" and
  // "Down" it is at offset 3 + 5 = 8.
  return Counted(a) + Counted(b) + B().U8(uint32_t(t)).Body();
}
std::string Siege300(const std::string& name, int32_t t) { return B().Field(name, 17).U32(uint32_t(t)).U16(0).Body(); }
std::string TypedName(int t, const std::string& name) { return B().U8(uint32_t(t)).Field(name, 17).Body(); }
std::string TypedNames(int t, const std::string& n1, const std::string& n2) { return TypedName(t, n1) + Name(n2); }
// Exactly 52 bytes: the code and three 17-byte names. The mailbox test cuts one byte off this to
// get a body that is too short.
std::string Result52(int code, const std::string& name) {
  return B().U8(uint32_t(code)).Field(name, 17).Field("Second", 17).Field("Third", 17).Body();
}
// The leading 1 says that a row follows; a list ends with a 0 byte in that place, which the caller
// has to add. The sixteen bytes of 7 are what a test later finds in abyDate.
std::string BoardRow(uint32_t id, const std::string& writer, const std::string& title) {
  return B().U8(1).U32(id).Body() + Counted(writer) + std::string(16, '\x07') + Counted(title);
}
// As with a board row, the leading 1 announces a member and the caller adds the closing 0. rank
// and value2 take one byte, value and value3 two, so 0x1234 and 0x7FFF check that both bytes are
// read.
std::string Member(int rank, int value, const std::string& name, int value2, int value3) {
  return B().U8(1).U8(uint32_t(rank)).U16(uint32_t(value)).Body() + Counted(name) +
         B().U8(uint32_t(value2)).U16(uint32_t(value3)).Body();
}
// 75's header after code 0.
std::string GuildHead(const std::string& name) {
  // The two neighbouring U32 values are one 64-bit number with its low half first: 0x05060708 then
  // 0x01020304 is read back as 0x0102030405060708. The other numbers differ from each other, so
  // two swapped fields would fail the test.
  return B()
      .U8(0)
      .Field(name, 17)
      .U8(1)
      .U8(2)
      .U32(0x05060708)
      .U32(0x01020304)
      .U8(3)
      .U32(4)
      .U32(5)
      .U32(6)
      .U8(7)
      .U32(8)
      .U8(9)
      .Body();
}

// The handlers work on process-wide state, so every test starts from the same zone, nation, player
// name and empty queues. A test sends a body through Run and then looks at what it left in the
// chat queues, UI events, records or error log.
class GuildMsgHandlersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static, so the strings are built once per process and the pointers handed to the text list
    // stay valid after SetUp returns.
    static std::vector<std::string> texts;
    if (texts.empty())
      for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // The split forms' texts carry a line break.
    for (int id : {187, 1078, 1079, 1082}) {
      // This has to come before the insertion loop below, so that the list receives the form with
      // the break. A handler that splits text 187 then puts its value between "T187a" and "T187b",
      // while one that does not split shows "<BR>" as it stands.
      texts[size_t(id)] = "T" + std::to_string(id) + "a<BR>T" + std::to_string(id) + "b";
    }
    for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, texts[size_t(id)].c_str());
    PublishPlayerUnitName(kPlayer);
    InitChatQueues();
    g_bcNetUIEventList.Init();
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    // With the zone inactive the notices show no line and the mailbox answers are ignored, so most
    // tests need this set.
    g_bZoneActive = 1;
    // Tests that expect IsReady() to be 0 before the first message rely on the records being
    // emptied here.
    ClearGuildRecords();
    // A start value that differs from the 3 the mark test sends, so the change can be seen.
    g_guildMarkValue = -1;
    g_iCastleTaxTotal = 0;
    ResetErrorLogs();
    // Discards events left by an earlier test; the event test expects exactly one.
    TakeUIEvents();
  }
  void TearDown() override {
    g_bZoneActive = 0;
    g_iCurrentZone = 0;
    g_iNationCode = 0;
    PublishPlayerUnitName(nullptr);
    ClearGuildRecords();
    g_bcNetUIEventList.Init();
    InitChatQueues();
  }
  // Frames the body under the message id and dispatches it on the calling thread, so its effects
  // can be checked as soon as this returns. Each call has its own connection object, and nothing
  // is carried over in it from one message to the next.
  static void Run(uint16_t id, const std::string& body) {
    const std::string frame = WireBuilder().Bytes(body).Frame(id);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    BCVoMsgThread conn;
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  }
  // Copies the lines and leaves the queue as it was, so a second call gives the same lines again
  // until InitChatQueues empties it. The walk goes from newest to oldest; inserting at the front
  // returns them oldest first.
  static Lines TakeSystemLines() {
    Lines lines;
    for (const ChatLine* l = g_bcSystemChatQueue.GetNewest(); l; l = l->pNext) lines.insert(lines.begin(), l->szText);
    return lines;
  }
  // The kind-11 lines in the system colour with flag 1, oldest first.
  static Lines TakeNoticeLines() {
    Lines lines;
    for (const ChatLine* l = g_bcChatQueue.GetNewest(); l; l = l->pNext) {
      // These checks run on every line found, so a line of another kind or colour in this queue
      // fails the calling test even when its text is right.
      EXPECT_EQ(l->iKind, CHAT_KIND_NOTICE);
      EXPECT_EQ(l->dwColour, SYSTEM_CHAT_COLOUR);
      EXPECT_EQ(l->byFlag, 1);
      lines.insert(lines.begin(), l->szText);
    }
    return lines;
  }
  static std::vector<UIEvent> TakeUIEvents() {
    // The array is as large as the event queue, so one call has room for everything pending.
    UIEvent events[UI_EVENT_QUEUE_SIZE];
    const int n = g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
    return std::vector<UIEvent>(events, events + n);
  }
};

template <class T>
std::unique_ptr<T> Get(BCWorkerRecord<T>& record) {
  // On the heap because some records hold 500 rows. The result of Read is dropped, so a caller
  // that needs to know whether the record was ever written checks IsReady() itself.
  auto value = std::make_unique<T>();
  record.Read(value.get());
  return value;
}

// ---- the notices ----

struct NoticeCase {
  const char* what;
  int nation;  // -1: the same in nations 0, 3 and 4
  uint16_t id;
  std::string body;
  // The lines expected in the system chat queue, oldest first.
  Lines system;
  // The lines expected in the ordinary chat queue. An empty list means no line, while {""} means
  // one line with empty text: with an unknown t, 296 shows an empty line and 300 shows none.
  Lines notices;
};

TEST_F(GuildMsgHandlersTest, NoticesByNationWithTheFixtureTexts) {
  // The start of every sub 6 line. The value after it is shown negated, 5 as "-5" and -7 as "7".
  // INT32_MIN has to come out as 2147483648, which does not fit in 32 signed bits, so the negation
  // needs a wider type.
  const std::string v6 = "T1494AnnT1495, ";
  // A row with nation -1 runs in all three nations and must give the same text in each. Rows that
  // share a message but name a nation show where the wording differs, for example 319 with t 0,
  // which is split at the break in nation 3 and not in nation 0.
  const std::vector<NoticeCase> cases = {
      {"68 joined", -1, MSG_GUILD_NOTICE, GuildNotice(1, "Ann"), {Q("Ann", 124)}, {}},
      {"68 sub 4", -1, MSG_GUILD_NOTICE, GuildNotice(4, "Ann"), {Q("Ann", 185)}, {}},
      {"68 sub 5", -1, MSG_GUILD_NOTICE, GuildNotice(5, "Ann"), {Q("Ann", 186)}, {}},
      {"68 has no sub 14", -1, MSG_GUILD_NOTICE, GuildNotice(14, "Ann"), {}, {}},
      {"68 value", 0, MSG_GUILD_NOTICE, GuildNotice(6, "Ann", "", 5), {v6 + "-5T187a<BR>T187b"}, {}},
      {"68 value", 3, MSG_GUILD_NOTICE, GuildNotice(6, "Ann", "", -7), {v6 + "7T187a<BR>T187b"}, {}},
      {"68 value split", 4, MSG_GUILD_NOTICE, GuildNotice(6, "Ann", "", 5), {v6 + "T187a-5T187b"}, {}},
      {"68 lowest value",
       0,
       MSG_GUILD_NOTICE,
       GuildNotice(6, "Ann", "", INT32_MIN),
       {v6 + "2147483648T187a<BR>T187b"},
       {}},
      {"68 lowest value split",
       4,
       MSG_GUILD_NOTICE,
       GuildNotice(6, "Ann", "", INT32_MIN),
       {v6 + "T187a2147483648T187b"},
       {}},
      {"68 sub 7", -1, MSG_GUILD_NOTICE, GuildNotice(7, "Ann"), {"T188"}, {}},
      {"68 sub 8", -1, MSG_GUILD_NOTICE, GuildNotice(8, "Ann"), {"T204"}, {}},
      {"68 sub 0 another name", -1, MSG_GUILD_NOTICE, GuildNotice(0, "Ann"), {Q("Ann", 189)}, {}},
      {"68 sub 9", -1, MSG_GUILD_NOTICE, GuildNotice(9, "Ann"), {}, {}},
      {"283 sub 1", -1, MSG_GUILD_NOTICE_283, GuildNotice(1, "Bo"), {Q("Bo", 124)}, {}},
      {"283 sub 4", -1, MSG_GUILD_NOTICE_283, GuildNotice(4, "Bo"), {Q("Bo", 945)}, {}},
      {"283 sub 5", -1, MSG_GUILD_NOTICE_283, GuildNotice(5, "Bo"), {Q("Bo", 943)}, {}},
      {"283 sub 14", -1, MSG_GUILD_NOTICE_283, GuildNotice(14, "Bo"), {Q("Bo", 946)}, {}},
      {"283 sub 7", -1, MSG_GUILD_NOTICE_283, GuildNotice(7, "Bo"), {"T188"}, {}},
      {"196 sub 1", -1, MSG_GUILD_WAR_NOTICE, WarNotice(1, "Cy"), {Q("Cy", 124)}, {}},
      {"196 sub 3", -1, MSG_GUILD_WAR_NOTICE, WarNotice(3, "Cy"), {Q("Cy", 581)}, {}},
      {"196 sub 4", -1, MSG_GUILD_WAR_NOTICE, WarNotice(4, "Cy"), {Q("Cy", 582)}, {}},
      {"196 sub 9", -1, MSG_GUILD_WAR_NOTICE, WarNotice(9, "Cy"), {Q("Cy", 572)}, {}},
      {"196 sub 10", -1, MSG_GUILD_WAR_NOTICE, WarNotice(10, "Cy"), {"T585"}, {}},
      {"196 sub 11", -1, MSG_GUILD_WAR_NOTICE, WarNotice(11, "Cy"), {"T586"}, {}},
      {"196 sub 12", -1, MSG_GUILD_WAR_NOTICE, WarNotice(12, "Cy"), {"T601"}, {}},
      {"196 sub 2", -1, MSG_GUILD_WAR_NOTICE, WarNotice(2, "Cy"), {}, {}},
      {"296 t 1",
       0,
       MSG_SIEGE_RESULT,
       SiegeResult("Up", "Down", 1),
       {},
       {"[T971] - T1494UpT1495T973 [T972] - T1494DownT1495T974"}},
      {"296 t 2",
       3,
       MSG_SIEGE_RESULT,
       SiegeResult("Up", "Down", 2),
       {},
       {"[T972] - T1494UpT1495T973 [T971] - T1494DownT1495T974"}},
      {"296 t 1 global",
       4,
       MSG_SIEGE_RESULT,
       SiegeResult("Up", "Down", 1),
       {},
       {"[T971] - T1494UpT1495 T973 [T972] - T1494DownT1495."}},
      {"296 t 2 global",
       4,
       MSG_SIEGE_RESULT,
       SiegeResult("Up", "Down", 2),
       {},
       {"[T972] - T1494UpT1495 T973 [T971] - T1494DownT1495."}},
      {"296 other t", -1, MSG_SIEGE_RESULT, SiegeResult("Up", "Down", 3), {}, {""}},
      {"300 t 1", -1, MSG_SIEGE_NOTICE_300, Siege300("Keep", 1), {}, {"T994 T1494KeepT1495T996"}},
      {"300 t 2", -1, MSG_SIEGE_NOTICE_300, Siege300("Keep", 2), {}, {"T995 T1494KeepT1495T996"}},
      {"300 other t", -1, MSG_SIEGE_NOTICE_300, Siege300("Keep", 3), {}, {}},
      {"318 t 4", 0, MSG_NOTICE_318, TypedName(4, "Dag"), {}, {"T1494DagT1495T1074"}},
      {"318 t 5", 3, MSG_NOTICE_318, TypedName(5, "Dag"), {}, {"T1494DagT1495T1075"}},
      {"318 t 4 global", 4, MSG_NOTICE_318, TypedName(4, "Dag"), {}, {"T1494DagT1495 T1074"}},
      {"318 other t", -1, MSG_NOTICE_318, TypedName(1, "Dag"), {}, {""}},
      {"319 t 0", 0, MSG_NOTICE_319, TypedNames(0, "One", "Two"), {}, {"T1494OneT1495T1078a<BR>T1078b"}},
      {"319 t 0 split", 3, MSG_NOTICE_319, TypedNames(0, "One", "Two"), {}, {"T1078aT1494OneT1495T1078b"}},
      {"319 t 1", 4, MSG_NOTICE_319, TypedNames(1, "One", "Two"), {}, {"T1494TwoT1495T1082a<BR>T1082b"}},
      {"319 t 1 split", 3, MSG_NOTICE_319, TypedNames(1, "One", "Two"), {}, {"T1082aT1494TwoT1495T1082b"}},
      {"319 t 2", 0, MSG_NOTICE_319, TypedNames(2, "One", "Two"), {}, {"T1494OneT1495T1079a<BR>T1079b"}},
      {"319 t 2 split", 3, MSG_NOTICE_319, TypedNames(2, "One", "Two"), {}, {"T1079aT1494OneT1495T1079b"}},
      {"319 t 3", -1, MSG_NOTICE_319, TypedNames(3, "One", "Two"), {}, {"T1080"}},
      {"319 other t", -1, MSG_NOTICE_319, TypedNames(9, "One", "Two"), {}, {""}},
  };
  for (const NoticeCase& c : cases) {
    for (int nation : {0, 3, 4}) {
      if (c.nation != -1 && c.nation != nation) continue;
      g_iNationCode = nation;
      // Needed before each run because the Take helpers do not empty the queues; without it the
      // lines of the row before would be counted again.
      InitChatQueues();
      Run(c.id, c.body);
      // Both queues are compared for every row, so a right text in the wrong queue fails too.
      EXPECT_EQ(TakeSystemLines(), c.system) << c.what << " in nation " << nation;
      EXPECT_EQ(TakeNoticeLines(), c.notices) << c.what << " in nation " << nation;
      // Out of a zone none of them shows a line.
      g_bZoneActive = 0;
      InitChatQueues();
      Run(c.id, c.body);
      EXPECT_TRUE(TakeSystemLines().empty()) << c.what;
      EXPECT_TRUE(TakeNoticeLines().empty()) << c.what;
      // Back in the zone for the next nation and the next row, which would otherwise show no line.
      g_bZoneActive = 1;
    }
  }
}

TEST_F(GuildMsgHandlersTest, WarNamesFrom319And384) {
  // This has to be the first message of the test: the check below needs a record that no earlier
  // 319 has filled.
  Run(MSG_NOTICE_319, TypedNames(2, "Skip", "Me"));
  EXPECT_EQ(g_szWarNames.IsReady(), 0) << "t 2 stores no names";
  Run(MSG_NOTICE_319, TypedNames(0, "One", "Two"));
  // The copy that Get returns lives until the end of the statement, long enough for the
  // comparison.
  EXPECT_STREQ(Get(g_szWarNames)->aszNames[0], "One");
  EXPECT_STREQ(Get(g_szWarNames)->aszNames[1], "Two");
  Run(MSG_NOTICE_319, TypedNames(1, "Uno", "Dos"));
  EXPECT_STREQ(Get(g_szWarNames)->aszNames[0], "Uno");
  EXPECT_STREQ(Get(g_szWarNames)->aszNames[1], "Dos");
  // 384: both names, each ending at its 17th byte.
  Run(MSG_NAME_PAIR_384, std::string(17, 'X') + Name("Def"));
  // Seventeen X bytes leave no zero in the field, so 16 are kept. The second name still starts at
  // byte 17 and is read whole.
  EXPECT_STREQ(Get(g_szWarNames)->aszNames[0], std::string(16, 'X').c_str());
  EXPECT_STREQ(Get(g_szWarNames)->aszNames[1], "Def");
}

// ---- the mailbox and its acknowledgements ----

class GuildMailboxTest : public GuildMsgHandlersTest {
 protected:
  // The base runs first to set up the shared state. CreateUILocks makes the panel lock that the
  // creation test holds, and the capture must be open before a handler sends anything.
  void SetUp() override {
    GuildMsgHandlersTest::SetUp();
    CreateUILocks();
    ASSERT_EQ(m_cap.Open(), 1);
  }
  void TearDown() override {
    m_cap.Close();
    GuildMsgHandlersTest::TearDown();
  }
  // Sends a marker 73 of our own and answers the packets the client sent
  // before it.
  std::vector<SentPacket> SentBeforeMarker() {
    // Sending a packet of our own last gives a definite end to the reading: what the handlers sent
    // earlier comes out before it. An empty result therefore means that nothing was sent, without
    // waiting for a timeout.
    EXPECT_EQ(SendNameNotice73("Marker"), 1);
    std::vector<SentPacket> sent;
    for (;;) {
      SentPacket p = m_cap.Next();
      // A negative id means that no packet came. The test is marked as failed and gets what was
      // read so far, so the loop cannot run for ever.
      if (p.iMsgId < 0) {
        ADD_FAILURE() << "the marker never came";
        return sent;
      }
      // The name of a 73 starts at offset 38, after the 4-byte value and 34 bytes. Comparing it
      // keeps a handler's own 73, with a name such as "Guild", from being taken for the marker.
      if (p.iMsgId == 73 && p.body.compare(38, 6, "Marker") == 0) return sent;
      sent.push_back(p);
    }
  }
  GameConnCapture m_cap;
};

std::string NoticeBody(uint32_t value, const std::string& name) {
  // The layout shared by 72 and 73: 4 + 34 + 17 = 55 bytes. The tests expect value 1 for a
  // creation answer, 2 for an invitation and 0 in the 73 answers.
  std::string body = B().U32(value).Body() + std::string(34, '\0') + B().Field(name, 17).Body();
  return body;
}

// Checks the order of two steps inside one handler by stopping the second. Holding the panel lock
// blocks the mailbox write, so an acknowledgement that still arrives must have been sent before
// it.
TEST_F(GuildMailboxTest, CreationAnswerSendsItsAcknowledgementBeforeTheMailboxHoldsIt) {
  ASSERT_NE(g_csPanelResult, nullptr);
  SentPacket ack;
  BSGuildResult atSend{};
  std::thread worker;
  {
    // While this thread holds the panel lock the worker can send, but not
    // write the mailbox: the 72 arrives with the mailbox still empty.
    std::lock_guard<std::recursive_mutex> lock(*g_csPanelResult);
    // The message has to run on another thread. The lock is recursive, so on this thread the
    // handler would pass straight through it and the order would not show.
    worker = std::thread([] { Run(MSG_ANS_GUILD_MAKE, Result52(0, "Knights")); });
    ack = m_cap.Next(5000);
    // Read while the lock is still held; after the release the worker may write the mailbox at any
    // moment.
    atSend = CopyGuildResult();
  }
  // Joined after the lock's scope has ended, since the worker waits for that lock and joining
  // inside would hang. It also comes before the next ASSERT, because leaving the test with a
  // joinable std::thread would end the process.
  worker.join();
  ASSERT_EQ(ack.iMsgId, 72);
  EXPECT_EQ(atSend.chCode, GUILD_RESULT_NONE);
  EXPECT_EQ(Hex(ack.body), Hex(NoticeBody(1, "Knights")));
  ASSERT_EQ(ack.body.size(), 55u);
  // Then the worker wrote the whole record.
  const BSGuildResult r = CopyGuildResult();
  EXPECT_EQ(r.chCode, 0);
  EXPECT_STREQ(r.szName, "Knights");
  EXPECT_STREQ(r.szName2, "Second");
  EXPECT_STREQ(r.szName3, "Third");
  // One 72 was taken above and no second packet may follow it.
  EXPECT_TRUE(SentBeforeMarker().empty());
}

TEST_F(GuildMailboxTest, AnswersByCodeAndTheirAcknowledgements) {
  struct Case {
    uint16_t id;
    int code;
    int ackId;  // -1: none
    std::string ackBody;
  };
  // Code 0 is acknowledged for three of the messages, with 72 or 73, and any other code in the
  // table is not. 264 sends nothing even for code 0, yet all of them must fill the mailbox.
  const Case cases[] = {
      {MSG_ANS_GUILD_MAKE, 0, 72, NoticeBody(1, "Guild")},
      {MSG_ANS_GUILD_MAKE, 4, -1, ""},
      {MSG_ANS_GUILD_RESULT_66, 0, 73, NoticeBody(0, "Guild")},
      {MSG_ANS_GUILD_RESULT_66, 1, -1, ""},
      {MSG_ANS_GUILD_RESULT_70, 0, 73, NoticeBody(0, "Guild")},
      {MSG_ANS_GUILD_RESULT_70, 2, -1, ""},
      {MSG_ANS_GUILD_RESULT_264, 0, -1, ""},
  };
  for (const Case& c : cases) {
    // Clears the row before; otherwise its code and name could pass for this row's answer.
    ResetGuildResult();
    Run(c.id, Result52(c.code, "Guild"));
    const std::vector<SentPacket> sent = SentBeforeMarker();
    if (c.ackId < 0) {
      EXPECT_TRUE(sent.empty()) << c.id << " code " << c.code;
    } else {
      // Fatal, because sent[0] is read next.
      ASSERT_EQ(sent.size(), 1u) << c.id;
      EXPECT_EQ(sent[0].iMsgId, c.ackId) << c.id;
      EXPECT_EQ(Hex(sent[0].body), Hex(c.ackBody)) << c.id;
    }
    const BSGuildResult r = CopyGuildResult();
    EXPECT_EQ(r.chCode, c.code) << c.id;
    EXPECT_STREQ(r.szName, "Guild") << c.id;
  }
  // The expel answer goes to its own record.
  ResetGuildResult();
  // Runs on a freshly reset mailbox, so the code still being GUILD_RESULT_NONE afterwards shows
  // that this message left the mailbox alone.
  Run(MSG_ANS_GUILD_BREAK_INFO, Result52(2, "Gone"));
  EXPECT_EQ(CopyGuildBreakInfo().chCode, 2);
  EXPECT_STREQ(CopyGuildBreakInfo().szName, "Gone");
  EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
  // A 17-byte name ends at its field in the mailbox and on the wire.
  Run(MSG_ANS_GUILD_MAKE, B().U8(0).Bytes(std::string(51, 'Z')).Body());
  std::vector<SentPacket> sent = SentBeforeMarker();
  ASSERT_EQ(sent.size(), 1u);
  // All 51 name bytes are Z with no zero among them, so reading past the first field would give a
  // longer name. Sixteen are kept and the 17th byte on the wire is zero.
  EXPECT_EQ(Hex(sent[0].body), Hex(NoticeBody(1, std::string(16, 'Z'))));
  EXPECT_STREQ(CopyGuildResult().szName, std::string(16, 'Z').c_str());
  // Out of a zone, or short: nothing.
  ResetGuildResult();
  g_bZoneActive = 0;
  Run(MSG_ANS_GUILD_MAKE, Result52(0, "Guild"));
  // The zone is set again before the short body, so its length, 51 bytes instead of 52, is the one
  // reason left to ignore it.
  g_bZoneActive = 1;
  Run(MSG_ANS_GUILD_RESULT_66, Result52(0, "Guild").substr(0, 51));
  EXPECT_TRUE(SentBeforeMarker().empty());
  EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
}

TEST_F(GuildMailboxTest, InvitationNoticeForThePlayerSendsTheAcknowledgementWithName2) {
  // The player's name without regard to case.
  Run(MSG_GUILD_NOTICE, GuildNotice(0, "hERO", "Inviter"));
  std::vector<SentPacket> sent = SentBeforeMarker();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].iMsgId, 72);
  EXPECT_EQ(Hex(sent[0].body), Hex(NoticeBody(2, "Inviter")));
  // The line repeats the name as the server spelled it, not as the player's own name is stored.
  EXPECT_EQ(TakeSystemLines(), Lines{Q("hERO", 189)});
  InitChatQueues();
  // Another name: the line only.
  Run(MSG_GUILD_NOTICE, GuildNotice(0, "Heroic", "Inviter"));
  // "Heroic" begins with "Hero", so a comparison of the first letters alone would wrongly send an
  // acknowledgement here.
  EXPECT_TRUE(SentBeforeMarker().empty());
  EXPECT_EQ(TakeSystemLines(), Lines{Q("Heroic", 189)});
}

// ---- the lists ----

TEST_F(GuildMsgHandlersTest, GuildInformationInItsReadingOrderWithMembersAndBoard) {
  // The order matters: header, members, a 0 byte, board rows, a 0 byte. Each list has to be read
  // exactly to its 0, or the next part starts at the wrong byte.
  const std::string body = GuildHead("Knights") + Member(1, 40, "Ann", 1, 3) + Member(2, 0x1234, "Bob", 3, 0x7FFF) +
                           std::string(1, '\0') + BoardRow(11, "Ann", "Hello") + BoardRow(12, "Bob", "Bye") +
                           std::string(1, '\0');
  Run(MSG_ANS_GUILD_INFO, body);
  ASSERT_EQ(g_guildInfo.IsReady(), 1);
  auto info = Get(g_guildInfo);
  EXPECT_EQ(info->iResult, 0);
  EXPECT_STREQ(info->szName, "Knights");
  EXPECT_EQ(info->byA, 1);
  EXPECT_EQ(info->byB, 2);
  EXPECT_EQ(info->i64Value, 0x0102030405060708LL);
  EXPECT_EQ(info->byC, 3);
  EXPECT_EQ(info->dwD, 4u);
  EXPECT_EQ(info->dwE, 5u);
  EXPECT_EQ(info->dwF, 6u);
  EXPECT_EQ(info->byG, 7);
  EXPECT_EQ(info->dwH, 8u);
  EXPECT_EQ(info->byI, 9);
  ASSERT_EQ(info->iMemberCount, 2);
  EXPECT_EQ(info->aMembers[1].iRank, 2);
  EXPECT_EQ(info->aMembers[1].iValue, 0x1234);
  EXPECT_STREQ(info->aMembers[1].szName, "Bob");
  EXPECT_EQ(info->aMembers[1].iValue2, 3);
  EXPECT_EQ(info->aMembers[1].iValue3, 0x7FFF);
  auto board = Get(g_guildBoard);
  ASSERT_EQ(board->iCount, 2);
  EXPECT_EQ(board->aRows[1].dwId, 12u);
  EXPECT_STREQ(board->aRows[1].szWriter, "Bob");
  EXPECT_STREQ(board->aRows[1].szTitle, "Bye");
  EXPECT_EQ(board->aRows[1].abyDate[15], 7);

  // A second answer counts from 0 again: one member, not three; a long
  // name is cut to the record's 19 bytes.
  Run(MSG_ANS_GUILD_INFO, GuildHead("Knights") + Member(1, 2, std::string(25, 'c'), 0, 0) + std::string(2, '\0'));
  // All 25 name bytes must be read past even though 19 are stored; otherwise the rest of the name
  // would be taken for the member's last values and the list's end.
  EXPECT_EQ(Get(g_guildInfo)->iMemberCount, 1);
  EXPECT_EQ(std::string(Get(g_guildInfo)->aMembers[0].szName), std::string(19, 'c'));
  EXPECT_EQ(Get(g_guildBoard)->iCount, 0);

  // A refusal: the code, no members, both flags set, the board kept.
  Run(MSG_ANS_GUILD_INFO, GuildHead("Knights") + std::string(1, '\0') + BoardRow(5, "W", "T") + std::string(1, '\0'));
  // TakeChanged clears the changed flag as it copies. Taking both records here means that a 1 from
  // the calls after the refusal can only come from the refusal.
  auto taken = std::make_unique<BSGuildBoard>();
  g_guildBoard.TakeChanged(taken.get());
  auto takenInfo = std::make_unique<BSGuildInfo>();
  g_guildInfo.TakeChanged(takenInfo.get());
  Run(MSG_ANS_GUILD_INFO, B().U8(1).Body());
  EXPECT_EQ(g_guildInfo.TakeChanged(takenInfo.get()), 1);
  EXPECT_EQ(takenInfo->iResult, 1);
  EXPECT_EQ(takenInfo->iMemberCount, 0);
  EXPECT_EQ(g_guildBoard.TakeChanged(taken.get()), 1);
  // The single row is the one from the answer before, so the flag was set without touching the
  // rows.
  EXPECT_EQ(taken->iCount, 1);

  // A body that ends inside a member changes nothing.
  const uint32_t serial = g_guildInfo.GetSerial();
  // Six bytes hold the marker, the rank, the two-byte value, the count 2 and the "C", so the body
  // stops in the middle of the name. The serial would show a write even if the contents were the
  // same.
  Run(MSG_ANS_GUILD_INFO, GuildHead("Short") + Member(1, 2, "Cy", 0, 0).substr(0, 6));
  EXPECT_EQ(g_guildInfo.GetSerial(), serial);
  // The "Error #" lines belong to lists over their limit; neither the refusal nor the short body
  // may write one.
  for (const std::string& line : ReadErrorLogs()) EXPECT_EQ(line.find("Error #"), std::string::npos) << line;
}

TEST_F(GuildMsgHandlersTest, FiveHundredAndOneMembersKeepFiveHundredAndReadNoBoard) {
  // A board from before, which the cut answer must not replace.
  Run(MSG_ANS_DELETE_GUILD_BOARD_MSG, BoardRow(1, "Old", "Kept") + std::string(1, '\0'));
  auto taken = std::make_unique<BSGuildBoard>();
  // Clears the flag of the board just sent, so that the check at the end sees a change made by the
  // large answer.
  g_guildBoard.TakeChanged(taken.get());
  std::string body = GuildHead("Many");
  // Each member carries its index as value and in its name, so the last one kept can be
  // recognised: index 499, not 500.
  for (int i = 0; i < 501; ++i) body += Member(1, i, "M" + std::to_string(i), 0, 0);
  // A proper board follows the members. It would replace "Kept" if the handler went on reading
  // after the limit.
  body += std::string(1, '\0') + BoardRow(2, "New", "Unread") + std::string(1, '\0');
  Run(MSG_ANS_GUILD_INFO, body);
  auto info = Get(g_guildInfo);
  EXPECT_EQ(g_guildInfo.IsReady(), 1);
  ASSERT_EQ(info->iMemberCount, 500);
  EXPECT_STREQ(info->aMembers[499].szName, "M499");
  EXPECT_EQ(info->aMembers[499].iValue, 499);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"MSG_ANS_GUILD_INFO Error #1"});
  ASSERT_EQ(g_guildBoard.TakeChanged(taken.get()), 1) << "the board changed flag is set";
  ASSERT_EQ(taken->iCount, 1);
  EXPECT_STREQ(taken->aRows[0].szTitle, "Kept");
}

// Four messages fill the same board record. They differ in what comes before the rows, in the line
// they show and in the error text at the limit.
TEST_F(GuildMsgHandlersTest, BoardListsTheirLinesAndBounds) {
  auto taken = std::make_unique<BSGuildBoard>();
  // 176: code 0 a line only, 1 the list and a line, others nothing.
  Run(MSG_ANS_REGISTER_GUILD_BOARD_MSG, B().U8(0).Body());
  EXPECT_EQ(TakeSystemLines(), Lines{"T542"});
  // Code 0 shows its line without marking the board as changed, so a window would have nothing to
  // reload.
  EXPECT_EQ(g_guildBoard.TakeChanged(taken.get()), 0);
  InitChatQueues();
  Run(MSG_ANS_REGISTER_GUILD_BOARD_MSG, B().U8(1).Body() + BoardRow(7, "Ann", "Hi") + std::string(1, '\0'));
  EXPECT_EQ(TakeSystemLines(), Lines{"T544"});
  ASSERT_EQ(g_guildBoard.TakeChanged(taken.get()), 1);
  EXPECT_EQ(taken->iCount, 1);
  InitChatQueues();
  // A well-formed row follows code 2 on purpose: the code alone must keep the list from being
  // stored.
  Run(MSG_ANS_REGISTER_GUILD_BOARD_MSG, B().U8(2).Body() + BoardRow(7, "Ann", "Hi") + std::string(1, '\0'));
  EXPECT_TRUE(TakeSystemLines().empty());
  EXPECT_EQ(g_guildBoard.TakeChanged(taken.get()), 0);

  // 188 with an empty list: count 0 and the line.
  Run(MSG_ANS_REGISTER_GUILD_BOARD_MSG_188, std::string(1, '\0'));
  EXPECT_EQ(TakeSystemLines(), Lines{"T554"});
  ASSERT_EQ(g_guildBoard.TakeChanged(taken.get()), 1);
  EXPECT_EQ(taken->iCount, 0);
  InitChatQueues();

  // Strings cut to the row: writer 19 bytes, title 43.
  Run(MSG_ANS_DELETE_GUILD_BOARD_MSG, BoardRow(9, std::string(25, 'w'), std::string(60, 't')) + std::string(1, '\0'));
  EXPECT_EQ(TakeSystemLines(), Lines{"T545"});
  auto board = Get(g_guildBoard);
  ASSERT_EQ(board->iCount, 1);
  EXPECT_EQ(std::string(board->aRows[0].szWriter), std::string(19, 'w'));
  EXPECT_EQ(std::string(board->aRows[0].szTitle), std::string(43, 't'));
  InitChatQueues();

  // 501 rows: 500 kept with the message's error line.
  struct Bound {
    uint16_t id;
    std::string prefix;
    const char* error;
  };
  // The prefix is what each message has before its first row: nothing, a code byte of 1, or the
  // guild header with an empty member list. 188 writes the same error text as 176, and the board
  // list in the guild information is "#2" because "#1" is its member list.
  const Bound bounds[] = {
      {MSG_ANS_DELETE_GUILD_BOARD_MSG, "", "MSG_ANS_DELETE_GUILD_BOARD_MSG Error #1"},
      {MSG_ANS_REGISTER_GUILD_BOARD_MSG_188, "", "MSG_ANS_REGISTER_GUILD_BOARD_MSG Error #1"},
      {MSG_ANS_REGISTER_GUILD_BOARD_MSG, std::string(1, '\1'), "MSG_ANS_REGISTER_GUILD_BOARD_MSG Error #1"},
      {MSG_ANS_GUILD_INFO, GuildHead("G") + std::string(1, '\0'), "MSG_ANS_GUILD_INFO Error #2"},
  };
  for (const Bound& b : bounds) {
    // Empties the log for each message, so that the comparison below demands exactly one line.
    ResetErrorLogs();
    std::string body = b.prefix;
    for (uint32_t i = 0; i < 501; ++i) body += BoardRow(i, "w", "t" + std::to_string(i));
    Run(b.id, body + std::string(1, '\0'));
    board = Get(g_guildBoard);
    ASSERT_EQ(board->iCount, 500) << b.error;
    EXPECT_STREQ(board->aRows[499].szTitle, "t499");
    EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{b.error});
  }
}

TEST_F(GuildMsgHandlersTest, OpenedBoardMessageKeepsItsBoundsAndCodeZeroIsALine) {
  Run(MSG_ANS_READ_GUILD_BOARD_MSG, B().U8(0).Body());
  EXPECT_EQ(TakeSystemLines(), Lines{"T543"});
  EXPECT_EQ(g_guildBoardMessage.IsReady(), 0);
  InitChatQueues();
  const std::string text(700, 'b');
  // Every string is longer than its place: 30 bytes cut to 19, 60 to 40 and 700 to 512. The title
  // limit is lower here than the 43 of a list row. The text has a two-byte count, since 700 does
  // not fit in one byte.
  const std::string body = B().U8(1).U32(77).Body() + Counted(std::string(30, 'w')) + std::string(16, '\x02') +
                           Counted(std::string(60, 't')) + B().U16(uint32_t(text.size())).Bytes(text).Body();
  Run(MSG_ANS_READ_GUILD_BOARD_MSG, body);
  ASSERT_EQ(g_guildBoardMessage.IsReady(), 1);
  auto msg = Get(g_guildBoardMessage);
  EXPECT_EQ(msg->dwId, 77u);
  EXPECT_EQ(std::string(msg->szWriter), std::string(19, 'w'));
  EXPECT_EQ(std::string(msg->szTitle), std::string(40, 't'));
  EXPECT_EQ(std::string(msg->szText), std::string(512, 'b'));
  EXPECT_EQ(msg->abyDate[0], 2);
  EXPECT_TRUE(TakeSystemLines().empty());
  // A body shorter than its count changes nothing.
  const uint32_t serial = g_guildBoardMessage.GetSerial();
  // One byte is missing from the text. Only 512 of the 700 would be stored, but the message is
  // still refused because its count promises more than the body holds.
  Run(MSG_ANS_READ_GUILD_BOARD_MSG, body.substr(0, body.size() - 1));
  EXPECT_EQ(g_guildBoardMessage.GetSerial(), serial);
}

TEST_F(GuildMsgHandlersTest, SiegeAllianceAndCastleTaxRecords) {
  std::string siege = std::string(16, '\x05') + Name("Atk") + Name("Def");
  // 501 names, one over the limit. The first is 20 bytes long to check the cut to 16, and the
  // others carry their index, so "S499" must be the last one kept.
  for (int i = 0; i < 501; ++i)
    siege += B().U8(1).Body() + Counted(i == 0 ? std::string(20, 'n') : "S" + std::to_string(i));
  Run(MSG_NAME_LIST_367, siege + std::string(1, '\0'));
  ASSERT_EQ(g_siegeInfo.IsReady(), 1);
  auto s = Get(g_siegeInfo);
  EXPECT_STREQ(s->szAttacker, "Atk");
  EXPECT_STREQ(s->szDefender, "Def");
  EXPECT_EQ(s->abyHead[15], 5);
  ASSERT_EQ(s->iCount, 500);
  EXPECT_EQ(std::string(s->aszNames[0]), std::string(16, 'n'));
  EXPECT_STREQ(s->aszNames[499], "S499");

  // Five pairs: three kept, the rest read past.
  std::string alliance =
      B().U8(0).Body() + Name("Union") + Name("Lead") + Name(std::string(17, 'x')) + B().U8(5).Body();
  // Pairs 0 to 2 fit; the message states five, so the last two are real data that must not be
  // written past the array.
  for (int i = 0; i < 5; ++i) alliance += Name("G" + std::to_string(i)) + Name("M" + std::to_string(i));
  Run(MSG_ANS_CASTLE_INFO, alliance);
  auto a = Get(g_allianceInfo);
  EXPECT_EQ(a->iCode, 0);
  EXPECT_STREQ(a->szName1, "Union");
  EXPECT_STREQ(a->szName2, "Lead");
  EXPECT_EQ(std::string(a->szName3), std::string(16, 'x'));
  ASSERT_EQ(a->iPairCount, 3);
  EXPECT_STREQ(a->aszPairs[2][0], "G2");
  EXPECT_STREQ(a->aszPairs[2][1], "M2");
  // Another code: the code and both flags, the names kept.
  auto taken = std::make_unique<BSAllianceInfo>();
  // Clears the changed flag, so the next TakeChanged answers for the code 1 message alone.
  g_allianceInfo.TakeChanged(taken.get());
  Run(MSG_ANS_CASTLE_INFO, B().U8(1).Body());
  ASSERT_EQ(g_allianceInfo.TakeChanged(taken.get()), 1);
  EXPECT_EQ(taken->iCode, 1);
  EXPECT_STREQ(taken->szName1, "Union");
  // Code 0 with no pairs: the count back to 0.
  Run(MSG_ANS_CASTLE_INFO, B().U8(0).Body() + Name("U") + Name("L") + Name("T") + B().U8(0).Body());
  // Three pairs were stored before, so a count that is not set again would still be 3.
  EXPECT_EQ(Get(g_allianceInfo)->iPairCount, 0);

  // The castle tax: the low half first.
  Run(MSG_ANS_CASTLE_TAX, B().U32(0x89ABCDEF).U32(2).Body());
  // 0x89ABCDEF is the low half and 2 the high half. The low half has its top bit set, so joining
  // the halves through a signed 32-bit value would spoil the upper part of the result.
  EXPECT_EQ(g_iCastleTaxTotal.load(), 0x289ABCDEFLL);
  // Four of the eight bytes: the low half alone must not be stored.
  Run(MSG_ANS_CASTLE_TAX, B().U32(1).Body());
  EXPECT_EQ(g_iCastleTaxTotal.load(), 0x289ABCDEFLL) << "a short body changes nothing";
}

TEST_F(GuildMsgHandlersTest, MarkValueMemberCountEventAndTheUIRequests) {
  Run(MSG_ANS_UPLOAD_GUILD_MARK, B().U32(3).Body());
  EXPECT_EQ(g_guildMarkValue.load(), 3);
  Run(MSG_GUILD_INFO_RESULT, B().U8(2).U8(40).Body());
  std::vector<UIEvent> events = TakeUIEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, UIE_GUILD_INFO_RESULT);
  // The two bytes of the message arrive in a and c of the event, not in neighbouring fields.
  EXPECT_EQ(events[0].a, 2);
  EXPECT_EQ(events[0].c, 40);

  // 67: a, b, 3 bytes, name1, name3, name2.
  Run(MSG_UI_REQUEST_6,
      B().U32(150).U32(9).Bytes("abc").Field("Brann", 17).Field("Knights", 17).Field("Hero", 17).Body());
  // 78: a, name1, b, name2.
  Run(MSG_UI_REQUEST_7, B().U32(151).Field("Duelist", 17).U32(8).Field("Hero", 17).Body());
  // PopEvent hands out the newest request first, so the 78 sent last is checked before the 67.
  NetUIRequest r{};
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&r), 1);
  EXPECT_EQ(r.byType, UI_REQUEST_MATCH);
  EXPECT_EQ(r.a, 151u);
  EXPECT_EQ(r.b, 8u);
  EXPECT_STREQ(r.szName1, "Duelist");
  EXPECT_STREQ(r.szName2, "Hero");
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&r), 1);
  EXPECT_EQ(r.byType, UI_REQUEST_GUILD_INVITE);
  EXPECT_EQ(r.a, 150u);
  EXPECT_EQ(r.b, 9u);
  EXPECT_STREQ(r.szName1, "Brann");
  // In a 67 the third name stands before the second on the wire. Reading them in plain order would
  // swap "Hero" and "Knights".
  EXPECT_STREQ(r.szName2, "Hero");
  EXPECT_STREQ(r.szName3, "Knights");
  // Zone 26 takes no request.
  g_iCurrentZone = GUILD_NO_REQUEST_ZONE;
  // Both earlier requests have been popped, so the final count of 0 means that neither message
  // added one in this zone.
  Run(MSG_UI_REQUEST_6, B().U32(1).U32(2).Bytes("abc").Field("A", 17).Field("B", 17).Field("C", 17).Body());
  Run(MSG_UI_REQUEST_7, B().U32(1).Field("A", 17).U32(2).Field("B", 17).Body());
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), 0);
}
}  // namespace
