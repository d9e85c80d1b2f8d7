// The event, mini-game and ranking messages through the dispatcher: the
// edge cases of the play-time bands, the level-band battle, the counted
// lists and the timed-notice switch as one table; the event each message
// posts with its fields; the zone rule and short bodies; names that end at
// their 17th byte; and counts that never leave their table.
#include "uimgr/messages/event_msg_handlers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "frontend/login_state.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "platform/system/clock.h"
#include "rules/tables/warp_dest_table.h"
#include "support/wire_builder.h"
#include "uimgr/hud/unit_level_rank_list.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

namespace {

using Lines = std::vector<std::string>;

WireBuilder B() { return WireBuilder(); }

class EventMsgHandlersTest : public ::testing::Test {
 protected:
  // Sets up what the handlers read: self-named texts, a zone, nation code 0 and a fixed clock.
  // Whatever earlier tests left in the queues and tables is dropped first.
  void SetUp() override {
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // The strings are static and the vector is filled before any pointer is taken, so no growth
    // moves them and the pointers given to the text list outlive the test. Text 7 reads "T7",
    // which lets a case name the line it expects by its id.
    static std::vector<std::string> texts;
    if (texts.empty())
      for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
    for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, texts[size_t(id)].c_str());
    InitChatQueues();
    Events();
    ResetTables();
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    // The play-time cases compare the stored notice time with this 5000, so the clock must stand
    // still.
    PlatSetFakeClock(5000);
  }
  void TearDown() override {
    ResetTables();
    g_bZoneActive = 0;
    g_iCurrentZone = 0;
    g_iNationCode = 0;
    InitChatQueues();
    Events();
    PlatClearFakeClock();
  }
  // Brings every record the handlers of this family fill back to empty. The edge cases call it
  // between rows too; it leaves the zone flag, the nation code and the queues to its callers.
  static void ResetTables() {
    g_rankTable.Clear();
    g_rankExtra.Clear();
    g_nationRankTable.Clear();
    g_eventScoreBoard.Clear();
    g_arenaRank.Clear();
    g_blackHoleList.Clear();
    g_hallOfFame.Clear();
    g_eventTimerState.Clear();
    g_levelBandEvent.Clear();
    g_bTimedNoticeMode = 0;
    g_iPlayMinutes = 0;
    g_dwPlayTimeNoticeTime = 0;
    g_iPlayTimeMode = 0;
    g_bPlayTimeLimited = 0;
    // The mode is set first, so that the empty list after it belongs to the shown mode. A list for
    // another mode is dropped, as LevelRankListGoesToTheWindowOfItsMode checks.
    g_unitLevelRankPanel.SetShownMode(0);
    g_unitLevelRankPanel.SetRankList(0, 0, nullptr);
  }

  // Frames the body and runs it through the dispatcher before returning, so a test can check the
  // result on its next line. The connection object is new for each call and its fault counts go
  // with it: a refused body shows here by what did not change.
  static void Dispatch(uint16_t id, const std::string& body) {
    BCVoMsgThread conn;
    const std::string frame = WireBuilder().Bytes(body).Frame(id);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  }
  // Empties the system chat queue and returns its lines oldest first. The queue is walked from its
  // newest line, so each older one is put in front; the texts are copied into strings before the
  // queues are set up anew.
  static Lines TakeLines() {
    Lines lines;
    for (const ChatLine* line = g_bcSystemChatQueue.GetNewest(); line; line = line->pNext)
      lines.insert(lines.begin(), line->szText);
    InitChatQueues();
    return lines;
  }
  // Takes every pending event, so a call whose result is ignored serves to empty the queue. The
  // buffer has the full queue size and is then cut to the number taken.
  static std::vector<UIEvent> Events() {
    std::vector<UIEvent> events(UI_EVENT_QUEUE_SIZE);
    events.resize(size_t(g_bcUI.TakePendingEvents(events.data(), UI_EVENT_QUEUE_SIZE)));
    return events;
  }
};

template <class T>
T Get(BCWorkerRecord<T>& record) {
  // The value starts zeroed and the result of Read is dropped, so this suits records a case
  // expects to exist. Where it matters whether one was written, the cases call Read themselves.
  T value{};
  record.Read(&value);
  return value;
}

// The width of a name depends on the message: arena, hall of fame and level rank entries take 16
// bytes, the black hole list and the name result 17. A wrong width shifts every field behind the
// name.
std::string Name16(const std::string& s) { return B().Field(s, 16).Body(); }
std::string Name17(const std::string& s) { return B().Field(s, 17).Body(); }
// Fills a 17-byte field with no end byte at all, so a reader has to end the name itself; 16
// letters are then left.
std::string Seventeen() { return std::string(17, 'N'); }

