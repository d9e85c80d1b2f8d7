// The party, friend, duel and player-request messages through the
// dispatcher: the party notices over every sub-type, name and zone, the
// party records, the duel and name notices, the gift popups by kind, the
// UI requests' fields at their offsets, the friend list's bounds, and the
// records against a worker writing at full rate.
#include "windows/social/party_msg_handlers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/duel_names.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "net/net_ui_event_list.h"
#include "support/wire_builder.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/ui.h"
#include "windows/social/chat_lists.h"
#include "windows/social/friend_record.h"

namespace {
// The player's name in every test. SetUp publishes it both as the unit name and as the character
// name; the notice tests later withdraw only the unit name to tell the two apart.
const char kPlayer[] = "Hero";

WireBuilder B() { return WireBuilder(); }
// A bare 17-byte name field, the unit from which the party, duel and friend bodies below are put
// together.
std::string Name(const std::string& s) { return B().Field(s, 17).Body(); }
// The expected chat line for a notice about a name. The fixture's text n reads "Tn", so the line
// spells out the texts it was built from: Q("Bob", 125) is "T1494BobT1495T125", which is text
// 1494, the name, text 1495, then text 125.
std::string Q(const std::string& name, int text) { return "T1494" + name + "T1495T" + std::to_string(text); }

// The server's 163-byte record.
std::string PartyBody(int count, const std::string& leader, const std::vector<std::string>& members, uint8_t mode = 0) {
  // Layout: the count at 0, the leader at 1, eight members from 18, six zero bytes at 154, a
  // 16-bit value at 160 and the mode in the last byte, 162. The count is written as given and need
  // not match the names, so tests can send a false one.
  std::string body = B().U8(uint32_t(count)).Field(leader, 17).Body();
  // The record has eight member slots whatever the count, so the unused ones are sent as empty
  // names to keep the later offsets fixed.
  for (int i = 0; i < 8; ++i) body += Name(i < int(members.size()) ? members[size_t(i)] : "");
  body += std::string(6, '\0') + B().U16(0x0102).U8(mode).Body();
  return body;
}

// Puts the global state the handlers work on into a known condition for each test: text n reads
// "Tn", the player is Hero in active zone 3, and the party, duel and friend records are empty. The
// tests then send messages through Run and look at what changed in those globals.
class PartyMsgHandlersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static and filled only once, so the character pointers passed to the text list below stay
    // valid after SetUp returns.
    static std::vector<std::string> texts;
    if (texts.empty())
      for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, texts[size_t(id)].c_str());
    PublishPlayerUnitName(kPlayer);
    PublishCharacterName(kPlayer);
    // The hooks are one process-wide object, so the whole set is kept here and put back in
    // TearDown, or this test's refusal check would leak into others.
    m_savedHooks = g_netDrainHooks;
    g_netDrainHooks.pfnIsRefusedName = IsRefusedName;
    InitChatQueues();
    g_bcNetUIEventList.Init();
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    g_partyInfo.Clear();
    g_bPartyChanged = 0;
    // Starts raised, unlike the changed flags, because the handlers are expected to lower it; a
    // start at 0 would hide whether they did.
    g_bPartyRequestPending = 1;
    ClearDuelNames();
    g_bDuelChanged = 0;
    g_chinguList.Clear();
    ClearRefusedNames();
    // Throws away events an earlier test left in the UI queue, which would otherwise be counted as
    // this test's.
    TakeUIEvents();
  }
  void TearDown() override {
    g_netDrainHooks = m_savedHooks;
    g_bZoneActive = 0;
    g_iCurrentZone = 0;
    PublishPlayerUnitName(nullptr);
    PublishCharacterName(nullptr);
    g_partyInfo.Clear();
    g_bcNetUIEventList.Init();
    // Only the gift test creates these panels; dropping them here keeps open popups from reaching
    // a later test.
    for (auto& popup : g_bcUI.m_giftPanel) popup.reset();
    InitChatQueues();
  }
  // Wraps the body in a frame with the given message id and dispatches it on the calling thread,
  // so the effects can be checked as soon as this returns. Each call has its own buffer and
  // connection object, which also lets the worker thread in the last test call it.
  static void Run(uint16_t id, const std::string& body) {
    const std::string frame = WireBuilder().Bytes(body).Frame(id);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    BCVoMsgThread conn;
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  }
  // Returns the system chat lines oldest first and empties the queues, so each call sees only the
  // lines added since the one before. The queue is walked from its newest line, hence the
  // insertion at the front.
  static std::vector<std::string> TakeLines() {
    std::vector<std::string> lines;
    for (const ChatLine* l = g_bcSystemChatQueue.GetNewest(); l; l = l->pNext) lines.insert(lines.begin(), l->szText);
    InitChatQueues();
    return lines;
  }
  static std::vector<UIEvent> TakeUIEvents() {
    // As large as the queue itself, so one call can take all that is pending.
    UIEvent events[UI_EVENT_QUEUE_SIZE];
    const int n = g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
    return std::vector<UIEvent>(events, events + n);
  }
  // Stores a party directly, without a message, so no notice lines arise. The first member is the
  // leader, and the changed flag is lowered afterwards so that a later 1 comes from the message
  // under test.
  static void SetParty(const std::vector<std::string>& members) {
    const std::string body = PartyBody(int(members.size()), members.empty() ? "" : members[0], members);
    StorePartyInfo(MakePartyInfo(reinterpret_cast<const uint8_t*>(body.data())));
    g_bPartyChanged = 0;
  }
  NetDrainHooks m_savedHooks;
};

