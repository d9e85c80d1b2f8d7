// The request boxes and their answers at the test server, byte for byte:
// the openers the UI request list's drain calls, the automatic answers,
// the buttons of every box and the player's own requests.
#include "uimgr/boxes/request_boxes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/duel_names.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_pd.h"
#include "support/test_server_process.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/messages/net_drain_hooks_install.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/requests/campaign_invite.h"
#include "uimgr/requests/pending_requests.h"
#include "uimgr/requests/request_answers.h"
#include "uimgr/ui.h"
#include "windows/social/chat_lists.h"

namespace {
// Two lowercase digits per byte. The loop variable is unsigned because a negative char would widen
// to eight digits and b would keep only the first two.
std::string Hex(const std::string& bytes) {
  std::string out;
  char b[3];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%02x", c);
    out += b;
  }
  return out;
}
// A name field of 17 bytes, padded with zeros: "Ann" gives 416e6e and then 28 zero digits. A name
// longer than 17 bytes would wrap the unsigned subtraction, so names here must stay short.
std::string Name(const std::string& s) { return Hex(s + std::string(17 - s.size(), '\0')); }
// Takes the bytes in memory order, so on a little-endian machine 7 reads 07000000.
std::string U32(uint32_t v) { return Hex(std::string(reinterpret_cast<const char*>(&v), 4)); }
std::string U8(int v) { return Hex(std::string(1, char(v))); }
// n counts bytes, not digits: Zeros(3) is six characters.
std::string Zeros(size_t n) { return std::string(2 * n, '0'); }

// The fields not passed in (byD, e, f and g) start at zero, and the war tests set them afterwards.
// The names are copied without a length check, so they must fit the record's arrays.
NetUIRequest Request(int type, uint32_t a, uint32_t b, const char* name1, const char* name2, const char* name3) {
  NetUIRequest r{};
  r.byType = uint8_t(type);
  r.a = a;
  r.b = b;
  std::strcpy(r.szName1, name1);
  std::strcpy(r.szName2, name2);
  std::strcpy(r.szName3, name3);
  return r;
}

// Each test calls the box code over a real connection to its own server process, presses buttons,
// and then compares the packets the server logged. The code under test works on globals that
// outlive a test, so SetUp puts them back to a known state.
class RequestBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iSendSeq = 0;
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // Static, so the pointers handed to the text list stay valid through all tests. It is filled
    // once and not changed again. Entry 0 is there only so that the index equals the id: text 46
    // reads T46.
    static std::vector<std::string> texts;
    if (texts.empty())
      for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
    for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, texts[size_t(id)].c_str());
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    g_clientOptions.SetDefaults();
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    // The alliance flag, the item refusal and the item in hand are all reached through this
    // pointer, and tests write to them directly.
    m_me.m_unitPD = new BSUnitPD;
    g_bcMyUnit.Set(&m_me);
    PublishPlayerUnitName("Hero");
    PublishCharacterName("Hero");
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    // The hooks are emptied before they are installed, so none set by an earlier test remains.
    // Requests drained from the list reach the boxes through them.
    g_netDrainHooks = NetDrainHooks{};
    InstallNetDrainHooks();
    // Names blocked and requests left pending in one test would change the next. Several tests
    // block Ann, for example, and her later invitations would then open no box.
    ClearRefusedNames();
    ClearGuildRequest();
    ClearPendingRequests();
    ClearDuelNames();
    InitChatQueues();
    // The server has to be running first, because Connect reads the port from it. The wait for
    // "accepted" keeps a test from starting before the server has taken the connection.
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    // Finish has normally closed the connection already. This second call covers a test that
    // stopped at a failed assertion before it got there.
    g_bcMsgThread.Close();
    // m_me dies with the fixture, so the global holder and the published names must let go of it
    // first.
    g_bcMyUnit.ClearUnit();
    PublishPlayerUnitName(nullptr);
    PublishCharacterName(nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    ClearRefusedNames();
    ClearDuelNames();
    g_partyInfo.Clear();
    g_bZoneActive = 0;
  }
  // The packets the server received, as (id, body hex).
  std::vector<std::pair<std::string, std::string>> Finish(size_t count) {
    // With no packets expected there is nothing to wait for, and only the final count below can
    // show one that should not have been sent.
    if (count > 0) {
      EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    }
    // The log is read only after the connection is closed and the server has exited. A packet
    // beyond the expected count is therefore seen too, which is how the tests prove that a dropped
    // request sent nothing.
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& p : m_server.Events("packet")) out.emplace_back(JsonField(p, "id"), JsonField(p, "body"));
    // This check does not stop the test, so the callers assert the size again before they index
    // the result.
    EXPECT_EQ(out.size(), count);
    return out;
  }
  static BCMessageMenu* Box() { return g_bcUI.m_pMsgMenu[0]; }
  static bool Open() { return Box()->m_iState == MENU_STATE_OPEN; }
  // Empty for a closed box, so comparing the line also checks that the box is open and never reads
  // text left from an earlier one.
  static std::string Line() { return Open() ? Box()->m_aszLines[0] : ""; }
  // Presses button i of the shown box as a click would.
  static int Press(int i) {
    // A missing button or callback gives -1, which differs from the 0 and 1 the tests expect from
    // callbacks. Whether the box is open is not checked, so the test has to know that.
    BCButton* button = Box()->m_apButtons[i];
    if (button == nullptr || button->m_pfnLCallback == nullptr) return -1;
    return button->m_pfnLCallback(button->m_iLArg1, button->m_iLArg2, button);
  }
  static std::vector<std::string> SystemLines() {
    std::vector<std::string> lines;
    // Starts at the newest line and puts each following one in front, so the result runs from
    // oldest to newest.
    for (const ChatLine* l = g_bcSystemChatQueue.GetNewest(); l; l = l->pNext) lines.insert(lines.begin(), l->szText);
    return lines;
  }
  void Drain(const NetUIRequest& r) {
    // The list's own producers would cut the names; these are short.
    NetUIRequest copy = r;
    g_netDrainHooks.pfnHandleUIRequest(&copy);
  }

  BCVoUnit m_me;
  TestServerProcess m_server;
};

