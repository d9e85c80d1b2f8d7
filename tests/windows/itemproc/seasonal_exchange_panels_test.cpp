// The Santa (58) and swim (63) exchange windows on the null device: which
// bag items they stage, the drops that never leave one item in two slots,
// the grid and slot edges, the swim window's right-click quick add and
// Enter, the three-slot check and the 64-byte request 57 with each
// window's guard and ending, and the answers of the shared mailbox.
#include "windows/itemproc/seasonal_exchange_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/main_window_state.h"
#include "item_window_place.h"
#include "one_request_capture.h"
#include "support/game_conn_capture.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/grid_tooltips.h"

namespace {
// The marker handed to TakeOneRequest through TakeSent when a test collects what the window sent.
constexpr uint16_t kMarker = 4444;
// Screen position of the window under test. Every click point is a screen coordinate built on
// these two, so moving the window moves the clicks with it.
constexpr int kLeft = 100, kTop = 20;
// The sets are disjoint: the Santa window refuses kSwimA and the swim window refuses kSantaA.
// kOther belongs to neither set.
constexpr int kSantaA = 30218, kSantaB = 30219, kSantaC = 30318, kSantaD = 30319;
constexpr int kSwimA = 30227, kSwimB = 30228, kSwimC = 30229, kSwimD = 30230;
constexpr int kOther = 40300;

// The expected wording of a numbered text: T(831) is "text 831". Box checks put "box:" in front of
// it.
std::string T(int id) { return "text " + std::to_string(id); }

// The item tooltips shown, by their point.
std::vector<std::pair<int, int>> g_tips;
// Keeps only the point of an item tooltip, so the size of g_tips is the number of tooltips drawn.
void RecordTip(int x, int y, BCVoObjectDef*, int, int, BCVoObject*, int, int, int, const uint8_t*, int, int, int, int,
               int, int, int, int) {
  g_tips.push_back({x, y});
}
// Fills the second tooltip sink and records nothing, so a creature tooltip would not count in
// g_tips.
void IgnoreCreature(int, int, BCVoUnitDef*, int, int, int, int64_t, int, int, int) {}

// One fixture serves both windows. The panel's own Spec() supplies the id it is registered under,
// so set-up and tear-down need no case per window.
template <class Panel>
class SeasonalTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static const int kTexts[] = {54, 55, 159, 160, 831, 997};
    // The texts the two windows can show in these tests; a new expectation through T() needs its
    // number added here.
    InsertNumberedTexts(kTexts);
    // The stored layout block: bag cells from (5, 4) by 26 pixels.
    PlaceItemWindow(m_panel, kLeft, kTop);
    // The slot rectangles are in screen coordinates, so the window has to be placed before it is
    // laid out.
    m_panel.Layout(0);
    // The g_bcUI request calls in the tests reach the window by this registration.
    g_bcUI.SetPanel(m_panel.Spec().iPanelId, &m_panel);
    ASSERT_EQ(m_conn.Open(), 1);
    for (int id : {kSantaA, kSantaB, kSantaC, kSantaD, kSwimA, kSwimB, kSwimC, kSwimD, kOther}) {
      Def(id, {});
      auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
      ASSERT_NE(def, nullptr);
      // One cell per item lets neighbouring cells hold different items, as the tests with items in
      // cells 0, 1 and 2 require.
      def->m_byCellWidth = 1;
      def->m_byCellHeight = 1;
    }
    // The mailbox is global, so an answer left by an earlier test would otherwise still be pending
    // here.
    g_eventExchangeResult.iValue = PANEL_RESULT_NONE;
  }
  void TearDown() override {
    m_conn.Close();
    // g_bcUI holds the address of a fixture member, so the entry is cleared before the fixture is
    // destroyed.
    g_bcUI.SetPanel(m_panel.Spec().iPanelId, nullptr);
    ItemRequestWorld::TearDown();
  }
  void PutAt(int id, int cell) {
    Put(id, cell);
    // Put records the item in the bag; this places its definition in the grid, which is what makes
    // the cell clickable.
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
  }
  // A cell number counts along rows of 8, and the point lies 3 pixels inside the cell. Cell 17 is
  // column 1, row 2: x = 100 + 31 + 3 = 134 and y = 20 + 56 + 3 = 79.
  int CellX(int cell) const { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 3; }
  int CellY(int cell) const { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 3; }
  int SlotX(int i) const { return m_panel.m_rcInputSlots[i].left + 2; }
  int SlotY(int i) const { return m_panel.m_rcInputSlots[i].top + 2; }
  // Stages the item at that cell, then drops it on slot i.
  void Place(int cell, int slot) {
    m_panel.OnLButtonUp(CellX(cell), CellY(cell));
    m_panel.OnLButtonUp(SlotX(slot), SlotY(slot));
  }
  // Item ids in slot order, 0 for an empty slot. The bag cell is not included, so tests that care
  // about it check iCell as well.
  std::vector<int> Ids() const {
    return {m_panel.m_inputSlots[0].iItemId, m_panel.m_inputSlots[1].iItemId, m_panel.m_inputSlots[2].iItemId};
  }
  SentPacket TakeSent() { return TakeOneRequest(m_conn, kMarker); }

  Panel m_panel;
  GameConnCapture m_conn;
};

