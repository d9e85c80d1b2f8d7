// The magic-stone merge window on the null device: one stone fills both
// stone slots, the material comes only from the second grid, the right
// button places only stones, and the merge button's road to message 494:
// the fee in 64 bits before the stock, the count typed into the UI
// manager's number box, the 36-byte body and the 200 ms resend guard.
#include "windows/itemproc/merge_magic_stone_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "card_window_fixture.h"
#include "core/state/app_globals.h"
#include "item_window_place.h"
#include "ui/button.h"
#include "ui/text_input_mgr.h"
#include "uimgr/screen_layout.h"

namespace {
constexpr int kLeft = 100, kTop = 20;
constexpr int kStone1 = 49586, kStone4 = 49589, kTopStone = 49590, kMaterial = 47956, kSword = 40001;
constexpr int kNumberBox = 23;

class MergeMagicStoneTest : public CardWindowWorld {
 protected:
  void SetUp() override {
    CardWindowWorld::SetUp();
    static const int kTexts[] = {12, 1600};
    InsertNumberedTexts(kTexts);
    g_mergeMagicStoneSendTime.Reset();
    PlaceItemWindow(m_panel, kLeft, kTop);
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(MERGE_MAGIC_STONE_PANEL_ID, &m_panel);
    g_bcUI.m_inputBox[kNumberBox].m_pInput1 = new TextInputMgr(16, 120, 212, nullptr, nullptr, nullptr);
    m_savedBagGrid = g_rcBagGrid;
    g_rcBagGrid = {kLeft + 300, kTop + 100, kLeft + 300 + 208, kTop + 100 + 76};
  }
  void TearDown() override {
    g_rcBagGrid = m_savedBagGrid;
    m_panel.Close();
    g_bcUI.SetPanel(MERGE_MAGIC_STONE_PANEL_ID, nullptr);
    delete g_bcUI.m_inputBox[kNumberBox].m_pInput1;
    g_bcUI.m_inputBox[kNumberBox].m_pInput1 = nullptr;
    CardWindowWorld::TearDown();
  }
  int X(int cell) const { return CellX(kLeft, cell % 8); }
  int Y(int cell) const { return CellY(kTop, cell / 8); }
  static int BagX(int cell) { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[cell % 8] + 3; }
  static int BagY(int cell) { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[cell / 8] + 3; }
  int InX(int i) const { return m_panel.m_rcInputSlots[i].left + 1; }
  int InY(int i) const { return m_panel.m_rcInputSlots[i].top + 1; }
  void Stones(int id, int count, int cell) {
    if (!g_bcVoDefMgr.FindDef(uint32_t(id))) Def(id, {.stackable = 1});
    Put(id, cell, {.count = count});
  }
  // The 36 bytes of message 494.
  static std::string Body494(int stone, int cell, int count, int material) {
    return WordBytes({uint32_t(stone), uint32_t(stone), uint32_t(cell), uint32_t(cell), 0, 0, uint32_t(count), 0,
                      uint32_t(material)});
  }
  bool NumberBoxOpen() const { return g_bcUI.m_inputBox[kNumberBox].m_bOpen != 0; }
  // The merge button as the player presses it; in count mode the number
  // box's text is typed and its OK pressed.
  void Press(const char* typed = nullptr) {
    ASSERT_NE(m_panel.m_apButtons[1], nullptr);
    ASSERT_EQ(m_panel.m_apButtons[1]->m_pfnLCallback, OnMergeMagicStoneClick);
    ASSERT_EQ(OnMergeMagicStoneClick(0, 0, m_panel.m_apButtons[1]), 1);
    if (typed == nullptr) return;
    ASSERT_TRUE(NumberBoxOpen()) << "the count mode asks first";
    EXPECT_EQ(TakeSent().iMsgId, -1);
    g_bcUI.m_inputBox[kNumberBox].m_pInput1->SetText(typed);
    RequestMergeMagicStone(0, 0, nullptr);
  }
  // A stone chosen from cell 9, and a material from the second grid.
  void Choose(int stone, bool material) {
    m_panel.OnRButtonUp(X(9), Y(9));
    ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, stone);
    if (!material) return;
    m_panel.OnLButtonUp(BagX(2), BagY(2));
    m_panel.OnLButtonUp(m_panel.m_rcExtraSlot.left + 1, m_panel.m_rcExtraSlot.top + 1);
    ASSERT_EQ(m_panel.m_extraSlot.iItemId, kMaterial);
  }