TEST_F(RequestBoxesTest, PartyInvitationBoxAnswersAndItsBlockRefusesLaterInvitations) {
  // Goes through the event list and its drain, not straight to the box, so the installed hook is
  // tested as well.
  g_bcNetUIEventList.AddType0(7, 0, "Ann", 0, 0);
  g_bcNetUIEventList.Drain();
  ASSERT_TRUE(Open());
  EXPECT_EQ(Box()->m_iType, MESSAGE_TYPE_YES_NO_CUT);
  EXPECT_EQ(Line(), "T1494AnnT1495T46");
  EXPECT_EQ(g_bPartyInviteOpen, 1);
  EXPECT_EQ(Press(0), 1);
  EXPECT_EQ(g_bPartyInviteOpen, 0);
  EXPECT_FALSE(Open());

  g_bcNetUIEventList.AddType0(8, 0, "Ann", 0, 0);
  g_bcNetUIEventList.Drain();
  EXPECT_EQ(Press(1), 1);
  g_bcNetUIEventList.AddType0(9, 0, "Ann", 0, 0);
  g_bcNetUIEventList.Drain();
  EXPECT_EQ(Press(2), 1);
  // Blocked as Ann and asked as ANN: refused names are compared without regard to case.
  EXPECT_EQ(IsRefusedName("ANN"), 1);
  // Refused from then on: answered 11 at once, no box.
  g_bcNetUIEventList.AddType0(10, 0, "Ann", 0, 0);
  g_bcNetUIEventList.Drain();
  EXPECT_FALSE(Open());

  auto packets = Finish(4);
  ASSERT_EQ(packets.size(), 4u);
  // Packet i answers invitation 7 + i: yes sends 1, no sends 0 and block sends 11. The last 11 is
  // the automatic answer to invitation 10.
  const int answers[] = {1, 0, 11, 11};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(packets[i].first, "25");
    EXPECT_EQ(packets[i].second, U8(answers[i]) + U32(uint32_t(7 + i)) + Name("Ann")) << i;
  }
}