using SantaTest = SeasonalTest<BCExchangeSanta2XMasMarblePanel>;
using SwimTest = SeasonalTest<BCExchangeSwim2BigWaterMelonPanel>;

TEST_F(SantaTest, StagesOnlyKnownItemsOfItsSet) {
  PutAt(kSantaA, 0);
  PutAt(kSwimA, 1);
  PutAt(kOther, 2);
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  m_panel.OnLButtonUp(CellX(0), CellY(0));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kSantaA);
  EXPECT_EQ(m_panel.m_heldSlot.iCell, 0);
  // Refused items and an empty cell keep the staged item, without a line.
  for (int cell : {1, 2, 9}) {
    m_panel.OnLButtonUp(CellX(cell), CellY(cell));
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, kSantaA) << cell;
  }
  // A click outside the grid and the slots changes nothing.
  m_panel.OnLButtonUp(kLeft + 225, kTop + 200);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kSantaA);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

TEST_F(SantaTest, GridEdgesPickNothingOutsideACell) {
  PutAt(kSantaA, 0);
  PutAt(kSantaB, 7);
  m_panel.OpenWith(0);
  ASSERT_EQ(g_uiLayout.grid13.aiColumns[0], 5);
  ASSERT_EQ(g_uiLayout.grid13.aiColumns[8], 213);
  // Column 0 starts at x + 5, the grid rectangle at x + 6.
  m_panel.OnLButtonUp(kLeft + 5, CellY(0));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  m_panel.OnLButtonUp(kLeft + 6, CellY(0));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kSantaA);
  // A click that picks nothing keeps the held item, so the hand must be emptied first or the
  // checks for 0 below would see kSantaA.
  m_panel.m_heldSlot = {};
  // Column 7 ends before x + 213; x + 213 and 214 are in the rectangle only.
  for (int x : {kLeft + 213, kLeft + 214}) {
    m_panel.OnLButtonUp(x, CellY(7));
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << x;
  }
  // Column 7 starts at 5 + 7 * 26 = 187 and is 26 pixels wide, so 212 is its last pixel.
  m_panel.OnLButtonUp(kLeft + 212, CellY(7));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kSantaB);
}

TEST_F(SantaTest, DropsReplaceMoveOrKeep) {
  PutAt(kSantaA, 0);
  PutAt(kSantaB, 1);
  m_panel.OpenWith(0);
  Place(0, 0);
  EXPECT_EQ(Ids(), (std::vector<int>{kSantaA, 0, 0}));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  // Another item on a filled slot replaces it.
  Place(1, 0);
  EXPECT_EQ(Ids(), (std::vector<int>{kSantaB, 0, 0}));
  // The item of slot 0 dropped on slot 2 leaves slot 0.
  Place(1, 2);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 0, kSantaB}));
  // Dropped on its own slot nothing changes.
  Place(1, 2);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 0, kSantaB}));
  // The ids alone would not show a changed bag cell. The slot must still point at cell 1, since
  // the request carries the cell too.
  EXPECT_EQ(m_panel.m_inputSlots[2].iCell, 1);
}

