// The hoe quest hand-in window (93) on the null device: which bag items
// each click takes, the question by item, the confirmation's level and
// money checks with the exact 8012 bytes, the one-second guard, the
// convert mailbox reset under its lock, and a Poll that reads nothing.
#include "windows/itemproc/exchange_hoe_quest_panel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Share/quest_manager.h"
#include "item_window_place.h"
#include "support/game_conn_capture.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui_layout.h"

namespace {
// Walks one hoe through the hand-in: a click picks it into m_heldSlot, a second puts it into slot
// 0, OnExchangeHoeQuestButton asks the question, and OnExchangeHoeQuestConfirm sends the command
// and closes the window. The confirmation depends on the open panel, the quest definition in
// g_bcQuestManager and the player's level and money, so the tests vary these in turn. The last two
// tests cover g_itemConvertResult, which opening the window resets and Poll leaves as it is.
constexpr uint16_t kMarker = 4444;
constexpr int kLeft = 100, kTop = 20;
constexpr int kQuest = 321;
// The ids defined in SetUp pair up at a fixed distance within a group: 49634 + 9 = 49643 and 49637
// + 9 = 49646, while 49665 + 4 = 49669 and 49666 + 4 = 49670. Both ends of a pair need a
// definition, since the question takes its name from the next item.
constexpr int kHoe = 49634, kHoeNext = 49643, kLastHoe = 49665, kLastHoeNext = 49669;
constexpr int kPlain = 40700, kHighGrade = 40701, kToken = 48358;
// Works out to the point (358, 343), which the tests click to reach slot 0.
constexpr int kSlotX = kLeft + 230 + 18 + 10, kSlotY = kTop + 300 + 13 + 10;

std::string T(int id) { return "text " + std::to_string(id); }

class HoeQuestTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static const int kTexts[] = {309, 769, 815, 1690, 1691};
    InsertNumberedTexts(kTexts);
    PlaceItemWindow(m_panel, kLeft, kTop);
    m_panel.Layout(0);
    g_bcUI.SetPanel(EXCHANGE_HOE_QUEST_PANEL_ID, &m_panel);
    // Puts the third bag's grid well away from the window's own cells, so a click meant for one
    // grid does not land in the other.
    g_rcBagGrid = {600, 500, 810, 580};
    // The time of the last hand-in is global; without this reset one test's send could hold back
    // the next test's first confirmation.
    g_dwLastHoeQuestExchangeMs = 0;
    ASSERT_EQ(m_conn.Open(), 1);
    for (int id : {kHoe, 49635, 49636, 49637, kLastHoe, 49666}) Def(id, {.grade = 500});
    Def(kHoeNext, {.name = "Iron hoe"});
    Def(kLastHoeNext, {.name = "Gold hoe"});
    for (int id : {49644, 49645, 49646, 49670}) Def(id, {.name = "Next hoe"});
    Def(kPlain, {.grade = 399, .equipKind = 1});
    Def(kHighGrade, {.grade = 400, .equipKind = 1});
    Def(kToken, {.grade = 900});
    auto quest = std::make_unique<BSQuestDef>();
    quest->m_iQuestId = kQuest;
    quest->m_wMinLevel = 50;
    // The confirmation compares the player's money with this 100000. Level and money below sit
    // exactly on the limits, so that a plain confirmation passes.
    quest->m_aReqSlots[0][0] = {48000, 0, 100000};
    // release gives up the unique_ptr's ownership, so the manager holds the definition from here;
    // TearDown drops it with Clear.
    g_bcQuestManager.SetQuestDef(kQuest, quest.release());
    m_me.m_wLevel = 50;
    m_me.m_i64Money = 100000;
  }
  void TearDown() override {
    m_conn.Close();
    g_bcQuestManager.Clear();
    g_bcUI.SetPanel(EXCHANGE_HOE_QUEST_PANEL_ID, nullptr);
    ItemRequestWorld::TearDown();
  }
  void PutAt(int id, int cell, int mark = 0, bool third = false) {
    auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
    ASSERT_NE(def, nullptr);
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
    Put(id, cell, {.tieFlag = mark, .tieValue = mark}, third);
    BCInvBag& bag = third ? m_me.m_unitPD->m_bag2 : m_me.m_unitPD->m_mainBag;
    ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
  }
  static int CellX(int cell) { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 3; }
  static int CellY(int cell) { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 3; }
  static int BagX(int cell) { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[cell % 8] + 3; }
  static int BagY(int cell) { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[cell / 8] + 3; }
  // The messages sent since the last call, by id.
  std::vector<SentPacket> TakeSent() {
    // An empty marker request is sent last, so whatever is read before it was sent by the test.
    // The loop also stops on -1, when there is no further message.
    SendRequestBody(kMarker, nullptr, 0);
    std::vector<SentPacket> sent;
    for (SentPacket p = m_conn.Next(); p.iMsgId != kMarker && p.iMsgId != -1; p = m_conn.Next()) sent.push_back(p);
    return sent;
  }
  // Opens for the quest with an item in slot 0 by two left clicks.
  void OpenWithItem(int id) {
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    PutAt(id, 12);
    m_panel.OpenWith(kQuest);
    ASSERT_EQ(m_panel.m_bVisible, 1);
    m_panel.OnLButtonUp(CellX(12), CellY(12));
    m_panel.OnLButtonUp(kSlotX, kSlotY);
    ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, id);
  }

  BCExchangeHoeQuestPanel m_panel;
  GameConnCapture m_conn;
};