TEST_F(RequestBoxesTest, GuildInvitationsByTheInvitedPlayersState) {
  const NetUIRequest invite = Request(UI_REQUEST_GUILD_INVITE, 1, 2, "Ann", "Hero", "Wolves");
  // With a guild job: code 5 at once, no box, the record free.
  m_me.m_byGuildRank = 3;
  g_bcUI.ShowGuildInvitation(invite);
  EXPECT_FALSE(Open());
  // If the record stayed taken after the automatic answer, the next invitation would be dropped as
  // a second one.
  EXPECT_EQ(IsGuildRequestPending(), 0);
  // Zone 28: nothing at all.
  m_me.m_byGuildRank = 0;
  // Nothing is sent here either: the two packets counted at the end are the automatic 5 and the
  // later yes.
  g_iCurrentZone = 28;
  g_bcUI.ShowGuildInvitation(invite);
  EXPECT_FALSE(Open());
  g_iCurrentZone = 3;
  g_bcUI.ShowGuildInvitation(invite);
  ASSERT_TRUE(Open());
  EXPECT_EQ(Line(), "'Wolves'T184");
  EXPECT_EQ(IsGuildRequestPending(), 1);
  // A second invitation while the box is up is dropped.
  g_bcUI.ShowGuildInvitation(Request(UI_REQUEST_GUILD_INVITE, 9, 9, "Bob", "Hero", "Bears"));
  EXPECT_EQ(Line(), "'Wolves'T184");
  // A negative purse only adds the fee line; the box stays.
  m_me.m_i64Money = -1;
  EXPECT_EQ(Press(0), 1);
  EXPECT_TRUE(Open());
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"[0]T309"});
  m_me.m_i64Money = 0;
  EXPECT_EQ(Press(0), 1);
  EXPECT_FALSE(Open());
  EXPECT_EQ(IsGuildRequestPending(), 0);

  auto packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  // The answer swaps the last two names: the request carries Ann, Hero, Wolves and the reply Ann,
  // Wolves, Hero.
  const std::string names = Name("Ann") + Name("Wolves") + Name("Hero") + Zeros(5);
  EXPECT_EQ(packets[0].first, "68");
  EXPECT_EQ(packets[0].second, U8(5) + U32(1) + U32(2) + Zeros(3) + names);
  EXPECT_EQ(packets[1].first, "68");
  EXPECT_EQ(packets[1].second, U8(3) + U32(1) + U32(2) + Zeros(3) + names);
}

// Both ways out must free the single pending record, or the next invitation would be dropped. Each
// is followed by a new invitation from another name, because a blocked inviter would get no box.
TEST_F(RequestBoxesTest, AfterABlockOrAWarAnsweredTwelveANewGuildInvitationOpensItsBox) {
  g_bcUI.ShowGuildInvitation(Request(UI_REQUEST_GUILD_INVITE, 1, 2, "Ann", "Hero", "Wolves"));
  EXPECT_EQ(Press(2), 1);  // block: refused, no answer
  EXPECT_EQ(IsRefusedName("Ann"), 1);
  EXPECT_EQ(IsGuildRequestPending(), 0);
  g_bcUI.ShowGuildInvitation(Request(UI_REQUEST_GUILD_INVITE, 3, 4, "Bob", "Hero", "Bears"));
  EXPECT_EQ(Line(), "'Bears'T184");
  EXPECT_EQ(Press(1), 1);  // no: 68 code 4

  // A war against a guild below level 5: code 12, the tail zero.
  m_me.m_byGuildGrade = 4;
  NetUIRequest war = Request(UI_REQUEST_GUILD_WAR, 5, 6, "Cid", "Ours", "Theirs");
  // These terms are not zero on purpose: the expected packet ends in 17 zero bytes, which shows
  // that an automatic refusal leaves them out.
  war.byD = 1;
  war.e = 60;
  war.f = 7;
  war.g = 8;
  g_bcUI.ShowGuildWarDeclaration(war);
  EXPECT_FALSE(Open());
  EXPECT_EQ(IsGuildRequestPending(), 0);
  g_bcUI.ShowGuildInvitation(Request(UI_REQUEST_GUILD_INVITE, 3, 4, "Dan", "Hero", "Owls"));
  EXPECT_EQ(Line(), "'Owls'T184");

  auto packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0].first, "68");
  EXPECT_EQ(packets[0].second.substr(0, 2), U8(4));
  EXPECT_EQ(packets[1].first, "196");
  EXPECT_EQ(packets[1].second,
            U8(12) + U32(5) + U32(6) + Zeros(3) + Name("Cid") + Name("Theirs") + Name("Ours") + Zeros(17));
}

