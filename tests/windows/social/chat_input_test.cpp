// The chat input's Enter: every prefix and channel, the zone gates, pacing,
// the repeat test, whispers and their history, the spam echo, read as the
// exact packets on the game connection under a fake clock.
#include "windows/social/chat_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "app/status_requests.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/chat_packets.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "support/game_conn_capture.h"
#include "ui/input_handlers.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/ui.h"
#include "windows/social/chat_link_hooks_install.h"
#include "windows/social/word_filters.h"

namespace {

// Calls the chat input functions against globals that SetUp resets, then reads what left the
// captured connection as a message id and raw bytes. Body and ExBody build the expected bytes, and
// NextOrNothing makes silence something a test can check. Time comes from a fake clock that
// Advance moves, so pacing and the repeat window are tested to the millisecond. Starting at 100000
// puts a last send time of 0 well in the past and keeps kStart - 40001 from wrapping below zero.
constexpr uint32_t kStart = 100000;

// The length byte counts the closing zero too: "Ann" becomes 4, 'A', 'n', 'n', 0.
std::string Counted(const std::string& s) { return std::string(1, char(s.size() + 1)) + s + std::string(1, '\0'); }
// A 204 body: the type, the target when there is one, the text.
std::string Body(int type, const std::string& text, const std::string& target = "") {
  // Without a target the field is left out altogether, not written with a length of zero. Body(2,
  // "yo") is 2, 3, "yo", 0, while Body(1, "hi", "Ann") is 1, 4, "Ann", 0, 3, "hi", 0.
  return std::string(1, char(type)) + (target.empty() ? "" : Counted(target)) + Counted(text);
}
// The two-name form, used here for alliance lines: type 5, the alliance's name, the sender's own
// name, then the text.
std::string ExBody(const std::string& text, const std::string& first, const std::string& second) {
  return std::string(1, char(5)) + Counted(first) + Counted(second) + Counted(text);
}

// The holder g_bcMyUnit points at m_me, so a test can change rights, rank or alliance on m_me
// after SetUp and the next Enter sees it. For the same reason TearDown has to reset the holder
// before the fixture object is destroyed.
class ChatInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_conn.Open(), 1);
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // The table keeps the pointers.
    static const struct {
      int id;
      const char* text;
    } kTexts[] = {{118, "t118"}, {194, "t194"}, {948, "t948"}, {1492, "t1492"}, {1618, "t1618"}};
    // Each text spells its own id, so a refusal with the wrong text shows in the failure which one
    // came instead.
    for (const auto& t : kTexts) g_bcTextList.Insert(t.id, t.text);
    g_bcTextList.Insert(1810, "Repeated");
    InitChatQueues();
    g_bZoneActive = 1;
    g_clientOptions.SetDefaults();
    // Has to follow SetDefaults. With the option at 1 a quoted whisper is refused with text 1618.
    g_clientOptions.m_iRefuseRequests = 0;
    m_me.m_unitPD = new BSUnitPD;
    m_me.SetNickName("Hero");
    g_bcMyUnit.Set(&m_me);
    ClearPartyInfo();
    ClearWhisperHistory();
    g_szLastWhisperName[0] = '\0';
    g_recentChatLines.clear();
    // With the clock at 100000 this is far more than the pacing second ago, so a test's first line
    // is not held back.
    g_dwLastChatSendTime = 0;
    g_iChatChannel = CHAT_CH_ALL;
    g_iCurrentZone = 3;
    DeleteChatInput();  // each test's chat line is made new, unfocused
    // The UI manager takes the keys first while one of its boxes is open.
    for (BCMoneyInputBox& box : g_bcUI.m_inputBox)
      if (box.m_bOpen) box.Close();
    m_now = kStart;
    PlatSetFakeClock(m_now);
  }
  void TearDown() override {
    PlatClearFakeClock();
    m_conn.Close();
    g_bcMyUnit.Reset();
    // Tests that never made an input have null here, which delete accepts. The pointer is cleared
    // next because SetUp of the following test calls DeleteChatInput and must not meet a freed
    // object.
    delete g_pChatInput;
    g_pChatInput = nullptr;
    g_spamWordFilter.Clear();
    g_chatWordFilter.Clear();
    SetCharInputHandler(nullptr);
    SetKeyDownInputHandler(nullptr);
    SetImeCompositionInputHandler(nullptr);
    ClearPartyInfo();
    g_bcTextList.Release();
  }
  // Moves m_now and the fake clock together; a test that set only one of them would compute its
  // later steps from the wrong time.
  void Advance(uint32_t ms) {
    m_now += ms;
    PlatSetFakeClock(m_now);
  }
  // A count of 0 still stores a record, and the chat code treats that as being alone: '#' then
  // answers with text 118.
  void SetParty(int count) {
    BSPartyInfo info{};
    info.byCount = uint8_t(count);
    std::strcpy(info.szLeader, "Hero");
    StorePartyInfo(info);
  }
  // The next packet's id and body; a keep-alive sent behind shows when
  // nothing came before it.
  SentPacket NextOrNothing() {
    SendKeepAlive();
    SentPacket p = m_conn.Next();
    // The keep-alive came first, so nothing was sent before it. The default packet stands for
    // that, with the id -1 and the empty body the tests compare with.
    if (p.iMsgId == 353) return SentPacket{};
    // The keep-alive is taken off as well, or the next call would read it as its own and report
    // nothing sent. This also fails when one Enter sent two packets.
    EXPECT_EQ(m_conn.Next().iMsgId, 353);
    return p;
  }
  // An empty queue gives an empty string, so a missing notice fails the comparison instead of
  // building a string from null.
  std::string NewestSystemLine() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  GameConnCapture m_conn;
  BCVoUnit m_me;
  uint32_t m_now = kStart;
};

