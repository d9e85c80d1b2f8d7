// The card merge window on the null device: one drop fills both card slots,
// the material slot takes a common material from either bag, the count box
// takes the mouse and the keyboard while it is open, the merge button's
// road to message 55 (the request is the UI manager's; here it runs on the
// real window) with its fee in 64 bits, and the answers of UI event 54.
#include "windows/itemproc/merge_card_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/price_fee_tables.h"
#include "card_window_fixture.h"
#include "core/state/app_globals.h"
#include "item_window_place.h"
#include "ui/button.h"
#include "ui/text_input_mgr.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_event.h"

namespace {
constexpr int kLeft = 100, kTop = 20;
constexpr int kCard = 48015, kCard2 = 48016, kMaterial = 47956, kSword = 40001;

std::string T(int id) { return "text " + std::to_string(id); }

class MergeCardTest : public CardWindowWorld {
 protected:
  void SetUp() override {
    CardWindowWorld::SetUp();
    PlaceItemWindow(m_panel, kLeft, kTop);
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    ASSERT_NE(m_panel.m_countBox.m_pInput1, nullptr) << "the count box was set up";
    g_bcUI.SetPanel(MERGE_CARD_PANEL_ID, &m_panel);
    m_savedBagGrid = g_rcBagGrid;
    g_rcBagGrid = {kLeft + 300, kTop + 100, kLeft + 300 + 208, kTop + 100 + 76};
  }
  void TearDown() override {
    g_rcBagGrid = m_savedBagGrid;
    m_panel.Close();
    g_bcUI.SetPanel(MERGE_CARD_PANEL_ID, nullptr);
    CardWindowWorld::TearDown();
  }
  int X(int column) const { return CellX(kLeft, column); }
  int Y(int row) const { return CellY(kTop, row); }
  static int BagX(int column) { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[column] + 3; }
  static int BagY(int row) { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[row] + 3; }
  int InSlot(int i, bool y) const { return y ? m_panel.m_rcInputSlots[i].top + 1 : m_panel.m_rcInputSlots[i].left + 1; }
  // The 36 bytes of message 55.
  static std::string Body55(int card, int cell, int count, int material) {
    return WordBytes(
        {uint32_t(card), uint32_t(card), uint32_t(cell), uint32_t(cell), 0, 0, uint32_t(count), 0, uint32_t(material)});
  }
  void Cards(int id, int count, int cell = 21) {
    if (!g_bcVoDefMgr.FindDef(uint32_t(id))) Def(id, {.itemClass = 5, .stackable = 1});
    Put(id, cell, {.count = count});
  }
  // The merge button as the player presses it; in count mode the box's
  // text is typed and its OK pressed.
  void Press(const char* typed) {
    ASSERT_NE(m_panel.m_apButtons[1], nullptr);
    m_panel.m_apButtons[1]->m_pfnLCallback(0, 0, m_panel.m_apButtons[1]);
    if (typed == nullptr) return;
    ASSERT_EQ(m_panel.m_countBox.m_bOpen, 1) << "the count mode asks first";
    EXPECT_EQ(TakeSent().iMsgId, -1);
    m_panel.m_countBox.m_pInput1->SetText(typed);
    OnMergeCardCountOk(0, 0, nullptr);
  }