  BCMergeMagicStonePanel m_panel;
  LayoutRect m_savedBagGrid;
};

TEST(MagicStoneMergeFee, OneMergeIsAMillionMoreAreTwoMillionEachIn64Bits) {
  struct {
    int64_t count, fee;
  } rows[] = {
      {1, 1000000}, {2, 4000000}, {5, 10000000}, {3000, 6000000000LL}, {9999, 19998000000LL},
  };
  for (const auto& row : rows) EXPECT_EQ(MagicStoneMergeFee(row.count), row.fee) << row.count;
}

TEST_F(MergeMagicStoneTest, OneStoneFillsBothSlotsAndTheMaterialComesFromTheSecondGrid) {
  Stones(kStone1, 4, 3);
  Stones(kStone4, 2, 5);
  Stones(kTopStone, 2, 6);
  Def(kSword);
  Put(kSword, 7);
  Def(kMaterial);
  Put(kMaterial, 8);  // the main bag's material is not taken
  Put(kMaterial, 2, {}, true);
  Put(kStone1, 4, {}, true);  // nor a stone from the second grid
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  // The top stone, a sword and a main-bag material are not picked.
  for (int cell : {6, 7, 8}) {
    m_panel.OnLButtonUp(X(cell), Y(cell));
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << cell;
  }
  m_panel.OnLButtonUp(BagX(4), BagY(4));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "a stone of the second grid";
  // A stone placed on slot 1 fills slot 0 with the same record.
  m_panel.OnLButtonUp(X(3), Y(3));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kStone1);
  m_panel.OnLButtonUp(InX(1), InY(1));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(m_panel.m_inputSlots[i].iItemId, kStone1) << i;
    EXPECT_EQ(m_panel.m_inputSlots[i].iCell, 3) << i;
    EXPECT_EQ(m_panel.m_inputSlots[i].bySource, 0) << i;
  }
  EXPECT_EQ(m_panel.IsSameMaterial(), 1);
  // The material: held from the second grid, not placed on a stone slot,
  // placed on its own with source 3.
  m_panel.OnLButtonUp(BagX(2), BagY(2));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kMaterial);
  EXPECT_EQ(m_panel.m_heldSlot.bySource, 3);
  m_panel.OnLButtonUp(InX(0), InY(0));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kStone1);
  // A right click never places a material.
  m_panel.OnRButtonUp(kLeft + 900, kTop + 700);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kMaterial);
  m_panel.OnLButtonUp(m_panel.m_rcExtraSlot.left + 1, m_panel.m_rcExtraSlot.top + 1);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, kMaterial);
  EXPECT_EQ(m_panel.m_extraSlot.iCell, 2);
  EXPECT_EQ(m_panel.m_extraSlot.bySource, 3);
  // A stone held from a left click is placed by a right click anywhere.
  m_panel.OnLButtonUp(X(5), Y(5));
  m_panel.OnRButtonUp(kLeft + 900, kTop + 700);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kStone4);
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, kStone4);
  // Opening again empties every slot.
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, 0);
}

TEST_F(MergeMagicStoneTest, AMarkedStoneIsPickedWithoutAMessage) {
  Stones(kStone1, 2, 9);
  ItemRequestWorld::Put(kStone1, 9, {.count = 2, .tieFlag = 1, .tieValue = 7});
  m_panel.OpenWith(0);
  m_panel.OnLButtonUp(X(9), Y(9));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kStone1);
  EXPECT_TRUE(TakeSystemChatLines().empty());
  EXPECT_EQ(TakeBox(), "");
}