// One row holds the state an Enter depends on, so rows do not lean on each other. Going by the row
// names, the channels are 0 all, 1 party, 2 whisper, 3 stand, 4 guild, 5 alliance and 6 broadcast.
// A msgId of -1 goes with an empty body, and a null systemLine means the refusal must be silent.
struct EnterCase {
  const char* name;
  int channel;
  int zone;
  int gm;
  int party;      // members
  int guildRank;  // 0: no guild
  const char* alliance;
  int refuse;  // option +116
  std::string text;
  int msgId;  // -1: nothing sent
  std::string body;
  const char* systemLine;  // expected newest system line, or null for none
};

// The rows show how rights and zone pick the type byte. An all line is type 0, 14 in zone 28 and 7
// with GM rights; a whisper is 1, 13 and 8 in the same way. A missing party, guild or alliance is
// refused with a text, but a refusal because of the zone says nothing. GM rights lift the zone
// gate, as "zone 26 GM" and "# in 28 GM" show.
TEST_F(ChatInputTest, EveryPrefixAndChannelSendsItsTypeOrRefuses) {
  // One byte over the longest partner name that is accepted.
  const std::string longName(17, 'n');
  const std::vector<EnterCase> cases = {
      {"all", 0, 3, 0, 0, 0, "", 0, "hello", 204, Body(0, "hello"), nullptr},
      {"all in 28", 0, 28, 0, 0, 0, "", 0, "hello", 204, Body(14, "hello"), nullptr},
      {"all GM", 0, 3, 1, 0, 0, "", 0, "hello", 204, Body(7, "hello"), nullptr},
      {"stand", 3, 3, 0, 0, 0, "", 0, "hi", 204, Body(3, "hi"), nullptr},
      {"stand GM", 3, 3, 1, 0, 0, "", 0, "hi", 204, Body(10, "hi"), nullptr},
      {"stand in 28", 3, 28, 0, 0, 0, "", 0, "hi", -1, "", nullptr},
      {"party alone", 1, 3, 0, 0, 0, "", 0, "hi", -1, "", "t118"},
      {"party", 1, 3, 0, 2, 0, "", 0, "hi", 204, Body(2, "hi"), nullptr},
      {"party in 28", 1, 28, 0, 2, 0, "", 0, "hi", -1, "", nullptr},
      {"guild none", 4, 3, 0, 0, 0, "", 0, "hi", -1, "", "t194"},
      {"guild", 4, 3, 0, 0, 2, "", 0, "hi", 204, Body(4, "hi"), nullptr},
      {"alliance none", 5, 3, 0, 0, 2, "", 0, "hi", -1, "", "t948"},
      {"alliance", 5, 3, 0, 0, 2, "Oak", 0, "hi", 204, ExBody("hi", "Oak", "Hero"), nullptr},
      {"broadcast without item", 6, 3, 0, 0, 0, "", 0, "hi", -1, "", "t1492"},
      {"whisper channel", 2, 3, 0, 0, 0, "", 0, "Ann hi there", 204, Body(1, "hi there", "Ann"), nullptr},
      {"whisper channel in 28", 2, 28, 0, 0, 0, "", 0, "Ann hi", 204, Body(13, "hi", "Ann"), nullptr},
      {"whisper channel GM", 2, 3, 1, 0, 0, "", 0, "Ann hi", 204, Body(8, "hi", "Ann"), nullptr},
      {"whisper channel, name only", 2, 3, 0, 0, 0, "", 0, "Ann", -1, "", nullptr},
      // Refusing requests does not stop the whisper channel.
      {"whisper channel refusing", 2, 3, 0, 0, 0, "", 1, "Ann hi", 204, Body(1, "hi", "Ann"), nullptr},
      {"whisper channel, long partner", 2, 3, 0, 0, 0, "", 0, longName + " hi", -1, "", nullptr},
      {"!", 3, 3, 0, 0, 0, "", 0, "!yo", 204, Body(0, "yo"), nullptr},
      {"! in 28", 3, 28, 0, 0, 0, "", 0, "!yo", 204, Body(14, "yo"), nullptr},
      {"! GM", 3, 3, 1, 0, 0, "", 0, "!yo", 204, Body(7, "yo"), nullptr},
      {"* GM", 0, 3, 1, 0, 0, "", 0, "*yo", 204, Body(11, "yo"), nullptr},
      {"* not GM is a channel line", 0, 3, 0, 0, 0, "", 0, "*yo", 204, Body(0, "*yo"), nullptr},
      {"# alone", 0, 3, 0, 0, 0, "", 0, "#yo", -1, "", "t118"},
      {"#", 0, 3, 0, 3, 0, "", 0, "#yo", 204, Body(2, "yo"), nullptr},
      {"# in 28", 0, 28, 0, 3, 0, "", 0, "#yo", -1, "", nullptr},
      {"# in 28 GM", 0, 28, 1, 3, 0, "", 0, "#yo", 204, Body(2, "yo"), nullptr},
      {"@ none", 0, 3, 0, 0, 0, "", 0, "@yo", -1, "", "t194"},
      {"@", 0, 3, 0, 0, 1, "", 0, "@yo", 204, Body(4, "yo"), nullptr},
      {"quote", 0, 3, 0, 0, 0, "", 0, "\"Ann hi", 204, Body(1, "hi", "Ann"), nullptr},
      {"quote in 28", 0, 28, 0, 0, 0, "", 0, "\"Ann hi", 204, Body(13, "hi", "Ann"), nullptr},
      {"quote GM", 0, 3, 1, 0, 0, "", 0, "\"Ann hi", 204, Body(8, "hi", "Ann"), nullptr},
      {"quote refusing", 0, 3, 0, 0, 0, "", 1, "\"Ann hi", -1, "", "t1618"},
      {"quote, name only", 0, 3, 0, 0, 0, "", 0, "\"Ann", -1, "", nullptr},
      {"quote, long partner", 0, 3, 0, 0, 0, "", 0, "\"" + longName + " hi", -1, "", nullptr},
      {"% none", 0, 3, 0, 0, 1, "", 0, "%yo", -1, "", "t948"},
      {"%", 0, 3, 0, 0, 1, "Oak", 0, "%yo", 204, ExBody("yo", "Oak", "Hero"), nullptr},
      {"% GM", 0, 3, 1, 0, 1, "", 0, "%yo", 204, Body(7, "yo"), nullptr},
      {"zone 26 all", 0, 26, 0, 0, 0, "", 0, "hello", -1, "", nullptr},
      {"zone 26 !", 0, 26, 0, 0, 0, "", 0, "!hello", -1, "", nullptr},
      {"zone 26 #", 0, 26, 0, 3, 0, "", 0, "#hello", -1, "", nullptr},
      {"zone 26 @", 0, 26, 0, 0, 1, "", 0, "@hello", -1, "", nullptr},
      {"zone 26 quote", 0, 26, 0, 0, 0, "", 0, "\"Ann hello", -1, "", nullptr},
      {"zone 26 %", 0, 26, 0, 0, 1, "Oak", 0, "%hello", -1, "", nullptr},
      {"zone 26 whisper channel", 2, 26, 0, 0, 0, "", 0, "Ann hello", -1, "", nullptr},
      {"zone 37 stand", 3, 37, 0, 0, 0, "", 0, "hello", -1, "", nullptr},
      {"zone 26 GM", 0, 26, 1, 0, 0, "", 0, "hello", 204, Body(7, "hello"), nullptr},
      {"command", 0, 3, 0, 0, 0, "", 0, "/who", -1, "", nullptr},
  };
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Well past the one-second pacing, so a row that sends nothing was not merely too early.
    Advance(5000);
    InitChatQueues();
    // Rows reuse "hello" and "hi" only 5 seconds apart, so without this the repeat test would
    // refuse the later ones on the all and stand channels.
    g_recentChatLines.clear();
    g_iChatChannel = c.channel;
    g_iCurrentZone = c.zone;
    m_me.m_bGmRights = c.gm;
    m_me.m_byGuildRank = uint8_t(c.guildRank);
    m_me.SetGuildYonhabName(c.alliance);
    g_clientOptions.m_iRefuseRequests = c.refuse;
    SetParty(c.party);
    // The result is 1 even for rows that send nothing. In these tests 0 is expected only for a
    // repeated line.
    EXPECT_EQ(OnChatEnter(c.text.c_str(), nullptr), 1);
    SentPacket p = NextOrNothing();
    EXPECT_EQ(p.iMsgId, c.msgId);
    EXPECT_EQ(p.body, c.body);
    if (c.systemLine)
      EXPECT_EQ(NewestSystemLine(), c.systemLine);
    else
      EXPECT_EQ(g_bcSystemChatQueue.GetCount(), 0);
  }
}