// Runs 12 sub-types with two names, in and out of a zone. The zone decides only the chat line and
// the event; the party record and both flags must come out the same either way.
TEST_F(PartyMsgHandlersTest, PartyNoticesBySubTypeNameAndZone) {
  struct Case {
    int sub;
    int text;           // 0: no line
    bool clearsOwn;     // the record goes with the player's own name
    bool clearsOther;   // ... with another member's
    bool changedOther;  // the window refreshes for another member's name
    bool pendingOff;
    bool event;  // the server-notice event (in a zone)
  };
  // Sub-types 2, 3 and 4 differ in whom they affect: 2 clears the record for either name, 3 clears
  // it for the player but only refreshes the window for Ann, and 4 does nothing to the record or
  // its flag for Ann. Sub-types 5 and 8 share text 124 and differ in the pending flag.
  const Case cases[] = {
      {0, 119, false, false, false, true, false},   {1, 0, false, false, false, false, false},
      {2, 121, true, true, true, true, true},       {3, 122, true, false, true, false, true},
      {4, 123, true, false, false, false, false},   {5, 124, false, false, false, true, false},
      {6, 120, false, false, false, true, false},   {7, 355, false, false, false, false, true},
      {8, 124, false, false, false, false, false},  {9, 963, false, false, false, false, false},
      {10, 966, false, false, false, false, false}, {11, 0, false, false, false, true, false},
  };
  for (const Case& c : cases)
    for (const char* name : {kPlayer, "Ann"})
      for (int zone = 0; zone < 2; ++zone) {
        SCOPED_TRACE(testing::Message() << "sub " << c.sub << " name " << name << " zone " << zone);
        SetParty({"Ann", kPlayer});
        g_bPartyRequestPending = 1;
        g_bZoneActive = zone;
        Run(25, B().U8(uint32_t(c.sub)).U32(0).Field(name, 17).Body());
        const bool own = name == std::string(kPlayer);
        const bool cleared = own ? c.clearsOwn : c.clearsOther;
        EXPECT_EQ(GetPartyMemberCount(), cleared ? 0 : 2);
        // The conditional applies to the whole "or" expression. With sub-type 3 and Ann the record
        // is not cleared and still counts 2, yet the flag is expected to be 1.
        EXPECT_EQ(g_bPartyChanged.load(), cleared || (!own && c.changedOther) ? 1 : 0);
        EXPECT_EQ(g_bPartyRequestPending.load(), c.pendingOff ? 0 : 1);
        std::vector<std::string> expected;
        if (zone && c.text) expected.push_back(Q(name, c.text));
        EXPECT_EQ(TakeLines(), expected);
        const std::vector<UIEvent> events = TakeUIEvents();
        EXPECT_EQ(events.size(), zone && c.event ? 1u : 0u);
        if (!events.empty()) {
          EXPECT_EQ(events[0].kind, UIE_BLACKHOLE_INFO_CLOSE);
        }
      }
}

