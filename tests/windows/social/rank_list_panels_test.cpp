// The four list windows: opening empty, taking the answer's record in Poll,
// never holding more rows than they keep, and scrolling.
#include "windows/social/rank_list_panels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "objects/my_unit_holder.h"
#include "support/game_conn_capture.h"
#include "support/temp_dir.h"
#include "support/wire_builder.h"
#include "ui/button.h"
#include "ui/ui_requests.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/ui.h"
#include "windows/social/guild_records.h"

namespace {

// Base of the other two fixtures below as well. The answers live in global records that outlast a
// test, so they are cleared both before and after each one.
class RankListPanelsTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    const struct {
      int id;
      const char* text;
    } texts[] = {{17, "T17"}, {18, "T18"}, {19, "T19"}, {20, "T20"}, {138, "T138"}};
    for (const auto& t : texts) g_bcTextList.Insert(t.id, t.text);
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    // The holder gets the address of a fixture member, so TearDown must clear it before m_me is
    // destroyed.
    g_bcMyUnit.Set(&m_me);
    g_siegeInfo.Clear();
    g_arenaRank.Clear();
    g_hallOfFame.Clear();
    // The mode has to be set first: SetRankList drops a list of a kind that is not shown. After a
    // test that ended on kind 1, the empty list of kind 0 would be ignored and an old one could
    // stay waiting.
    g_unitLevelRankPanel.SetShownMode(0);
    g_unitLevelRankPanel.SetRankList(0, 0, nullptr);
  }
  void TearDown() override {
    g_bcMyUnit.ClearUnit();
    g_siegeInfo.Clear();
    g_arenaRank.Clear();
    g_hallOfFame.Clear();
    TempDirTest::TearDown();
  }
  BCVoUnit m_me;
};

// Publishes a siege record with names g0, g1 and so on. A stored value of 0 or more replaces the
// count written into the record, so that it can differ from the number of names; -1 keeps them
// equal.
void WriteSiege(int count, int stored = -1) {
  static BSSiegeInfo siege;
  // The static record keeps its contents between calls, so it is emptied first; otherwise three
  // names after seven would leave g3 to g6 behind.
  siege = BSSiegeInfo{};
  const uint16_t head[5] = {2026, 12, 28, 20, 5};
  std::memcpy(siege.abyHead, head, sizeof head);
  std::strcpy(siege.szAttacker, "Attackers");
  std::strcpy(siege.szDefender, "Keepers");
  for (int i = 0; i < count && i < SIEGE_NAME_MAX; ++i) std::snprintf(siege.aszNames[i], GUILD_NAME_SIZE, "g%d", i);
  siege.iCount = stored >= 0 ? stored : count;
  g_siegeInfo.Write(siege);
}

// Seven names with six rows in view give the range 0 to 5 and just one possible step, to 1 to 6. A
// second step must change nothing, and neither end may be passed.
TEST_F(RankListPanelsTest, SiegeListOpensEmptyTakesTheAnswerAndScrollsOneRowAtATime) {
  BCGetSiegeInfoPanel panel;
  panel.Init(nullptr, 0);
  WriteSiege(3);  // an earlier answer does not fill a window opened later
  panel.Open();
  ASSERT_EQ(panel.m_bVisible, 1);
  panel.Poll();
  EXPECT_EQ(panel.m_iCount, 0);
  EXPECT_EQ(panel.m_szAttacker[0], '\0');

  WriteSiege(7);
  panel.Poll();
  ASSERT_EQ(panel.m_iCount, 7);
  EXPECT_STREQ(panel.m_szAttacker, "Attackers");
  EXPECT_STREQ(panel.m_aszNames[6], "g6");
  EXPECT_EQ(panel.m_aBars[0].m_iFirst, 0);
  EXPECT_EQ(panel.m_aBars[0].m_iLast, 5);
  panel.ListUp();  // the down arrow
  EXPECT_EQ(panel.m_aBars[0].m_iFirst, 1);
  EXPECT_EQ(panel.m_aBars[0].m_iLast, 6);
  panel.ListUp();
  EXPECT_EQ(panel.m_aBars[0].m_iFirst, 1);
  EXPECT_EQ(panel.m_aBars[0].m_iLast, 6);
  panel.ListDown();
  EXPECT_EQ(panel.m_aBars[0].m_iFirst, 0);

  // Reopening starts empty again.
  panel.Close();
  panel.Open();
  EXPECT_EQ(panel.m_iCount, 0);
  EXPECT_EQ(panel.m_aBars[0].m_iTotal, 0);
}