TEST_F(RequestBoxesTest, AGuildWarBoxSendsItsTermsWithYesAndZerosWithNo) {
  // Grade 5 opens the box, while grade 4 in the test above is answered 12 at once.
  m_me.m_byGuildGrade = 5;
  NetUIRequest war = Request(UI_REQUEST_GUILD_WAR, 5, 6, "Cid", "Ours", "Theirs");
  war.byD = 1;
  war.e = 60;
  war.f = 7;
  war.g = 8;
  g_bcUI.ShowGuildWarDeclaration(war);
  ASSERT_TRUE(Open());
  EXPECT_EQ(Box()->m_bGuildWarTerms, 1);
  int kind = 0, minutes = 0;
  // The kind comes from byD and the minutes from e. After the answer the call returns 0, and the
  // same declaration can open a box again.
  EXPECT_EQ(GetPendingGuildWar(&kind, &minutes), 1);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(minutes, 60);
  EXPECT_EQ(Press(0), 1);
  EXPECT_EQ(GetPendingGuildWar(&kind, &minutes), 0);
  g_bcUI.ShowGuildWarDeclaration(war);
  EXPECT_EQ(Press(1), 1);

  auto packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  // As with invitations, the last two names change places, so the other guild comes before the
  // player's own.
  const std::string head = U32(5) + U32(6) + Zeros(3) + Name("Cid") + Name("Theirs") + Name("Ours") + Zeros(4);
  EXPECT_EQ(packets[0].second, U8(3) + head + U8(1) + U32(60) + U32(7) + U32(8));
  EXPECT_EQ(packets[1].second, U8(4) + head + Zeros(13));
  // 160 digits are 80 bytes: 1 for the code, 8 for the two numbers, 3 zeros, 51 for the names, 4
  // zeros and 13 for the terms.
  EXPECT_EQ(packets[1].second.size(), 160u);
}

TEST_F(RequestBoxesTest, AllianceInvitationsAnswerByGuildAndJob) {
  const NetUIRequest invite = Request(UI_REQUEST_YONHAB_INVITE, 1, 2, "Ann", "Hero", "League");
  struct Case {
    int rank, allied;
    bool box;
  };
  // A player already allied answers 5, and one of rank 2 answers 14. Only rank 1 without an
  // alliance gets the box. That case must come last, since the lines after the loop use the box it
  // leaves open.
  const Case cases[] = {{1, 1, false}, {2, 0, false}, {1, 0, true}};
  for (const Case& c : cases) {
    m_me.m_byGuildRank = uint8_t(c.rank);
    m_me.m_unitPD->m_byAllianceFlag = uint8_t(c.allied);
    g_bcUI.ShowYonhabInvitation(invite);
    EXPECT_EQ(Open(), c.box) << c.rank << c.allied;
  }
  EXPECT_EQ(Line(), "'League'T944");
  EXPECT_EQ(Press(2), 1);  // the guild box's block
  EXPECT_EQ(IsRefusedName("Ann"), 1);
  // A refused inviter gets no automatic answer.
  m_me.m_byGuildRank = 2;
  g_bcUI.ShowYonhabInvitation(invite);

  auto packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  const std::string rest = U32(1) + U32(2) + Zeros(3) + Name("Ann") + Name("League") + Name("Hero") + Zeros(5);
  EXPECT_EQ(packets[0].first, "283");
  EXPECT_EQ(packets[0].second, U8(5) + rest);
  EXPECT_EQ(packets[1].second, U8(14) + rest);
}