TEST_F(ChatInputTest, ChannelLinesArePacedPrefixedLinesAreNot) {
  EXPECT_EQ(OnChatEnter("a", nullptr), 1);
  EXPECT_EQ(NextOrNothing().body, Body(0, "a"));
  Advance(999);
  OnChatEnter("b", nullptr);
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
  // Each prefix needs its own membership or it would be refused for another reason than pacing:
  // '#' a party, '@' a guild rank, '%' an alliance name.
  SetParty(2);
  m_me.m_byGuildRank = 1;
  m_me.SetGuildYonhabName("Oak");
  m_me.m_bGmRights = 0;
  // Unpaced, and they leave the pacing time alone.
  for (const char* line : {"!c", "#d", "@e", "%f"}) {
    OnChatEnter(line, nullptr);
    EXPECT_EQ(NextOrNothing().iMsgId, 204) << line;
  }
  // Rights are on for this line only. Without them '*' is an ordinary channel line and would be
  // paced, and with them the later "h" would go out as type 7.
  m_me.m_bGmRights = 1;
  OnChatEnter("*g", nullptr);
  EXPECT_EQ(NextOrNothing().body, Body(11, "g"));
  m_me.m_bGmRights = 0;
  // The clock is now at 101000, exactly 1000 ms after "a", and that is enough. It also shows that
  // the refused "b" at 100999 did not move the pacing time.
  Advance(1);
  OnChatEnter("h", nullptr);
  EXPECT_EQ(NextOrNothing().body, Body(0, "h"));
}