  BCMergeCardPanel m_panel;
  LayoutRect m_savedBagGrid;
};

TEST_F(MergeCardTest, OneDropFillsBothCardSlotsAndTheMaterialGoesToItsOwn) {
  Cards(kCard, 4, 3);
  Cards(kCard2, 4, 9);
  Def(kSword);
  Put(kSword, 12);
  Def(kMaterial);
  Put(kMaterial, 30);
  Put(kMaterial, 5, {}, true);
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  // A card dropped on slot 1 fills slot 0 with the same record.
  m_panel.OnLButtonUp(X(3), Y(0));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kCard);
  m_panel.OnLButtonUp(InSlot(1, false), InSlot(1, true));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(m_panel.m_inputSlots[i].iItemId, kCard) << i;
    EXPECT_EQ(m_panel.m_inputSlots[i].iCell, 3) << i;
    EXPECT_EQ(m_panel.m_inputSlots[i].bySource, 0) << i;
  }
  EXPECT_EQ(m_panel.IsSameMaterial(), 1);
  // A sword is not picked: the card picked before stays held.
  m_panel.OnLButtonUp(X(1), Y(1));
  m_panel.OnLButtonUp(X(4), Y(1));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kCard2);
  // A card is never placed in the material slot: it stays held.
  const ItemProcRect& extra = m_panel.m_rcExtraSlot;
  m_panel.OnLButtonUp(extra.left + 1, extra.top + 1);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, 0);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kCard2);
  // Dropped on slot 0 another card replaces both.
  m_panel.OnLButtonUp(InSlot(0, false), InSlot(0, true));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kCard2);
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, kCard2);
  EXPECT_EQ(m_panel.m_inputSlots[1].iCell, 9);
  // A material from the main bag: not into a card slot, into its own.
  m_panel.OnLButtonUp(X(6), Y(3));
  m_panel.OnLButtonUp(InSlot(0, false), InSlot(0, true));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kCard2);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kMaterial);
  m_panel.OnLButtonUp(extra.right, extra.bottom);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, kMaterial);
  EXPECT_EQ(m_panel.m_extraSlot.iCell, 30);
  EXPECT_EQ(m_panel.m_extraSlot.bySource, 0);
  EXPECT_EQ(m_panel.GetExtraSlot(), m_panel.GetInputSlot(2));
  // The second bag: a right click does not read it, a left click does.
  m_panel.OnRButtonUp(BagX(5), BagY(0));
  EXPECT_EQ(m_panel.m_extraSlot.iCell, 30);
  m_panel.OnLButtonUp(BagX(5), BagY(0));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kMaterial);
  EXPECT_EQ(m_panel.m_heldSlot.bySource, 3);
  // A right click anywhere places what is held.
  m_panel.OnRButtonUp(2, 2);
  EXPECT_EQ(m_panel.m_extraSlot.bySource, 3);
  EXPECT_EQ(m_panel.m_extraSlot.iCell, 5);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  // A right click on a card places it in both at once.
  m_panel.OnRButtonUp(X(3), Y(0));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kCard);
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, kCard);
  // Opening again empties every slot.
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, 0);
  EXPECT_EQ(m_panel.IsSameMaterial(), 0);
}

// The count box takes the mouse and the keys while it is open; closing the
// window leaves it open but unseen, and the next opening closes it.
TEST_F(MergeCardTest, CountBoxTakesInputWhileOpen) {
  Cards(kCard, 4, 3);
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_apButtons[1]->m_pfnLCallback, &OnMergeCardButton);
  EXPECT_EQ(m_panel.HasCountInput(), 0);
  EXPECT_EQ(m_panel.GetCount(), 1);
  EXPECT_EQ(m_panel.OnChar('3'), 0);
  EXPECT_EQ(m_panel.OnKeyDown(13), 0);
  m_panel.OpenWith(1);
  EXPECT_EQ(m_panel.m_apButtons[1]->m_pfnLCallback, &OnMergeCardCountButton);
  EXPECT_EQ(m_panel.GetCount(), 0) << "closed box";
  EXPECT_EQ(OnMergeCardCountButton(0, 0, nullptr), 1);
  ASSERT_EQ(m_panel.m_countBox.m_bOpen, 1);
  EXPECT_EQ(m_panel.IsOwnCountBoxOpen(), 1);
  // A click on a card goes to the box, not to the grid.
  m_panel.OnLButtonUp(X(3), Y(0));
  m_panel.OnRButtonUp(X(3), Y(0));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(m_panel.OnChar('7'), 1);
  EXPECT_EQ(m_panel.OnKeyDown(37), 1);
  m_panel.m_countBox.m_pInput1->SetText("25");
  EXPECT_EQ(m_panel.GetCount(), 25);
  EXPECT_EQ(m_panel.GetCountInput(), 25);
  // Cancel closes the box.
  EXPECT_EQ(OnMergeCardCountCancel(0, 0, nullptr), 1);
  EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0);
  // Closing the window with the box open leaves it open; reopening closes it.
  OnMergeCardCountButton(0, 0, nullptr);
  m_panel.Close();
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(m_panel.m_countBox.m_bOpen, 1);
  EXPECT_EQ(m_panel.OnLButtonUp(X(3), Y(0)), 0) << "hidden";
  m_panel.OpenWith(1);
  EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0);
}