// The record is treated as unchecked input: a count of 900 is held to SIEGE_NAME_MAX and -4
// becomes 0.
TEST_F(RankListPanelsTest, SiegeCountsPastTheListAndLongNamesStayInside) {
  BCGetSiegeInfoPanel panel;
  panel.Init(nullptr, 0);
  panel.Open();
  static BSSiegeInfo siege;
  siege = BSSiegeInfo{};
  // Every byte of the field is filled, so strlen on the panel's copy below gives 16 only if Poll
  // ends the name with a zero itself.
  std::memset(siege.aszNames[0], 'x', GUILD_NAME_SIZE);  // no zero at all
  std::memset(siege.szAttacker, 'y', GUILD_NAME_SIZE);
  siege.iCount = 900;
  g_siegeInfo.Write(siege);
  panel.Poll();
  EXPECT_EQ(panel.m_iCount, SIEGE_NAME_MAX);
  EXPECT_EQ(std::strlen(panel.m_aszNames[0]), 16u);
  EXPECT_EQ(std::strlen(panel.m_szAttacker), 16u);
  siege.iCount = -4;
  g_siegeInfo.Write(siege);
  panel.Poll();
  EXPECT_EQ(panel.m_iCount, 0);
}

// Init still runs without a unit; it is Open that refuses and leaves the window hidden.
TEST_F(RankListPanelsTest, NothingOpensWithoutThePlayersUnit) {
  g_bcMyUnit.ClearUnit();
  BCGetSiegeInfoPanel siege;
  BCGetDragonArenaRankPanel arena;
  BCHallOfFameListPanel fame;
  BCPanel* panels[] = {&siege, &arena, &fame};
  for (BCPanel* p : panels) {
    p->Init(nullptr, 0);
    p->Open();
    EXPECT_EQ(p->m_bVisible, 0);
  }
}

// The two lists are independent, each with its own count and scroll bar. The last visible index is
// count - 1 when all rows fit: 2 for three rows, and -1 for an empty list.
TEST_F(RankListPanelsTest, ArenaListsOfThreeAndNone) {
  BCGetDragonArenaRankPanel panel;
  panel.Init(nullptr, 0);
  panel.Open();
  ArenaRank rank{};
  rank.lists[0].iCount = 3;
  for (int i = 0; i < 3; ++i) {
    std::snprintf(rank.lists[0].aszNames[i], EVENT_NAME_SIZE, "p%d", i);
    rank.lists[0].aiValues[i] = 100 - i;
  }
  // The record carries its own ready flag, set here together with the rows before it is written.
  rank.bReady = 1;
  g_arenaRank.Write(rank);
  panel.Poll();
  EXPECT_EQ(panel.m_lists[0].iCount, 3);
  EXPECT_STREQ(panel.m_lists[0].aszNames[2], "p2");
  EXPECT_EQ(panel.m_lists[0].aiValues[2], 98);
  EXPECT_EQ(panel.m_aBars[0].m_iLast, 2);
  EXPECT_EQ(panel.m_lists[1].iCount, 0);
  EXPECT_EQ(panel.m_aBars[1].m_iLast, -1);

  // A count outside 0..5 never reaches past the window's rows.
  rank.lists[0].iCount = 9;
  // The names and values are still those of the first answer; only the counts are wrong. 9 has to
  // be cut to the window's rows and -3 raised to 0, each without touching the other list.
  rank.lists[1].iCount = -3;
  g_arenaRank.Write(rank);
  panel.Poll();
  EXPECT_EQ(panel.m_lists[0].iCount, ARENA_LIST_ROWS);
  EXPECT_EQ(panel.m_lists[1].iCount, 0);
}