TEST_F(PartyMsgHandlersTest, APartyRecordAnnouncesOnlyNewMembersAndAlwaysReplacesTheRecord) {
  SetParty({"Ann", kPlayer});
  // The names differ from the stored ones only in case, so neither counts as new and no line
  // appears. The record is replaced all the same, which the lower-case "ann" and mode 1 below
  // show.
  Run(26, PartyBody(2, "ANN", {"ann", "HERO"}, 1));
  EXPECT_EQ(TakeLines(), std::vector<std::string>{});
  EXPECT_EQ(g_bPartyChanged.load(), 1);
  EXPECT_EQ(g_bPartyRequestPending.load(), 0);
  BSPartyState state = CopyPartyState();
  EXPECT_STREQ(state.info.aszMembers[0], "ann");
  EXPECT_EQ(state.info.byMode, 1);
  Run(26, PartyBody(3, "ANN", {"ann", "HERO", "Bob"}));
  EXPECT_EQ(TakeLines(), std::vector<std::string>{Q("Bob", 125)});
  EXPECT_EQ(GetPartyMemberCount(), 3);
  // A count byte of 200 acts as 8.
  Run(26, PartyBody(200, "Ann", {"Ann"}));
  // Only one name was filled in, so the 8 comes from the limited count byte and not from counting
  // names.
  EXPECT_EQ(GetPartyMemberCount(), 8);
  // A short record changes nothing.
  g_bPartyChanged = 0;
  Run(26, PartyBody(1, "Zed", {"Zed"}).substr(0, 100));
  EXPECT_EQ(GetPartyMemberCount(), 8);
  // The flag was lowered just before the short record, since the accepted ones had raised it; the
  // count of 8 is left from the record before.
  EXPECT_EQ(g_bPartyChanged.load(), 0);
}

TEST_F(PartyMsgHandlersTest, PartyStateTakesOnlyTheModeAndTheNamedRecordItsLine) {
  SetParty({"Ann", kPlayer});
  // Every field differs from the stored party, so the checks below show that only the mode was
  // taken: count 2 and leader Ann stay, while mode 0 becomes 3.
  Run(120, PartyBody(5, "Zed", {"Zed"}, 3));
  BSPartyState state = CopyPartyState();
  EXPECT_EQ(state.info.byCount, 2);
  EXPECT_STREQ(state.info.szLeader, "Ann");
  EXPECT_EQ(state.info.byMode, 3);
  EXPECT_EQ(g_bPartyChanged.load(), 1);
  Run(120, PartyBody(0, "", {}, 0));
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"T392", "T391"}));
  // This message is a full party record followed by one more 17-byte name. Bob is new to the
  // party, but the only line expected is text 355 with the trailing name, not the text 125 that
  // message 26 gives for a new member.
  Run(361, PartyBody(1, "Bob", {"Bob"}) + Name("Bob"));
  EXPECT_STREQ(CopyPartyState().info.szLeader, "Bob");
  EXPECT_EQ(g_bPartyRequestPending.load(), 0);
  EXPECT_EQ(TakeLines(), std::vector<std::string>{Q("Bob", 355)});
}

