/*
 * Posts events to the global UI event queue, drains it with one Update call and checks what the
 * actions left behind: system chat lines, message boxes, windows, menu modes, name lists and
 * objects in the world. Nothing happens at posting time, so what an action sees is the state at
 * the Update, not at the post. The fixture fills the text table so that an expected line names the
 * text ids it was built from, and empties the queue and the chat lines first. The player's unit is
 * not registered by the fixture; a test that needs it does so itself, which leaves the case
 * without a unit testable. Globals that the fixture does not restore are reset at the end of the
 * test that changed them.
 */
#include "uimgr/ui_events.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/unit_quest_list.h"
#include "Share/unit/vo_unit.h"
#include "core/defs/script_table.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "frontend/in_game_menu.h"
#include "net/chat_msg_queue.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "objects/vo_unit_def.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "support/temp_dir.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "ui/world_overlay/marked_name_set.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/plain_panel.h"
#include "windows/quest/npc_dialog.h"
#include "windows/social/chat_input.h"
#include "windows/social/chat_lists.h"
#include "windows/social/rank_list_panels.h"
#include "windows/social/social_requests.h"
#include "world/nav_tri_height.h"

namespace {
// A definition with a name and two prices.
class PricedDef : public BCVoObjectDef {
 public:
  // The name is kept as a pointer, so the caller's text must outlive the definition; the tests
  // pass string literals. The first price is what GetPriceA returns, the second what GetPriceB
  // returns.
  PricedDef(int id, const char* name, int64_t first, int64_t second)
      : BCVoObjectDef(&g_bcVoDefMgr, id), m_pszName(name), m_iFirst(first), m_iSecond(second) {}
  const char* GetName() override { return m_pszName; }
  int64_t GetPriceA() override { return m_iFirst; }
  int64_t GetPriceB() override { return m_iSecond; }
  const char* m_pszName;
  int64_t m_iFirst, m_iSecond;
};

// Every text the actions read is "T<id>".
// The table is filled in every test (a test starts with it empty); the
// texts are made once and live to the end of the process.
void FillTexts() {
  // Held through a pointer that is never deleted, so no destructor at process exit can pull the
  // texts away from the table.
  static std::vector<std::string>* texts = nullptr;
  if (!texts) {
    texts = new std::vector<std::string>;
    // 1999 texts fit in this reservation, so the vector does not move its strings while it is
    // filled.
    texts->reserve(2000);
    for (int id = 1; id < 2000; ++id) texts->push_back("T" + std::to_string(id));
  }
  // The table is sized only when it is too small for the highest id used, 1999.
  if (g_bcTextList.GetMaxId() < 2000) g_bcTextList.Init(2000);
  // Id n lies at index n - 1: id 1809 reads element 1808, which is "T1809". The pointers are taken
  // only after the vector is complete.
  for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, (*texts)[size_t(id - 1)].c_str());
}

// Kind 62 with sub-code 132 writes "<c> T1809": a line that shows which
// event ran.
void PostNumbered(int c) { g_bcUI.PostUIEventInt2(UIE_RESULT126, 132, c); }
// The line that PostNumbered(c) produces: Numbered(3) is "3 T1809". The two must change together.
std::string Numbered(int c) { return std::to_string(c) + " T1809"; }

// Gives each test an empty queue, three closed message boxes and a unit named "MyName" that is not
// yet the player's. Panels, definitions and the fake clock are undone afterwards, so a test may
// leave those set.
class UIEventsTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    FillTexts();
    // No line and no event an earlier test left.
    g_bcSystemChatQueue.Init();
    // Taking the events into a local array removes them without running their actions, which could
    // otherwise write lines into the test that is starting.
    UIEvent drop[UI_EVENT_QUEUE_SIZE];
    g_bcUI.TakePendingEvents(drop, UI_EVENT_QUEUE_SIZE);
    // Known starting values for what the actions branch on; tests that depend on the zone or the
    // nation overwrite them.
    g_bZoneActive = 1;
    g_iNationCode = 0;
    g_iCurrentZone = 4;
    // The boxes are made anew for each test and deleted in TearDown, so no open box or old text
    // carries over.
    for (int i = 0; i < 3; ++i) g_bcUI.m_pMsgMenu[i] = new BCMessageMenu;
    // The chat-ban tests address their notices to this name; the unit becomes the player's only
    // through g_bcMyUnit.Set(&m_me).
    std::strcpy(m_me.m_szNickName, "MyName");
    m_me.m_iServerId = 4242;
  }
  void TearDown() override {
    // m_me dies with the fixture, so the global holder must let go of it here.
    g_bcMyUnit.ClearUnit();
    g_bcVoDefMgr.Clear();
    for (int i = 0; i < 3; ++i) {
      delete g_bcUI.m_pMsgMenu[i];
      // Cleared after the delete so that the global does not keep the address of a freed box until
      // the next SetUp.
      g_bcUI.m_pMsgMenu[i] = nullptr;
    }
    // Registered panels are mostly locals of the test body. Their slots must be empty before the
    // next test calls Update, which polls every registered window.
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
    PlatClearFakeClock();
    g_iNationCode = 0;
    TempDirTest::TearDown();
  }

  // The system lines added since the start, oldest first.
  static std::vector<std::string> Lines() {
    std::vector<std::string> out;
    // The queue is walked from the newest line towards older ones, so each line is put in front of
    // those already collected.
    for (const ChatLine* line = g_bcSystemChatQueue.GetNewest(); line; line = line->pNext)
      out.insert(out.begin(), line->szText);
    return out;
  }
  static std::string LastLine() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "<none>";
  }
  static BCMessageMenu* Box(int index) { return g_bcUI.m_pMsgMenu[index]; }
  static bool BoxOpen(int index) { return Box(index)->m_iState == MENU_STATE_OPEN; }
  // Joins the box's lines without a separator, so the expected texts do not depend on how the box
  // splits them.
  static std::string BoxText(int index) {
    std::string text;
    for (const auto& line : Box(index)->m_aszLines) text += line;
    return text;
  }
  BCVoUnit m_me;
};

// Posts 0 to 20 into a queue that holds twenty. The events 0 to 19 run in order, and the last one
// is dropped at the post rather than pushing out an older event.
TEST_F(UIEventsTest, TwentyFromASecondThreadRunOldestFirstAndTheTwentyFirstIsLost) {
  std::thread poster([] {
    for (int i = 0; i < 21; ++i) PostNumbered(i);
  });
  // Joining before the count is read makes all 21 posts finished, so the number pending is settled
  // when the main thread looks.
  poster.join();
  EXPECT_EQ(g_bcUI.GetPendingEventCount(), 20);
  g_bcUI.Update();
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) expected.push_back(Numbered(i));
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(g_bcUI.GetPendingEventCount(), 0);
  // Nothing is left for the next tick.
  g_bcUI.Update();
  EXPECT_EQ(Lines().size(), 20u);
}