// The merge button's road on the real window, row by row.
TEST_F(MergeCardTest, MergeButtonRoadToMessage55) {
  struct Row {
    const char* name;
    int card;
    int cards;  // in the main bag at cell 21
    int mode;
    const char* typed;
    int64_t money;
    std::string box;
    std::string body;  // "" nothing sent
    bool boxStaysOpen;
  };
  const Row rows[] = {
      {"one merge is free", kCard, 2, 0, nullptr, 0, "", Body55(kCard, 21, 1, 0), false},
      {"two of 48020 cost 4,000,000", 48020, 4, 1, "2", 4000000, "", Body55(48020, 21, 2, 0), false},
      {"two of 48020, one short", 48020, 4, 1, "2", 3999999, "box:" + T(12), "", true},
      {"three of 48024 cost 30,000,000", 48024, 6, 1, "3", 30000000, "", Body55(48024, 21, 3, 0), false},
      {"three of 48024, one short", 48024, 6, 1, "3", 29999999, "box:" + T(12), "", true},
      {"exactly 2n cards", kCard, 6, 1, "3", 6000000, "", Body55(kCard, 21, 3, 0), false},
      {"2n - 1 cards", kCard, 5, 1, "3", 6000000, "box:" + T(1706), "", true},
      {"48027 once", 48027, 2, 0, nullptr, 0, "", Body55(48027, 21, 1, 0), false},
      {"48027 twice", 48027, 4, 1, "2", 20000000, "box:" + T(1705), "", true},
      {"the largest count: 9999 of 48024", 48024, 19998, 1, "9999", 99990000000LL, "", Body55(48024, 21, 9999, 0),
       false},
      {"the largest count, one short", 48024, 19998, 1, "9999", 99989999999LL, "box:" + T(12), "", true},
      {"a count of 0", kCard, 4, 1, "0", 0, "", "", true},
      {"an empty box", kCard, 4, 1, "", 0, "", "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    g_bcVoDefMgr.Clear();
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    Cards(row.card, row.cards);
    m_me.m_i64Money = row.money;
    PlatAdvanceFakeClock(1000);
    m_panel.OpenWith(row.mode);
    m_panel.OnRButtonUp(X(5), Y(2));
    ASSERT_EQ(m_panel.m_inputSlots[1].iItemId, row.card);
    Press(row.typed);
    EXPECT_EQ(TakeBox(), row.box);
    const SentPacket sent = TakeSent();
    if (row.body.empty()) {
      EXPECT_EQ(sent.iMsgId, -1);
    } else {
      EXPECT_EQ(sent.iMsgId, 55);
      EXPECT_EQ(Hex(sent.body), Hex(row.body));
      EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, row.card) << "the slots keep their cards";
    }
    if (row.typed) {
      EXPECT_EQ(m_panel.m_countBox.m_bOpen, row.boxStaysOpen ? 1 : 0);
    }
    m_panel.CloseCountBox();
  }
}

// The fee in 64 bits: no count the box takes wraps it.
TEST_F(MergeCardTest, FeeOfEveryCountTheBoxTakesIsExact) {
  struct Case {
    int card, count;
    int64_t fee;
  } cases[] = {{kCard, 1, 0},
               {48020, 2, 4000000},
               {48024, 3, 30000000},
               {48027, 1, 0},
               {48024, 9999, 99990000000LL},
               {kCard, 9999, 19998000000LL},
               {48025, 1075, 10750000000LL}};
  for (const Case& c : cases) EXPECT_EQ(GetCardProcessFee(c.card, c.count), c.fee) << c.card << " x" << c.count;
}

// A refusal with 1706 or 1705 comes after the resend guard stored its
// time: a second press within 200 ms does nothing even once it would pass.
TEST_F(MergeCardTest, RefusalAfterTheGuardHoldsTheNextPress) {
  Cards(48027, 4);
  m_me.m_i64Money = 20000000;
  m_panel.OpenWith(1);
  m_panel.OnRButtonUp(X(5), Y(2));
  Press("2");
  EXPECT_EQ(TakeBox(), "box:" + T(1705));
  // One merge would go, but the guard holds it back for 200 ms.
  m_panel.m_countBox.m_pInput1->SetText("1");
  PlatAdvanceFakeClock(200);
  OnMergeCardCountOk(0, 0, nullptr);
  EXPECT_EQ(TakeBox(), "");
  EXPECT_EQ(TakeSent().iMsgId, -1);
  PlatAdvanceFakeClock(1);
  OnMergeCardCountOk(0, 0, nullptr);
  const SentPacket sent = TakeSent();
  EXPECT_EQ(sent.iMsgId, 55);
  EXPECT_EQ(Hex(sent.body), Hex(Body55(48027, 21, 1, 0)));
  EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0) << "the OK closes the box once sent";
}

