// The Jup merge window on the null device: which ids it takes, a single
// copy moving between the slots, the material it never places, and the
// road to message 510: pair, count, the 64-bit fee, the stock of two per
// merge, the 100 ms resend guard and the count box whose cancel closes the
// whole window.
#include "windows/itemproc/merge_jup_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "Share/jup_recipe_table.h"
#include "core/state/main_window_state.h"
#include "merge_window_fixture.h"
#include "rules/npc_action_table.h"
#include "ui/button.h"
#include "ui/text_input_mgr.h"
#include "ui/tooltip_box.h"

namespace {
constexpr int kJup = 49500, kTopJup = 49504, kMaterial = 47956;

class MergeJupTest : public MergeWindowWorld<BCMergeJupPanel> {
 protected:
  void SetUp() override {
    MergeWindowWorld::SetUp();
    g_mergeJupSendTime.Reset();
  }
  // The 36 bytes of message 510: input 1 first in each pair.
  static std::string Body510(int id, int cell1, int cell0, int count) {
    return WordBytes({uint32_t(id), uint32_t(id), uint32_t(cell1), uint32_t(cell0), 0, 0, uint32_t(count), 0, 0});
  }
  // The action button; in count mode the count is typed and OK pressed.
  void Press(const char* typed) {
    BCButton* action = m_panel.m_apButtons[1];
    ASSERT_NE(action, nullptr);
    action->m_pfnLCallback(0, 0, action);
    if (typed == nullptr) return;
    ASSERT_EQ(m_panel.m_countBox.m_bOpen, 1) << "the count mode asks first";
    EXPECT_EQ(TakeSent().iMsgId, -1);
    m_panel.m_countBox.m_pInput1->SetText(typed);
    OnRequestMergeJup(0, 0, nullptr);
  }
};

TEST(JupMergeFee, OneMergeIsAMillionMoreAreOneAndAHalfMillionEachIn64Bits) {
  struct {
    int64_t count, fee;
  } rows[] = {{1, 1000000}, {2, 3000000}, {3, 4500000}, {9999, 14998500000LL}};
  for (const auto& row : rows) EXPECT_EQ(JupMergeFee(row.count), row.fee) << row.count;
}

TEST(MergeableJupIds, ThirtyFourIdsEveryFifthLeftOut) {
  int taken = 0;
  for (int id = 49490; id <= 49550; ++id) {
    const bool expected = id >= 49500 && id <= 49541 && (id - 49500) % 5 != 4;
    EXPECT_EQ(IsMergeableJupItemId(id), expected) << id;
    taken += IsMergeableJupItemId(id) ? 1 : 0;
  }
  EXPECT_EQ(taken, 34);
}

TEST_F(MergeJupTest, PicksOnlyMergeableJupsAndASingleCopyMovesBetweenSlots) {
  Stack(kTopJup, 2, 3);
  Stack(48015, 2, 4);
  Stack(49100, 2, 5);
  Def(kMaterial);
  Put(kMaterial, 2, {}, true);
  Stack(kJup, 1, 9);
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  for (int cell : {3, 4, 5}) {
    m_panel.OnLButtonUp(X(cell), Y(cell));
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << cell;
  }
  // One copy: dropped into 0, then into 1, it leaves 0.
  Drop(9, 0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kJup);
  Drop(9, 1);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, kJup);
  EXPECT_EQ(m_panel.IsSameMaterial(), 0);
  // A material from the third bag follows the pointer and lands nowhere,
  // the material slot included.
  m_panel.OnLButtonUp(BagX(2), BagY(2));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kMaterial);
  EXPECT_EQ(m_panel.m_heldSlot.bySource, 3);
  m_panel.OnLButtonUp(m_panel.m_rcExtraSlot.left + 1, m_panel.m_rcExtraSlot.top + 1);
  m_panel.OnLButtonUp(InX(0), InY(0));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kMaterial);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, 0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  // Two copies in one stack: the same cell fills both slots.
  Stack(kJup, 2, 9);
  Drop(9, 0);
  Drop(9, 1);
  EXPECT_EQ(m_panel.m_inputSlots[0].iCell, 9);
  EXPECT_EQ(m_panel.m_inputSlots[1].iCell, 9);
  EXPECT_EQ(m_panel.IsSameMaterial(), 1);
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "opening clears what the pointer held";
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, 0);
}

TEST_F(MergeJupTest, PairFeeAndStockTable) {
  struct Case {
    const char* what;
    int mode;
    const char* typed;
    int stock;
    int64_t money;
    std::string box;  // "" when sent
    int count;
  } cases[] = {
      {"single", 0, nullptr, 4, 1000000, "", 1},
      {"single short of money", 0, nullptr, 4, 999999, "box:1000000text 309", 0},
      {"two cost three million", 1, "2", 4, 2999999, "box:3000000text 309", 0},
      {"two with three items", 1, "2", 3, 3000000, "box:text 1656", 0},
      {"two with four items", 1, "2", 4, 3000000, "", 2},
      {"9999 past 32 bits short", 1, "9999", 19998, 14998499999LL, "box:14998500000text 309", 0},
      {"9999 past 32 bits paid", 1, "9999", 19998, 14998500000LL, "", 9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    // A stack is counted from its first cell only: cell 20 adds nothing.
    Stack(kJup, c.stock, 9);
    Stack(kJup, 1, 20);
    m_me.m_i64Money = c.money;
    g_mergeJupSendTime.Reset();
    m_panel.OpenWith(c.mode);
    Drop(20, 0);
    Drop(9, 1);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.CountItem(kJup), c.stock);
    Press(c.typed);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    if (c.box.empty()) {
      ASSERT_EQ(sent.iMsgId, MSG_REQ_MERGE_JUP);
      EXPECT_EQ(sent.body, Body510(kJup, 9, 20, c.count));
      EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0);
      EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kJup) << "the slots keep their items";
    } else {
      EXPECT_EQ(sent.iMsgId, -1);
      EXPECT_EQ(m_panel.m_countBox.m_bOpen, c.mode) << "a refusal leaves the box open";
    }
  }
}

