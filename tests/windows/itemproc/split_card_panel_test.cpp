// The card split window on the shared item-processing base: picking from
// the bag copy, placing, the change button's road to request 192 (checks,
// fee texts, the count box, the resend guard) and the answer road from the
// mailbox to the texts, each as a table of cases.
#include "windows/itemproc/split_card_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/price_fee_tables.h"
#include "core/state/main_window_state.h"
#include "item_window_place.h"
#include "one_request_capture.h"
#include "support/game_conn_capture.h"
#include "ui/button.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui_layout.h"

namespace {
constexpr uint16_t kMarker = 4444;
constexpr int kCard = 48016, kCard2 = 48017, kSword = 40001;
constexpr int kLeft = 100, kTop = 20;

std::string T(int id) { return "text " + std::to_string(id); }

// A definition of w x h cells; a stackable one for the counted cards.
BCEquipmentDef* SizedDef(int id, int w, int h, int stackable = 0) {
  auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
  def->m_iDefId = id;
  def->m_byCellWidth = uint8_t(w);
  def->m_byCellHeight = uint8_t(h);
  def->m_iStackable = stackable;
  EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  return def;
}

class SplitCardTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 393, 464, 465, 1706};
    InsertNumberedTexts(kTexts);
    g_bcTextList.Insert(309, MoneyUnitText());
    PlaceItemWindow(m_panel, kLeft, kTop);
    m_panel.Layout(0);
    g_bcUI.SetPanel(SPLIT_CARD_PANEL_ID, &m_panel);
    g_bcUI.m_inputBox[23].m_pInput1 = new TextInputMgr(16, 120, 212, nullptr, nullptr, nullptr);
    ASSERT_EQ(m_conn.Open(), 1);
    g_itemMakeResult.iValue = PANEL_RESULT_NONE;
  }
  void TearDown() override {
    m_conn.Close();
    g_bcUI.SetPanel(SPLIT_CARD_PANEL_ID, nullptr);
    delete g_bcUI.m_inputBox[23].m_pInput1;
    g_bcUI.m_inputBox[23].m_pInput1 = nullptr;
    ItemRequestWorld::TearDown();
  }
  // The screen point inside a main-bag cell.
  int CellX(int column) const { return kLeft + g_uiLayout.grid13.aiColumns[column] + 3; }
  int CellY(int row) const { return kTop + g_uiLayout.grid13.aiRows[row] + 3; }
  int SlotX() const { return m_panel.m_rcInputSlots[0].left + 1; }
  int SlotY() const { return m_panel.m_rcInputSlots[0].top + 1; }

  // The one packet a request left, or -1 (a marker behind it tells
  // "nothing" from "not yet").
  SentPacket TakeSent() { return TakeOneRequest(m_conn, kMarker); }
  static std::string Body192(int card, int cell, int count) {
    return WordBytes({0, 0, 0, uint32_t(card), uint32_t(cell), 0, 0, uint32_t(count), 0, 0});
  }

  BCSplitCardPanel m_panel;
  GameConnCapture m_conn;
};

// A 2 x 3 card anchored at cell 17 is picked from any cell it covers, and
// always records its anchor; a non-card and an empty cell leave the held
// record as it was.
TEST_F(SplitCardTest, GridPickRecordsTheAnchorOfTheCoveringCard) {
  BCInvBag& bag = m_me.m_unitPD->m_mainBag;
  ASSERT_EQ(bag.PutDefAt(SizedDef(kCard, 2, 3), 17), 1);
  ASSERT_EQ(bag.PutDefAt(SizedDef(kSword, 1, 1), 40), 1);
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  for (int column = 1; column <= 2; ++column) {
    for (int row = 2; row <= 4; ++row) {
      SCOPED_TRACE(testing::Message() << column << "," << row);
      m_panel.m_heldSlot = {};
      EXPECT_EQ(m_panel.OnLButtonUp(CellX(column), CellY(row)), 1);
      EXPECT_EQ(m_panel.m_heldSlot.iItemId, kCard);
      EXPECT_EQ(m_panel.m_heldSlot.iCell, 17);
      EXPECT_EQ(m_panel.m_heldSlot.bySource, 0);
    }
  }
  struct Miss {
    const char* name;
    int column, row;
  } misses[] = {{"a sword", 0, 5}, {"an empty cell", 7, 17}, {"beside the card", 3, 2}};
  for (const Miss& m : misses) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(m_panel.OnLButtonUp(CellX(m.column), CellY(m.row)), 1);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, kCard);
    EXPECT_EQ(m_panel.m_heldSlot.iCell, 17);
  }
}