std::string UnitCmdBytes(uint32_t tick, uint32_t code, uint32_t actor, uint32_t p1, uint32_t p2, uint32_t p3) {
  // One zero byte and nine words of four bytes, 37 in all; the last three words stay zero.
  return std::string(1, '\0') + WordBytes({tick, code, actor, p1, p2, p3, 0, 0, 0});
}

TEST_F(HoeQuestTest, LeftClickPicksStageOneHoesFromEitherBagAndDropsOnTheSlot) {
  struct Case {
    const char* name;
    int id;
    bool third;
    bool picked;
  } cases[] = {
      {"a stage-1 hoe", kHoe, false, true},
      {"the last stage-1 hoe", 49666, false, true},
      {"a plain item", kPlain, false, false},
      {"a stage-3 hoe", kHoeNext, false, false},
      {"a hoe in the third bag", kLastHoe, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
    PutAt(c.id, 5, 0, c.third);
    m_panel.OpenWith(kQuest);
    m_panel.OnLButtonUp(kSlotX, kSlotY);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0) << "nothing staged, nothing dropped";
    EXPECT_EQ(m_panel.OnLButtonUp(c.third ? BagX(5) : CellX(5), c.third ? BagY(5) : CellY(5)), 1);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, c.picked ? c.id : 0);
    if (c.picked) {
      EXPECT_EQ(m_panel.m_heldSlot.bySource, c.third ? 3 : 0);
      EXPECT_EQ(m_panel.m_heldSlot.iCell, 5);
    }
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0) << "a pick alone fills no slot";
    m_panel.OnLButtonUp(kSlotX, kSlotY);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, c.picked ? c.id : 0);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
    EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, 0);
    EXPECT_EQ(m_panel.IsInInputSlot(kSlotX, kSlotY, 1), 0) << "slot 1 has no rectangle";
  }
}