// Builds one ranking row. A 16-letter name fills szName without a zero, which is how the record
// may hold it. The money is copied bytewise into the first 8 bytes of abExtra, so that array needs
// no particular alignment.
UnitLevelRankRecord Record(const char* name, int cls, int level, int64_t money) {
  UnitLevelRankRecord r{};
  std::strncpy(r.szName, name, 16);
  r.byValue = uint8_t(cls);
  r.wValue = uint16_t(level);
  std::memcpy(r.abExtra, &money, 8);
  return r;
}

// Goes through g_unitLevelRankPanel as an answer does: SetRankList leaves the list there and the
// window takes it in Poll. Of the 127 rows only the first LEVEL_RANK_ROWS are kept, in the order
// given.
TEST_F(RankListPanelsTest, LevelRankingTakesOnlyItsKindAndAtMostTwentyRows) {
  BCGetUnitLevelRankPanel panel;
  panel.Init(nullptr, 0);
  panel.m_bVisible = 1;  // opened without sending (the request is checked at the test server)
  UnitLevelRankRecord rows[UNIT_LEVEL_RANK_MAX];
  for (int i = 0; i < UNIT_LEVEL_RANK_MAX; ++i) rows[i] = Record("r", i % 6, 200 - i, 1000 + i);
  rows[0] = Record("top", 2, 250, 5000000000LL);
  g_unitLevelRankPanel.SetRankList(0, 127, rows);
  panel.Poll();
  ASSERT_EQ(panel.m_iCount, LEVEL_RANK_ROWS);
  EXPECT_STREQ(panel.m_aRows[0].szName, "top");
  EXPECT_EQ(panel.m_aRows[0].wLevel, 250);
  EXPECT_EQ(panel.m_aRows[0].byClass, 2);
  // With nothing new waiting, Poll must leave the rows as they are and not empty the window.
  panel.Poll();  // taken once
  EXPECT_EQ(panel.m_iCount, LEVEL_RANK_ROWS);

  // The worker drops a list of the kind the window does not show.
  g_unitLevelRankPanel.SetRankList(1, 3, rows);
  panel.Poll();
  EXPECT_EQ(panel.m_iCount, LEVEL_RANK_ROWS);

  // A negative count is an empty list.
  g_unitLevelRankPanel.SetRankList(0, -5, rows);
  panel.Poll();
  EXPECT_EQ(panel.m_iCount, 0);
}

TEST_F(RankListPanelsTest, MoneyTabTwiceAsksOnceAndTakesTheAmount) {
  BCGetUnitLevelRankPanel panel;
  panel.Init(nullptr, 0);
  panel.m_bVisible = 1;
  // Five thousand million does not fit in 32 bits, so the amount survives only if it is carried as
  // 64 bits all the way into the row.
  UnitLevelRankRecord rows[1] = {Record("rich", 1, 0, 5000000000LL)};
  g_unitLevelRankPanel.SetRankList(0, 1, rows);  // waiting for the level kind
  // SelectKind returns 1 when it changes the kind and 0 when that kind is already shown. It must
  // also move the shown mode of g_unitLevelRankPanel to 1, or the money list set below would be
  // dropped there.
  EXPECT_EQ(panel.SelectKind(1), 1);
  EXPECT_EQ(panel.SelectKind(1), 0);
  EXPECT_EQ(panel.m_iKind, 1);
  panel.Poll();  // the level list that waited is not the money list
  EXPECT_EQ(panel.m_iCount, 0);
  g_unitLevelRankPanel.SetRankList(1, 1, rows);
  panel.Poll();
  ASSERT_EQ(panel.m_iCount, 1);
  EXPECT_EQ(panel.m_aRows[0].i64Money, 5000000000LL);
}

// Publishes a hall of fame with names h0, h1 and so on and classes running 0 to 5 in turn. As in
// WriteSiege, a stored value of 0 or more replaces the count. Writing alone does not make the
// window take it: MarkHallOfFameReady has to follow.
void WriteFame(int count, int stored = -1) {
  HallOfFame fame{};
  for (int i = 0; i < count && i < HALL_OF_FAME_ENTRIES; ++i) {
    std::snprintf(fame.aszNames[i], EVENT_NAME_SIZE, "h%d", i);
    fame.awValues[i] = uint16_t(i % 6);
  }
  fame.iCount = stored >= 0 ? stored : count;
  g_hallOfFame.Write(fame);
}