// The edge cases, each a run of messages, the lines they show and a check
// of what they stored.
struct EdgeCase {
  const char* what;
  // Runs after ResetTables and after the zone is switched on, so it can override both; null when
  // the cleared state will do.
  std::function<void()> before;
  std::vector<std::pair<uint16_t, std::string>> messages;
  // The full list of lines the messages show, oldest first; an empty list means that none may
  // appear.
  Lines lines;
  // Runs once the lines have been taken and before the events are dropped, so it can read the
  // events of the messages, or send more messages and take their lines. May be null.
  std::function<void()> check;
};

TEST_F(EventMsgHandlersTest, EdgeCases) {
  // A first count of 6 is over the five entries a list holds, so it is stored as 0 and no entry is
  // read for it. The next four bytes, 2, then become the second count, followed by ann with 11 and
  // bob with 12.
  const std::string arenaFirst6 = B().U32(6).U32(2).Bytes(Name16("ann")).U32(11).Bytes(Name16("bob")).U32(12).Body();
  // The game info rows carry values in hundredths printed with one decimal: 150 gives 1.5, 1000
  // gives 10.0 and 5 rounds up to 0.1. Zone 45 lies outside the table and leaves the name empty,
  // and the expected name of zone 2 comes from the table itself, which may hold null there. Kind
  // 43 gives the next siege date, 42 the changed one, and 8 shows nothing.
  const std::vector<EdgeCase> cases = {
      {"play time 100 then 700, then 700 again",
       [] {
         // Going from 100 to 700 shows T1281 once. The repeated 700 enters no new band and adds no
         // line, and the notice time stays 0, unlike for 600 or 300 below.
         g_bPlayTimeLimited = 1;
         g_iPlayMinutes = 100;
       },
       {{MSG_PLAY_TIME, B().U8(1).U32(700).Body()}, {MSG_PLAY_TIME, B().U8(1).U32(700).Body()}},
       {"T1281"},
       [] {
         EXPECT_EQ(g_iPlayMinutes.load(), 700);
         EXPECT_EQ(g_iPlayTimeMode.load(), 1);
         EXPECT_EQ(g_dwPlayTimeNoticeTime.load(), 0u);
       }},
      {"play time 350 to 600 takes the notice time",
       [] {
         g_bPlayTimeLimited = 1;
         g_iPlayMinutes = 350;
       },
       {{MSG_PLAY_TIME, B().U8(1).U32(600).Body()}},
       {"T1285"},
       [] {
         EXPECT_EQ(g_iPlayMinutes.load(), 600);
         // 5000 is the fake clock's time: this band stamps the moment its line was shown.
         EXPECT_EQ(g_dwPlayTimeNoticeTime.load(), 5000u);
       }},
      {"play time 250 to 300",
       [] {
         g_bPlayTimeLimited = 1;
         g_iPlayMinutes = 250;
       },
       {{MSG_PLAY_TIME, B().U8(1).U32(300).Body()}},
       {"T1283"},
       [] { EXPECT_EQ(g_dwPlayTimeNoticeTime.load(), 5000u); }},
      {"play time 130 to 239 stays in its band",
       [] {
         // Two messages give a single line: 239 is still in the band of 130, and 240 opens the
         // next one with T1282.
         g_bPlayTimeLimited = 1;
         g_iPlayMinutes = 130;
       },
       {{MSG_PLAY_TIME, B().U8(1).U32(239).Body()}, {MSG_PLAY_TIME, B().U8(1).U32(240).Body()}},
       {"T1282"},
       [] { EXPECT_EQ(g_iPlayMinutes.load(), 240); }},
      {"play time with mode 0 stores the mode, not the minutes",
       [] {
         // The mode starts at 1 so that storing 0 can be seen; the 700 minutes that came along are
         // dropped and 100 stays.
         g_bPlayTimeLimited = 1;
         g_iPlayTimeMode = 1;
         g_iPlayMinutes = 100;
       },
       {{MSG_PLAY_TIME, B().U8(0).U32(700).Body()}},
       {},
       [] {
         EXPECT_EQ(g_iPlayTimeMode.load(), 0);
         EXPECT_EQ(g_iPlayMinutes.load(), 100);
       }},
      {"play time without the limit flag",
       [] { g_iPlayMinutes = 100; },
       {{MSG_PLAY_TIME, B().U8(0xFF).U32(700).Body()}},
       {},
       [] {
         // The mode byte is signed, so 0xFF reads as -1. It is stored even with the limit flag at
         // 0, as ResetTables left it, while the minutes are not.
         EXPECT_EQ(g_iPlayTimeMode.load(), -1);
         EXPECT_EQ(g_iPlayMinutes.load(), 100);
       }},
      {"battle t = 0 with slot 5",
       nullptr,
       {{MSG_BATTLE_STATE, B().U8(0).U8(5).Body()}},
       {"T1524"},
       [] {
         // A message with t = 0 fills side 1, not side 0; the slot byte 5 goes in as it is.
         const LevelBandEventState s = Get(g_levelBandEvent);
         EXPECT_EQ(s.abActive[1], 1);
         EXPECT_EQ(s.aiSlot[1], 5);
         EXPECT_EQ(s.abActive[0], 0);
       }},
      {"battle slot bytes 8 and 200",
       nullptr,
       {{MSG_BATTLE_STATE, B().U8(0).U8(8).Body()},
        {MSG_BATTLE_STATE, B().U8(0).U8(200).Body()},
        {MSG_BATTLE_STATE, B().U8(1).U8(200).U32(3).U8(1).U8(2).U8(3).U8(4).Body()},
        {MSG_BATTLE_STATE, B().U8(2).U8(8).Body()}},
       {},
       [] {
         // Each of t = 0, 1 and 2 gets a slot that is out of range. None of them may write the
         // record, so Read still returns 0 as after Clear, and no line appears.
         LevelBandEventState s{};
         EXPECT_EQ(g_levelBandEvent.Read(&s), 0);
       }},
      {"battle t = 1 then t = 2 on side 0",
       nullptr,
       {{MSG_BATTLE_STATE, B().U8(0).U8(3).Body()},
        {MSG_BATTLE_STATE, B().U8(1).U8(4).U32(77).U8(0xFE).U8(0xFD).U8(9).U8(0x80).Body()}},
       {"T1522"},
       [] {
         // With t = 0, slot 3 goes to side 1; with t = 1, slot 4 goes to side 0 with its count and
         // signed bytes: 0xFE is -2, 0xFD is -3 and 0x80 is -128. The t = 1 message adds no line
         // of its own.
         const LevelBandEventState s = Get(g_levelBandEvent);
         EXPECT_EQ(s.abActive[1], 1);
         EXPECT_EQ(s.aiSlot[1], 3);
         EXPECT_EQ(s.abActive[0], 1);
         EXPECT_EQ(s.aiSlot[0], 4);
         EXPECT_EQ(s.aiValue[0], -2);
         EXPECT_EQ(s.aiCount[0], 77);
         EXPECT_EQ(s.aaiTable[0][0], -3);
         EXPECT_EQ(s.aaiTable[0][1], 9);
         // The bytes of the message do not fill the table in a row: the third one lands at index
         // 5.
         EXPECT_EQ(s.aaiTable[0][5], -128);
         EXPECT_EQ(s.aaiTable[1][0], 0);
         // The end message names slot 6 although side 0 holds slot 4, and the side is cleared all
         // the same. Side 1 keeps running.
         Dispatch(MSG_BATTLE_STATE, B().U8(2).U8(6).Body());
         const LevelBandEventState e = Get(g_levelBandEvent);
         EXPECT_EQ(e.abActive[0] + e.aiSlot[0] + e.aiValue[0] + e.aiCount[0], 0);
         EXPECT_EQ(e.abActive[1], 1);
         EXPECT_EQ(e.aaiTable[0][0], -3);  // the table stays
         EXPECT_EQ(TakeLines(), Lines{"T1533"});
       }},
      {"arena first count 6: the next four bytes are the second count",
       nullptr,
       {{MSG_ANS_ARENA_RANK, arenaFirst6}},
       {},
       [] {
         const ArenaRank r = Get(g_arenaRank);
         EXPECT_EQ(r.lists[0].iCount, 0);
         EXPECT_EQ(r.lists[1].iCount, 2);
         EXPECT_STREQ(r.lists[1].aszNames[0], "ann");
         EXPECT_STREQ(r.lists[1].aszNames[1], "bob");
         EXPECT_EQ(r.lists[1].aiValues[1], 12);
         EXPECT_EQ(r.bReady, 1);
       }},
      {"hall of fame with n = 0 still posts",
       nullptr,
       {{MSG_HALL_OF_FAME, B().U32(0).Body()}},
       {},
       [] {
         // Read returning 1 tells an empty list that was received from one that never came; a
         // count of 0 alone could not.
         HallOfFame h{};
         EXPECT_EQ(g_hallOfFame.Read(&h), 1);
         EXPECT_EQ(h.iCount, 0);
         const auto events = Events();
         ASSERT_EQ(events.size(), 1u);
         EXPECT_EQ(events[0].kind, UIE_HALL_OF_FAME_READY);
       }},
      {"black hole v = 1 and an immediate 0",
       [] {
         // An old entry is stored first, so that the check can tell a list that was cleared from
         // one that was left alone. The 0 byte right after v = 1 ends the list before any entry,
         // and the panel still opens.
         BlackHoleList old{};
         std::strcpy(old.aszNames[0], "old");
         old.aiValues[0] = 9;
         g_blackHoleList.Write(old);
       },
       {{MSG_BLACKHOLE_LIST, B().U32(1).U8(0).Body()}},
       {},
       [] {
         const BlackHoleList l = Get(g_blackHoleList);
         EXPECT_STREQ(l.aszNames[0], "");
         EXPECT_EQ(l.aiValues[0], 0);
         const auto events = Events();
         ASSERT_EQ(events.size(), 1u);
         EXPECT_EQ(events[0].kind, UIE_BLACKHOLE_INFO_OPEN);
       }},
      {"timed notice end outside a zone",
       [] {
         // The switch goes off outside a zone as well, but without a line; the next case sends the
         // same message in a zone and gets T1159.
         g_bZoneActive = 0;
         g_bTimedNoticeMode = 1;
       },
       {{MSG_TIMED_NOTICE_END, ""}},
       {},
       [] { EXPECT_EQ(g_bTimedNoticeMode.load(), 0); }},
      {"timed notice end in a zone",
       [] { g_bTimedNoticeMode = 1; },
       {{MSG_TIMED_NOTICE_END, ""}},
       {"T1159"},
       [] { EXPECT_EQ(g_bTimedNoticeMode.load(), 0); }},
      {"timed notice state 0, then 3",
       nullptr,
       {{MSG_TIMED_NOTICE_ON, ""}, {MSG_TIMED_NOTICE_STATE, B().U8(0).Body()}},
       {"T1159"},
       [] {
         EXPECT_EQ(g_bTimedNoticeMode.load(), 0);
         // Any line of the first two messages is already taken, so T1160 can come from state 3
         // alone, which switches the mode on again.
         Dispatch(MSG_TIMED_NOTICE_STATE, B().U8(3).Body());
         EXPECT_EQ(TakeLines(), Lines{"T1160"});
         EXPECT_EQ(g_bTimedNoticeMode.load(), 1);
         Dispatch(MSG_TIMED_NOTICE_OFF, "");
         EXPECT_EQ(g_bTimedNoticeMode.load(), 0);
       }},
      {"game info kind 9",
       nullptr,
       {{MSG_ANS_GAME_INFO,
         B().U32(9).U32(0).U32(0).U32(150).U32(200).U32(30).U32(2).U32(0).Bytes(std::string(34, '\0')).Body()}},
       {std::string("GAME INFO EXP[1.5] DROP[2.0] ETIME[30] SRV[") +
        (g_warpDestTable[2].pszName ? g_warpDestTable[2].pszName : "") + "]"},
       nullptr},
      {"game info kind 9 with a zone outside the table",
       nullptr,
       {{MSG_ANS_GAME_INFO,
         B().U32(9).U32(0).U32(0).U32(5).U32(1000).U32(-1).U32(45).U32(0).Bytes(std::string(34, '\0')).Body()}},
       {"GAME INFO EXP[0.1] DROP[10.0] ETIME[-1] SRV[]"},
       nullptr},
      {"siege dates, then an unknown kind",
       nullptr,
       {{MSG_ANS_GAME_INFO,
         B().U32(43).U32(0).U32(0).U32(2026).U32(12).U32(28).U32(3).U32(5).Bytes(std::string(34, '\0')).Body()},
        {MSG_ANS_GAME_INFO,
         B().U32(42).U32(0).U32(0).U32(1).U32(2).U32(3).U32(4).U32(5).Bytes(std::string(34, '\0')).Body()},
        {MSG_ANS_GAME_INFO,
         B().U32(8).U32(0).U32(0).U32(1).U32(2).U32(3).U32(4).U32(5).Bytes(std::string(34, '\0')).Body()}},
       {"NEXT SIEGE START[2026.12.28 3:5]", "CHANGED NEXT SIEGE START[1.2.3 4:5]"},
       nullptr},
      {"count timer on, value, off",
       nullptr,
       {{MSG_STATE_258, B().U8(0).U8(0).Body()}, {MSG_STATE_258, B().U8(1).U8(0).U32(90).U8(0xFB).Body()}},
       {"T842"},
       [] {
         // The second message carries 90 as the seconds and 0xFB as a signed byte, -5, and shows
         // no line. Switching on gives T842 and switching off T844.
         const EventTimerState s = Get(g_eventTimerState);
         EXPECT_EQ(s.bOn, 1);
         EXPECT_EQ(s.iValue, -5);
         EXPECT_EQ(s.iSeconds, 90);
         Dispatch(MSG_STATE_258, B().U8(2).U8(0).Body());
         EXPECT_EQ(TakeLines(), Lines{"T844"});
         EXPECT_EQ(Get(g_eventTimerState).bOn, 0);
       }},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset comes before the case's own preparation, which it would otherwise wipe. The zone
    // flag is set again because one case switches it off.
    ResetTables();
    g_bZoneActive = 1;
    if (c.before) c.before();
    for (const auto& [id, body] : c.messages) Dispatch(id, body);
    // The lines are taken before the check runs, so a check that sends more messages sees just
    // their lines.
    EXPECT_EQ(TakeLines(), c.lines);
    if (c.check) c.check();
    // Drops events the check did not take, so that they do not count in the next case.
    Events();
  }
}

