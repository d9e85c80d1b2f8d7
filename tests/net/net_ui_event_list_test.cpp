/*
 * Tests the list of UI requests that network handlers fill and the main side drains. The AddType
 * calls queue a request, and Drain takes them newest first and routes each to a hook, which
 * NetDrainFake records as a named call. The list, the text list, the options and the hooks are
 * globals, so the fixture sets them up before each test. A second fixture adds a captured game
 * connection to check the answer packets byte by byte, and one test sends them to a separate
 * server process.
 */
#include "net/net_ui_event_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/status_requests.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/text/text_list.h"
#include "frontend/login_requests.h"
#include "net/chat_msg_queue.h"
#include "net/net_drain_hooks.h"
#include "net/ui_request_answers.h"
#include "support/game_conn_capture.h"
#include "support/net_drain_fake.h"
#include "support/temp_dir.h"
#include "support/test_server_process.h"
#include "support/wire_builder.h"

namespace {
class NetUIEventListTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    m_fake = &NetDrainFake::Install();
    g_clientOptions.SetDefaults();
    g_bZoneActive = 1;
    g_bcTextList.Init(2000);
    // Known texts let the tests compare notices and system lines word for word.
    g_bcTextList.Insert(TEXT_TRADE_CLOSED, "trade closed");
    g_bcTextList.Insert(TEXT_REQUEST_NOTICE_183, "notice 183");
    g_bcTextList.Insert(TEXT_NAME_QUOTE_OPEN, "[");
    g_bcTextList.Insert(TEXT_NAME_QUOTE_CLOSE, "]");
    g_bcTextList.Insert(TEXT_TALK_REFUSED, " refuses talks");
    InitChatQueues();
    // The list outlives a test, and some tests leave requests in it, so it is initialised again
    // here; the counts below assume an empty start.
    g_bcNetUIEventList.Init();
  }
  // Joins the recorded calls in the order they came, with the kind added only for requests and
  // sounds, as in "request6 notice request1".
  std::string Outputs() {
    std::string s;
    for (const DrainCall& c : m_fake->calls) {
      s += (s.empty() ? "" : " ") + c.out;
      if (c.out == "request" || c.out == "sound") s += std::to_string(c.kind);
    }
    return s;
  }
  NetDrainFake* m_fake = nullptr;
};

// Types 1, 5 and 6 go in and come out as 6, 5, 1. Type 5 shows as a notice, which is why calls[1]
// holds the text and calls[2] the oldest request.
TEST_F(NetUIEventListTest, RequestsAreHandledNewestFirst) {
  g_bcNetUIEventList.AddType1(7, 8, "Ann");
  g_bcNetUIEventList.AddType5();
  g_bcNetUIEventList.AddType6(1, 2, "Ann", "Hero", "Guild");
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), 3);
  EXPECT_EQ(g_bcNetUIEventList.Drain(), 3);
  EXPECT_EQ(Outputs(), "request6 notice request1");
  EXPECT_EQ(m_fake->calls[1].text, "notice 183");
  EXPECT_EQ(m_fake->calls[2].a, 7u);
  EXPECT_EQ(m_fake->calls[2].name, "Ann");
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), 0);
}

TEST_F(NetUIEventListTest, EachTypeReachesItsHandler) {
  g_bcNetUIEventList.AddType0(1, 2, "Ann", 3, 4);
  g_bcNetUIEventList.AddType1(1, 2, "Ann");
  g_bcNetUIEventList.AddType2();
  g_bcNetUIEventList.AddType3();
  g_bcNetUIEventList.AddType4();
  g_bcNetUIEventList.AddType5();
  g_bcNetUIEventList.AddType6(1, 2, "a", "b", "c");
  g_bcNetUIEventList.AddType7(5, 6, "Bob", "Hero");
  g_bcNetUIEventList.AddType8(1, 2, 3, "a", "b");
  g_bcNetUIEventList.AddType9(1, 2);
  g_bcNetUIEventList.AddType10(1, 2, "a", "b");
  g_bcNetUIEventList.AddType11(1, 2, "a", "b");
  g_bcNetUIEventList.AddType12(1, 2, "a", "b", "c", 4, 5, 6, 7);
  g_bcNetUIEventList.AddType13(1, 2, "a", "b", "c");
  g_bcNetUIEventList.AddType14(1, 2);
  // Drain returns the number of requests taken, not of outputs: 15 requests give 16 outputs here,
  // because types 3 and 4 together produce two requests and a notice.
  EXPECT_EQ(g_bcNetUIEventList.Drain(), 15);
  EXPECT_EQ(Outputs(),
            "sound1 request13 request12 request11 request10 sound0 request8 match request6 notice request4 notice "
            "request3 request2 request1 party");
  EXPECT_EQ(m_fake->Of("match")[0].a, 5u);
  EXPECT_EQ(m_fake->Of("match")[0].name, "Bob");
  // Notice 0 comes from type 5, which is drained earlier; the trade text is therefore at index 1.
  EXPECT_EQ(m_fake->Of("notice")[1].text, "trade closed");
}