TEST_F(SplitCardTest, PlaceReplaceAndQuickPlace) {
  BCInvBag& bag = m_me.m_unitPD->m_mainBag;
  ASSERT_EQ(bag.PutDefAt(SizedDef(kCard, 1, 1), 3), 1);
  ASSERT_EQ(bag.PutDefAt(SizedDef(kCard2, 1, 1), 9), 1);
  m_panel.OpenWith(0);
  // A second card replaces the held one; the slot takes it and the hand
  // empties; a later card replaces the slot's.
  m_panel.OnLButtonUp(CellX(3), CellY(0));
  m_panel.OnLButtonUp(CellX(1), CellY(1));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kCard2);
  m_panel.OnLButtonUp(SlotX(), SlotY());
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kCard2);
  EXPECT_EQ(m_panel.m_inputSlots[0].iCell, 9);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  m_panel.OnLButtonUp(CellX(3), CellY(0));
  m_panel.OnLButtonUp(SlotX(), SlotY());
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kCard);
  EXPECT_EQ(m_panel.m_inputSlots[0].iCell, 3);
  // A right click on a card moves it straight in, wherever the slot is;
  // a right click while holding moves the held card in.
  m_panel.OnRButtonUp(CellX(1), CellY(1));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kCard2);
  m_panel.OnLButtonUp(CellX(3), CellY(0));
  m_panel.OnRButtonUp(5, 5);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kCard);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  // The item stays in the bag.
  EXPECT_EQ(bag.GetItemIdAt(3), kCard);
  // Hidden: nothing is taken.
  m_panel.Close();
  EXPECT_EQ(m_panel.OnLButtonUp(CellX(1), CellY(1)), 0);
  EXPECT_EQ(m_panel.OnRButtonUp(CellX(1), CellY(1)), 0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kCard);
  // Opening again clears every slot.
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
}

// The slots and buttons follow the window; a move-only layout before any
// creating layout moves nothing, as no button exists.
TEST_F(SplitCardTest, LayoutPlacesTheSlotAndTheThreeButtons) {
  BCSplitCardPanel fresh;
  fresh.m_iLeft = 10;
  fresh.m_imageOffset[2] = {5, 7};
  fresh.Layout(1);
  for (BCButton* button : fresh.m_apButtons) EXPECT_EQ(button, nullptr);
  EXPECT_EQ(fresh.m_rcInputSlots[0].left, 10 + 5 + 18);
  struct Case {
    int nation;
    ItemProcRect slot;
  } cases[] = {{0, {18, 13, 96, 90}}, {3, {9, 9, 85, 84}}, {4, {18, 13, 96, 90}}};
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    m_panel.Layout(1);
    const int x3 = kLeft + 230, y3 = kTop + 300;
    EXPECT_EQ(m_panel.m_rcInputSlots[0].left, x3 + c.slot.left) << c.nation;
    EXPECT_EQ(m_panel.m_rcInputSlots[0].bottom, y3 + c.slot.bottom) << c.nation;
  }
  g_iNationCode = 0;
  m_panel.m_iLeft += 40;
  m_panel.Layout(1);
  const int rows[3][2] = {{230 + 237, 26}, {230 + 15, 300 + 93}, {230 + 15, 300 + 121}};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(m_panel.m_apButtons[i], nullptr) << i;
    EXPECT_EQ(m_panel.m_apButtons[i]->m_iLeft, kLeft + 40 + rows[i][0]) << i;
    EXPECT_EQ(m_panel.m_apButtons[i]->m_iTop, kTop + rows[i][1]) << i;
  }
  EXPECT_EQ(m_panel.m_apButtons[3], nullptr);
  EXPECT_EQ(m_panel.m_rcInvGrid.left, kLeft + 40 + 6);
  EXPECT_EQ(m_panel.m_rcInvGrid.bottom, kTop + 475);
}