// A gamble window whose opening posts while the drain runs.
int g_iPostsFromAction = 0;
// OpenWith counts its calls, so a test can tell that the action ran even when the event it posted
// was lost.
struct PostingGamble : BCPlainPanel {
  PostingGamble() : BCPlainPanel(80) {}
  void OpenWith(int id) override {
    BCPlainPanel::OpenWith(id);
    ++g_iPostsFromAction;
    // Adding 1000 keeps this line apart from the numbers the tests post themselves; opening with 0
    // posts 1000.
    PostNumbered(1000 + id);
  }
};

// Queues 1, the gamble event and 2. The gamble action appends 1000 behind 2, and the same Update
// goes on until that one has run too, giving 1, 2, 1000.
TEST_F(UIEventsTest, AnEventPostedByAnActionRunsInTheSamePass) {
  PostingGamble gamble;
  g_bcUI.SetPanel(80, &gamble);
  // The gamble window opens only when the player's unit exists; without this the action would do
  // nothing and post nothing.
  g_bcMyUnit.Set(&m_me);
  g_iPostsFromAction = 0;
  PostNumbered(1);
  g_bcUI.PostUIEventKind(UIE_GAMBLE_STATE0);
  PostNumbered(2);
  g_bcUI.Update();
  EXPECT_EQ(g_iPostsFromAction, 1);
  // The posted event ran after the ones already queued, in this pass.
  EXPECT_EQ(Lines(), (std::vector<std::string>{Numbered(1), Numbered(2), Numbered(1000)}));
  EXPECT_EQ(g_bcUI.GetPendingEventCount(), 0);
}

// The gamble event takes the first of the twenty slots and the numbers 0 to 18 fill the rest. When
// its action posts 1000, the events of the running pass still count as pending, so the queue is
// full and the post is dropped.
TEST_F(UIEventsTest, APostWhileTwentyArePendingIsLostThoughEarlierSlotsRan) {
  PostingGamble gamble;
  g_bcUI.SetPanel(80, &gamble);
  g_bcMyUnit.Set(&m_me);
  g_iPostsFromAction = 0;
  g_bcUI.PostUIEventKind(UIE_GAMBLE_STATE0);
  for (int i = 0; i < 19; ++i) PostNumbered(i);
  // Guards the setup: with even one slot free the action's post would fit and the test would check
  // something else.
  ASSERT_EQ(g_bcUI.GetPendingEventCount(), 20);
  g_bcUI.Update();
  EXPECT_EQ(g_iPostsFromAction, 1);
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 19u);
  // The last line is 18 and not 1000: the action's post was lost, not delayed.
  EXPECT_EQ(lines.back(), Numbered(18));
  EXPECT_EQ(g_bcUI.GetPendingEventCount(), 0);
}

TEST_F(UIEventsTest, KindsAbove72AreIgnoredAndRemoved) {
  for (int kind : {73, 200, -1}) {
    UIEvent event = MakeUIEvent(kind);
    // The same fields PostNumbered sends. If one of these kinds were taken for the numbered one,
    // it would write "9 T1809" and the comparison below would fail.
    event.a = 132;
    event.c = 9;
    g_bcUI.PostUIEvent(&event);
  }
  PostNumbered(3);
  g_bcUI.Update();
  EXPECT_EQ(Lines(), std::vector<std::string>{Numbered(3)});
  EXPECT_EQ(g_bcUI.GetPendingEventCount(), 0);
}