TEST_F(HoeQuestTest, RightClickRules) {
  // With kind 1, grade 399 is taken and 400 is refused. The token ends in the held slot and not in
  // slot 0, and mark 2 refuses the click with result 0 where mark 1 lets it through.
  struct Case {
    const char* name;
    int id;
    int mark;
    int result;
    int slot;
    int held;
    std::vector<std::string> chat;
  } cases[] = {
      {"grade 399, kind 1 goes straight in", kPlain, 0, 1, kPlain, 0, {}},
      {"grade 400 is not taken", kHighGrade, 0, 1, 0, 0, {}},
      {"a token is staged only", kToken, 0, 1, 0, kToken, {}},
      {"a stage-1 hoe is not taken by a right click", kHoe, 0, 1, 0, 0, {}},
      {"a marked cell is refused with a line", kPlain, 2, 0, 0, 0, {T(769)}},
      {"another mark is no refusal", kPlain, 1, 1, kPlain, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    PutAt(c.id, 9, c.mark);
    m_panel.OpenWith(kQuest);
    EXPECT_EQ(m_panel.OnRButtonUp(CellX(9), CellY(9)), c.result);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, c.slot);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, c.held);
    EXPECT_EQ(TakeSystemChatLines(), c.chat);
  }
  // The third bag gives only the tokens.
  m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
  // The same item that a right click takes from the main bag is ignored here, while 48359 is held
  // with source 3.
  PutAt(kPlain, 2, 0, true);
  Def(48359);
  PutAt(48359, 4, 0, true);
  m_panel.OpenWith(kQuest);
  m_panel.OnRButtonUp(BagX(2), BagY(2));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  m_panel.OnRButtonUp(BagX(4), BagY(4));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 48359);
  EXPECT_EQ(m_panel.m_heldSlot.bySource, 3);
}