TEST_F(RankListPanelsTest, HallOfFameOfTwelveShowsNineRowsAndTheThumbTravelsToTheBottom) {
  BCHallOfFameListPanel panel;
  panel.Init(nullptr, 0);
  panel.Open();
  WriteFame(12);
  panel.Poll();  // not ready before the answer's event
  EXPECT_EQ(panel.m_iCount, 0);
  MarkHallOfFameReady(&panel);
  panel.Poll();
  ASSERT_EQ(panel.m_iCount, 12);
  EXPECT_EQ(panel.m_iFirst, 0);
  EXPECT_EQ(panel.m_iLast, 8);
  EXPECT_EQ(panel.ThumbOffset(), 0);
  // Twelve entries less nine rows leave three steps, so the view ends at 3 to 11 with the thumb at
  // its full travel. The fourth step below must stay there.
  for (int i = 0; i < 3; ++i) panel.ScrollDown();
  EXPECT_EQ(panel.m_iFirst, 3);
  EXPECT_EQ(panel.m_iLast, 11);
  EXPECT_EQ(panel.ThumbOffset(), HALL_OF_FAME_THUMB_TRAVEL);
  panel.ScrollDown();
  EXPECT_EQ(panel.m_iLast, 11);
  // Two steps more than needed, so the view has to stop at the top.
  for (int i = 0; i < 5; ++i) panel.ScrollUp();
  EXPECT_EQ(panel.m_iFirst, 0);
  EXPECT_EQ(panel.m_iLast, 8);
}

TEST_F(RankListPanelsTest, HallOfFameShortListsAndCountsPastItsRows) {
  BCHallOfFameListPanel panel;
  panel.Init(nullptr, 0);
  panel.Open();
  WriteFame(4);
  MarkHallOfFameReady(&panel);
  panel.Poll();
  EXPECT_EQ(panel.m_iLast, 3);
  // -1 means there is no thumb: four entries fit into the nine rows, so scrolling has nothing to
  // do either.
  EXPECT_EQ(panel.ThumbOffset(), -1);
  panel.ScrollDown();
  EXPECT_EQ(panel.m_iFirst, 0);
  EXPECT_EQ(panel.m_iLast, 3);
  // Fills every entry but claims 75, which the window has to cut to HALL_OF_FAME_ROWS.
  WriteFame(HALL_OF_FAME_ENTRIES, 75);
  MarkHallOfFameReady(&panel);
  panel.Poll();
  EXPECT_EQ(panel.m_iCount, HALL_OF_FAME_ROWS);
}

// Class 4 lies between classes that have a text and still has none, so a caller must be ready for
// null there as well as for values out of range such as -1 and 255.
TEST_F(RankListPanelsTest, ClassTextsAndTheClassWithout) {
  struct Case {
    int cls;
    const char* text;
  };
  const Case cases[] = {{0, "T17"}, {3, "T20"}, {5, "T138"}, {4, nullptr}, {6, nullptr}, {-1, nullptr}, {255, nullptr}};
  for (const Case& c : cases) {
    const char* text = RankClassText(c.cls);
    if (c.text)
      EXPECT_STREQ(text, c.text) << c.cls;
    else
      EXPECT_EQ(text, nullptr) << c.cls;
  }
}

TEST_F(RankListPanelsTest, TheAnswersEventRaisesOnlyTheHallOfFamesFlag) {
  BCHallOfFameListPanel fame;
  BCGetSiegeInfoPanel siege;
  // The event may name any window or none, so the function has to tell the hall of fame from the
  // others before it touches the flag.
  MarkHallOfFameReady(&siege);  // another window: nothing
  MarkHallOfFameReady(nullptr);
  MarkHallOfFameReady(&fame);
  EXPECT_EQ(fame.m_bReady.load(), 1);
}

}  // namespace