TEST_F(SantaTest, SlotRectanglesIncludeBothEdges) {
  PutAt(kSantaA, 0);
  m_panel.OpenWith(0);
  // The slot picture lies 230 pixels right of and 300 below the window's corner; the cases are
  // offsets from there.
  const int x0 = kLeft + 230, y0 = kTop + 300;
  // Slot 0 takes x from 19 to 95 and y from 17 to 93, both ends included: 18 and 96 miss in x, 16
  // misses in y. The last cases probe the first corner of slot 1 and the far corner of slot 2.
  struct Case {
    int x, y;
    int slot;  // -1: none
  } cases[] = {{x0 + 18, y0 + 50, -1}, {x0 + 19, y0 + 50, 0},  {x0 + 95, y0 + 93, 0},  {x0 + 96, y0 + 50, -1},
               {x0 + 19, y0 + 16, -1}, {x0 + 119, y0 + 17, 1}, {x0 + 295, y0 + 93, 2}, {x0 + 296, y0 + 93, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x - x0);
    m_panel.ResetSlots();
    // After a miss the item is still in the hand, after a hit the hand is empty; this click gives
    // both the same start.
    m_panel.OnLButtonUp(CellX(0), CellY(0));
    m_panel.OnLButtonUp(c.x, c.y);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m_panel.m_inputSlots[i].iItemId, i == c.slot ? kSantaA : 0) << i;
  }
}

TEST_F(SantaTest, RightClickTakesNothing) {
  PutAt(kSantaA, 0);
  m_panel.OpenWith(0);
  // The visible window consumes the right click although it does nothing with it; once closed it
  // returns 0.
  EXPECT_EQ(m_panel.OnRButtonUp(CellX(0), CellY(0)), 1);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 0, 0}));
  m_panel.Close();
  EXPECT_EQ(m_panel.OnRButtonUp(CellX(0), CellY(0)), 0);
}

TEST_F(SantaTest, TwoSlotsRefuseThreeSendAndClose) {
  PutAt(kSantaA, 3);
  PutAt(kSantaB, 17);
  PutAt(kSantaC, 40);
  m_panel.OpenWith(0);
  Place(3, 0);
  Place(17, 1);
  g_bcUI.RequestExchangeSanta2XMasMarble();
  EXPECT_EQ(TakeBox(), "box:" + T(831));
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(m_panel.m_bVisible, 1) << "the refusal keeps the window open";
  Place(40, 2);
  // A stale answer is planted so the checks after the send can show that the request clears both
  // its value and its code.
  g_eventExchangeResult = PanelResult{5, 77, 0, 0};
  g_bcUI.RequestExchangeSanta2XMasMarble();
  const SentPacket sent = TakeSent();
  EXPECT_EQ(sent.iMsgId, 57);
  // Sixteen 32-bit words make the 64 bytes: the three ids in slot order, a zero, the three bag
  // cells in the same order, then zeros.
  EXPECT_EQ(sent.body, WordBytes({uint32_t(kSantaA), uint32_t(kSantaB), uint32_t(kSantaC), 0, 3, 17, 40, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0}));
  EXPECT_EQ(g_eventExchangeResult.iValue, PANEL_RESULT_NONE);
  EXPECT_EQ(g_eventExchangeResult.byCode, 0);
  EXPECT_EQ(m_panel.m_bVisible, 0) << "the Santa window closes after its request";
  // Reopened at once and filled again: the guard holds the request back and
  // the window still closes.
  PlatAdvanceFakeClock(1000);
  m_panel.OpenWith(0);
  Place(3, 0);
  Place(17, 1);
  Place(40, 2);
  g_bcUI.RequestExchangeSanta2XMasMarble();
  // Exactly 1000 ms after the first request is still too early, and reopening the window does not
  // lift the guard.
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(TakeBox(), "");
  // At 1001 ms the request goes out. The attempt held back at 1000 ms therefore did not restart
  // the wait.
  PlatAdvanceFakeClock(1);
  m_panel.OpenWith(0);
  Place(3, 0);
  Place(17, 1);
  Place(40, 2);
  g_bcUI.RequestExchangeSanta2XMasMarble();
  EXPECT_EQ(TakeSent().iMsgId, 57);
}