TEST_F(ChatInputTest, AWhisperWithoutMessageTakesThePacingTimeAndKeepsThePartner) {
  std::strcpy(g_szLastWhisperName, "Ann");
  OnChatEnter("\"Bob", nullptr);
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
  EXPECT_STREQ(g_szLastWhisperName, "Ann");
  EXPECT_EQ(g_iWhisperHistoryCount, 0);
  // At 100500 nothing has been sent yet, but "x" is still held back, because the bare name at
  // 100000 took the stamp.
  Advance(500);
  OnChatEnter("x", nullptr);
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
  Advance(500);
  OnChatEnter("\"Bob hi", nullptr);
  EXPECT_EQ(NextOrNothing().body, Body(1, "hi", "Bob"));
  EXPECT_STREQ(g_szLastWhisperName, "Bob");
  EXPECT_STREQ(g_whisperHistory[0], "\"Bob ");
}

TEST_F(ChatInputTest, ALongPartnerIsNoNameAndChangesNothing) {
  std::strcpy(g_szLastWhisperName, "Ann");
  const std::string name(17, 'q');
  OnChatEnter(("\"" + name + " hi").c_str(), nullptr);
  // Clears the pacing, so that the second try can fail only on its name.
  Advance(1000);
  g_iChatChannel = CHAT_CH_WHISPER;
  OnChatEnter((name + " hi").c_str(), nullptr);
  // One check covers both tries, the quoted one and the one on the whisper channel: a packet from
  // either would come out ahead of the keep-alive.
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
  EXPECT_STREQ(g_szLastWhisperName, "Ann");
  EXPECT_EQ(g_iWhisperHistoryCount, 0);
  // Sixteen bytes are a name.
  Advance(1000);
  OnChatEnter((name.substr(0, 16) + " hi").c_str(), nullptr);
  EXPECT_EQ(NextOrNothing().body, Body(1, "hi", name.substr(0, 16)));
  EXPECT_EQ(std::string(g_whisperHistory[0]), "\"" + name.substr(0, 16) + " ");
}