TEST_F(PartyMsgHandlersTest, DuelNoticesAndTheDuelRecord) {
  // Two 17-byte names, then one icon byte for each.
  std::string duel = Name("Hero") + Name("Ann") + std::string("\x01\x02", 2);
  Run(80, duel);
  EXPECT_EQ(g_bDuelChanged.load(), 1);
  EXPECT_STREQ(CopyDuelNames().szNames[1], "Ann");
  g_bDuelChanged = 0;
  // The texts do not follow the sub-type order: 3 gives 212 and 4 gives 211. Sub-type 0 gives text
  // 215 alone, without the name.
  for (int sub = 0; sub < 6; ++sub) Run(79, B().U8(uint32_t(sub)).U32(0).Field("Ann", 17).Body());
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"T215", Q("Ann", 208), Q("Ann", 209), Q("Ann", 212), Q("Ann", 211),
                                                   Q("Ann", 214)}));
  // The names stored by message 80 are gone after the six notices, and the flag lowered above is
  // raised again. The check is made once at the end, so it does not tell which sub-type clears
  // them.
  EXPECT_EQ(CopyDuelNames().szNames[0][0], 0);
  EXPECT_EQ(g_bDuelChanged.load(), 1);
}

// Each body carries two names, and the sub-type decides which one is shown. For 168 sub-type 0 it
// is the one that is not the player: Hero and Bob show Bob, Ann and Bob show Ann. Sub-type 1 shows
// the second name even when the first is Ann.
TEST_F(PartyMsgHandlersTest, NamedNoticesWithThePlayerAnotherNameAndNoUnit) {
  struct Case {
    uint16_t id;
    int sub;
    // A null here means that no unit name is published; the message itself then still carries
    // "Hero".
    const char* name1;
    std::vector<std::string> lines;
    int event;  // UI event kind, -1 none
    const char* eventName;
  };
  const std::vector<Case> cases = {
      {168, 0, kPlayer, {Q("Bob", 533)}, -1, ""},
      {168, 0, "Ann", {Q("Ann", 533)}, -1, ""},
      {168, 0, nullptr, {Q("Hero", 533)}, -1, ""},  // no unit: name1 is not the player
      {168, 1, "Ann", {Q("Bob", 124)}, -1, ""},
      {168, 7, "Ann", {"T532"}, -1, ""},
      {168, 9, "Ann", {Q("Bob", 964)}, -1, ""},
      {190, 3, kPlayer, {Q("Bob", 559)}, UIE_TALK_WINDOW_OPEN, "Bob"},
      {190, 3, "Ann", {Q("Ann", 559)}, UIE_TALK_WINDOW_OPEN, "Ann"},
      {190, 4, "Ann", {Q("Bob", 558)}, -1, ""},
      {190, 7, "Ann", {}, -1, ""},
      {348, 0, kPlayer, {}, UIE_NAME_REQUEST_REPLY, "Bob"},
      {348, 0, "Ann", {}, -1, ""},
      {348, 0, nullptr, {}, -1, ""},
      {348, 5, "Ann", {Q("Bob", 534)}, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " sub " << c.sub << " " << (c.name1 ? c.name1 : "(no unit)"));
    // Only the unit name is withdrawn; the character name stays published. The expected lines
    // therefore show that the handlers recognise the player by the unit name.
    PublishPlayerUnitName(c.name1 ? kPlayer : nullptr);
    // With no unit, name1 is the character's name all the same.
    const std::string name1 = c.name1 ? c.name1 : kPlayer;
    // The sub-type is at 0, eight zero bytes follow, the first name is at 9 and the second at 26.
    Run(c.id, B().U8(uint32_t(c.sub)).Bytes(std::string(8, '\0')).Field(name1, 17).Field("Bob", 17).Body());
    EXPECT_EQ(TakeLines(), c.lines);
    const std::vector<UIEvent> events = TakeUIEvents();
    // Must be an ASSERT, since the code below reads events[0] on the strength of this count.
    ASSERT_EQ(events.size(), c.event < 0 ? 0u : 1u);
    if (c.event >= 0) {
      EXPECT_EQ(events[0].kind, c.event);
      EXPECT_STREQ(events[0].name1(), c.eventName);
    }
  }
}