TEST_F(HoeQuestTest, TheQuestionNamesTheNextItem) {
  struct Case {
    int id;
    std::string shown;
  } cases[] = {
      {kHoe, "ask:Iron hoe" + T(1690)},    {49635, "ask:Next hoe" + T(1690)}, {49637, "ask:Next hoe" + T(1690)},
      {kLastHoe, "ask:Gold hoe" + T(815)}, {49666, "ask:Next hoe" + T(815)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    OpenWithItem(c.id);
    EXPECT_EQ(OnExchangeHoeQuestButton(0, 0, nullptr), 1);
    EXPECT_EQ(YesCallback(), &OnExchangeHoeQuestConfirm);
    EXPECT_EQ(TakeBox(), c.shown);
  }
  // An item with no next hoe (placed by a right click) asks nothing.
  m_panel.m_inputSlots[0] = {kPlain, 0, 3, 0};
  EXPECT_EQ(OnExchangeHoeQuestButton(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBox(), "");
  m_panel.m_inputSlots[0] = {};
  EXPECT_EQ(OnExchangeHoeQuestButton(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBox(), "");
}

TEST_F(HoeQuestTest, ConfirmationChecksLevelAndMoneyThenSends8012AndCloses) {
  // Both limits are inclusive: level 50 and money 100000 pass, while 49 or 99999 fail and the box
  // names the required amount. 1 << 33 is 8589934592, whose lower 32 bits are all zero, so a
  // comparison cut to 32 bits would see no money.
  struct Case {
    const char* name;
    uint16_t level;
    int64_t money;
    std::string box;
    bool sends;
  } cases[] = {
      {"one level below", 49, 100000, "box:[50]" + T(1691), false},
      {"at the level and the amount", 50, 100000, "", true},
      {"one short of the amount", 80, 99999, "box:[100000]" + T(309), false},
      {"money past 32 bits", 80, int64_t(1) << 33, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_me.m_wLevel = c.level;
    m_me.m_i64Money = c.money;
    PlatAdvanceFakeClock(2000);
    OpenWithItem(kHoe);
    OnExchangeHoeQuestButton(0, 0, nullptr);
    const int result = YesCallback()(0, 0, nullptr);
    EXPECT_EQ(result, c.sends ? 1 : 0);
    EXPECT_EQ(TakeBox(), c.box);
    const std::vector<SentPacket> sent = TakeSent();
    if (c.sends) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].iMsgId, 201);
      // Command 8012 carries quest 321, a zero and the id of the hoe handed in, 49634, not that of
      // the next one.
      EXPECT_EQ(sent[0].body, UnitCmdBytes(kServerTick, 8012, kServerId, kQuest, 0, kHoe));
      EXPECT_EQ(m_panel.m_bVisible, 0) << "a sent hand-in closes the window";
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(m_panel.m_bVisible, 1);
    }
    EXPECT_EQ(m_me.m_i64Money, c.money) << "nothing is deducted here";
  }
}

TEST_F(HoeQuestTest, ASecondConfirmationWithinASecondSendsNothing) {
  OpenWithItem(kHoe);
  EXPECT_EQ(OnExchangeHoeQuestConfirm(0, 0, nullptr), 1);
  EXPECT_EQ(TakeSent().size(), 1u);
  OpenWithItem(kHoe);
  // Exactly 1000 ms after the send the guard still holds; one more millisecond, 1001, lets the
  // next one through. A guarded call returns 1 as well, so the packet count is what tells them
  // apart.
  PlatAdvanceFakeClock(1000);
  EXPECT_EQ(OnExchangeHoeQuestConfirm(0, 0, nullptr), 1);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(m_panel.m_bVisible, 1) << "a guarded confirmation leaves the window open";
  PlatAdvanceFakeClock(1);
  EXPECT_EQ(OnExchangeHoeQuestConfirm(0, 0, nullptr), 1);
  EXPECT_EQ(TakeSent().size(), 1u);
}

TEST_F(HoeQuestTest, NothingIsSentWithoutQuestWindowOrItem) {
  OpenWithItem(kHoe);
  // Each step takes away something the confirmation needs, first the quest definition and then the
  // open window; it answers 0 and shows no box.
  g_bcQuestManager.Clear();
  EXPECT_EQ(OnExchangeHoeQuestConfirm(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBox(), "");
  m_panel.Close();
  EXPECT_EQ(OnExchangeHoeQuestConfirm(0, 0, nullptr), 0);
  // Toggle opens with quest 0, which has no definition here.
  EXPECT_EQ(m_panel.Toggle(), 1);
  EXPECT_EQ(m_panel.QuestId(), 0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0) << "an opening clears the slot";
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(HoeQuestTest, PollLeavesTheConvertMailboxAlone) {
  m_panel.OpenWith(kQuest);
  g_itemConvertResult = PanelResult{1, 7, 0, 0};
  m_panel.Poll();
  EXPECT_EQ(g_itemConvertResult.iValue, 7);
  EXPECT_TRUE(TakeSystemChatLines().empty());
  EXPECT_EQ(TakeBox(), "");
  // The value survives polling and goes away with the next opening, so an answer from before does
  // not carry over into the new session.
  m_panel.OpenWith(kQuest);
  EXPECT_EQ(g_itemConvertResult.iValue, PANEL_RESULT_NONE);
}

// The network thread writes the convert mailbox under g_csPanelResult; the
// window's reset waits for that lock instead of writing beside it.
TEST_F(HoeQuestTest, OpeningResetsTheMailboxUnderItsLock) {
  std::atomic<bool> held{false}, released{false};
  std::thread worker([&] {
    std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
    held = true;
    // Gives the main thread time to reach OpenWith while the lock is held.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    g_itemConvertResult = PanelResult{2, 9, 0, 0};
    // Set before the guard is destroyed, so once OpenWith has got the lock the flag must read
    // true; a reset without the lock would return during the sleep and find it false.
    released = true;
  });
  while (!held) std::this_thread::yield();
  m_panel.OpenWith(kQuest);
  EXPECT_TRUE(released) << "the reset ran while the worker held the lock";
  // The join comes before the last read of the mailbox and before the atomics leave scope, since
  // the worker uses both.
  worker.join();
  EXPECT_EQ(g_itemConvertResult.iValue, PANEL_RESULT_NONE) << "the reset came after the worker's write";
}
}  // namespace