// One Update does more than drain the queue. With no event posted it also has to run the box's
// time-out, step the fishing gauge and poll both registered panels once.
TEST_F(UIEventsTest, TheTickTimesOutTheBoxesTicksTheGaugeAndPollsEveryWindow) {
  struct Counting : BCPlainPanel {
    using BCPlainPanel::BCPlainPanel;
    // Counts the calls, so that a second poll within one tick or a skipped window shows up as a
    // wrong number.
    void Poll() override { ++m_iPolls; }
    int m_iPolls = 0;
  };
  Counting a(3), b(40);
  g_bcUI.SetPanel(3, &a);
  g_bcUI.SetPanel(40, &b);
  // A fixed clock makes the box's time-out depend only on the advance below, not on how fast the
  // test runs.
  PlatSetFakeClock(100000);
  // The gauge runs while the player no longer fishes: its step stops it.
  g_bcMyUnit.Set(&m_me);
  g_bcUI.m_fishingGauge.m_bActive = 1;
  g_bcUI.ShowMsgBox("wait", MESSAGE_TYPE_COUNTDOWN_5, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
  ASSERT_TRUE(BoxOpen(0));
  g_bcUI.Update();
  EXPECT_EQ(a.m_iPolls, 1);
  EXPECT_EQ(b.m_iPolls, 1);
  EXPECT_EQ(g_bcUI.m_fishingGauge.m_bActive, 0);
  EXPECT_TRUE(BoxOpen(0));
  // 5100 ms takes the clock past the box's time-out. The Update before it ran at the opening time
  // and left the box open.
  PlatAdvanceFakeClock(5100);
  g_bcUI.Update();
  EXPECT_FALSE(BoxOpen(0));
  EXPECT_EQ(a.m_iPolls, 2);
}

// The chat-ban sub-code travels in `a` (the wrapper used to put it in `b`,
// so every name landed on the list).
TEST_F(UIEventsTest, ChatBanNoticesReadTheSubCodeFromA) {
  g_bcMyUnit.Set(&m_me);
  // The addressee "myname" matches the unit "MyName", so the comparison ignores case. Sub-code 25
  // only writes a notice about Bob and puts nobody on the list.
  g_bcUI.PostUIEventNames(UIE_CHAT_BAN_ADDED, "myname", "Bob", 25, 0);
  g_bcUI.Update();
  EXPECT_EQ(LastLine(), "'Bob' --> T1798");
  // The count is -1, not 0, as long as nothing has been put on the list.
  EXPECT_EQ(GetChatBanCount(), -1);

  // Five notices in one pass: sub-code 0 adds Bob, 14 refuses Carl, 0 adds Dora and then removes
  // her, and 25 answers the removal of Eve. Only Bob stays on the list.
  g_bcUI.PostUIEventNames(UIE_CHAT_BAN_ADDED, "MyName", "Bob", 0, 0);
  g_bcUI.PostUIEventNames(UIE_CHAT_BAN_ADDED, "MyName", "Carl", 14, 0);
  g_bcUI.PostUIEventNames(UIE_CHAT_BAN_ADDED, "MyName", "Dora", 0, 0);
  g_bcUI.PostUIEventNames(UIE_CHAT_BAN_REMOVED, "MyName", "Dora", 0, 0);
  g_bcUI.PostUIEventNames(UIE_CHAT_BAN_REMOVED, "MyName", "Eve", 25, 0);
  g_bcUI.Update();
  ASSERT_EQ(GetChatBanCount(), 1);
  EXPECT_STREQ(GetChatBanName(0), "Bob");
  std::vector<std::string> lines = Lines();
  // One line from the notice before plus five from this pass, so lines[1] is Bob's adding and
  // lines[2] Carl's refusal.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "T1494BobT1495T106");
  EXPECT_EQ(lines[2], "T1800");
  EXPECT_EQ(lines[4], "T1494DoraT1495T108");
  EXPECT_EQ(lines[5], "T1494EveT1495T107");
}

TEST_F(UIEventsTest, ChatBanNoticesForAnotherPlayerChangeNothing) {
  g_bcMyUnit.Set(&m_me);
  // Crosses both kinds with the sub-codes used above, including 0, which would change the list if
  // the notice were taken as the player's own.
  for (int kind : {UIE_CHAT_BAN_ADDED, UIE_CHAT_BAN_REMOVED})
    for (int a : {0, 14, 25}) g_bcUI.PostUIEventNames(kind, "Someone", "Bob", a, 0);
  g_bcUI.Update();
  EXPECT_EQ(GetChatBanCount(), -1);
  EXPECT_TRUE(Lines().empty());
  // Without a player unit nobody is addressed.
  g_bcMyUnit.ClearUnit();
  // The addressee is the fixture's name, yet with no unit registered there is nothing to compare
  // it with and the notice is dropped.
  g_bcUI.PostUIEventNames(UIE_CHAT_BAN_ADDED, "MyName", "Bob", 0, 0);
  g_bcUI.Update();
  EXPECT_EQ(GetChatBanCount(), -1);
  EXPECT_TRUE(Lines().empty());
}

// Both names use all 16 bytes. If the first lost a byte it would no longer match the player, and
// if a terminator were missing the printed name would run on into what follows it.
TEST_F(UIEventsTest, TwoSixteenByteNamesFitWithTheirTerminators) {
  std::strcpy(m_me.m_szNickName, "ABCDEFGHIJKLMNOP");
  g_bcMyUnit.Set(&m_me);
  g_bcUI.PostUIEventNames(UIE_CHAT_BAN_ADDED, "ABCDEFGHIJKLMNOP", "qrstuvwxyz012345", 25, 0);
  g_bcUI.Update();
  EXPECT_EQ(LastLine(), "'qrstuvwxyz012345' --> T1798");
}

TEST_F(UIEventsTest, LongTextsAndNamesAreCutOnACharacterBoundary) {
  // "ab" then double-byte characters: 103 bytes would split the 52nd.
  std::string text = "ab";
  for (int i = 0; i < 60; ++i) text += "\xB0\xA1";
  g_bcUI.PostUIEventText(UIE_TALK_WINDOW_OPEN, text.c_str());
  // The name is marked directly, before the drain. The removal event carries 300 of the same
  // letter, and only a cut to exactly 103 bytes makes it equal to this entry.
  AddMarkedName(std::string(103, 'x').c_str());
  g_bcUI.PostUIEventText(UIE_MARK_NAME_REMOVE, std::string(300, 'x').c_str());
  g_bcUI.Update();
  // A partner name longer than the 16 bytes of a name opens no window.
  EXPECT_EQ(g_bcUI.m_talkWindows.m_pHead, nullptr);
  // The 300-byte name reached the set cut to its 103 bytes.
  EXPECT_EQ(IsMarkedName(std::string(103, 'x').c_str()), 0);

  // A 16-byte name field: "a" and seven characters fit, the eighth would
  // split at byte 16.
  std::string name = "a";
  // Builds 21 bytes: one single-byte letter and ten pairs. The odd start makes a plain cut at 16
  // fall in the middle of a pair.
  for (int i = 0; i < 10; ++i) name += "\xB0\xA1";
  std::strcpy(m_me.m_szNickName, "MyName");
  g_bcMyUnit.Set(&m_me);
  g_bcUI.PostUIEventNames(UIE_CHAT_BAN_ADDED, "MyName", name.c_str(), 0, 0);
  // Forty single-byte letters have no pair to split, so this name keeps the full 16 bytes, while
  // the one before it keeps 15.
  g_bcUI.PostUIEventNames(UIE_CHAT_BAN_ADDED, "MyName", std::string(40, 'n').c_str(), 0, 0);
  g_bcUI.Update();
  // The event's name field keeps 16 bytes on a character boundary: both
  // names reach the list whole and ended.
  ASSERT_EQ(GetChatBanCount(), 2);
  // One byte for the "a" and seven pairs: 1 + 7 * 2 = 15.
  EXPECT_EQ(std::strlen(GetChatBanName(0)), 15u);
  EXPECT_EQ(std::string(GetChatBanName(1)), std::string(16, 'n'));
}

// Compares the bytes of the cut name, not just its length, so a name of the right size with
// damaged characters would be noticed.
TEST_F(UIEventsTest, LongNameIsCutOnABoundary) {
  std::string name = "a";
  for (int i = 0; i < 10; ++i) name += "\xB0\xA1";
  g_bcMyUnit.Set(&m_me);
  g_bcUI.PostUIEventNames(UIE_CHAT_BAN_ADDED, "MyName", name.c_str(), 0, 0);
  g_bcUI.Update();
  ASSERT_EQ(GetChatBanCount(), 1);
  EXPECT_EQ(std::string(GetChatBanName(0)), name.substr(0, 15));
}

// In zone 31 the event only enters a delayed call, which the delayed-call list makes once its time
// has come. In zone 12 the mode changes during the Update itself.
TEST_F(UIEventsTest, Kind14ChangesTheMenuFiveSecondsLaterInZone31AndAtOnceElsewhere) {
  g_bcDelayedCallList.Init();
  PlatSetFakeClock(50000);
  g_bcInGameMenu.Reset();
  g_iCurrentZone = 12;
  g_bcUI.PostUIEventKind(UIE_INGAME_MENU_MODE1);
  g_bcUI.Update();
  EXPECT_EQ(g_bcInGameMenu.GetMode(), 1);

  g_bcInGameMenu.Reset();
  g_iCurrentZone = 31;
  g_bcUI.PostUIEventKind(UIE_INGAME_MENU_MODE1);
  g_bcUI.Update();
  EXPECT_EQ(g_bcInGameMenu.GetMode(), 0);
  // A run at the time of posting comes first, then one at 4999 ms and one at 5000 ms, which pins
  // the delay to the millisecond.
  g_bcDelayedCallList.Run();
  PlatAdvanceFakeClock(4999);
  g_bcDelayedCallList.Run();
  EXPECT_EQ(g_bcInGameMenu.GetMode(), 0);
  PlatAdvanceFakeClock(1);
  g_bcDelayedCallList.Run();
  EXPECT_EQ(g_bcInGameMenu.GetMode(), 1);
  // Exactly once: the entry is gone.
  g_bcInGameMenu.Reset();
  PlatAdvanceFakeClock(10000);
  g_bcDelayedCallList.Run();
  EXPECT_EQ(g_bcInGameMenu.GetMode(), 0);
  // The list is global and the fixture does not empty it, so no entry may be left for a later
  // test.
  g_bcDelayedCallList.Clear();
}

TEST_F(UIEventsTest, ZoneBoundMenuModes) {
  struct Case {
    int kind, zone, mode;
  };
  // For each zone-bound mode the table has the zones that allow it and a neighbour that does not;
  // a refused event leaves mode 0. Mode 5 is tried in zone 1 only.
  const Case cases[] = {{UIE_INGAME_MENU_MODE3, 24, 3}, {UIE_INGAME_MENU_MODE3, 25, 3}, {UIE_INGAME_MENU_MODE3, 26, 0},
                        {UIE_INGAME_MENU_MODE4, 26, 4}, {UIE_INGAME_MENU_MODE4, 25, 0}, {UIE_INGAME_MENU_MODE6, 30, 6},
                        {UIE_INGAME_MENU_MODE6, 31, 0}, {UIE_INGAME_MENU_MODE7, 37, 7}, {UIE_INGAME_MENU_MODE7, 38, 7},
                        {UIE_INGAME_MENU_MODE7, 39, 0}, {UIE_INGAME_MENU_MODE5, 1, 5}};
  for (const Case& c : cases) {
    // The zones are below 100, so the number names both parts of the failing case.
    SCOPED_TRACE(c.kind * 100 + c.zone);
    // Without the reset a refused event would show the mode of the case before instead of 0.
    g_bcInGameMenu.Reset();
    g_iCurrentZone = c.zone;
    g_bcUI.PostUIEventKind(c.kind);
    g_bcUI.Update();
    EXPECT_EQ(g_bcInGameMenu.GetMode(), c.mode);
  }
}

TEST_F(UIEventsTest, Kind32ShowsABoxOutsideEdition0OnlyAndKind33Never) {
  // Three times either price is beyond 32 bits (9000000000 and 15000000000), so a total worked out
  // in a 32-bit integer would print wrong digits. The "<BR>" checks that only the name in front of
  // it is shown.
  g_bcVoDefMgr.AddDef(new PricedDef(40007, "Potion<BR>heals", 3000000000LL, 5000000000LL), 40007);
  for (int nation : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(nation);
    g_iNationCode = nation;
    // A box left open by the previous nation would otherwise pass for one opened by this event.
    Box(0)->Close();
    // Nations 1 and 3 put the count and the price in front of the name; 0, 2 and 4 put the name
    // first.
    const bool countFirst = nation == 1 || nation == 3;
    g_bcUI.PostUIEventInt2(UIE_ITEM_PRICE_NOTICE, 40007, 3);
    g_bcUI.Update();
    // The first notice uses the second price: 3 * 5000000000 = 15000000000.
    std::string expected = countFirst ? "'3T263,15000000000T58-Potion' T1397" : "'Potion-3T263,15000000000T58' T1397";
    EXPECT_EQ(LastLine(), expected);
    EXPECT_EQ(BoxOpen(0), nation != 0);
    if (nation != 0) {
      EXPECT_NE(BoxText(0).find("15000000000"), std::string::npos);
    }

    Box(0)->Close();
    g_bcUI.PostUIEventInt2(UIE_ITEM_PRICE_NOTICE2, 40007, 3);
    g_bcUI.Update();
    // The second notice uses the first price, 3 * 3000000000 = 9000000000, and never opens a box,
    // whatever the nation.
    expected = countFirst ? "T14963T263,9000000000T58-PotionT1493 T1396" : "T1496Potion-3T263,9000000000T58T1493 T1396";
    EXPECT_EQ(LastLine(), expected);
    EXPECT_FALSE(BoxOpen(0));
  }
  // A definition that does not exist writes nothing.
  size_t before = Lines().size();
  g_bcUI.PostUIEventInt2(UIE_ITEM_PRICE_NOTICE, 40008, 3);
  g_bcUI.Update();
  EXPECT_EQ(Lines().size(), before);
}

TEST_F(UIEventsTest, ResultTexts) {
  struct Case {
    int kind, a, e;
    const char* line;
    bool box;
  };
  // Field a picks the text and, in the rows that print a bracketed number, e supplies it: a = 4
  // with e = 7 gives "T1679[7]T1680". The last row expects a line that is there but empty.
  const Case cases[] = {
      {UIE_RESULT501, 4, 7, "T1679[7]T1680", true}, {UIE_RESULT501, 1, 0, "T502", true},
      {UIE_RESULT501, 9, 0, "T55", true},           {UIE_RESULT153, 2, 0, "T54", true},
      {UIE_RESULT153, 4, 2, "T1704[2]T1680", true}, {UIE_RESULT434, 5, 8, "T1742[8]T1680", true},
      {UIE_RESULT434, 3, 0, "T12", true},           {UIE_TEXT905_RESULT, 0, 0, "T908", true},
      {UIE_TEXT1445_RESULT, 18, 0, "T1446", true},  {UIE_RESULT1654, 1, 0, "T1655", false},
      {UIE_RESULT1654, 7, 0, "T55", false},         {UIE_TEXT400_NOTICE, 1, 0, "T400", false},
      {UIE_TEXT1763_NOTICE, 0, 0, "T1763", false},  {UIE_ITEM_NOTICE1669, 22, 0, "T1670", false},
      {UIE_ITEM_NOTICE1669, 3, 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.a));
    Box(0)->Close();
    // Counting the lines, and not only comparing the last one, catches an event that writes
    // nothing while an equal line stands from before, and one that writes twice.
    int before = g_bcSystemChatQueue.GetCount();
    UIEvent event = MakeUIEvent(c.kind);
    event.a = c.a;
    event.e = c.e;
    g_bcUI.PostUIEvent(&event);
    g_bcUI.Update();
    EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before + 1);
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(BoxOpen(0), c.box);
    if (c.box) {
      EXPECT_EQ(BoxText(0), c.line);
    }
  }
  // Result 0 of kind 54: the line and the box have their own texts.
  g_bcUI.PostUIEventInt(UIE_RESULT153, 0);
  g_bcUI.Update();
  EXPECT_EQ(LastLine(), "T153");
  EXPECT_EQ(BoxText(0), "T165");
  // A code without a row writes nothing.
  int before = g_bcSystemChatQueue.GetCount();
  // Code 5 has no text in any of these four kinds, so neither a line nor a fallback text may
  // appear.
  for (int kind : {UIE_TEXT905_RESULT, UIE_TEXT1445_RESULT, UIE_TEXT400_NOTICE, UIE_TEXT594_BOX})
    g_bcUI.PostUIEventInt(kind, 5);
  g_bcUI.Update();
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before);
}