// The event each message posts, with its fields.
struct EventRow {
  uint16_t id;
  std::string body;
  int kind;
  intptr_t a;
  // The date notice widens its signed 32-bit value to 64 bits and splits it: c holds the low half
  // and d the high half. 0xFFFFFFF0 gives c = -16 and d = -1; 1700000000 gives d = 0.
  int c, d, e;
  Lines lines;
};

TEST_F(EventMsgHandlersTest, EachMessagePostsItsEventWithItsFields) {
  // The rows fix how each field is widened. Single bytes are signed (0xFF gives -1, 0xEE gives
  // -18) while 16-bit fields are not (0xFFFE stays 65534, 65535 stays itself). The two gamble
  // states with a value have it behind ten bytes that reach none of the fields checked, and the 5
  // of events 242 and 303 appears in no field either.
  const std::vector<EventRow> rows = {
      {MSG_EVENT_RESULT_215, B().U32(0).Body(), UIE_TEXT594_BOX, 0, 0, 0, 0, {"T594"}},
      {MSG_EVENT_RESULT_215, B().U32(2).Body(), UIE_TEXT594_BOX, 2, 0, 0, 0, {"T596"}},
      {MSG_EVENT_RESULT_215, B().U32(7).Body(), UIE_TEXT594_BOX, 7, 0, 0, 0, {}},
      {MSG_EVENT_242, B().U32(5).Body(), UIE_INGAME_MENU_MODE4, 0, 0, 0, 0, {}},
      {MSG_EVENT_303, B().U32(5).Body(), UIE_INGAME_MENU_MODE5, 0, 0, 0, 0, {}},
      {MSG_REQ_CLIENT_REPORT,
       B().U32(37).U32(0xDEADBEEF).Body(),
       UIE_ADAPTER_REPORT_REQUEST,
       37,
       int(0xDEADBEEF),
       0,
       0,
       {}},
      {MSG_CONFIRM_ACTION, B().U16(0xFFFE).Body(), UIE_CONFIRM_ACTION5077, 0xFFFE, 0, 0, 0, {}},
      {MSG_ACTION_REPLY, B().U16(12).Body(), UIE_ACTION5083_REPLY, 12, 0, 0, 0, {}},
      {MSG_CASINO_OPEN, B().U8(0xFF).U16(500).U16(65535).Body(), UIE_CASINO_OPEN, -1, 500, 0, 65535, {}},
      {MSG_LOTTO_OPEN, B().U8(3).U16(1).U16(2).Body(), UIE_LOTTO_OPEN, 3, 1, 0, 2, {}},
      {MSG_GAMBLE_STATE0, std::string(10, 'x'), UIE_GAMBLE_STATE0, 0, 0, 0, 0, {}},
      {MSG_GAMBLE_STATE1, std::string(10, 'x') + B().U32(44).Body(), UIE_GAMBLE_STATE1, 44, 0, 0, 0, {}},
      {MSG_GAMBLE_STATE2, std::string(10, 'x') + B().U32(45).Body(), UIE_GAMBLE_STATE2, 45, 0, 0, 0, {}},
      {MSG_RESULT_436, B().U8(0xEE).Body(), UIE_TEXT1445_RESULT, -18, 0, 0, 0, {}},
      {MSG_RESULT_439, B().U8(1).Body(), UIE_TEXT1464_BOX, 1, 0, 0, 0, {}},
      {MSG_ITEM30011_RESULT, B().U32(30014).U32(1).Body(), UIE_ITEM30011_RESULT, 30014, 1, 0, 0, {}},
      {MSG_DATE_NOTICE, B().U8(0xFE).U32(0xFFFFFFF0u).Body(), UIE_DATE_NOTICE, -2, -16, -1, 0, {}},
      {MSG_DATE_NOTICE, B().U8(1).U32(1700000000u).Body(), UIE_DATE_NOTICE, 1, 1700000000, 0, 0, {}},
      {MSG_BLACKHOLE_INFO, "", UIE_BLACKHOLE_INFO_OPEN2, 0, 0, 0, 0, {}},
  };
  for (const EventRow& row : rows) {
    SCOPED_TRACE(row.id);
    Dispatch(row.id, row.body);
    EXPECT_EQ(TakeLines(), row.lines);
    const auto events = Events();
    // ASSERT, not EXPECT: with no event the lines below would read past the end of an empty
    // vector.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, row.kind);
    EXPECT_EQ(events[0].a, row.a);
    EXPECT_EQ(events[0].c, row.c);
    EXPECT_EQ(events[0].d, row.d);
    EXPECT_EQ(events[0].e, row.e);
    // A body one byte short changes nothing.
    if (!row.body.empty()) {
      // The check for a short body runs in the zone, so that the length is the one reason left for
      // refusing it. A row with an empty body has nothing to cut.
      Dispatch(row.id, row.body.substr(0, row.body.size() - 1));
      EXPECT_TRUE(TakeLines().empty());
      EXPECT_TRUE(Events().empty());
    }
    // Outside a zone: nothing, except for the ids that need none.
    g_bZoneActive = 0;
    Dispatch(row.id, row.body);
    const bool anyZone = row.id == MSG_EVENT_242 || row.id == MSG_EVENT_303 || row.id == MSG_BLACKHOLE_INFO;
    // Taking the events also empties the queue for the next row. Any lines are dropped after it,
    // since the rows give lines for the zone alone.
    EXPECT_EQ(Events().size(), anyZone ? 1u : 0u);
    TakeLines();
    g_bZoneActive = 1;
  }
}