TEST_F(PartyMsgHandlersTest, GiftPopupsByKind) {
  for (auto& popup : g_bcUI.m_giftPanel) popup = std::make_unique<BCGiftPanelPanel>();
  // A 69-byte gift record with the kind at both 0 and 21, one byte at 22 and a 32-bit value at 23.
  // The message text follows it as a 16-bit length and its bytes.
  auto record = [](int kind, int byte22, uint32_t value) {
    std::string r(69, '\0');
    r[21] = char(kind);
    r[22] = char(byte22);
    std::memcpy(&r[23], &value, 4);
    r[0] = char(kind);
    return r;
  };
  auto text = [](const std::string& t) { return B().U16(uint32_t(t.size())).Bytes(t).Body(); };
  Run(165, record(2, 0, 0) + text("x"));
  Run(165, record(20, 0, 4) + text("x"));  // no popup
  Run(165, record(20, 0, 3) + text("x"));
  Run(165, record(22, 5, 0) + text("x"));  // no popup
  Run(165, record(23, 4, 0) + text("x"));
  Run(165, record(24, 0, 0) + text("x"));
  Run(165, record(33, 0, 0) + text("Received"));
  // The notices wait in the queue until the UI tick fills the popups.
  EXPECT_EQ(g_bcUI.m_giftPanel[0]->m_bVisible, 0);
  g_bcUI.FillQueuedGiftPopups();
  // Five of the seven notices open a popup, in arrival order and with no gap for the two that do
  // not. Kind 2 shows text 614 instead of the "x" sent, kind 24 opens with an empty text, and kind
  // 33 shows the text from the message.
  const std::vector<std::string> expected = {"T614", "T1052", "T1243", "", "Received"};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(g_bcUI.m_giftPanel[i]->m_bVisible, 1) << i;
    EXPECT_EQ(std::string(g_bcUI.m_giftPanel[i]->m_szText), expected[i]) << i;
  }
  EXPECT_EQ(g_bcUI.m_giftPanel[expected.size()]->m_bVisible, 0);
  // A long text keeps 255 bytes, cut on a character boundary.
  std::string longText = std::string(254, 'a') + "\xB0\xA1" + "tail";
  // The two-byte character takes positions 254 and 255, so a plain cut at 255 bytes would keep its
  // first half. It is left out whole, and 254 bytes remain.
  Run(165, record(40, 0, 0) + text(longText));
  g_bcUI.FillQueuedGiftPopups();
  EXPECT_EQ(std::string(g_bcUI.m_giftPanel[expected.size()]->m_szText), std::string(254, 'a'));
  // Twenty open popups drop the next one.
  for (int i = int(expected.size()) + 1; i < UI_GIFT_POPUP_COUNT; ++i) Run(165, record(2, 0, 0) + text(""));
  // Six popups are open by now, five from the list and the long one, so the loop above sends just
  // enough notices to fill the rest.
  g_bcUI.FillQueuedGiftPopups();
  for (auto& popup : g_bcUI.m_giftPanel) ASSERT_EQ(popup->m_bVisible, 1);
  // Kind 40 shows the message's own text, so this notice would be recognisable in any panel it
  // reached.
  Run(165, record(40, 0, 0) + text("dropped"));
  g_bcUI.FillQueuedGiftPopups();
  for (auto& popup : g_bcUI.m_giftPanel) EXPECT_NE(std::string(popup->m_szText), "dropped");
}