// The type-0 box has no button and no time-out and takes every click while
// it is shown, so Escape closes it; then clicks reach the game again.
TEST_F(UIEventsTest, Kind41OpensATypeZeroBoxThatEscapeCloses) {
  g_bcUI.PostUIEventInt(UIE_TEXT1464_BOX, 1);
  g_bcUI.Update();
  EXPECT_TRUE(BoxOpen(0));
  EXPECT_EQ(Box(0)->m_iType, MESSAGE_TYPE_NOTICE);
  EXPECT_EQ(BoxText(0), "T1464");
  // Posted while the first box is still shown: box 0 takes over the new text instead of keeping
  // the old one.
  g_bcUI.PostUIEventInt(UIE_TEXT1464_BOX, 0);
  g_bcUI.Update();
  EXPECT_EQ(BoxText(0), "T1465");
  EXPECT_EQ(g_bcUI.MsgBoxOnLButtonUp(10, 10), 1) << "the shown box takes the click";
  // 27 is the Escape key. The return value 1 says that the key was used up by the box.
  EXPECT_EQ(g_bcUI.OnKeyDown(27), 1);
  EXPECT_FALSE(BoxOpen(0));
  EXPECT_EQ(g_bcUI.MsgBoxOnLButtonUp(10, 10), 0) << "the click goes to the game";
}