TEST_F(RequestBoxesTest, PeerRequestsAnswerOnTheFollowingIdAndRefusalsDropThem) {
  const NetUIRequest talk = Request(UI_REQUEST_TALK, 3, 4, "Ann", "Hero", "");
  // With this option on, the request is dropped without any answer to the sender.
  g_clientOptions.m_iRefuseInvites = 1;
  g_bcUI.ShowTalkRequest(talk);
  EXPECT_FALSE(Open());
  g_clientOptions.m_iRefuseInvites = 0;
  g_bcUI.ShowTalkRequest(talk);
  EXPECT_EQ(Line(), "'Ann'T557");
  EXPECT_EQ(Box()->m_iType, MESSAGE_TYPE_YES_NO_CUT);
  // A second request while the box is up is dropped.
  g_bcUI.ShowRequest167(Request(UI_REQUEST_167, 9, 9, "Bob", "Hero", ""));
  EXPECT_EQ(Line(), "'Ann'T557");
  EXPECT_EQ(Press(0), 1);
  // An empty first name marks the record as free.
  EXPECT_EQ(g_peerRequest.szName1[0], 0);

  // Nation 3: yes, cut (answers 4) and block (refuses).
  g_iNationCode = 3;
  g_bcUI.ShowTalkRequest(talk);
  EXPECT_EQ(Box()->m_iType, MESSAGE_TYPE_YES_CUT_BLOCK);
  // Button 1 sends 4 here just as No does in the other layout, while block at button 2 sends
  // nothing.
  EXPECT_EQ(Press(1), 1);
  g_bcUI.ShowTalkRequest(talk);
  EXPECT_EQ(Press(2), 1);
  EXPECT_EQ(IsRefusedName("Ann"), 1);
  g_bcUI.ShowTalkRequest(talk);
  EXPECT_FALSE(Open());
  g_iNationCode = 0;

  // Comes from Bob because Ann is blocked by now, and her request would open no box.
  g_bcUI.ShowRequest167(Request(UI_REQUEST_167, 5, 6, "Bob", "Hero", ""));
  EXPECT_EQ(Line(), "'Bob'T530");
  EXPECT_EQ(Press(1), 1);

  auto packets = Finish(3);
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(packets[0].first, "190");
  // Unlike the guild answers, this one keeps the request's name order and has no zero bytes around
  // the names.
  EXPECT_EQ(packets[0].second, U8(3) + U32(3) + U32(4) + Name("Ann") + Name("Hero"));
  EXPECT_EQ(packets[1].first, "190");
  EXPECT_EQ(packets[1].second, U8(4) + U32(3) + U32(4) + Name("Ann") + Name("Hero"));
  EXPECT_EQ(packets[2].first, "168");
  EXPECT_EQ(packets[2].second, U8(4) + U32(5) + U32(6) + Name("Bob") + Name("Hero"));
}

TEST_F(RequestBoxesTest, Item47709RequestsAndTheOwnRequest) {
  // Addressed to another player: ignored.
  g_bcUI.ShowItem47709Request(1, "Ann", 2, "Other", 3);
  EXPECT_FALSE(Open());
  // The addressee matches without regard to case, and the answer repeats "hero" as it was received
  // instead of the player's own spelling.
  g_bcUI.ShowItem47709Request(1, "Ann", 2, "hero", 3);
  EXPECT_EQ(Line(), "'Ann'T409");
  EXPECT_EQ(Box()->m_iType, MESSAGE_TYPE_YES_NO);
  EXPECT_EQ(Press(1), 1);
  // With this flag set the request is answered 5 at once and no box opens.
  m_me.m_unitPD->m_byRefuseItemRequests = 1;
  g_bcUI.ShowItem47709Request(4, "Bob", 5, "Hero", 6);
  EXPECT_FALSE(Open());
  // The own request: the world click's record, code 0 and c 0.
  g_item47709Request = PendingItem47709Request{11, 12, 99, "Hero", "Cid"};
  g_bcUI.AskItem47709Request("Cid");
  EXPECT_EQ(Line(), "'Cid'T408");
  EXPECT_EQ(Press(0), 1);

  auto packets = Finish(3);
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(packets[0].first, "128");
  EXPECT_EQ(packets[0].second, U8(2) + U32(1) + U32(2) + Name("Ann") + Name("hero") + U32(3));
  EXPECT_EQ(packets[1].second, U8(5) + U32(4) + U32(5) + Name("Bob") + Name("Hero") + U32(6));
  EXPECT_EQ(packets[2].first, "127");
  EXPECT_EQ(packets[2].second, U8(0) + U32(11) + U32(12) + Name("Hero") + Name("Cid") + U32(0));
}

TEST_F(RequestBoxesTest, MatchAndTradeInvitations) {
  g_bcNetUIEventList.AddType7(21, 0, "Ann", "Hero");
  g_bcNetUIEventList.Drain();
  EXPECT_EQ(Line(), "T1494AnnT1495T210");
  EXPECT_EQ(Press(0), 1);
  g_bcUI.ShowMatchRequest(22, "Ann");
  EXPECT_EQ(Press(1), 1);
  // A running match drops the request.
  uint8_t duel[36] = {'H', 'e', 'r', 'o'};
  SetDuelNames(duel);
  g_bcUI.ShowMatchRequest(23, "Ann");
  EXPECT_FALSE(Open());

  // A trade invitation while an item is held only adds line 1791.
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 4001;
  g_bcUI.ShowTradeInvitation(5, "Bob");
  EXPECT_FALSE(Open());
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"T1791"});
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
  g_bcUI.ShowTradeInvitation(5, "Bob");
  EXPECT_EQ(Line(), "T1494BobT1495T47");
  EXPECT_EQ(IsMessageBox0Kind100(g_bcUI), 1);
  // The trade invitation keeps the box against a match request.
  g_bcUI.ShowMatchRequest(24, "Ann");
  EXPECT_EQ(Line(), "T1494BobT1495T47");
  // Block sends nothing, so the two packets counted below are both answers to match requests: 2
  // for yes and 3 for no.
  EXPECT_EQ(Press(2), 1);
  EXPECT_EQ(IsRefusedName("Bob"), 1);

  auto packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0].first, "79");
  EXPECT_EQ(packets[0].second, U8(2) + U32(21) + Name("Ann"));
  EXPECT_EQ(packets[1].second, U8(3) + U32(22) + Name("Ann"));
}