// The change button's road, row by row: what is shown and what is sent.
TEST_F(SplitCardTest, RequestRoad) {
  const int64_t fee1 = GetCardSplitFee(kCard, 1), fee3 = GetCardSplitFee(kCard, 3);
  ASSERT_GT(fee1, 0);
  ASSERT_GT(fee3, 3 * fee1 - 1);
  struct Row {
    const char* name;
    int nation;
    int cards;  // stack of kCard at cell 21
    int64_t money;
    ItemSlotRecord slot;
    int openArg;
    const char* typed;  // the number box's text for the count mode
    std::string box;
    std::string body;  // "" nothing sent
  };
  const ItemSlotRecord card{kCard, 0, 21, 0};
  char fee1Text[64], fee3Text[64];
  std::snprintf(fee1Text, sizeof fee1Text, "box:%lldtext 309", static_cast<long long>(fee1));
  std::snprintf(fee3Text, sizeof fee3Text, "box:%lldtext 309", static_cast<long long>(fee3));
  const Row rows[] = {
      {"one card at once", 0, 1, fee1, card, 0, nullptr, "", Body192(kCard, 21, 1)},
      {"money one short", 0, 1, fee1 - 1, card, 0, nullptr, fee1Text, ""},
      {"three typed", 0, 5, fee3, card, 1, "3", "", Body192(kCard, 21, 3)},
      {"three typed, short of money", 0, 5, fee3 - 1, card, 1, "3", fee3Text, ""},
      {"too few cards", 0, 2, fee3, card, 1, "3", "box:" + T(1706), ""},
      {"zero typed", 0, 5, fee3, card, 1, "0", "", ""},
      {"negative typed", 0, 5, fee3, card, 1, "-2", "", ""},
      {"empty slot", 0, 5, fee3, ItemSlotRecord{}, 0, nullptr, "", ""},
      {"not a card", 0, 5, fee3, ItemSlotRecord{kSword, 0, 21, 0}, 0, nullptr, "", ""},
      {"no definition", 0, 5, fee3, ItemSlotRecord{48020, 0, 21, 0}, 0, nullptr, "", ""},
      {"cell outside the bag", 0, 5, fee3, ItemSlotRecord{kCard, 0, 144, 0}, 0, nullptr, "", ""},
      {"negative cell", 0, 5, fee3, ItemSlotRecord{kCard, 0, -1, 0}, 0, nullptr, "", ""},
  };
  SizedDef(kCard, 1, 1, 1);
  SizedDef(kSword, 1, 1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    if (row.cards) Put(kCard, 21, {.count = row.cards});
    g_iNationCode = row.nation;
    m_me.m_i64Money = row.money;
    PlatAdvanceFakeClock(1000);
    m_panel.OpenWith(row.openArg);
    m_panel.m_inputSlots[0] = row.slot;
    OnSplitCardClick(0, 0, nullptr);
    if (row.typed) {
      EXPECT_EQ(g_bcUI.IsInputBox23Open(), 1);
      EXPECT_TRUE(TakeSent().iMsgId == -1) << "the count mode asks first";
      Type(23, row.typed);
      RequestSplitCard(0, 0, nullptr);
    }
    EXPECT_EQ(TakeBox(), row.box);
    const SentPacket sent = TakeSent();
    if (row.body.empty()) {
      EXPECT_EQ(sent.iMsgId, -1);
    } else {
      EXPECT_EQ(sent.iMsgId, MSG_REQ_SPLIT_CARD);
      EXPECT_EQ(Hex(sent.body), Hex(row.body));
      // After a send the number box is closed and the card stays.
      EXPECT_EQ(g_bcUI.IsInputBox23Open(), 0);
      EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kCard);
    }
    if (row.typed && row.body.empty() && !row.box.empty()) {
      EXPECT_EQ(g_bcUI.IsInputBox23Open(), 1) << "a failed check leaves the box open";
    }
    g_bcUI.CloseNumberInputBox();
  }
}