// The notice names a stone and the one with the next id. If the next stone should exist but its
// definition is not loaded, the whole line is withheld; if the ladder has no next stone, the line
// appears with empty brackets.
TEST_F(UIEventsTest, Kind69NeedsBothStones) {
  g_bcVoDefMgr.AddDef(new PricedDef(49586, "Stone1", 0, 0), 49586);
  g_bcVoDefMgr.AddDef(new PricedDef(49590, "Stone5", 0, 0), 49590);
  // This id has a definition but lies just past the top stone 49590, so it tests the lookup of the
  // next stone and not a missing name.
  g_bcVoDefMgr.AddDef(new PricedDef(49591, "Stray", 0, 0), 49591);
  UIEvent event = MakeUIEvent(UIE_ITEM_TRANSFER_NOTICE);
  event.a = 49586;
  event.c = 9;
  event.e = 2;
  g_bcUI.PostUIEvent(&event);  // the next stone 49587 has no definition
  g_bcUI.Update();
  EXPECT_TRUE(Lines().empty());
  // The top stone and an id past it have no next stone: the line shows
  // without a next name (the ladder is never read past its end).
  for (int stray : {49590, 49591}) {
    event.a = stray;
    g_bcUI.PostUIEvent(&event);
    g_bcUI.Update();
    EXPECT_EQ(LastLine(),
              std::string("[") + (stray == 49590 ? "Stone5" : "Stray") + "]T1803 4T1599 T1598 --> [] 2T263");
  }
  // With 49587 now defined, the event that wrote nothing at the start of the test writes its line
  // with both names.
  g_bcVoDefMgr.AddDef(new PricedDef(49587, "Stone2", 0, 0), 49587);
  event.a = 49586;
  g_bcUI.PostUIEvent(&event);
  g_bcUI.Update();
  EXPECT_EQ(LastLine(), "[Stone1]T1803 4T1599 T1598 --> [Stone2] 2T263");
}

TEST_F(UIEventsTest, Kind58AsksWithTheNameKeptInTheBox) {
  g_bcUI.PostUIEventText(UIE_CONFIRM_NAME1752, "Guildless");
  g_bcUI.Update();
  EXPECT_TRUE(BoxOpen(0));
  EXPECT_EQ(Box(0)->m_iType, MESSAGE_TYPE_YES_NO);
  EXPECT_EQ(BoxText(0), "'Guildless'T1752");
  // The bare name is stored beside the question, without the quotes and the text around it.
  EXPECT_STREQ(Box(0)->GetExtraText(0), "Guildless");
}

TEST_F(UIEventsTest, CampaignAndBlackHoleWindows) {
  BCPlainPanel campaign(54), campaign2(61), blackHole(81), inventory(0);
  g_bcUI.SetPanel(54, &campaign);
  g_bcUI.SetPanel(61, &campaign2);
  g_bcUI.SetPanel(81, &blackHole);
  g_bcUI.SetPanel(0, &inventory);
  // Set by hand, since the results are about windows that are already open; the test then sees
  // which of them is closed.
  campaign.m_bVisible = campaign2.m_bVisible = 1;
  g_bcUI.PostUIEventInt(UIE_CAMPAIGN_RESULT, 3);
  g_bcUI.Update();
  EXPECT_EQ(BoxText(0), "T605");
  EXPECT_EQ(campaign.m_bVisible, 1);
  // Result 0 of the second campaign closes the panel in slot 61 only; the one in slot 54 stays
  // open.
  g_bcUI.PostUIEventInt(UIE_CAMPAIGN2_RESULT, 0);
  g_bcUI.Update();
  EXPECT_EQ(BoxText(0), "T611");
  EXPECT_EQ(campaign.m_bVisible, 1);
  EXPECT_EQ(campaign2.m_bVisible, 0);

  inventory.m_bVisible = 1;
  // Opening this window hides the panel in slot 0 and passes 1 to OpenWith.
  g_bcUI.PostUIEventKind(UIE_BLACKHOLE_INFO_OPEN2);
  g_bcUI.Update();
  EXPECT_EQ(blackHole.m_iOpenedWith, 1);
  EXPECT_EQ(inventory.m_bVisible, 0);
  // Shown already: not opened again.
  g_bcUI.PostUIEventKind(UIE_BLACKHOLE_INFO_OPEN);
  g_bcUI.Update();
  EXPECT_EQ(blackHole.m_iOpenWithCount, 1);
  g_bcUI.PostUIEventKind(UIE_BLACKHOLE_INFO_CLOSE);
  g_bcUI.Update();
  EXPECT_EQ(blackHole.m_bVisible, 0);
  EXPECT_EQ(LastLine(), "T1471");
  // Hidden: the close writes nothing.
  g_bcUI.PostUIEventKind(UIE_BLACKHOLE_INFO_CLOSE);
  g_bcUI.Update();
  // The single line is the one from closing the visible window. The campaign results showed their
  // texts in the box alone, and neither opening wrote a line.
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(UIEventsTest, GambleWindowOpensOnlyWithThePlayersUnit) {
  BCPlainPanel gamble(80);
  g_bcUI.SetPanel(80, &gamble);
  // Run before the unit is registered: the event is used up without effect and is not kept until a
  // unit appears, as the count of 3 further down confirms.
  g_bcUI.PostUIEventKind(UIE_GAMBLE_STATE1);
  g_bcUI.Update();
  EXPECT_EQ(gamble.m_iOpenWithCount, 0);
  g_bcMyUnit.Set(&m_me);
  // Posted with state 0 last, so the value 0 in m_iOpenedWith also shows that the three ran in
  // posting order.
  for (int kind : {UIE_GAMBLE_STATE2, UIE_GAMBLE_STATE1, UIE_GAMBLE_STATE0}) g_bcUI.PostUIEventKind(kind);
  g_bcUI.Update();
  EXPECT_EQ(gamble.m_iOpenWithCount, 3);
  EXPECT_EQ(gamble.m_iOpenedWith, 0);
}

// Each kind whose action belongs to a window or subsystem not built yet
// reaches its stand-in with the event's fields.
TEST_F(UIEventsTest, StandInKindsReachTheirStandInsWithTheFields) {
  // The panels are held by pointer, so growing the vector does not move them and the addresses
  // given to SetPanel stay valid.
  std::vector<std::unique_ptr<BCPlainPanel>> panels;
  for (int index : {20, 25, 46, 47, 79, 80, 98}) {
    panels.push_back(std::make_unique<BCPlainPanel>(index));
    g_bcUI.SetPanel(index, panels.back().get());
  }
  g_bcMyUnit.Set(&m_me);
  // The dialog's open without an NPC dialog opens nothing.
  {
    UIEvent event = MakeUIEvent(UIE_NPC_DIALOG_OPEN);
    event.a = 11;
    event.c = 12;
    g_bcUI.PostUIEvent(&event);
    g_bcUI.Update();
    for (const auto& panel : panels) EXPECT_EQ(panel->m_bVisible, 0) << panel->m_iPanelId;
    EXPECT_EQ(g_bcUI.GetPendingEventCount(), 0);
  }

  // (The make-500 windows' result records reach the real windows: their own tests.)
  // (The gamble window's results reach the real window: its own tests.)

  // Without their windows the window kinds do nothing.
  for (int index : {20, 25, 46, 47, 79, 80, 98}) g_bcUI.SetPanel(index, nullptr);
  for (int kind : {UIE_CONSIGNMENT_LIST, UIE_HALL_OF_FAME_READY, UIE_MAKE500_RESULT, UIE_GAMBLE_RESULT})
    g_bcUI.PostUIEventKind(kind);
  g_bcUI.Update();
}

// The hall-of-fame answer's event marks the list in slot 98 ready.
TEST_F(UIEventsTest, TheHallOfFameEventMarksTheListReady) {
  BCHallOfFameListPanel fame;
  g_bcUI.SetPanel(98, &fame);
  ASSERT_EQ(fame.m_bReady.load(), 0);
  g_bcUI.PostUIEventKind(UIE_HALL_OF_FAME_READY);
  g_bcUI.Update();
  EXPECT_EQ(fame.m_bReady.load(), 1);
}
}  // namespace