TEST_F(SantaTest, AnswersOfTheMailbox) {
  // Dropping the fixture's definitions leaves just the two below, so 12345 is unknown and kSantaB
  // is known but has no name.
  g_bcVoDefMgr.Clear();
  Def(kSantaA, {.name = "Marble"});
  Def(kSantaB, {});
  // The value is an item id only with code 0, where the name is followed by text 159. Codes 3 and
  // 200 both give text 55.
  struct Case {
    const char* name;
    uint8_t code;
    int32_t value;
    std::string shown;  // "" nothing
  } cases[] = {
      {"code 0 names the item", 0, kSantaA, "Marble" + T(159)},
      {"code 0 with an unknown id", 0, 12345, ""},
      {"code 0 with an unnamed definition", 0, kSantaB, ""},
      {"code 1", 1, 5, T(160)},
      {"code 2", 2, 5, T(54)},
      {"code 3", 3, 5, T(55)},
      {"code 200", 200, 5, T(55)},
  };
  m_panel.OpenWith(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hand and two slots are filled before each answer, so the checks can tell what it
    // empties: the slots in every case, even when nothing is shown, but not the hand.
    m_panel.m_heldSlot = {kSantaB, 0, 9, 0};
    m_panel.m_inputSlots[0] = {kSantaA, 0, 1, 0};
    m_panel.m_inputSlots[2] = {kSantaA, 0, 2, 0};
    g_eventExchangeResult = PanelResult{c.code, c.value, 0, 0};
    m_panel.Poll();
    EXPECT_EQ(TakeSystemChatLines(), c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    EXPECT_EQ(TakeBox(), c.shown.empty() ? "" : "box:" + c.shown);
    EXPECT_EQ(g_eventExchangeResult.iValue, PANEL_RESULT_NONE);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, kSantaB) << "the staged item stays";
  }
  m_panel.Poll();
  EXPECT_TRUE(TakeSystemChatLines().empty()) << "-1 shows nothing";
}

TEST_F(SantaTest, Value999OnlyClosesTheBox) {
  m_panel.OpenWith(0);
  m_panel.m_inputSlots[1] = {kSantaA, 0, 1, 0};
  // A box is opened first so that closing it can be observed. The value 999 arrives with code 0
  // yet is not announced as an item; the slots and the mailbox are still cleared.
  ReportBox(831);
  g_eventExchangeResult = PanelResult{0, 999, 0, 0};
  m_panel.Poll();
  EXPECT_EQ(TakeBox(), "") << "the open box was closed";
  EXPECT_TRUE(TakeSystemChatLines().empty());
  EXPECT_EQ(g_eventExchangeResult.iValue, PANEL_RESULT_NONE);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 0, 0}));
}