TEST_F(EventMsgHandlersTest, NameResultAndGambleResultCarryTheirBytes) {
  // The body is 1 + 17 + 34 = 52 bytes; the last 34 have to be there although nothing here reads
  // them back.
  Dispatch(MSG_RESULT_285, B().U8(200).Bytes(Name17("guild")).Bytes(std::string(34, '\0')).Body());
  auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, UIE_TEXT951_RESULT);
  EXPECT_EQ(events[0].a, 200);
  EXPECT_STREQ(events[0].name1(), "guild");

  Dispatch(MSG_GAMBLE_RESULT, B().U32(1).U32(2).U32(3).Bytes("0123456789").Body());
  events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, UIE_GAMBLE_RESULT);
  EXPECT_EQ(events[0].a, 1);
  EXPECT_EQ(events[0].c, 2);
  EXPECT_EQ(events[0].e, 3);
  // The ten bytes carry no end byte, so the string is built with its length given.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(events[0].data()), 10), "0123456789");
}

// Names that fill all 17 bytes end at the 17th in every list.
TEST_F(EventMsgHandlersTest, RankingNamesEndAtTheir17thByte) {
  WireBuilder rows;
  // Each row is 21 bytes: 17 of name and 4 of value. If a name ran on past its field, the value's
  // bytes would show up in it.
  for (int i = 0; i < RANK_TABLE_ROWS; ++i) rows.Bytes(Seventeen()).U32(uint32_t(100 + i));
  Dispatch(MSG_RANKING_233, rows.Body());
  RankTable t = Get(g_rankTable);
  for (int i = 0; i < RANK_TABLE_ROWS; ++i) {
    // Sixteen letters from a field of seventeen show that the last byte was given up for the end
    // of the string.
    EXPECT_EQ(std::string(t.aRows[i].szName), std::string(16, 'N')) << i;
    EXPECT_EQ(t.aRows[i].iValue, 100 + i);
  }
  auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, UIE_INGAME_MENU_MODE3);

  WireBuilder more = rows;
  // Message 463 has the rows of 233 followed by one 16-bit and three 32-bit values. The first is
  // unsigned, so 0xFFFF is stored as 65535.
  Dispatch(MSG_RANKING_463, more.U16(0xFFFF).U32(7).U32(8).U32(9).Body());
  const RankExtra extra = Get(g_rankExtra);
  EXPECT_EQ(extra.aiValues[0], 65535);
  EXPECT_EQ(extra.aiValues[3], 9);
  events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, UIE_INGAME_MENU_MODE7);

  // The layout of 313 depends on the nation code: with 3, each row has a name and a value.
  g_iNationCode = 3;
  WireBuilder nation;
  for (int i = 0; i < NATION_RANK_ROWS; ++i) nation.Bytes(Seventeen()).U32(uint32_t(i + 1));
  Dispatch(MSG_EVENT_313, nation.Body());
  NationRankTable n = Get(g_nationRankTable);
  EXPECT_EQ(std::string(n.aRows[2].szName), std::string(16, 'N'));
  EXPECT_EQ(n.aRows[2].iValue, 3);
  // The other editions carry the values alone; the names stay.
  g_iNationCode = 1;
  // Twelve bytes, three values and no names. The names checked below are those the message before
  // it stored.
  Dispatch(MSG_EVENT_313, B().U32(4).U32(5).U32(6).Body());
  n = Get(g_nationRankTable);
  EXPECT_EQ(n.aRows[0].iValue, 4);
  EXPECT_EQ(std::string(n.aRows[0].szName), std::string(16, 'N'));
  events = Events();
  // Both messages 313 came since the events were last taken, so two are waiting here.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, UIE_INGAME_MENU_MODE6);

  BlackHoleList l{};
  // After v = 1 each entry is a mark byte of 1, the value and then the name; a mark of 0 ends the
  // list. The value stands before the name here, the other way round from the rankings above.
  Dispatch(MSG_BLACKHOLE_LIST, B().U32(1).U8(1).U32(5).Bytes(Seventeen()).U8(0).Body());
  l = Get(g_blackHoleList);
  EXPECT_EQ(std::string(l.aszNames[0]), std::string(16, 'N'));
  EXPECT_EQ(l.aiValues[0], 5);
}