// On the first pass "same" goes out at 101000, is refused at 102000 and 140000, passes again at
// 141001 and is refused at 142001. The refused tries do not renew the stamp: had the one at 102000
// done so, 141001 would still lie inside its 40 seconds.
TEST_F(ChatInputTest, TheSameLineIsRefusedFor40SecondsOnTheAllAndStandChannels) {
  for (int channel : {CHAT_CH_ALL, CHAT_CH_STAND}) {
    SCOPED_TRACE(channel);
    // Both passes type the same text, so the all channel's stamp must not be there when the stand
    // channel starts.
    g_recentChatLines.clear();
    g_iChatChannel = channel;
    const int type = channel == CHAT_CH_ALL ? 0 : 3;
    Advance(1000);
    EXPECT_EQ(OnChatEnter("same", nullptr), 1);
    EXPECT_EQ(NextOrNothing().body, Body(type, "same"));
    const uint32_t stamped = m_now;
    Advance(1000);
    InitChatQueues();
    // A repeat is reported by the result 0 and by text 1810 with the line in quotes after it.
    EXPECT_EQ(OnChatEnter("same", nullptr), 0);
    EXPECT_EQ(NextOrNothing().iMsgId, -1);
    EXPECT_EQ(NewestSystemLine(), "Repeated - 'same'");
    // Another case is another line.
    Advance(1000);
    EXPECT_EQ(OnChatEnter("Same", nullptr), 1);
    EXPECT_EQ(NextOrNothing().body, Body(type, "Same"));
    // Refused until 40 s after the stamp, then accepted and stamped again.
    Advance(stamped + 39000 - m_now);
    EXPECT_EQ(OnChatEnter("same", nullptr), 0);
    // Leads to 40001 ms after the stamp. At 40000 the line would still be refused, as the "edge"
    // entry in the next test shows.
    Advance(1001);
    EXPECT_EQ(OnChatEnter("same", nullptr), 1);
    EXPECT_EQ(NextOrNothing().body, Body(type, "same"));
    Advance(1000);
    EXPECT_EQ(OnChatEnter("same", nullptr), 0);
  }
  // Whispers and party lines are never repeats.
  SetParty(2);
  g_iChatChannel = CHAT_CH_PARTY;
  for (int i = 0; i < 2; ++i) {
    // One second clears the pacing but is far inside the 40 seconds, so only the channel explains
    // why the second "same" goes out.
    Advance(1000);
    OnChatEnter("same", nullptr);
    EXPECT_EQ(NextOrNothing().body, Body(2, "same"));
  }
}