namespace {

// The answers through the dispatcher, as the server sends them, fill the
// open windows on their next Poll.
class RankListAnswersTest : public RankListPanelsTest {
 protected:
  void SetUp() override {
    RankListPanelsTest::SetUp();
    g_bZoneActive = 1;
  }
  // The flag is global, so it is lowered again for the tests that follow.
  void TearDown() override {
    g_bZoneActive = 0;
    RankListPanelsTest::TearDown();
  }
  // Puts the body into a complete frame and hands it straight to the dispatcher, with no socket
  // involved. The connection object is new for each call, so no state passes from one answer to
  // the next.
  static void Dispatch(uint16_t id, const std::string& body) {
    BCVoMsgThread conn;
    const std::string frame = WireBuilder().Bytes(body).Frame(id);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
  }
};

TEST_F(RankListAnswersTest, TheFourAnswersFillTheirWindows) {
  BCGetSiegeInfoPanel siege;
  BCGetDragonArenaRankPanel arena;
  BCGetUnitLevelRankPanel level;
  BCHallOfFameListPanel fame;
  BCRankListPanel* const windows[] = {&siege, &arena, &level, &fame};
  for (BCRankListPanel* w : windows) {
    w->Init(nullptr, 0);
    // Made visible directly instead of through Open, so that no unit check or request is part of
    // this test.
    w->m_bVisible = 1;
  }
  WireBuilder s;
  // The head is five 16-bit numbers and six more bytes, then two 17-byte names. Each list entry is
  // a 1, a length byte and that many letters, and a 0 ends the list, so the body itself states no
  // count.
  s.U16(2026).U16(12).U16(28).U16(20).U16(5).Bytes(std::string(6, '\0'));
  s.Field("Atk", 17).Field("Def", 17);
  s.U8(1).U8(3).Bytes("One").U8(1).U8(20).Bytes(std::string(20, 'L')).U8(0);
  Dispatch(MSG_NAME_LIST_367, s.Body());
  // Two lists one after the other, each a 32-bit count followed by pairs of a 16-byte name and a
  // 32-bit value. The second starts right behind the first, so a wrong count would shift
  // everything after it.
  Dispatch(MSG_ANS_ARENA_RANK,
           WireBuilder().U32(1).Field("Ann", 16).U32(42).U32(2).Field("Bo", 16).U32(7).Field("Cy", 16).U32(6).Body());
  // Kind 0 and a count of 1, one byte each, then the 16-byte name, the class and the level.
  Dispatch(MSG_ANS_UNIT_LEVEL_RANK, WireBuilder().U8(0).U8(1).Field("Lev", 16).U8(3).U16(199).Body());
  Dispatch(MSG_HALL_OF_FAME, WireBuilder().U32(2).Field("Hall", 16).U16(5).Field("Four", 16).U16(4).Body());
  MarkHallOfFameReady(&fame);  // the answer's UI event
  for (BCRankListPanel* w : windows) w->Poll();

  ASSERT_EQ(siege.m_iCount, 2);
  EXPECT_STREQ(siege.m_szAttacker, "Atk");
  EXPECT_STREQ(siege.m_aszNames[0], "One");
  EXPECT_EQ(std::string(siege.m_aszNames[1]), std::string(16, 'L'));  // cut to the field
  ASSERT_EQ(arena.m_lists[0].iCount, 1);
  EXPECT_EQ(arena.m_lists[0].aiValues[0], 42);
  ASSERT_EQ(arena.m_lists[1].iCount, 2);
  EXPECT_STREQ(arena.m_lists[1].aszNames[1], "Cy");
  ASSERT_EQ(level.m_iCount, 1);
  EXPECT_STREQ(level.m_aRows[0].szName, "Lev");
  EXPECT_EQ(level.m_aRows[0].wLevel, 199);
  ASSERT_EQ(fame.m_iCount, 2);
  // The class arrives as 16 bits and is kept even when it has no text, as 4 here; only
  // RankClassText answers null for it.
  EXPECT_EQ(fame.m_awClasses[1], 4);
  EXPECT_EQ(RankClassText(fame.m_awClasses[1]), nullptr);
  EXPECT_STREQ(RankClassText(fame.m_awClasses[0]), "T138");
}

}  // namespace