// A count above its table is stored as 0 and reads nothing; the entries of
// an earlier list stay untouched.
TEST_F(EventMsgHandlersTest, CountsOutsideTheirTableAreStoredAsZero) {
  // Five is the largest count the arena list takes. This full list also leaves p4 in the last
  // entry, for the checks below to find again.
  WireBuilder five;
  five.U32(5);
  for (int i = 0; i < 5; ++i) five.Bytes(Name16("p" + std::to_string(i))).U32(uint32_t(i));
  five.U32(0);
  Dispatch(MSG_ANS_ARENA_RANK, five.Body());
  ArenaRank r = Get(g_arenaRank);
  EXPECT_EQ(r.lists[0].iCount, 5);
  EXPECT_STREQ(r.lists[0].aszNames[4], "p4");
  EXPECT_EQ(r.lists[1].iCount, 0);

  // One above the limit, the largest positive 32-bit number, and one whose top bit makes it
  // negative when read as signed. A check of the upper bound alone would let the last one through.
  for (uint32_t count : {6u, 0x7FFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(count);
    // The body holds the two counts and no entries, so a handler that began to read entries would
    // run out of bytes.
    Dispatch(MSG_ANS_ARENA_RANK, B().U32(count).U32(count).Body());
    r = Get(g_arenaRank);
    EXPECT_EQ(r.lists[0].iCount, 0);
    EXPECT_EQ(r.lists[1].iCount, 0);
    EXPECT_STREQ(r.lists[0].aszNames[4], "p4");

    // The hall of fame holds 50 entries, so its first count over the limit is 51; 6 would be a
    // valid count for it.
    Dispatch(MSG_HALL_OF_FAME, B().U32(count == 6u ? 51u : count).Body());
    HallOfFame h{};
    // The 99 makes sure that the 0 checked below was written by Read and is not the start value.
    h.iCount = 99;
    ASSERT_EQ(g_hallOfFame.Read(&h), 1);
    EXPECT_EQ(h.iCount, 0);
    ASSERT_EQ(Events().size(), 1u);
  }

  WireBuilder fifty;
  fifty.U32(50);
  // The values are above 32767, so a handler that read them as signed 16-bit numbers would give
  // negative ones: the last must come back as 60049.
  for (int i = 0; i < 50; ++i) fifty.Bytes(Name16("h" + std::to_string(i))).U16(uint32_t(60000 + i));
  Dispatch(MSG_HALL_OF_FAME, fifty.Body());
  HallOfFame h = Get(g_hallOfFame);
  EXPECT_EQ(h.iCount, 50);
  EXPECT_STREQ(h.aszNames[49], "h49");
  EXPECT_EQ(h.awValues[49], 60049);
  // One entry short: nothing changes and no event.
  Events();
  Dispatch(MSG_HALL_OF_FAME, fifty.Body().substr(0, fifty.Body().size() - 1));
  EXPECT_TRUE(Events().empty());
}

TEST_F(EventMsgHandlersTest, BlackHoleListStopsAfterEightEntries) {
  WireBuilder w;
  w.U32(1);
  // Nine entries and no end mark: the list has to stop at its eighth by its own bound, with the
  // ninth left unread in the body.
  for (int i = 0; i < 9; ++i) w.U8(1).U32(uint32_t(i)).Bytes(Name17("b" + std::to_string(i)));
  Dispatch(MSG_BLACKHOLE_LIST, w.Body());
  const BlackHoleList l = Get(g_blackHoleList);
  EXPECT_STREQ(l.aszNames[7], "b7");
  EXPECT_EQ(l.aiValues[7], 7);
  ASSERT_EQ(Events().size(), 1u);
  // v other than 1: nothing, no panel.
  Dispatch(MSG_BLACKHOLE_LIST, B().U32(2).U8(1).U32(9).Bytes(Name17("x")).Body());
  // The entry "x" came with v = 2, so the earlier list must stand as it was, b0 first.
  EXPECT_STREQ(Get(g_blackHoleList).aszNames[0], "b0");
  EXPECT_TRUE(Events().empty());
}

TEST_F(EventMsgHandlersTest, ScoreBoardTakesItsThreeValues) {
  // The scores are signed: 0xFFFFFFFF is stored as -1.
  Dispatch(MSG_EVENT_SCORE, B().U32(3).U32(0xFFFFFFFFu).U32(3725).Body());
  const EventScoreBoard s = Get(g_eventScoreBoard);
  EXPECT_EQ(s.iScoreA, 3);
  EXPECT_EQ(s.iScoreB, -1);
  EXPECT_EQ(s.iSeconds, 3725);
  // Outside a zone the message is dropped whole, so the first score stays 3 and does not become 1.
  g_bZoneActive = 0;
  Dispatch(MSG_EVENT_SCORE, B().U32(1).U32(1).U32(1).Body());
  EXPECT_EQ(Get(g_eventScoreBoard).iScoreA, 3);
}

TEST_F(EventMsgHandlersTest, LevelRankListGoesToTheWindowOfItsMode) {
  g_unitLevelRankPanel.SetShownMode(0);
  // The body starts with the mode and the count. An entry of mode 0 is a 16-byte name, a byte and
  // a 16-bit value, 19 bytes in all; in mode 1 eight extra bytes take the place of the value,
  // which makes 25.
  Dispatch(MSG_ANS_UNIT_LEVEL_RANK,
           B().U8(0).U8(2).Bytes(Name16("aa")).U8(50).U16(1234).Bytes(Name16("bb")).U8(51).U16(7).Body());
  // CopyRankList is given no size, so the buffer has to have room for the largest list.
  std::vector<UnitLevelRankRecord> out(UNIT_LEVEL_RANK_MAX);
  ASSERT_EQ(g_unitLevelRankPanel.CopyRankList(out.data()), 2);
  EXPECT_STREQ(out[0].szName, "aa");
  EXPECT_EQ(out[0].byValue, 50);
  EXPECT_EQ(out[0].wValue, 1234);
  EXPECT_EQ(out[1].wValue, 7);
  // Another mode's list is dropped.
  Dispatch(MSG_ANS_UNIT_LEVEL_RANK, B().U8(1).U8(1).Bytes(Name16("cc")).U8(9).Bytes("12345678").Body());
  EXPECT_EQ(g_unitLevelRankPanel.CopyRankList(out.data()), 2);
  // The same message goes out again once its mode is shown, so the mode alone decides whether the
  // list is taken.
  g_unitLevelRankPanel.SetShownMode(1);
  Dispatch(MSG_ANS_UNIT_LEVEL_RANK, B().U8(1).U8(1).Bytes(Name16("cc")).U8(9).Bytes("12345678").Body());
  ASSERT_EQ(g_unitLevelRankPanel.CopyRankList(out.data()), 1);
  EXPECT_STREQ(out[0].szName, "cc");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out[0].abExtra), 8), "12345678");
  // Entries of mode 1 have no 16-bit value, so the field must read 0 and not keep the 1234 that
  // mode 0 stored in that place.
  EXPECT_EQ(out[0].wValue, 0);
  // A count byte of 128 or above gives no records.
  Dispatch(MSG_ANS_UNIT_LEVEL_RANK, B().U8(1).U8(200).Body());
  // The empty list replaces the one entry stored before it; it is not dropped like the list of
  // another mode.
  EXPECT_EQ(g_unitLevelRankPanel.CopyRankList(out.data()), 0);
}

TEST_F(EventMsgHandlersTest, TheFamilyHoldsItsIdsAndLeavesTheServerNotice) {
  int count = 0;
  const int* ids = GetEventMsgIds(&count);
  // The number is fixed on purpose: adding an id to the family or taking one out has to be matched
  // here.
  ASSERT_EQ(count, 35);
  // A table of its own, not the shared one, so that a handler found in it was put there by this
  // family's registration.
  MsgHandlerTable table;
  RegisterEventMsgHandlers(table);
  for (int i = 0; i < count; ++i) EXPECT_NE(table.Get(ids[i]), nullptr) << ids[i];
  EXPECT_EQ(table.Get(MSG_ANS_SERVER_NOTICE), nullptr);
  // These ids must stay free after the family has registered; a handler set for one of them here
  // would take the place of another in a shared table.
  for (int id : {476, 522, 531, 533, 312}) EXPECT_EQ(table.Get(id), nullptr) << id;
}

}  // namespace