// The material's id is sent at 32 (not its cell or source), from either
// bag; different cards in the slots are refused with 161.
TEST_F(MergeCardTest, MaterialIdFromEitherBagAndTheSameCardRule) {
  Cards(kCard, 4);
  Def(kMaterial);
  Put(kMaterial, 30);
  Put(kMaterial, 5, {}, true);
  for (bool third : {false, true}) {
    SCOPED_TRACE(third ? "the second bag" : "the main bag");
    PlatAdvanceFakeClock(1000);
    m_panel.OpenWith(0);
    m_panel.OnRButtonUp(X(5), Y(2));
    if (third)
      m_panel.OnLButtonUp(BagX(5), BagY(0));
    else
      m_panel.OnLButtonUp(X(6), Y(3));
    m_panel.OnLButtonUp(m_panel.m_rcExtraSlot.left, m_panel.m_rcExtraSlot.top);
    ASSERT_EQ(m_panel.m_extraSlot.iItemId, kMaterial);
    Press(nullptr);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(sent.iMsgId, 55);
    EXPECT_EQ(Hex(sent.body), Hex(Body55(kCard, 21, 1, kMaterial)));
  }
  PlatAdvanceFakeClock(1000);
  m_panel.m_inputSlots[1] = {kCard2, 0, 22, 0};
  Press(nullptr);
  EXPECT_EQ(TakeBox(), "box:" + T(161));
  EXPECT_EQ(TakeSent().iMsgId, -1);
}

// The answers are UI event 54's; the window's slots stay, and its Poll
// only ever empties the mailbox.
TEST_F(MergeCardTest, AnswersOfEvent54KeepTheSlotsAndPollOnlyResets) {
  m_panel.OpenWith(0);
  m_panel.m_inputSlots[0] = m_panel.m_inputSlots[1] = {kCard, 0, 21, 0};
  struct Row {
    int code, count;
    std::string line, box;
  } rows[] = {
      {0, 0, T(153), T(165)}, {1, 0, T(154), T(166)},
      {2, 0, T(54), T(54)},   {4, 3, T(1704) + "[3]" + T(1680), T(1704) + "[3]" + T(1680)},
      {9, 0, T(55), T(55)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    UIEvent event = MakeUIEvent(UIE_RESULT153);
    event.a = row.code;
    event.e = row.count;
    g_bcUI.PostUIEvent(&event);
    g_bcUI.Update();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{row.line});
    EXPECT_EQ(TakeBox(), "box:" + row.box);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kCard);
    EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, kCard);
  }
  g_mergeResult = PanelResult{1, 5, 0, 0};
  m_panel.Close();
  m_panel.Poll();
  EXPECT_EQ(g_mergeResult.iValue, 5) << "hidden: untouched";
  m_panel.m_bVisible = 1;
  m_panel.Poll();
  EXPECT_EQ(g_mergeResult.iValue, PANEL_RESULT_NONE);
  EXPECT_TRUE(TakeSystemChatLines().empty());
  EXPECT_EQ(TakeBox(), "");
}

TEST_F(MergeCardTest, LayoutOfTheSlotsAndTheKelTable) {
  const int x3 = kLeft + 230, y3 = kTop + 300;
  struct Case {
    int nation;
    ItemProcRect slot0, slot1;
    int buttons, mergeX, mergeY;
  } cases[] = {
      {0, {17, 30, 42, 55}, {50, 29, 76, 55}, 3, x3 + 83, y3 + 13},
      {3, {9, 19, 35, 45}, {43, 19, 69, 45}, 4, x3 + 130, y3 + 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nation);
    g_iNationCode = c.nation;
    BCMergeCardPanel window;
    window.m_iLeft = kLeft;
    window.m_iTop = kTop;
    window.m_imageOffset[1] = {230, 0};
    window.m_imageOffset[2] = {230, 300};
    window.Layout(0);
    EXPECT_EQ(window.m_rcInputSlots[0].left, x3 + c.slot0.left);
    EXPECT_EQ(window.m_rcInputSlots[0].bottom, y3 + c.slot0.bottom);
    EXPECT_EQ(window.m_rcInputSlots[1].left, x3 + c.slot1.left);
    EXPECT_EQ(window.m_rcInputSlots[1].top, y3 + c.slot1.top);
    EXPECT_EQ(window.m_rcExtraSlot.left, x3 + 98);
    EXPECT_EQ(window.m_rcExtraSlot.bottom, y3 + 45);
    EXPECT_EQ(window.m_rcMainSlot.left, x3 + 144);
    EXPECT_EQ(window.IsInResultSlot(x3 + 123, y3 + 45), 1);
    EXPECT_EQ(window.IsInResultSlot(x3 + 124, y3 + 45), 0);
    int made = 0;
    for (BCButton* button : window.m_apButtons) made += button != nullptr;
    EXPECT_EQ(made, c.buttons);
    ASSERT_NE(window.m_apButtons[1], nullptr);
    EXPECT_EQ(window.m_apButtons[1]->m_iLeft, c.mergeX);
    EXPECT_EQ(window.m_apButtons[1]->m_iTop, c.mergeY);
  }
}
}  // namespace