TEST_F(ChatInputTest, RecentLinesForgetOnlyStaleStampsPastTheirLimit) {
  // Stamps one millisecond past the window, and enough of them to set off the clean-up on the next
  // call.
  for (int i = 0; i < 1100; ++i) g_recentChatLines["old" + std::to_string(i)] = kStart - 40001;
  g_recentChatLines["edge"] = kStart - 40000;
  // Exactly 40000 ms old still counts as a repeat, so this entry also survives the clean-up and is
  // the only one left.
  EXPECT_EQ(IsRepeatedChatLine("edge", 1), 1);
  EXPECT_EQ(g_recentChatLines.size(), 1u);
  g_recentChatLines["stale"] = kStart - 40001;
  EXPECT_EQ(IsRepeatedChatLine("stale", 1), 0);
  // Too old to refuse the line, the stamp is replaced with the current time. Were the entry
  // missing, the index would create it with 0 and the comparison would fail.
  EXPECT_EQ(g_recentChatLines["stale"], kStart);
  EXPECT_EQ(IsRepeatedChatLine("", 1), 0);
  // With 0 as the second argument the line is neither refused nor remembered. The check below uses
  // count because indexing would add the entry it looks for.
  EXPECT_EQ(IsRepeatedChatLine("new", 0), 0);
  EXPECT_EQ(g_recentChatLines.count("new"), 0u);
}

// The word matches in any letter case. The line is not sent but is put straight into the local
// chat queue, with the player's name in front and the kind and colour of an all line, so to the
// sender it looks like one that went out.
TEST_F(ChatInputTest, ASpamLineIsEchoedToTheSenderOnly) {
  ASSERT_EQ(g_spamWordFilter.AddWord("buygold"), 1);
  OnChatEnter("wts BuyGold now", nullptr);
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
  const ChatLine* line = g_bcChatQueue.GetNewest();
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->szText, "Hero: wts BuyGold now");
  EXPECT_EQ(line->dwColour, 0xFF05B7FAu);
  EXPECT_EQ(line->iKind, 0);
}

// Matching ignores case and each byte of the word becomes one star, so the text keeps its length;
// the line is still sent.
TEST_F(ChatInputTest, FilteredWordsAreStarred) {
  ASSERT_EQ(g_chatWordFilter.AddWord("baka"), 1);
  OnChatEnter("you BAKA", nullptr);
  EXPECT_EQ(NextOrNothing().body, Body(0, "you ****"));
}