TEST_F(PartyMsgHandlersTest, UIRequestsTakeTheirFieldsFromTheBodyOffsets) {
  NetUIRequest r{};
  // Fields sit at 0 (a), 4 (name), 21 (first short), 23 (b), 27 (17 bytes of filler) and 44
  // (second short). The filler is "z" rather than zero so that a read from a wrong offset shows
  // up.
  Run(24, B().U32(0x11).Field("Ann", 17).U16(0x22).U32(0x33).Bytes(std::string(17, 'z')).U16(0x44).Body());
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&r), 1);
  EXPECT_EQ(r.byType, UI_REQUEST_PARTY_INVITE);
  EXPECT_EQ(r.a, 0x11u);
  EXPECT_EQ(r.b, 0x33u);
  EXPECT_STREQ(r.szName1, "Ann");
  EXPECT_EQ(r.wShortA, 0x22);
  EXPECT_EQ(r.wShortB, 0x44);

  // A name filling its 17 bytes keeps 16 and its zero.
  Run(24, B().U32(1).Bytes(std::string(17, 'x')).U16(0).U32(0).Bytes(std::string(17, '\0')).U16(0).Body());
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&r), 1);
  EXPECT_EQ(std::string(r.szName1), std::string(16, 'x'));

  Run(33, B().U32(1).U32(2).Field("Bob", 17).Body());
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&r), 1);
  EXPECT_EQ(r.byType, UI_REQUEST_TRADE_INVITE);
  EXPECT_EQ(r.b, 2u);
  EXPECT_STREQ(r.szName1, "Bob");

  // Both messages have the same layout, with two 32-bit values and then names at 8 and 25; only
  // the request type differs.
  for (uint16_t id : {167, 189}) {
    Run(id, B().U32(3).U32(4).Field("Cid", 17).Field("Hero", 17).Body());
    ASSERT_EQ(g_bcNetUIEventList.PopEvent(&r), 1) << id;
    EXPECT_EQ(r.byType, id == 167 ? UI_REQUEST_167 : UI_REQUEST_TALK);
    EXPECT_EQ(r.a, 3u);
    EXPECT_EQ(r.b, 4u);
    EXPECT_STREQ(r.szName1, "Cid");
    EXPECT_STREQ(r.szName2, "Hero");
  }
  // Three filler bytes put the names at the odd offsets 11, 28 and 45. The middle name goes to
  // szName3 and the last to szName2, so the order in the request is not the order in the body.
  const std::string guild = B().U32(5).U32(6).Bytes("xyz").Field("Dan", 17).Field("Owls", 17).Field("Hero", 17).Body();
  Run(195, guild + B().U8(7).U32(8).U32(9).U32(10).Body());
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&r), 1);
  EXPECT_EQ(r.byType, UI_REQUEST_GUILD_WAR);
  EXPECT_STREQ(r.szName1, "Dan");
  EXPECT_STREQ(r.szName3, "Owls");
  EXPECT_STREQ(r.szName2, "Hero");
  EXPECT_EQ(r.byD, 7);
  EXPECT_EQ(r.e, 8u);
  EXPECT_EQ(r.f, 9u);
  EXPECT_EQ(r.g, 10u);
  // The same 62 bytes as above, without the 13-byte tail of message 195.
  Run(282, guild);
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&r), 1);
  EXPECT_EQ(r.byType, UI_REQUEST_YONHAB_INVITE);
  EXPECT_EQ(r.a, 5u);
  EXPECT_STREQ(r.szName3, "Owls");

  // Zone 26 takes no party invitation, and nothing comes outside a zone.
  g_iCurrentZone = 26;
  Run(24, B().U32(1).Field("Ann", 17).U16(0).U32(0).Bytes(std::string(17, '\0')).U16(0).Body());
  // The zone goes back to 3 so that the next message is held back by the inactive flag alone. The
  // count of 0 below covers both messages.
  g_iCurrentZone = 3;
  g_bZoneActive = 0;
  Run(33, B().U32(1).U32(2).Field("Bob", 17).Body());
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), 0);
  // A refused talk requester gets the line of text 565 and no request.
  g_bZoneActive = 1;
  AddRefusedName("Eve");
  // The refusal's own notice (text 106) comes first.
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"T1494EveT1495T106"});
  Run(189, B().U32(1).U32(2).Field("Eve", 17).Field("Hero", 17).Body());
  EXPECT_EQ(g_bcNetUIEventList.GetCount(), 0);
  // This line ends with a full stop after the text, which the lines built by Q do not have.
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"T1494EveT1495T565."});
}