TEST_F(SantaTest, HiddenWindowLeavesTheAnswerAndOpeningDropsIt) {
  g_eventExchangeResult = PanelResult{1, 5, 0, 0};
  m_panel.Poll();
  EXPECT_EQ(g_eventExchangeResult.iValue, 5) << "hidden: the answer stays pending";
  // An answer that came while the window was hidden is lost here, so the next poll has nothing to
  // show.
  m_panel.OpenWith(0);
  EXPECT_EQ(g_eventExchangeResult.iValue, PANEL_RESULT_NONE);
  m_panel.Poll();
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

TEST_F(SwimTest, RightClickQuickAdd) {
  PutAt(kSwimA, 0);
  PutAt(kSwimB, 1);
  PutAt(kSwimC, 2);
  PutAt(kSwimD, 3);
  PutAt(kSantaA, 4);
  m_panel.OpenWith(0);
  // Slots 0 and 2 filled: slot 1 takes it.
  m_panel.OnRButtonUp(CellX(0), CellY(0));
  // The right click before this took slot 0, the first empty one. Dropping by hand on slot 2
  // leaves a gap at slot 1 for the next right click to fill.
  m_panel.OnLButtonUp(CellX(2), CellY(2));
  m_panel.OnLButtonUp(SlotX(2), SlotY(2));
  m_panel.OnRButtonUp(CellX(1), CellY(1));
  EXPECT_EQ(Ids(), (std::vector<int>{kSwimA, kSwimB, kSwimC}));
  // A fourth item replaces slot 2.
  m_panel.OnRButtonUp(CellX(3), CellY(3));
  EXPECT_EQ(Ids(), (std::vector<int>{kSwimA, kSwimB, kSwimD}));
  EXPECT_EQ(m_panel.m_inputSlots[2].iCell, 3);
  // An item already in a slot adds nothing and is not left staged.
  m_panel.OnRButtonUp(CellX(0), CellY(0));
  EXPECT_EQ(Ids(), (std::vector<int>{kSwimA, kSwimB, kSwimD}));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  // A refused item changes nothing.
  m_panel.ResetSlots();
  m_panel.OnRButtonUp(CellX(4), CellY(4));
  EXPECT_EQ(Ids(), (std::vector<int>{0, 0, 0}));
  // A left-click staged item goes in by a right click anywhere.
  m_panel.OnLButtonUp(CellX(2), CellY(2));
  // The point is far outside the grid and the slots, so only the item already in the hand can
  // explain the filled slot.
  m_panel.OnRButtonUp(kLeft + 600, kTop + 5);
  EXPECT_EQ(Ids(), (std::vector<int>{kSwimC, 0, 0}));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
}

TEST_F(SwimTest, SlotRectanglesAreItsOwn) {
  PutAt(kSwimA, 0);
  m_panel.OpenWith(0);
  const int x0 = kLeft + 230, y0 = kTop + 300;
  // Slot 0 takes x from 20 to 96, and y 16 and 92 still count: one pixel right of and one above
  // the Santa window's slot.
  struct Case {
    int x, y;
    int slot;
  } cases[] = {{x0 + 19, y0 + 50, -1}, {x0 + 20, y0 + 16, 0},  {x0 + 96, y0 + 92, 0},
               {x0 + 97, y0 + 50, -1}, {x0 + 121, y0 + 16, 1}, {x0 + 297, y0 + 92, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x - x0);
    m_panel.ResetSlots();
    m_panel.OnLButtonUp(CellX(0), CellY(0));
    m_panel.OnLButtonUp(c.x, c.y);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m_panel.m_inputSlots[i].iItemId, i == c.slot ? kSwimA : 0) << i;
  }
}