// The global edition writes the fee between the two lines of text 309.
TEST_F(SplitCardTest, GlobalEditionFeeTextWrapsTheFee) {
  SetMoneyUnitText("You need <BR> more");
  SizedDef(kCard, 1, 1, 1);
  Put(kCard, 21, {.count = 1});
  g_iNationCode = 4;
  m_me.m_i64Money = 0;
  m_panel.OpenWith(0);
  m_panel.m_inputSlots[0] = {kCard, 0, 21, 0};
  OnSplitCardClick(0, 0, nullptr);
  const std::string expected = "box:You need " + std::to_string(GetCardSplitFee(kCard, 1)) + " more";
  EXPECT_EQ(TakeBox(), expected);
  EXPECT_EQ(TakeSent().iMsgId, -1);
}

// Two presses within 500 ms send one request; the guard measures the
// unsigned difference, so a clock that wrapped past zero still blocks and
// then lets the next press through.
TEST_F(SplitCardTest, ResendGuardOf500Milliseconds) {
  SizedDef(kCard, 1, 1, 1);
  Put(kCard, 21, {.count = 9});
  m_me.m_i64Money = GetCardSplitFee(kCard, 1) * 10;
  m_panel.OpenWith(0);
  m_panel.m_inputSlots[0] = {kCard, 0, 21, 0};
  struct Step {
    uint32_t advance;
    bool sends;
  } steps[] = {{0, true}, {499, false}, {1, false}, {1, true}, {300, false}, {201, true}};
  PlatSetFakeClock(0xFFFFFF00u);
  for (const Step& s : steps) {
    PlatAdvanceFakeClock(s.advance);
    OnSplitCardClick(0, 0, nullptr);
    EXPECT_EQ(TakeSent().iMsgId, s.sends ? MSG_REQ_SPLIT_CARD : -1) << s.advance;
  }
}

TEST_F(SplitCardTest, ButtonsAnswerZeroWhileHiddenAndCloseCloses) {
  EXPECT_EQ(OnSplitCardClick(0, 0, nullptr), 0);
  m_panel.OpenWith(1);
  EXPECT_EQ(OnSplitCardClick(0, 0, nullptr), 1);
  EXPECT_EQ(g_bcUI.IsInputBox23Open(), 1);
  EXPECT_EQ(OnSplitCardCloseClick(0, 0, nullptr), 1);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(g_bcUI.IsInputBox23Open(), 0) << "closing closes the number box";
}

// The answer codes and their texts, in the chat and in the box, once.
TEST_F(SplitCardTest, PollShowsTheCodesText) {
  struct Case {
    uint8_t code;
    int text;
  } cases[] = {{0, 464}, {1, 465}, {2, 54}, {3, 12}, {4, 393}, {7, 55}, {255, 55}};
  m_panel.OpenWith(0);
  m_panel.m_inputSlots[0] = {kCard, 0, 21, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    g_itemMakeResult = PanelResult{c.code, 1, 0, 0};
    m_panel.Poll();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(c.text)});
    EXPECT_EQ(TakeBox(), "box:" + T(c.text));
    EXPECT_EQ(g_itemMakeResult.iValue, PANEL_RESULT_NONE);
    m_panel.Poll();
    EXPECT_TRUE(TakeSystemChatLines().empty()) << "shown once";
    EXPECT_EQ(TakeBox(), "");
  }
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kCard) << "the slot is kept";
}

// While hidden the answer waits; the next opening drops it.
TEST_F(SplitCardTest, HiddenWindowLeavesTheAnswerAndOpeningDropsIt) {
  g_itemMakeResult = PanelResult{1, 1, 0, 0};
  m_panel.Poll();
  EXPECT_EQ(g_itemMakeResult.iValue, 1);
  EXPECT_TRUE(TakeSystemChatLines().empty());
  m_panel.OpenWith(0);
  EXPECT_EQ(g_itemMakeResult.iValue, PANEL_RESULT_NONE);
  m_panel.Poll();
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

// The record's cell is checked against its source before anything reads
// it.
TEST(ItemSlotCellTest, CellRangePerSource) {
  struct Case {
    int cell;
    uint8_t source;
    bool valid;
  } cases[] = {{0, 0, true},  {143, 0, true}, {144, 0, false}, {-1, 0, false}, {22, 1, true}, {23, 1, false},
               {22, 2, true}, {23, 2, false}, {23, 3, true},   {24, 3, false}, {0, 4, false}, {-5, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsItemSlotCellValid(ItemSlotRecord{1, 0, c.cell, c.source}), c.valid) << c.cell << "/" << int(c.source);
}
}  // namespace