// The body holds a count, then all the names, then six bytes of values per friend. With 41 friends
// the values start at 1 + 41 * 17 = 698; finding them from the 40 kept would give 681 and shift
// every value. The numbers differ per friend and field to catch this: friend 3 has 3, 1003, 103
// and 2003.
TEST_F(PartyMsgHandlersTest, TheFriendListKeepsFortyFriendsWithTheirOwnValues) {
  for (int n : {0, 3, 41}) {
    SCOPED_TRACE(n);
    std::string body = B().U8(uint32_t(n)).Body();
    for (int i = 0; i < n; ++i) body += Name("F" + std::to_string(i));
    for (int i = 0; i < n; ++i)
      body += B().U8(uint32_t(i)).U16(uint32_t(1000 + i)).U8(uint32_t(100 + i)).U16(uint32_t(2000 + i)).Body();
    g_chinguList.Clear();
    Run(170, body);
    BSChinguList list;
    // Read must report a list for a count of 0 too, because the message did bring one, though
    // empty.
    ASSERT_EQ(g_chinguList.Read(&list), 1);
    EXPECT_EQ(list.byCount, n < 40 ? n : 40);
    for (int i = 0; i < list.byCount; ++i) {
      EXPECT_EQ(std::string(list.aszNames[i]), "F" + std::to_string(i));
      EXPECT_EQ(list.abyValue1[i], i);
      EXPECT_EQ(list.awValue2[i], 1000 + i);
      EXPECT_EQ(list.abyValue3[i], 100 + i);
      EXPECT_EQ(list.awValue4[i], 2000 + i);
    }
  }
}

// The count is a signed byte: 200 (-56) and 128 (-128) give an empty list
// that replaces the one kept, whatever bytes follow.
TEST_F(PartyMsgHandlersTest, ANegativeFriendCountIsAnEmptyList) {
  for (int n : {200, 128, 255}) {
    SCOPED_TRACE(n);
    // A list with one friend is stored first, so an ignored second message would still show "Kept"
    // and a count of 1.
    std::string one = B().U8(1).Body() + Name("Kept") + B().U8(1).U16(2).U8(3).U16(4).Body();
    g_chinguList.Clear();
    Run(170, one);
    std::string body = B().U8(uint32_t(n)).Body();
    for (int i = 0; i < 3; ++i) body += Name("F" + std::to_string(i));
    Run(170, body);
    BSChinguList list;
    ASSERT_EQ(g_chinguList.Read(&list), 1);
    EXPECT_EQ(list.byCount, 0);
    EXPECT_EQ(list.aszNames[0][0], 0);
  }
}

TEST_F(PartyMsgHandlersTest, TheTalkWindowGoneNameRunsToTheBodysEndAndKeepsSixteenBytes) {
  // The name has no fixed width here: it starts at 8 and ends with the body, without a closing
  // zero.
  Run(194, std::string(8, '\0') + "Ann");
  Run(194, std::string(8, '\0') + std::string(20, 'L'));
  const std::vector<UIEvent> events = TakeUIEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, UIE_TALK_WINDOW_GONE);
  EXPECT_STREQ(events[0].name1(), "Ann");
  EXPECT_EQ(std::string(events[1].name1()), std::string(16, 'L'));
  Run(218, B().U8(4).Body());
  Run(277, B().U8(5).Body());
  Run(279, B().U8(6).Body());
  // The three one-byte results are taken together, so the indexes below also check that the events
  // keep the order of arrival.
  const std::vector<UIEvent> results = TakeUIEvents();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].kind, UIE_CAMPAIGN_RESULT);
  EXPECT_EQ(results[0].a, 4);
  EXPECT_EQ(results[1].kind, UIE_TEXT905_RESULT);
  EXPECT_EQ(results[2].kind, UIE_CAMPAIGN2_RESULT);
  EXPECT_EQ(results[2].a, 6);
}