TEST_F(SwimTest, EnterSendsOnceThenAsksForThree) {
  PutAt(kSwimA, 5);
  PutAt(kSwimB, 6);
  PutAt(kSwimC, 7);
  EXPECT_EQ(m_panel.OnKeyDown(13), 0) << "hidden: not consumed";
  m_panel.OpenWith(0);
  // Other keys are left unconsumed even while the window is visible.
  EXPECT_EQ(m_panel.OnKeyDown(27), 0);
  m_panel.OnKeyDown(13);
  EXPECT_EQ(TakeBox(), "box:" + T(997));
  EXPECT_EQ(TakeSent().iMsgId, -1);
  for (int cell : {5, 6, 7}) m_panel.OnRButtonUp(CellX(cell), CellY(cell));
  EXPECT_EQ(m_panel.OnKeyDown(13), 1);
  // The second press comes with no time passed, yet it shows text 997 where the guard would stay
  // silent. The three-slot check therefore runs before the guard.
  EXPECT_EQ(m_panel.OnKeyDown(13), 1);
  const SentPacket sent = TakeSent();
  EXPECT_EQ(sent.iMsgId, 57);
  EXPECT_EQ(sent.body,
            WordBytes({uint32_t(kSwimA), uint32_t(kSwimB), uint32_t(kSwimC), 0, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(TakeBox(), "box:" + T(997)) << "the first request emptied the slots";
  EXPECT_EQ(m_panel.m_bVisible, 1) << "the swim window stays open";
  EXPECT_EQ(Ids(), (std::vector<int>{0, 0, 0}));
}

TEST_F(SwimTest, GuardOf500MsKeepsTheSlots) {
  PutAt(kSwimA, 5);
  PutAt(kSwimB, 6);
  PutAt(kSwimC, 7);
  m_panel.OpenWith(0);
  for (int cell : {5, 6, 7}) m_panel.OnRButtonUp(CellX(cell), CellY(cell));
  g_bcUI.RequestExchangeSwim2BigWaterMelon();
  EXPECT_EQ(TakeSent().iMsgId, 57);
  // The boundary is exclusive: 500 ms after the first request is held back, 501 ms is sent. The
  // slots are refilled in between because the first request emptied them.
  PlatAdvanceFakeClock(500);
  for (int cell : {5, 6, 7}) m_panel.OnRButtonUp(CellX(cell), CellY(cell));
  g_bcUI.RequestExchangeSwim2BigWaterMelon();
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(TakeBox(), "");
  EXPECT_EQ(Ids(), (std::vector<int>{kSwimA, kSwimB, kSwimC})) << "held back: the slots stay";
  PlatAdvanceFakeClock(1);
  g_bcUI.RequestExchangeSwim2BigWaterMelon();
  EXPECT_EQ(TakeSent().iMsgId, 57);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 0, 0}));
}
// Hovering a filled slot shows the swim window's slot tooltip, even with
// an item in the hand; the Santa window shows none over its slots, and
// nothing at all while the hand holds an item.
template <class Panel>
void HoverSlot(Panel& panel, int id, int hand, size_t tips) {
  // The sinks are global and are put back at the end. The checks in between are EXPECT and not
  // ASSERT, because a failing ASSERT would return before the restore.
  const GridTooltipSinks saved = g_gridTooltipSinks;
  g_gridTooltipSinks = {&RecordTip, &IgnoreCreature};
  g_tips.clear();
  // Only slot 1 is filled, with bag cell 4, so callers must have put the item there.
  panel.m_inputSlots[1] = {id, 0, 4, 0};
  panel.m_inputSlots[0] = {};
  panel.m_inputSlots[2] = {};
  // This is the bag's own hand, separate from the window's m_heldSlot that the clicks fill.
  g_bcMyUnit.GetUnit()->m_unitPD->m_mainBag.m_wHandDefId = uint16_t(hand);
  g_wMouseX = uint16_t(panel.m_rcInputSlots[1].left + 5);
  g_wMouseY = uint16_t(panel.m_rcInputSlots[1].top + 5);
  panel.DrawTooltip();
  EXPECT_EQ(g_tips.size(), tips);
  // The size check above does not stop the function, so the first entry is read only if there is
  // one.
  if (!g_tips.empty()) {
    EXPECT_EQ(g_tips[0], (std::pair<int, int>{g_wMouseX, g_wMouseY}));
  }
  g_bcMyUnit.GetUnit()->m_unitPD->m_mainBag.m_wHandDefId = 0;
  g_gridTooltipSinks = saved;
}

TEST_F(SwimTest, SlotTooltipAlsoWithAnItemInTheHand) {
  PutAt(kSwimA, 4);
  m_panel.OpenWith(0);
  HoverSlot(m_panel, kSwimA, 0, 1);
  HoverSlot(m_panel, kSwimA, kSwimB, 1);
}

TEST_F(SantaTest, NoSlotTooltipAndNoneWithAnItemInTheHand) {
  PutAt(kSantaA, 4);
  m_panel.OpenWith(0);
  // The empty hand comes first: it shows that the Santa slots have no tooltip of their own, apart
  // from the rule about the hand.
  HoverSlot(m_panel, kSantaA, 0, 0);
  HoverSlot(m_panel, kSantaA, kSantaB, 0);
}
}  // namespace