namespace {
// Covers the kinds that act on the NPC dialog: first with no dialog registered, then each against
// a visible one, and last the conditions under which the reopening is refused.
TEST_F(UIEventsTest, NpcDialogKindsNeedTheDialog) {
  for (int kind :
       {UIE_NPC_DIALOG_PAGE, UIE_NPC_DIALOG_CLOSE, UIE_NPC_DIALOG_OPEN, UIE_NPC_DIALOG_REOPEN, UIE_NPC_DIALOG_RESTART})
    g_bcUI.PostUIEventInt2(kind, 5, 6);
  g_bcUI.Update();  // without the dialog there is nothing to open or close

  // Script 6 is drawn on picture 2.
  ASSERT_EQ(g_bcScriptTable.Alloc(1), 1);
  g_bcScriptTable.GetAt(0)->iId = 6;
  // The opening kinds copy this value into the dialog's m_iImageIndex, which is compared with 2
  // below.
  g_bcScriptTable.GetAt(0)->iValue1 = 2;
  BCNpcDialog dialog;
  // The slot points to a local, and the fixture does not clear it, so the test must do so before
  // it returns.
  g_bcUI.m_apNpcDialogs[0] = &dialog;
  g_bcMyUnit.Set(&m_me);
  struct Case {
    int kind;
    int shown;  // the dialog afterwards
    int mode;
  };
  // Page and close hide the dialog, while the other three leave it shown. The mode is compared
  // only where the dialog is shown, and only the reopening sets 3.
  const Case cases[] = {
      {UIE_NPC_DIALOG_PAGE, 0, 0},   {UIE_NPC_DIALOG_CLOSE, 0, 0},   {UIE_NPC_DIALOG_OPEN, 1, 0},
      {UIE_NPC_DIALOG_REOPEN, 1, 3}, {UIE_NPC_DIALOG_RESTART, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    dialog.m_bVisible = 1;
    // Mode 9 and NPC kind 0 are values no case expects, so a field that the action failed to write
    // is noticed.
    dialog.m_iMode = 9;
    dialog.m_iNpcKind = 0;
    UIEvent event = MakeUIEvent(c.kind);
    // The page record of kind 0: a script record the quest page reads.
    event.object = reinterpret_cast<intptr_t>(g_bcScriptTable.GetAt(0));
    event.a = c.kind == UIE_NPC_DIALOG_PAGE ? 5 : 88;
    event.c = 6;
    g_bcUI.PostUIEvent(&event);
    g_bcUI.Update();
    EXPECT_EQ(dialog.m_bVisible, c.shown);
    if (c.shown) {
      EXPECT_EQ(dialog.m_iMode, c.mode);
      EXPECT_EQ(dialog.m_iNpcKind, 88);
      EXPECT_EQ(dialog.m_iScriptId, 6);
      EXPECT_EQ(dialog.m_iImageIndex, 2);
      EXPECT_EQ(dialog.m_iTextIndex, 0);
    }
  }
  // The reopening needs the player's unit and an NPC id.
  g_bcMyUnit.ClearUnit();
  // Posted while there is no unit, which is then registered before the drain. The dialog opens, so
  // the condition is tested when the action runs and not when the event is posted.
  g_bcUI.PostUIEventInt2(UIE_NPC_DIALOG_REOPEN, 88, 6);
  g_bcMyUnit.Set(&m_me);
  g_bcUI.Update();
  EXPECT_EQ(dialog.m_bVisible, 1) << "the unit exists when the event runs";
  EXPECT_EQ(dialog.m_iMode, 3);
  g_bcMyUnit.ClearUnit();
  // Here the unit is missing during the drain, and the dialog shown by the step before is hidden.
  g_bcUI.PostUIEventInt2(UIE_NPC_DIALOG_REOPEN, 88, 6);
  g_bcUI.Update();
  EXPECT_EQ(dialog.m_bVisible, 0);
  g_bcMyUnit.Set(&m_me);
  // The unit is back, but c is 0: the dialog, hidden by the step before, has to stay hidden.
  g_bcUI.PostUIEventInt2(UIE_NPC_DIALOG_REOPEN, 88, 0);
  g_bcUI.Update();
  EXPECT_EQ(dialog.m_bVisible, 0);
  // Both are globals outside the fixture's clean-up: the slot would keep the address of a dead
  // local, and the table would keep script 6.
  g_bcUI.m_apNpcDialogs[0] = nullptr;
  g_bcScriptTable.Clear();
}

// Closing one talk window must leave the other in the list. Opening writes no system line, so the
// two lines at the end come from the window that went and from the marked name.
TEST_F(UIEventsTest, NameAndTalkNotices) {
  g_bcUI.PostUIEventText(UIE_TALK_WINDOW_OPEN, "Stays");
  g_bcUI.PostUIEventText(UIE_TALK_WINDOW_OPEN, "Gone");
  g_bcUI.Update();
  ASSERT_NE(g_bcUI.m_talkWindows.Find("Gone"), nullptr);
  g_bcUI.PostUIEventText(UIE_TALK_WINDOW_GONE, "Gone");
  g_bcUI.PostUIEventText(UIE_MARK_NAME_ADD, "Marky");
  g_bcUI.Update();
  EXPECT_EQ(g_bcUI.m_talkWindows.Find("Gone"), nullptr);
  ASSERT_NE(g_bcUI.m_talkWindows.m_pHead, nullptr);
  EXPECT_STREQ(g_bcUI.m_talkWindows.m_pHead->m_szName, "Stays");
  // The talk windows made by the events stay in the global list until released, and the fixture
  // does not do it.
  g_bcUI.m_talkWindows.Release();
  EXPECT_EQ(IsMarkedName("Marky"), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"'Gone'T561", "T1494MarkyT1495T241"}));
}