TEST_F(MergeJupTest, CountsOutsideTheBoxAndNoPairSendNothing) {
  Stack(kJup, 40000, 9);
  m_me.m_i64Money = 1LL << 50;
  // Empty slots: the box opens anyway, OK shows 1653.
  m_panel.OpenWith(1);
  Press("2");
  EXPECT_EQ(TakeBox(), "box:text 1653");
  EXPECT_EQ(TakeSent().iMsgId, -1);
  ASSERT_EQ(m_panel.m_countBox.m_bOpen, 1) << "a refusal leaves the box open";
  m_panel.CloseJupBox();
  Drop(9, 0);
  Drop(9, 1);
  m_panel.OpenJupBox();
  for (const char* typed : {"", "0", "-3", "x"}) {
    SCOPED_TRACE(typed);
    m_panel.m_countBox.m_pInput1->SetText(typed);
    EXPECT_EQ(OnRequestMergeJup(0, 0, nullptr), 0);
    EXPECT_EQ(TakeSent().iMsgId, -1);
    EXPECT_EQ(TakeBox(), "");
    EXPECT_EQ(m_panel.m_countBox.m_bOpen, 1);
  }
  // The box keeps four digits: a fifth typed is not taken.
  m_panel.m_countBox.m_pInput1->SetText("");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m_panel.OnChar('9'), 1);
  EXPECT_EQ(OnRequestMergeJup(0, 0, nullptr), 1);
  EXPECT_EQ(TakeSent().body, Body510(kJup, 9, 9, 9999));
}

TEST_F(MergeJupTest, SecondOkWithin100MsSendsNothingButClosesTheBox) {
  Stack(kJup, 10, 9);
  m_me.m_i64Money = 1LL << 40;
  m_panel.OpenWith(1);
  Drop(9, 0);
  Drop(9, 1);
  Press("1");
  EXPECT_EQ(TakeSent().body, Body510(kJup, 9, 9, 1));
  PlatAdvanceFakeClock(100);
  Press("1");
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0) << "a held-back send still closes the box";
  PlatAdvanceFakeClock(1);
  Press("1");
  EXPECT_EQ(TakeSent().iMsgId, MSG_REQ_MERGE_JUP);
}

TEST_F(MergeJupTest, CancelClosesTheWindowAndTheBoxTakesTheMouse) {
  Stack(kJup, 10, 9);
  m_panel.OpenWith(1);
  Press(nullptr);
  ASSERT_EQ(m_panel.m_countBox.m_bOpen, 1);
  // While the box is open a click on the bag picks nothing.
  m_panel.OnLButtonUp(X(9), Y(9));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  EXPECT_EQ(m_panel.OnChar('7'), 1);
  m_panel.m_countBox.m_apButtons[1]->m_pfnLCallback(0, 0, nullptr);
  EXPECT_EQ(m_panel.m_bVisible, 0) << "the count box's cancel closes the window";
  m_panel.OpenWith(1);
  EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0);
  EXPECT_EQ(m_panel.OnChar('7'), 0);
}
}  // namespace

namespace {
// Action 110 of an NPC's line opens the window in the line's own mode.
TEST_F(MergeJupTest, TheNpcLinesValueIsTheMode) {
  constexpr int kMasterKind = 11005;
  for (int mode : {0, 1, 0}) {
    SCOPED_TRACE(mode);
    m_panel.Close();
    ASSERT_EQ(RunNpcAction(110, kMasterKind, mode, nullptr), 1);
    ASSERT_EQ(m_panel.m_bVisible, 1);
    EXPECT_EQ(m_panel.m_iOpenArg, mode);
    EXPECT_EQ(m_panel.m_apButtons[1]->m_pfnLCallback, mode ? OnOpenJupCountBox : OnRequestMergeJup);
  }
}
}  // namespace

namespace {
// The window's own main-bag tooltip, and none while the count box is open.
TEST_F(MergeJupTest, NoTooltipWhileTheCountBoxIsOpen) {
  Stack(kJup, 3, 9);
  m_panel.OpenWith(1);
  g_wMouseX = uint16_t(X(9));
  g_wMouseY = uint16_t(Y(9));
  g_tooltipBox.Clear();
  m_panel.DrawTooltip();
  EXPECT_NE(g_tooltipBox.m_bVisible, 0) << "the stack under the pointer";
  OnOpenJupCountBox(0, 0, nullptr);
  g_tooltipBox.Clear();
  m_panel.DrawTooltip();
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0);
  m_panel.CloseJupBox();
  g_wMouseX = uint16_t(X(10));
  g_tooltipBox.Clear();
  m_panel.DrawTooltip();
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0) << "an empty cell";
}
}  // namespace