namespace {
// The level ranking's own pieces: the answer's receipt, the tabs' request
// 455, the scroll track of creation and of a relayout, and the thumb drag.
class LevelRankPiecesTest : public RankListPanelsTest {
 protected:
  void SetUp() override {
    RankListPanelsTest::SetUp();
    // The position must be set before Init, which works out the scroll track from it; the track
    // test relies on 100 and 50.
    m_panel.m_iLeft = 100;
    m_panel.m_iTop = 50;
    m_panel.Init(nullptr, 0);
    // OnSelectRankKind gets no panel argument and finds the window through this slot. TearDown
    // empties it because m_panel dies with the fixture.
    g_bcUI.SetPanel(LEVEL_RANK_PANEL_ID, &m_panel);
    ASSERT_EQ(m_conn.Open(), 1);
  }
  void TearDown() override {
    m_conn.Close();
    g_bcUI.SetPanel(LEVEL_RANK_PANEL_ID, nullptr);
    RankListPanelsTest::TearDown();
  }
  // The bodies of the 455s sent since the last call.
  std::vector<std::string> Sent455() {
    // The marker is sent behind everything the test caused, so reading up to it collects exactly
    // those packets and leaves nothing for the next call. An id of -1 ends the loop if the marker
    // does not arrive.
    constexpr uint16_t kMarker = 4444;
    SendRequestBody(kMarker, nullptr, 0);
    std::vector<std::string> bodies;
    for (SentPacket p = m_conn.Next(); p.iMsgId != kMarker && p.iMsgId != -1; p = m_conn.Next()) {
      EXPECT_EQ(p.iMsgId, 455);
      bodies.push_back(p.body);
    }
    return bodies;
  }
  // Hands rows to OnRankAnswer directly, without Poll. Row i has level 100 + i, so a level tells
  // which row it came from. At least one record is allocated, so the pointer is valid even for a
  // count of 0 or below.
  void Fill(int kind, int count) {
    std::vector<UnitLevelRankRecord> rows(size_t(count > 0 ? count : 1));
    for (int i = 0; i < count; ++i) rows[size_t(i)] = Record("row", 1, 100 + i, 7);
    m_panel.OnRankAnswer(kind, count, rows.data());
  }
  BCGetUnitLevelRankPanel m_panel;
  GameConnCapture m_conn;
};

TEST_F(LevelRankPiecesTest, AnAnswerOfTheShownKindReplacesTheListWithAtMostTwenty) {
  struct Case {
    const char* name;
    // A want of -1 marks an answer that must be ignored: the two rows filled in at the start of
    // each round then stay.
    int kind, count, want;
  } cases[] = {
      {"three rows", 0, 3, 3},      {"twenty five keep twenty", 0, 25, 20},   {"twenty", 0, 20, 20},
      {"count 0 empties", 0, 0, 0}, {"a negative count empties", 0, -128, 0}, {"the other kind is ignored", 1, 4, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(0, 2);
    ASSERT_EQ(m_panel.m_iCount, 2);
    Fill(c.kind, c.count);
    EXPECT_EQ(m_panel.m_iCount, c.want < 0 ? 2 : c.want);
    // The last row expected proves where the list was cut: 20 rows give index 19 with level 119.
    // For an ignored answer index 0 still has level 100, and for an emptied list it has 0, so old
    // rows are wiped and not just hidden by the count.
    const int last = c.want > 0 ? c.want - 1 : 0;
    // An ignored answer keeps the earlier rows; an empty one leaves none.
    EXPECT_EQ(m_panel.m_aRows[last].wLevel, c.want != 0 ? 100 + last : 0);
  }
  // A name of sixteen bytes without a zero is cut with one.
  UnitLevelRankRecord full{};
  std::memset(full.szName, 'n', sizeof full.szName);
  m_panel.OnRankAnswer(0, 1, &full);
  EXPECT_EQ(std::string(m_panel.m_aRows[0].szName), std::string(16, 'n'));
}

// The list is emptied at the switch because the old rows belong to the other kind. Until the new
// answer arrives, an answer of the old kind must not fill it again.
TEST_F(LevelRankPiecesTest, TheShownTabSendsNothingAndASwitchEmptiesAtOnce) {
  BCButton* money = m_panel.m_apTabs[1];
  BCButton* level = m_panel.m_apTabs[0];
  ASSERT_NE(money, nullptr);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->m_pfnLCallback, &OnSelectRankKind);
  EXPECT_EQ(level->m_iLArg1, 0);
  EXPECT_EQ(money->m_iLArg1, 1);
  Fill(0, 5);
  EXPECT_EQ(OnSelectRankKind(level->m_iLArg1, 0, level), 1);
  EXPECT_TRUE(Sent455().empty()) << "the shown kind asks nothing";
  EXPECT_EQ(m_panel.m_iCount, 5);
  EXPECT_EQ(OnSelectRankKind(money->m_iLArg1, 0, money), 1);
  EXPECT_EQ(m_panel.m_iCount, 0) << "emptied before any answer";
  EXPECT_EQ(m_panel.m_iKind, 1);
  // The request's body is one byte, the kind now shown.
  EXPECT_EQ(Sent455(), std::vector<std::string>{std::string(1, '\x01')});
  Fill(0, 3);
  EXPECT_EQ(m_panel.m_iCount, 0) << "a late level answer is dropped";
  EXPECT_EQ(OnSelectRankKind(0, 0, nullptr), 1);
  EXPECT_EQ(Sent455(), std::vector<std::string>{std::string(1, '\0')});
  // Without the window the tab does nothing.
  g_bcUI.SetPanel(LEVEL_RANK_PANEL_ID, nullptr);
  EXPECT_EQ(OnSelectRankKind(1, 0, nullptr), 1);
  EXPECT_TRUE(Sent455().empty());
}

TEST_F(LevelRankPiecesTest, TheTrackOfCreationAndOfARelayout) {
  // A reference, because Layout changes the same bar in place and the later checks must see its
  // new values.
  const BCScrollBar& bar = m_panel.m_aBars[0];
  EXPECT_EQ(bar.m_iTrackX, 100 + 251);
  EXPECT_EQ(bar.m_iTrackRight, 100 + 266);
  EXPECT_EQ(bar.m_iTrackTop, 50 + 209);
  EXPECT_EQ(bar.m_iTrackBottom, 50 + 281);
  EXPECT_EQ(bar.m_iThumbWidth, 16);
  EXPECT_EQ(bar.m_iThumbHeight, 17);
  // Only the left edge moves, by 40, so every x must follow it. The track's height range changes
  // for another reason: Layout uses the offsets 82 to 151 where creation used 209 to 281.
  m_panel.m_iLeft = 140;
  m_panel.Layout(1);
  EXPECT_EQ(bar.m_iTrackX, 140 + 251);
  EXPECT_EQ(bar.m_iTrackTop, 50 + 82);
  EXPECT_EQ(bar.m_iTrackBottom, 50 + 151);
  EXPECT_EQ(m_panel.m_apButtons[0]->m_iLeft, 140 + 446);
  EXPECT_EQ(m_panel.m_apTabs[1]->m_iLeft, 140 + 116);
}

TEST_F(LevelRankPiecesTest, APressOnTheThumbDragsItUntilTheRelease) {
  m_panel.m_bVisible = 1;
  BCScrollBar& bar = m_panel.m_aBars[0];
  // Twenty rows with five in view make 15 the greatest first row, which is what dragging to the
  // end has to reach.
  bar.SetRange(20, 5);
  // Four pixels inside the corner of the track, where the 16 by 17 thumb rests while the first row
  // is 0.
  const int x = bar.m_iTrackX + 4, y = bar.m_iTrackTop + 4;
  ASSERT_EQ(bar.IsOnThumb(x, y), 1);
  EXPECT_EQ(m_panel.OnLButtonDown(x, y), 1);
  EXPECT_EQ(m_panel.m_abDragging[0], 1);
  // The mouse goes 40 pixels past the track; the position has to be held to its end and not run
  // beyond row 15.
  EXPECT_EQ(m_panel.OnMouseMove(x, bar.m_iTrackBottom + 40), 1);
  EXPECT_EQ(bar.m_iFirst, 15) << "dragged to the end of the track";
  m_panel.OnLButtonUp(x, bar.m_iTrackBottom);
  EXPECT_EQ(m_panel.m_abDragging[0], 0);
  m_panel.OnMouseMove(x, bar.m_iTrackTop);
  EXPECT_EQ(bar.m_iFirst, 15) << "no drag after the release";
  m_panel.m_bVisible = 0;
  EXPECT_EQ(m_panel.OnLButtonDown(x, y), 0);
}
}  // namespace