TEST_F(NetUIEventListTest, PopEventCopiesEveryField) {
  // The first name has 20 letters and is kept as its first 16, A to P. This request is queued
  // first, so it is popped second.
  g_bcNetUIEventList.AddType12(0x01020304, 0x05060708, "ABCDEFGHIJKLMNOPQRST", "two", "three", 9, 10, 11, 12);
  g_bcNetUIEventList.AddType0(1, 2, "Ann", 0x1234, 0x5678);
  NetUIRequest r{};
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&r), 1);
  EXPECT_EQ(r.byType, UI_REQUEST_PARTY_INVITE);
  EXPECT_EQ(r.wShortA, 0x1234);
  EXPECT_EQ(r.wShortB, 0x5678);
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&r), 1);
  EXPECT_EQ(r.byType, UI_REQUEST_GUILD_WAR);
  EXPECT_EQ(r.a, 0x01020304u);
  EXPECT_EQ(r.b, 0x05060708u);
  EXPECT_STREQ(r.szName1, "ABCDEFGHIJKLMNOP");
  EXPECT_STREQ(r.szName2, "two");
  EXPECT_STREQ(r.szName3, "three");
  EXPECT_EQ(r.byD, 9);
  EXPECT_EQ(r.e, 10u);
  EXPECT_EQ(r.f, 11u);
  EXPECT_EQ(r.g, 12u);
  // The copy handed to the caller carries no link to another request.
  EXPECT_EQ(r.pNext, nullptr);
  EXPECT_EQ(g_bcNetUIEventList.PopEvent(&r), 0);
}

// Only types 0 and 7 are tried as the request that stops a drain.
TEST_F(NetUIEventListTest, WithoutAPlayerUnitAPartyOrMatchRequestIsDroppedAndTheRestWait) {
  for (int stopper : {0, 7}) {
    SCOPED_TRACE(stopper);
    m_fake->calls.clear();
    // The previous round ends with the unit present, so it is taken away again.
    m_fake->hasUnit = 0;
    g_bcNetUIEventList.AddType1(1, 0, "older");
    if (stopper == 0)
      g_bcNetUIEventList.AddType0(2, 0, "Ann", 0, 0);
    else
      g_bcNetUIEventList.AddType7(2, 0, "Ann", "Hero");
    g_bcNetUIEventList.AddType5();
    // Newest first, type 5 gives its notice, then the party or match request is popped, finds no
    // unit and ends the drain. It still counts, hence 2, and the type 1 request stays queued.
    EXPECT_EQ(g_bcNetUIEventList.Drain(), 2);
    EXPECT_EQ(Outputs(), "notice");
    EXPECT_EQ(g_bcNetUIEventList.GetCount(), 1);
    // A newer request queued meanwhile comes first next time; the popped
    // one is gone.
    g_bcNetUIEventList.AddType2();
    m_fake->hasUnit = 1;
    m_fake->calls.clear();
    EXPECT_EQ(g_bcNetUIEventList.Drain(), 2);
    EXPECT_EQ(Outputs(), "request2 request1");
    EXPECT_EQ(m_fake->calls[1].name, "older");
  }
}

TEST_F(NetUIEventListTest, AMatchRequestIsShownOnlyWhenNothingStandsInItsWay) {
  struct Case {
    int mayShow;
    bool banned;
    // The box needs both conditions: mayShow set and the name not banned.
    int shown;
  } cases[] = {{1, false, 1}, {0, false, 0}, {1, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mayShow << c.banned);
    m_fake->calls.clear();
    m_fake->mayShowMatch = c.mayShow;
    m_fake->banned.clear();
    // The ban is entered as "bob" while the request says "Bob", so the lookup must not depend on
    // case.
    if (c.banned) m_fake->banned.insert("bob");
    g_bcNetUIEventList.AddType7(1, 2, "Bob", "Hero");
    g_bcNetUIEventList.Drain();
    EXPECT_EQ(int(m_fake->Of("match").size()), c.shown);
  }
}