// A worker swaps between two versions of each record while this thread copies them. The versions
// differ in every field checked, so a copy made halfway through a write would pair a field of one
// with a field of the other and be counted.
TEST_F(PartyMsgHandlersTest, RecordsWrittenAtFullRateAreNeverReadMixed) {
  const std::string partyA = PartyBody(2, "Ann", {"Ann", "Bob"}, 1);
  const std::string partyB = PartyBody(8, "Zed", {"Zed", "Yan", "Xia", "Wes", "Val", "Uma", "Tom", "Sam"}, 2);
  const std::string duelA = Name("Ann") + Name("Bob") + std::string("\x01\x01", 2);
  const std::string duelB = Name("Zed") + Name("Yan") + std::string("\x02\x02", 2);
  // The list repeats one name and uses its own length as the first value of each friend, which
  // ties both name and value to the count.
  auto friends = [](const std::string& who, int n) {
    std::string body = B().U8(uint32_t(n)).Body();
    for (int i = 0; i < n; ++i) body += Name(who);
    for (int i = 0; i < n; ++i) body += B().U8(uint32_t(n)).U16(0).U8(0).U16(0).Body();
    return body;
  };
  const std::string friendsA = friends("Ann", 2), friendsB = friends("Zed", 40);
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    for (int i = 0; !stop.load(); ++i) {
      Run(26, i % 2 ? partyA : partyB);
      Run(80, i % 2 ? duelA : duelB);
      Run(170, i % 2 ? friendsA : friendsB);
    }
  });
  int mixed = 0;
  for (int i = 0; i < 5000; ++i) {
    // Copies taken before the worker's first write are still empty; they match neither version and
    // are not counted.
    const BSPartyState party = CopyPartyState();
    if (party.info.byCount == 2 && (std::strcmp(party.info.szLeader, "Ann") != 0 || party.info.byMode != 1)) ++mixed;
    if (party.info.byCount == 8 && (std::strcmp(party.info.aszMembers[7], "Sam") != 0 || party.info.byMode != 2))
      ++mixed;
    const BSDuelNames duel = CopyDuelNames();
    if (duel.szNames[0][0] == 'A' && (duel.szNames[1][0] != 'B' || duel.abyIcons[1] != 1)) ++mixed;
    if (duel.szNames[0][0] == 'Z' && (duel.szNames[1][0] != 'Y' || duel.abyIcons[1] != 2)) ++mixed;
    BSChinguList list;
    if (g_chinguList.Read(&list)) {
      // The third name must be empty: the 40-friend list fills that slot, so a "Z" left there
      // would mean the short list did not fully replace the long one.
      if (list.byCount == 2 && (list.aszNames[1][0] != 'A' || list.abyValue1[1] != 2 || list.aszNames[2][0] != 0))
        ++mixed;
      if (list.byCount == 40 && (list.aszNames[39][0] != 'Z' || list.abyValue1[0] != 40)) ++mixed;
    }
  }
  // No ASSERT may stand between the thread's start and its join. It would return from the test
  // early, and destroying a thread that is still joinable ends the whole process. The worker also
  // uses locals of this function by reference, so it must finish before they go.
  stop = true;
  worker.join();
  EXPECT_EQ(mixed, 0);
}
}  // namespace