// Kind 18 empties the player's alliance name through the unit
// (BCVoUnit::SetGuildYonhabName) and clears its alliance flag, on success
// only.
TEST_F(UIEventsTest, Kind18LeavesTheAllianceOnlyOnSuccess) {
  BSUnitPD record;
  // The record is a local that the unit only points to, so the pointer is taken back at the end of
  // the test while the unit lives on.
  m_me.m_unitPD = &record;
  g_bcMyUnit.Set(&m_me);
  m_me.SetGuildYonhabName("Allies");
  record.m_byAllianceFlag = 1;
  g_bcUI.PostUIEventText(UIE_TEXT951_RESULT, "Allies");
  g_bcUI.Update();
  EXPECT_EQ(LastLine(), "'Allies'T951");
  EXPECT_EQ(BoxText(0), "'Allies'T951");
  EXPECT_STREQ(m_me.GetGuildYonhabName(), "");
  EXPECT_EQ(m_me.GetGuildYonhabNameLength(), 0);
  EXPECT_EQ(record.m_byAllianceFlag, 0);
  // Name and flag are filled again, because the success above emptied them and a failure could not
  // be seen to spare them.
  m_me.SetGuildYonhabName("Kept");
  record.m_byAllianceFlag = 1;
  // Result 1 has its own text, and 7 falls to the general one; neither may touch the alliance.
  for (int a : {1, 7}) {
    UIEvent event = MakeUIEvent(UIE_TEXT951_RESULT);
    event.a = a;
    g_bcUI.PostUIEvent(&event);
    g_bcUI.Update();
    EXPECT_EQ(LastLine(), a == 1 ? "T54" : "T55");
    EXPECT_STREQ(m_me.GetGuildYonhabName(), "Kept");
    EXPECT_EQ(record.m_byAllianceFlag, 1);
  }
  m_me.m_unitPD = nullptr;
}

// Kind 17 sets the state byte of every entry of the id in the player's
// unit (BCVoUnit::SetSkillRank); other ids keep theirs, and without the
// player's unit nothing changes.
TEST_F(UIEventsTest, Kind17SetsTheStateOfTheUnitsEntriesOfTheId) {
  // Both entries start with rank 2 and level 5, so a change to the wrong entry or the wrong byte
  // shows.
  ASSERT_EQ(m_me.AddSkill(31, 2, 5), 1);
  ASSERT_EQ(m_me.AddSkill(32, 2, 5), 1);
  g_bcUI.PostUIEventInt2(UIE_UNIT_STATE_SET, 31, 4);
  g_bcUI.Update();
  EXPECT_EQ(m_me.FindSkill(31)[SKILL_ENTRY_RANK], 2) << "no player's unit yet";
  g_bcMyUnit.Set(&m_me);
  // Posted again because the first event was used up without a unit; it is not kept until one
  // appears.
  g_bcUI.PostUIEventInt2(UIE_UNIT_STATE_SET, 31, 4);
  g_bcUI.Update();
  EXPECT_EQ(m_me.FindSkill(31)[SKILL_ENTRY_RANK], 4);
  EXPECT_EQ(m_me.FindSkill(31)[SKILL_ENTRY_LEVEL], 5);
  EXPECT_EQ(m_me.FindSkill(32)[SKILL_ENTRY_RANK], 2);
}

TEST_F(UIEventsTest, ItemResultsByItemAndResult) {
  struct Case {
    int item, result;
    const char* line;
    bool box;
  };
  // A null line means that nothing is written. Items 30011 and 30014 answer results 0 and 1 with a
  // box and a line; 30015 and 30016 write a line only and have a third text for other results,
  // tried with 4 and 9. Result 2 of 30011 is silent.
  const Case cases[] = {{30011, 1, "T1563", true},  {30011, 0, "T1564", true},  {30014, 1, "T1685", true},
                        {30014, 0, "T1686", true},  {30015, 0, "T1236", false}, {30015, 1, "T1235", false},
                        {30015, 4, "T1237", false}, {30016, 0, "T1674", false}, {30016, 1, "T1673", false},
                        {30016, 9, "T1675", false}, {30011, 2, nullptr, false}, {30012, 1, nullptr, false},
                        {30013, 0, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item * 10 + c.result);
    Box(0)->Close();
    int before = g_bcSystemChatQueue.GetCount();
    // The result travels in a and the item id in c, the reverse of the order in the table.
    g_bcUI.PostUIEventInt2(UIE_ITEM30011_RESULT, c.result, c.item);
    g_bcUI.Update();
    EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before + (c.line ? 1 : 0));
    if (c.line) {
      EXPECT_EQ(LastLine(), c.line);
    }
    EXPECT_EQ(BoxOpen(0), c.box);
  }
}

TEST_F(UIEventsTest, DefinitionNameNotices) {
  g_bcVoDefMgr.AddDef(new PricedDef(40020, "Blade<BR>sharp", 0, 0), 40020);
  struct Case {
    int kind, a, c, e;
    const char* line;
  };
  // These notices print the whole definition name, "<BR>" included, unlike the price notices,
  // which stop in front of it. With the unknown id 40021 the item notice still writes a line, but
  // an empty one.
  const Case cases[] = {
      {UIE_DEF_NAME_NOTICE, 40020, 0, 0, "[Blade<BR>sharp] - T1570"},
      {UIE_ITEM_NOTICE1669, 0, 40020, 0, "'Blade<BR>sharp' T1669"},
      {UIE_ITEM_NOTICE1669, 0, 40021, 0, ""},
      {UIE_RESULT1654, 0, 40020, 0, "[Blade<BR>sharp]T1654"},
      {UIE_RESULT1654, 4, 40020, 3, "T1694[Blade<BR>sharp][3]T1680"},
      {UIE_RESULT126, 126, 0, 0, "T1783"},
      {UIE_RESULT126, 136, 0, 0, "T1818"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    UIEvent event = MakeUIEvent(c.kind);
    event.a = c.a;
    event.c = c.c;
    event.e = c.e;
    g_bcUI.PostUIEvent(&event);
    g_bcUI.Update();
    EXPECT_EQ(LastLine(), c.line);
  }
  // A definition that is not loaded, and the codes without a row, write
  // nothing.
  int before = g_bcSystemChatQueue.GetCount();
  // Silence is the rule for these: the id 40021 that gives an empty line in the item notice gives
  // none here.
  g_bcUI.PostUIEventInt(UIE_DEF_NAME_NOTICE, 40021);
  g_bcUI.PostUIEventInt2(UIE_RESULT1654, 0, 40021);
  g_bcUI.PostUIEventInt(UIE_RESULT126, 130);
  g_bcUI.PostUIEventInt2(UIE_ADAPTER_REPORT_REQUEST, 36, 5);
  g_bcUI.Update();
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before);
}