// Each type has its own mute option. The two audible cases switch on the other type's mute to show
// that it has no effect, and the cases without a unit leave both off, so the missing unit alone
// explains the silence.
TEST_F(NetUIEventListTest, RequestSoundsNeedAUnitAndTheirSoundOn) {
  struct Case {
    int type;
    int hasUnit;
    int mute9, mute14;
    const char* expected;
  } cases[] = {{9, 1, 0, 1, "sound0"},  {9, 1, 1, 0, ""},  {9, 0, 0, 0, ""},
               {14, 1, 1, 0, "sound1"}, {14, 1, 0, 1, ""}, {14, 0, 0, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    m_fake->calls.clear();
    m_fake->hasUnit = c.hasUnit;
    g_clientOptions.m_iMuteRequestSound9 = c.mute9;
    g_clientOptions.m_iMuteRequestSound14 = c.mute14;
    if (c.type == 9)
      g_bcNetUIEventList.AddType9(1, 2);
    else
      g_bcNetUIEventList.AddType14(1, 2);
    g_bcNetUIEventList.Drain();
    EXPECT_EQ(Outputs(), c.expected);
  }
}

TEST_F(NetUIEventListTest, ATalkRequestFromARefusedNameBecomesASystemLine) {
  m_fake->refused.insert("pest");
  // The refusal is decided when the request is added: AddType11 returns 0 and queues nothing, and
  // the player gets a chat line instead.
  EXPECT_EQ(g_bcNetUIEventList.AddType11(1, 2, "Pest", "Hero"), 0);
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), 0);
  ASSERT_EQ(g_bcSystemChatQueue.GetCount(), 1);
  // The line is built from the opening quote, the name, the closing quote and the refusal text;
  // the final full stop is in none of the inserted texts.
  EXPECT_STREQ(g_bcSystemChatQueue.GetNewest()->szText, "[Pest] refuses talks.");
  EXPECT_EQ(g_bcNetUIEventList.AddType11(1, 2, "Friend", "Hero"), 1);
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), 1);
}

// A handler that posts a request while it runs.
void PostAnother(const NetUIRequest* r) {
  // An empty record is enough, since the test looks only at the counts.
  NetDrainFake::Get().calls.push_back(DrainCall{});
  // Only the trade start posts a follow-up. The type 3 request it adds posts nothing in turn, so
  // the second drain leaves the list empty.
  if (r->byType == UI_REQUEST_TRADE_START) g_bcNetUIEventList.AddType3();
}

TEST_F(NetUIEventListTest, ARequestPostedByAHandlerWaitsForTheNextDrain) {
  g_netDrainHooks.pfnHandleUIRequest = PostAnother;
  g_bcNetUIEventList.AddType2();
  // A drain takes only what was queued when it began. If it also took new arrivals, this would
  // return 2, and a handler that kept posting could hold the main thread.
  EXPECT_EQ(g_bcNetUIEventList.Drain(), 1);
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), 1);
  EXPECT_EQ(g_bcNetUIEventList.Drain(), 1);
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), 0);
}

// Adds an open game connection whose sent packets the tests can read back one at a time.
class UIRequestAnswerTest : public NetUIEventListTest {
 protected:
  void SetUp() override {
    NetUIEventListTest::SetUp();
    ASSERT_EQ(m_conn.Open(), 1);
  }
  void TearDown() override {
    // The connection is closed before the base fixture is torn down, the reverse of the set-up
    // order.
    m_conn.Close();
    NetUIEventListTest::TearDown();
  }
  // The 22-byte record from its own table: u8 answer, u32 value, char[17].
  static std::string Record(int answer, uint32_t value, const std::string& name) {
    return WireBuilder().U8(uint32_t(answer)).U32(value).Field(name, 17).Body();
  }
  GameConnCapture m_conn;
};