TEST_F(ChatInputTest, NothingIsSentOutsideTheWorld) {
  delete m_me.m_unitPD;
  // Cleared at once, because m_me stays in use as the current unit and must not hold a freed
  // pointer.
  m_me.m_unitPD = nullptr;
  OnChatEnter("hello", nullptr);
  // The first "hello" had a unit without its m_unitPD, the second has no unit at all. The single
  // check at the end covers both.
  g_bcMyUnit.Reset();
  Advance(1000);
  OnChatEnter("hello", nullptr);
  EXPECT_EQ(NextOrNothing().iMsgId, -1);
}

// The history holds 32 partners. P0 to P32 are 33, so P0 is dropped, the entries move down and P1
// becomes entry 0.
TEST_F(ChatInputTest, The33rdPartnerDropsTheOldestAndRecallsWrap) {
  for (int i = 0; i < 33; ++i) {
    Advance(1000);
    OnChatEnter(("\"P" + std::to_string(i) + " hi").c_str(), nullptr);
    ASSERT_EQ(NextOrNothing().iMsgId, 204);
  }
  EXPECT_EQ(g_iWhisperHistoryCount, 32);
  EXPECT_STREQ(g_whisperHistory[0], "\"P1 ");
  EXPECT_STREQ(g_whisperHistory[31], "\"P32 ");
  // A partner already held (in any case) is not added again.
  AddWhisperHistory("p5");
  EXPECT_EQ(g_iWhisperHistoryCount, 32);
  EXPECT_STREQ(g_whisperHistory[0], "\"P1 ");

  g_pChatInput = new GameChatMgr();
  RecallNextWhisperTarget();
  EXPECT_STREQ(g_pChatInput->GetText(), "\"P32 ");
  RecallNextWhisperTarget();
  EXPECT_STREQ(g_pChatInput->GetText(), "\"P1 ");
  // The position moves after an entry is shown, which is why turning round skips one. Next shows
  // entry 31 (P32) and moves to 0, then shows P1 and moves to 1. Prev then shows entry 1 (P2),
  // entry 0 (P1) and wraps to entry 31 (P32).
  RecallPrevWhisperTarget();
  EXPECT_STREQ(g_pChatInput->GetText(), "\"P2 ");
  RecallPrevWhisperTarget();
  EXPECT_STREQ(g_pChatInput->GetText(), "\"P1 ");
  RecallPrevWhisperTarget();
  EXPECT_STREQ(g_pChatInput->GetText(), "\"P32 ");
}

TEST_F(ChatInputTest, RecallWithoutHistoryLeavesTheInput) {
  g_pChatInput = new GameChatMgr();
  g_pChatInput->SetText("typed");
  RecallNextWhisperTarget();
  // An empty history must return before the position is used, since there is no entry to show; the
  // typed text stays.
  RecallPrevWhisperTarget();
  EXPECT_STREQ(g_pChatInput->GetText(), "typed");
}