TEST_F(MergeMagicStoneTest, FeeAndStockTableMoneyFirst) {
  struct Case {
    const char* what;
    int mode;
    const char* typed;
    int stones;
    int64_t money;
    std::string box;  // "" when sent
    int count;        // the count sent
  } cases[] = {
      {"one merge", 0, nullptr, 2, 1000000, "", 1},
      {"one merge short of money", 0, nullptr, 2, 999999, "box:text 12", 0},
      {"one merge one stone", 0, nullptr, 1, 1000000, "box:text 1600", 0},
      {"two merges", 1, "2", 4, 4000000, "", 2},
      {"two merges at the single fee", 1, "2", 4, 3999999, "box:text 12", 0},
      {"five merges", 1, "5", 10, 10000000, "", 5},
      {"five merges 2n-1 stones", 1, "5", 9, 10000000, "box:text 1600", 0},
      {"short of both shows the money", 1, "5", 9, 9999999, "box:text 12", 0},
      // 3000 merges cost 6,000,000,000, past 32 bits: 1,705,032,704 (the
      // wrapped fee) is not enough.
      {"a fee past 32 bits", 1, "3000", 6000, 1705032704, "box:text 12", 0},
      {"a fee past 32 bits paid", 1, "3000", 6000, 6000000000LL, "", 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
    Stones(kStone1, c.stones, 9);
    Def(kMaterial);
    Put(kMaterial, 2, {}, true);
    m_me.m_i64Money = c.money;
    g_mergeMagicStoneSendTime.Reset();
    m_panel.OpenWith(c.mode);
    Choose(kStone1, true);
    Press(c.typed);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    if (c.box.empty()) {
      ASSERT_EQ(sent.iMsgId, MSG_REQ_MERGE_MAGIC_STONE);
      EXPECT_EQ(sent.body, Body494(kStone1, 9, c.count, kMaterial)) << "the material's id, not its cell";
      EXPECT_FALSE(NumberBoxOpen());
      EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kStone1) << "the slots keep their items";
      EXPECT_EQ(m_panel.m_bVisible, 1);
    } else {
      EXPECT_EQ(sent.iMsgId, -1);
    }
    g_bcUI.CloseNumberInputBox();
  }
}

TEST_F(MergeMagicStoneTest, NoStoneOrNoCountSendsNothing) {
  Stones(kStone1, 10, 9);
  m_me.m_i64Money = 1LL << 40;
  // No stone chosen: item id 0 counts 0.
  m_panel.OpenWith(0);
  Press();
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(TakeBox(), "box:text 1600");
  // Count mode: an empty, zero, negative or non-numeric entry sends
  // nothing and shows nothing.
  m_panel.OpenWith(1);
  Choose(kStone1, false);
  for (const char* typed : {"", "0", "-3", "x"}) {
    SCOPED_TRACE(typed);
    Press(typed);
    EXPECT_EQ(TakeSent().iMsgId, -1);
    EXPECT_EQ(TakeBox(), "");
  }
  // Cancelling the box sends nothing; closing the window closes the box.
  g_bcUI.CloseNumberInputBox();
  OnMergeMagicStoneClick(0, 0, nullptr);
  ASSERT_TRUE(NumberBoxOpen());
  BCUI::CloseNumberInputBoxCallback(0, 0, nullptr);
  EXPECT_FALSE(NumberBoxOpen());
  EXPECT_EQ(TakeSent().iMsgId, -1);
  OnMergeMagicStoneClick(0, 0, nullptr);
  ASSERT_TRUE(NumberBoxOpen());
  OnMergeMagicStoneCloseClick(0, 0, nullptr);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_FALSE(NumberBoxOpen());
  // A hidden window does nothing.
  EXPECT_EQ(OnMergeMagicStoneClick(0, 0, nullptr), 0);
  EXPECT_EQ(RequestMergeMagicStone(1, 0, nullptr), 0);
  EXPECT_EQ(TakeSent().iMsgId, -1);
}

TEST_F(MergeMagicStoneTest, TwoPressesWithin200MsSendOne) {
  Stones(kStone1, 10, 9);
  m_me.m_i64Money = 1LL << 40;
  m_panel.OpenWith(0);
  Choose(kStone1, false);
  Press();
  EXPECT_EQ(TakeSent().body, Body494(kStone1, 9, 1, 0));
  PlatAdvanceFakeClock(200);
  Press();
  EXPECT_EQ(TakeSent().iMsgId, -1) << "200 ms after the last send";
  PlatAdvanceFakeClock(1);
  Press();
  EXPECT_EQ(TakeSent().body, Body494(kStone1, 9, 1, 0)) << "the same slots again";
  EXPECT_EQ(TakeBox(), "");
}
}  // namespace