TEST_F(UIRequestAnswerTest, ARefusedPartyInviterIsAnsweredElevenAtOnce) {
  m_fake->refused.insert("pest");
  g_bcNetUIEventList.AddType0(0xA1B2C3D4, 9, "Pest", 1, 2);
  g_bcNetUIEventList.Drain();
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 25);
  // The body is answer 11, then the inviter's value and name returned unchanged.
  EXPECT_EQ(p.body, Record(11, 0xA1B2C3D4, "Pest"));
  EXPECT_TRUE(m_fake->Of("party").empty());

  // Anyone else gets the box, and nothing is sent yet.
  g_bcNetUIEventList.AddType0(5, 9, "Friend", 1, 2);
  g_bcNetUIEventList.Drain();
  ASSERT_EQ(m_fake->Of("party").size(), 1u);
  EXPECT_EQ(m_fake->Of("party")[0].name, "Friend");
  // The keep-alive serves as a marker: if the invitation had sent anything, that packet would come
  // out of Next before id 353. This proves silence without waiting for a timeout.
  SendKeepAlive();
  EXPECT_EQ(m_conn.Next().iMsgId, 353);
}

// Both senders share one record layout and differ in the message id, 25 or 79. The second case
// passes 19 letters and expects 16, which leaves a zero byte at the end of the 17-byte field; the
// last case covers a zero value and an empty name.
TEST_F(UIRequestAnswerTest, TheAnswersLeaveByteExact) {
  struct Case {
    int which;  // 0 party, 1 match
    int answer;
    uint32_t value;
    const char* name;
    int id;
    const char* sentName;
  } cases[] = {
      {0, PARTY_INVITE_YES, 0x01020304, "Ann", 25, "Ann"},
      {0, PARTY_INVITE_NO, 0xFFFFFFFF, "ABCDEFGHIJKLMNOPQRS", 25, "ABCDEFGHIJKLMNOP"},
      {1, MATCH_REQUEST_YES, 77, "Bob", 79, "Bob"},
      {1, MATCH_REQUEST_NO, 0, "", 79, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.which == 0)
      SendPartyInvitationAnswer(c.answer, c.value, c.name);
    else
      SendMatchRequestAnswer(c.answer, c.value, c.name);
    SentPacket p = m_conn.Next();
    EXPECT_EQ(p.iMsgId, c.id);
    EXPECT_EQ(p.body, Record(c.answer, c.value, c.sentName));
  }
}
// Uses the base fixture, because the game connection here goes to the server process and not to
// the capture.
TEST_F(NetUIEventListTest, TheTestServerReceivesBothAnswersWhole) {
  TestServerProcess server;
  ASSERT_NE(server.Start("[{\"op\":\"wait\",\"count\":2,\"timeout\":5}]", {"--first-seq", "-1"}), 0);
  ASSERT_EQ(ConnectGameConn("127.0.0.1", server.m_iPort), 1);
  m_fake->refused.insert("pest");
  g_bcNetUIEventList.AddType0(0x0A0B0C0D, 0, "Pest", 0, 0);
  g_bcNetUIEventList.Drain();
  ASSERT_EQ(SendMatchRequestAnswer(MATCH_REQUEST_NO, 0x11223344, "Bob"), 1);
  // Both packets must have arrived before the connection is closed, or the close could race with
  // them.
  ASSERT_EQ(server.WaitEvents("packet", 2, 5000), 1);
  CloseGameConn();
  server.WaitExit(10000);
  std::vector<std::string> packets = server.Events("packet");
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(JsonField(packets[0], "id"), "25");
  // 0b is answer 11, 0d0c0b0a is 0x0A0B0C0D with the low byte first, and 50657374 is "Pest",
  // padded with zeros to 17 bytes: 22 bytes in all.
  EXPECT_EQ(JsonField(packets[0], "body"),
            "0b0d0c0b0a"
            "5065737400000000000000000000000000");
  EXPECT_EQ(JsonField(packets[0], "ok"), "true");
  EXPECT_EQ(JsonField(packets[1], "id"), "79");
  // The same layout: answer 3, then 0x11223344 with the low byte first, then "Bob" and 14 zeros.
  EXPECT_EQ(JsonField(packets[1], "body"),
            "0344332211"
            "426f620000000000000000000000000000");
  EXPECT_EQ(JsonField(packets[1], "ok"), "true");
}
}  // namespace

TEST_F(NetUIEventListTest, TheListHoldsAtMostItsBound) {
  for (int i = 0; i < NET_UI_EVENT_MAX; ++i) ASSERT_EQ(g_bcNetUIEventList.AddType9(uint32_t(i), 0), 1) << i;
  // A full list turns the new request away with 0, and the count stays at the bound.
  EXPECT_EQ(g_bcNetUIEventList.AddType9(1, 2), 0);
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), NET_UI_EVENT_MAX);
}