TEST_F(RequestBoxesTest, TheOwnPartyInvitationAndTheOtherOwnRequests) {
  m_me.m_byGuildRank = 3;
  g_bcUI.AskPartyInvite("Ann");
  EXPECT_EQ(Line(), "T1494AnnT1495T44");
  EXPECT_EQ(Press(0), 1);
  // Guild job change: rank 3 may not give jobs 1 or 3.
  g_guildJobChange = PendingGuildJobChange{1, "Bob"};
  EXPECT_EQ(OnGuildJobChangeYes(0, 0, nullptr), 0);
  g_guildJobChange = PendingGuildJobChange{4, "Bob"};
  EXPECT_EQ(OnGuildJobChangeYes(0, 0, nullptr), 1);
  std::strcpy(g_szCampaignName, "Cid");
  EXPECT_EQ(OnNameRequest217Yes(0, 0, nullptr), 1);
  // Expelling needs the player to lead the party.
  std::strcpy(g_szPartyExpelName, "Dan");
  // No party is stored yet, so there is no leader to match. Below, HERO is accepted for Hero,
  // again without regard to case.
  EXPECT_EQ(OnPartyExpelYes(0, 0, nullptr), 0);
  BSPartyInfo party{};
  party.byCount = 2;
  std::strcpy(party.szLeader, "HERO");
  StorePartyInfo(party);
  EXPECT_EQ(OnPartyExpelYes(0, 0, nullptr), 1);

  auto packets = Finish(4);
  ASSERT_EQ(packets.size(), 4u);
  EXPECT_EQ(packets[0].first, "24");
  // Read from the unit because the test does not set a level itself. It takes two bytes in the
  // packet.
  const uint16_t level = uint16_t(m_me.GetLevel());
  EXPECT_EQ(packets[0].second, Zeros(4) + Name("Hero") + Hex(std::string(reinterpret_cast<const char*>(&level), 2)) +
                                   Zeros(4) + Name("Ann") + Zeros(2));
  EXPECT_EQ(packets[1].first, "116");
  EXPECT_EQ(packets[1].second, U32(4) + Name("Hero") + Name("Bob") + Zeros(17));
  EXPECT_EQ(packets[2].first, "217");
  EXPECT_EQ(packets[2].second, Name("Hero") + Name("Cid"));
  EXPECT_EQ(packets[3].first, "360");
  EXPECT_EQ(packets[3].second, Name("Dan"));
}
TEST_F(RequestBoxesTest, TheGlobalEditionPutsTheNameBetweenTheHalvesOfItsText) {
  // Starts the list again with only the texts used here, since those from SetUp have no break
  // marker to split at.
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  g_bcTextList.Insert(44, "Invite<BR>now?");
  // The marker is found in either case. Text 409 splits at <br> and text 44 at <BR>.
  g_bcTextList.Insert(409, "Asks<br>for it");
  g_bcTextList.Insert(45, "T45");
  g_bcTextList.Insert(408, "T408");
  g_iNationCode = 4;
  g_bcUI.AskPartyInvite("Ann");
  EXPECT_EQ(Line(), "Invite'Ann'now?");
  // A text without a marker has no halves, so the name follows it with a question mark. Each own
  // request also replaces the box before it, though none was answered.
  g_bcUI.AskTradeRequest("Bob");
  EXPECT_EQ(Line(), "T45 Bob?");
  g_bcUI.AskItem47709Request("Cid");
  EXPECT_EQ(Line(), "T408 'Cid'?");
  g_bcUI.ShowItem47709Request(1, "Dan", 2, "Hero", 3);
  // The name in a received request goes in without quotes, unlike the one in the party question.
  EXPECT_EQ(Line(), "AsksDanfor it");
  // TearDown does not reset the nation code, so the test does it for whatever runs next.
  g_iNationCode = 0;
  Finish(0);
}
}  // namespace