TEST_F(UIEventsTest, Kind45WritesTheLocalDate) {
  // The notice prints local time, so the zone is fixed to make the expected hour hold on any
  // machine; tzset makes the C library take the new value.
  setenv("TZ", "UTC", 1);
  tzset();
  // With a = 0 nothing is written although the time itself is valid.
  g_bcUI.PostUIEventInt2(UIE_DATE_NOTICE, 0, 86400);
  g_bcUI.Update();
  EXPECT_TRUE(Lines().empty());
  // 2001-09-09 01:46:40 UTC.
  g_bcUI.PostUIEventInt2(UIE_DATE_NOTICE, 1, 1000000000);
  g_bcUI.Update();
  // The numbers have no leading zeros and the month counts from 1, so September prints as 9 and
  // one o'clock as 1.
  EXPECT_EQ(LastLine(), "T16352001T417 9T418 9T419 1T420 46T421 40T422]");
}

TEST_F(UIEventsTest, Kind46ExpandsTheChatInputOnce) {
  // The input starts with a size of 80. Both events report 400, so the second leaves the size
  // where the first put it.
  TextInputMgr input(80, 0, 0, nullptr, nullptr, nullptr);
  g_pChatInput = &input;
  g_bcUI.PostUIEventKind(UIE_CHAT_BUFFER_EXPAND);
  g_bcUI.PostUIEventKind(UIE_CHAT_BUFFER_EXPAND);
  g_bcUI.Update();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Expand Chat Buffer[400]", "Expand Chat Buffer[400]"}));
  // The global must not outlive the local input. The event posted next also shows that without an
  // input no line is written.
  g_pChatInput = nullptr;
  g_bcUI.PostUIEventKind(UIE_CHAT_BUFFER_EXPAND);
  g_bcUI.Update();
  EXPECT_EQ(Lines().size(), 2u);
}
}  // namespace

namespace {
// An object that keeps where it entered the world.
struct PlacedObject : BCVoObject {
  using BCVoObject::EnterWorld;
  // Keeps the position and the triangle it is given instead of entering a world, and returns 1 as
  // success so that the caller goes on to register the object.
  int EnterWorld(float x, float y, float z, int navTriangle, int, int) override {
    m_vAt = Vec3{x, y, z};
    m_iEnteredTri = navTriangle;
    ++m_iEntered;
    return 1;
  }
  // Only counts, so a test can require that the object was registered for updates exactly once.
  int RegisterUpdate() override { return ++m_iUpdates; }
  Vec3 m_vAt;
  int m_iEnteredTri = 0, m_iEntered = 0, m_iUpdates = 0;
};
// Plain pointers for looking at the objects; the instance manager deletes them, so they must not
// be used after its ClearAll.
std::vector<PlacedObject*> g_made;
// A definition whose instances are PlacedObjects, each also noted in g_made, so a test sees how
// many an event made and where they went.
struct EffectDef : BCVoObjectDef {
  EffectDef(int id) : BCVoObjectDef(&g_bcVoDefMgr, id) {}
  BCVoObject* NewInstance() override {
    g_made.push_back(new PlacedObject);
    return g_made.back();
  }
};
// Depends on all three arguments, so a wrong coordinate or triangle changes the height: 100 + 200
// + 3 = 303 for the player below.
float GroundAt(float x, float z, int triangle) { return x + z + float(triangle); }

TEST_F(UIEventsTest, Kind35PutsEffect80029OnTheGroundUnderThePlayer) {
  ASSERT_EQ(g_bcInstMgr.Init(), 1);
  SetNavTriHeightFunction(GroundAt);
  // Without the definition or the player's unit nothing is made.
  g_bcUI.PostUIEventKind(UIE_EFFECT80029);
  g_bcUI.Update();
  // The definition now exists but the unit is still missing; together with the step before,
  // neither attempt may make an object.
  g_bcVoDefMgr.AddDef(new EffectDef(80029), 80029);
  g_bcUI.PostUIEventKind(UIE_EFFECT80029);
  g_bcUI.Update();
  EXPECT_TRUE(g_made.empty());

  // The unit's own height 7 is far from the ground height 303, so the two cannot be mistaken for
  // each other.
  m_me.m_vPos = Vec3{100, 7, 200};
  m_me.m_iNavTriangle = 3;
  g_bcMyUnit.Set(&m_me);
  g_bcUI.PostUIEventKind(UIE_EFFECT80029);
  g_bcUI.Update();
  ASSERT_EQ(g_made.size(), 1u);
  EXPECT_EQ(g_made[0]->m_vAt.x, 100);
  EXPECT_EQ(g_made[0]->m_vAt.y, 303);  // the ground height, not the unit's own
  EXPECT_EQ(g_made[0]->m_vAt.z, 200);
  // The object enters with -1 and not with the player's triangle 3, which served only to work out
  // the height.
  EXPECT_EQ(g_made[0]->m_iEnteredTri, -1);
  EXPECT_EQ(g_made[0]->m_iUpdates, 1);
  g_bcMyUnit.ClearUnit();
  // The manager deletes the objects first, and only then are the stale pointers in g_made dropped.
  // The height function is global and is taken out last.
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
  g_made.clear();  // the manager deleted them
  SetNavTriHeightFunction(nullptr);
}

// Kind 19 makes the effect of the player's unit definition's linked effect
// entry 11 on the ground under the player; a definition without it makes
// nothing.
TEST_F(UIEventsTest, Kind19PutsTheUnitDefinitionsEffectUnderThePlayer) {
  ASSERT_EQ(g_bcInstMgr.Init(), 1);
  SetNavTriHeightFunction(GroundAt);
  // Neither definition is added to the manager: the action reaches them through the unit's pointer
  // and the link table, not by id.
  BCVoUnitDef unitDef(&g_bcVoDefMgr, 13001);
  EffectDef effect(80400);
  m_me.m_pUnitDef = &unitDef;
  m_me.m_vPos = Vec3{100, 7, 200};
  m_me.m_iNavTriangle = 3;
  g_bcMyUnit.Set(&m_me);
  g_bcUI.PostUIEventKind(UIE_EFFECT_ON_PLAYER);
  g_bcUI.Update();
  EXPECT_TRUE(g_made.empty()) << "no linked effect";
  // Entry 10 stays set when 11 is filled below, so the single object made there comes from entry
  // 11 alone.
  unitDef.m_apLinks20[10] = &effect;  // the neighbouring entry is not the one
  g_bcUI.PostUIEventKind(UIE_EFFECT_ON_PLAYER);
  g_bcUI.Update();
  EXPECT_TRUE(g_made.empty());
  unitDef.m_apLinks20[11] = &effect;
  g_bcUI.PostUIEventKind(UIE_EFFECT_ON_PLAYER);
  g_bcUI.Update();
  ASSERT_EQ(g_made.size(), 1u);
  EXPECT_EQ(g_made[0]->m_vAt.x, 100);
  EXPECT_EQ(g_made[0]->m_vAt.y, 303);
  EXPECT_EQ(g_made[0]->m_vAt.z, 200);
  EXPECT_EQ(g_made[0]->m_iUpdates, 1);
  // The unit definition is a local of this test while m_me lives until the fixture ends, so the
  // pointer is cleared before it goes stale.
  m_me.m_pUnitDef = nullptr;
  g_bcMyUnit.ClearUnit();
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
  g_made.clear();
  SetNavTriHeightFunction(nullptr);
}
}  // namespace