// The input's link spans move by the bytes the prefix took off, so they
// still mark the link's text in the line sent (449).
TEST_F(ChatInputTest, ItemLinksMoveByThePrefixRemoved) {
  const ChatLinkHooks saved = g_chatLinkHooks;
  InstallChatLinkHooks();
  g_pChatInput = new GameChatMgr();
  // Needed for the '@' row, which would otherwise be refused with text 194.
  m_me.m_byGuildRank = 1;
  struct Case {
    int channel;
    const char* before;  // typed before the link
    std::string body;    // without the link bytes
    int first;           // the link's first byte in the sent text
  } cases[] = {
      {CHAT_CH_ALL, "see ", Body(0, "see []"), 4},
      {CHAT_CH_ALL, "!see ", Body(0, "see []"), 4},
      {CHAT_CH_ALL, "@", Body(4, "[]"), 0},
      {CHAT_CH_ALL, "\"Ann ", Body(1, "[]", "Ann"), 0},
      {CHAT_CH_WHISPER, "Ann x ", Body(1, "x []", "Ann"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Advance(1000);
    g_iChatChannel = c.channel;
    g_pChatInput->Clear();
    g_pChatInput->m_bActive = 1;
    g_pChatInput->InsertText(c.before);
    ASSERT_EQ(g_pChatInput->InsertItemLink(0, 7, 9), 1);
    ASSERT_STRNE(g_pChatInput->GetText(), "");
    OnChatEnter(g_pChatInput->GetText(), g_pChatInput);
    SentPacket p = NextOrNothing();
    EXPECT_EQ(p.iMsgId, 449);
    // The tail carries the 7 and 9 given to InsertItemLink and ends with the link's first and last
    // byte in the sent text. The last is first + 1 because the link reads "[]". In "Ann x []" the
    // link starts at byte 6 as typed; the partner and its space take off 4, which leaves 2.
    const std::string link = {char(1), char(7), char(9), char(c.first), char(c.first + 1)};
    EXPECT_EQ(p.body, c.body + link);
  }
  // The fixture does not reset these hooks, so the test has to put them back itself.
  g_chatLinkHooks = saved;
}

TEST(SplitWhisperLineTest, SplitsTheFirstWordFromTheRest) {
  struct Case {
    const char* line;
    const char* target;
    const char* message;
  } cases[] = {
      {"Ann hi", "Ann", "hi"}, {"   Ann    hi there ", "Ann", "hi there "},
      {"Ann", "Ann", ""},      {"", "", ""},
      {"   ", "", ""},         {"Annabelle x", "Anna", "x"},  // cut to the target's size
  };
  for (const Case& c : cases) {
    // Room for four bytes and the zero, so "Annabelle" is cut to "Anna". The rest of the word is
    // skipped, not moved into the message, which is still "x".
    char target[5];
    char message[32];
    // Spaces before the name and between name and message are dropped, but those at the end of the
    // message stay: "   Ann    hi there " gives "Ann" and "hi there ".
    SplitWhisperLine(c.line, target, sizeof target, message, sizeof message);
    EXPECT_STREQ(target, c.target) << c.line;
    EXPECT_STREQ(message, c.message) << c.line;
  }
}

TEST_F(ChatInputTest, EnterOpensTheInputWithThePartnerAndSendsTheTypedLine) {
  CreateChatInput();
  ASSERT_NE(g_pChatInput, nullptr);
  g_iChatChannel = CHAT_CH_WHISPER;
  std::strcpy(g_szLastWhisperName, "Ann");
  OnChatInputChar('x');  // closed: ignored
  // The same key does two jobs. On a closed input it opens it and, on the whisper channel, fills
  // in the last partner; on an open one it sends the line, empties the input and closes it.
  OnChatInputKeyDown(13);
  EXPECT_EQ(g_pChatInput->m_bActive, 1);
  EXPECT_STREQ(g_pChatInput->GetText(), "\"Ann ");
  for (char ch : std::string("hi")) OnChatInputChar(WPARAM(ch));
  OnChatInputKeyDown(13);
  EXPECT_EQ(g_pChatInput->m_bActive, 0);
  EXPECT_STREQ(g_pChatInput->GetText(), "");
  EXPECT_EQ(NextOrNothing().body, Body(1, "hi", "Ann"));
}

TEST_F(ChatInputTest, CreationForgetsTheRecentLinesAndPlacementFollowsTheEdition) {
  g_recentChatLines["x"] = kStart;
  CreateChatInput();
  EXPECT_TRUE(g_recentChatLines.empty());
  // The nation code is a global that the fixture does not reset, so it is saved here and put back
  // after the two placements.
  const int saved = g_iNationCode;
  g_iNationCode = 3;
  PlaceChatInput();
  EXPECT_EQ(g_pChatInput->m_iX, 27);
  g_iNationCode = 0;
  PlaceChatInput();
  EXPECT_EQ(g_pChatInput->m_iX, 31);
  g_iNationCode = saved;
  DeleteChatInput();
  EXPECT_EQ(g_pChatInput, nullptr);
}

}  // namespace
