// The merge-two-jewels window on the null device: which item goes to which
// slot from which grid and button, the Kel edition's extra slot, the count
// box that takes the mouse and the keys while open, and the count road to
// message 129 with its stock and money checks in 64 bits (n = 3 at price
// 1,000 asks for 6 jewels, three 49057 and 6,000).
#include "windows/itemproc/merge_2jewel_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "card_window_fixture.h"
#include "core/state/app_globals.h"
#include "item_window_place.h"
#include "ui/button.h"
#include "ui/text_input_mgr.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/screen_layout.h"

namespace {
constexpr int kLeft = 100, kTop = 20;
constexpr int kJewel = 48004, kJewel2 = 48028, kMaterial = MERGE_2JEWEL_MATERIAL_ID, kExtra = 47956, kSword = 40001;

class Merge2JewelTest : public CardWindowWorld {
 protected:
  void SetUp() override {
    CardWindowWorld::SetUp();
    static const int kTexts[] = {12, 436, 1743};
    InsertNumberedTexts(kTexts);
    // The time of the last send is global, and one left by another test could hold back the first
    // request here.
    g_merge2JewelCountSendTime.Reset();
    MakeWindow();
  }
  void MakeWindow() {
    PlaceItemWindow(m_panel, kLeft, kTop);
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    ASSERT_NE(m_panel.m_countBox.m_pInput1, nullptr) << "the count box was set up";
    g_bcUI.SetPanel(MERGE_2JEWEL_PANEL_ID, &m_panel);
    m_savedBagGrid = g_rcBagGrid;
    g_rcBagGrid = {kLeft + 300, kTop + 100, kLeft + 300 + 208, kTop + 100 + 76};
  }
  void TearDown() override {
    g_rcBagGrid = m_savedBagGrid;
    m_panel.Close();
    g_bcUI.SetPanel(MERGE_2JEWEL_PANEL_ID, nullptr);
    CardWindowWorld::TearDown();
  }
  int X(int cell) const { return CellX(kLeft, cell % 8); }
  int Y(int cell) const { return CellY(kTop, cell / 8); }
  static int BagX(int cell) { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[cell % 8] + 3; }
  static int BagY(int cell) { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[cell / 8] + 3; }
  int FrameX(int i) const { return m_panel.m_rcInputSlots[i].left + 1; }
  int FrameY(int i) const { return m_panel.m_rcInputSlots[i].top + 1; }
  int MainX() const { return m_panel.m_rcMainSlot.left + 1; }
  int MainY() const { return m_panel.m_rcMainSlot.top + 1; }
  void Stack(int id, int count, int cell, bool second = false, int64_t price = 0) {
    // The definition is made on the first call for an id only, so a price given in a later call
    // for the same id has no effect.
    if (!g_bcVoDefMgr.FindDef(uint32_t(id))) Def(id, {.fee = price, .stackable = 1});
    Put(id, cell, {.count = count}, second);
  }
  // The 40 bytes of message 129.
  static std::string Body129(int materialCell, int materialSource, int jewel, int jewelCell, int n, int extra) {
    // Ten 32-bit words: id, cell and source of the material, then id, cell and source of the
    // jewel, then the count n, two zero words and the extra material's id.
    return WordBytes({uint32_t(kMaterial), uint32_t(materialCell), uint32_t(materialSource), uint32_t(jewel),
                      uint32_t(jewelCell), 0, uint32_t(n), 0, 0, uint32_t(extra)});
  }
  // The action button in count mode, the typed count and OK.
  int PressCount(const char* typed) {
    BCButton* action = m_panel.m_apButtons[1];
    EXPECT_NE(action, nullptr);
    // The EXPECT above only records the failure, so a missing button has to end the helper here
    // before it is used.
    if (!action) return -1;
    EXPECT_EQ(action->m_pfnLCallback, OnMerge2JewelCountOpen);
    action->m_pfnLCallback(0, 0, action);
    EXPECT_EQ(m_panel.m_countBox.m_bOpen, 1);
    EXPECT_EQ(TakeSent().iMsgId, -1) << "the box asks first";
    m_panel.m_countBox.m_pInput1->SetText(typed);
    // The result is 1 when the box accepts the count and closes. It does not prove that a request
    // went out, so callers look at the sent packet as well.
    return OnMerge2JewelCountOk(0, 0, nullptr);
  }

  BCMerge2JewelPanel m_panel;
  LayoutRect m_savedBagGrid;
};

// One merge costs the price itself, and from two on it is price x n x 2: 1,000 x 3 x 2 = 6,000.
// The row 3,000,000 x 9999 x 2 = 59,994,000,000 does not fit in 32 bits.
TEST(Merge2JewelFee, PriceTimesNDoubledFromTwoMergesIn64Bits) {
  struct {
    int64_t price, n, fee;
  } rows[] = {
      {1000, 1, 1000}, {1000, 2, 4000}, {1000, 3, 6000}, {3000000, 9999, 59994000000LL}, {0, 5, 0},
  };
  for (const auto& row : rows) EXPECT_EQ(Merge2JewelFee(row.price, row.n), row.fee) << row.price << "x" << row.n;
}

TEST_F(Merge2JewelTest, GridsAndFramesByItem) {
  Stack(kJewel, 4, 3);
  Stack(kJewel2, 4, 4);
  Stack(kMaterial, 2, 5);
  Stack(kMaterial, 2, 1, true);
  Stack(kJewel, 2, 2, true);
  Def(kExtra);
  Put(kExtra, 6);
  Def(kSword);
  Put(kSword, 7);
  // Mode 0, a single merge. The rules for picking and placing are checked here without the count
  // box.
  m_panel.OpenAt(0, 0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  // A sword is not picked; a Dal jewel of the second grid is not either.
  m_panel.OnLButtonUp(X(7), Y(7));
  m_panel.OnLButtonUp(BagX(2), BagY(2));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  // A jewel on frame 1 while frame 0 holds one: frame 0 is cleared.
  m_panel.OnRButtonUp(X(3), Y(3));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kJewel) << "a right click fills jewel slot 0";
  m_panel.OnLButtonUp(X(4), Y(4));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kJewel2);
  m_panel.OnLButtonUp(MainX(), MainY());
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kJewel2) << "a jewel is not dropped on the material slot";
  // The two frames share one jewel choice, so a drop on either of them replaces what the other
  // holds.
  m_panel.OnLButtonUp(FrameX(1), FrameY(1));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, kJewel2);
  EXPECT_EQ(m_panel.m_inputSlots[1].iCell, 4);
  // Item 49057 from the second grid keeps source 3; a right click on one
  // of the main bag fills the material slot at once.
  m_panel.OnLButtonUp(BagX(1), BagY(1));
  m_panel.OnLButtonUp(MainX(), MainY());
  EXPECT_EQ(m_panel.m_mainSlot.iItemId, kMaterial);
  EXPECT_EQ(m_panel.m_mainSlot.bySource, 3);
  // The material slot is already filled from the second grid. The right click replaces it, and the
  // source changes from 3 to 0 together with the cell.
  m_panel.OnRButtonUp(X(5), Y(5));
  EXPECT_EQ(m_panel.m_mainSlot.bySource, 0);
  EXPECT_EQ(m_panel.m_mainSlot.iCell, 5);
  // A right click on a common process material only holds it; outside
  // the Kel edition no click drops it, not even at the screen's corner.
  m_panel.OnRButtonUp(X(6), Y(6));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kExtra);
  // A slot rectangle left at zero would lie at this corner and could catch the click, so the
  // corner is tried on purpose.
  for (int xy : {0, 1}) m_panel.OnLButtonUp(xy, xy);
  m_panel.OnLButtonUp(FrameX(0), FrameY(0));
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, 0);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kExtra);
}

TEST_F(Merge2JewelTest, KelEditionLaysOutTheExtraSlot) {
  g_iNationCode = 3;
  // The window is set up again because SetUp did it under the earlier nation code, and the slot
  // positions depend on the edition.
  MakeWindow();
  Def(kExtra);
  Put(kExtra, 6);
  m_panel.OpenAt(0, 0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  EXPECT_EQ(m_panel.m_rcExtraSlot.left, kLeft + 230 + 92);
  EXPECT_EQ(m_panel.m_rcInputSlots[0].left, kLeft + 230 + 8);
  m_panel.OnLButtonUp(X(6), Y(6));
  m_panel.OnLButtonUp(m_panel.m_rcExtraSlot.left + 1, m_panel.m_rcExtraSlot.top + 1);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, kExtra);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
}

// Each refusal is one unit short of what n asks for: five jewels for six, two of 49057 for three,
// 5999 for 6000. A count of zero or an empty field is refused without a message.
TEST_F(Merge2JewelTest, CountModeChecksStockMaterialAndMoneyForN) {
  struct Case {
    const char* what;
    const char* typed;
    int jewels, materials;
    int64_t money;
    std::string box;  // "" when sent
    int ok;           // the OK callback's result
  } cases[] = {
      {"n = 3 with exactly enough", "3", 6, 3, 6000, "", 1},
      {"five jewels", "3", 5, 3, 6000, "box:text 436", 0},
      {"two of 49057", "3", 6, 2, 6000, "box:text 1743", 0},
      {"money short", "3", 6, 3, 5999, "box:text 12", 0},
      {"n = 1 costs the price", "1", 2, 1, 1000, "", 1},
      {"n = 1 short", "1", 2, 1, 999, "box:text 12", 0},
      {"zero", "0", 6, 3, 6000, "", 0},
      {"empty", "", 6, 3, 6000, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The bag is emptied so that stacks from the case before cannot add to the stock that is
    // counted.
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    Stack(kJewel, c.jewels, 10, false, 1000);
    Stack(kMaterial, c.materials, 11);
    m_me.m_i64Money = c.money;
    // The fake clock does not move between the cases, so without this reset a case after a sent
    // one would fall within 500 ms and send nothing.
    g_merge2JewelCountSendTime.Reset();
    m_panel.OpenAt(0, 1);
    m_panel.OnRButtonUp(X(10), Y(10));
    m_panel.OnRButtonUp(X(11), Y(11));
    EXPECT_EQ(PressCount(c.typed), c.ok);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    if (c.ok) {
      ASSERT_EQ(sent.iMsgId, MSG_REQ_MERGE_2_JEWEL);
      // The text is turned into a number only for sent cases, since std::stoi throws on the empty
      // one.
      EXPECT_EQ(sent.body, Body129(11, 0, kJewel, 10, std::stoi(c.typed), 0));
      EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0);
      EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kJewel) << "the slots stay filled";
    } else {
      EXPECT_EQ(sent.iMsgId, -1);
      EXPECT_EQ(m_panel.m_countBox.m_bOpen, 1) << "a refusal keeps the box open";
    }
  }
}

TEST_F(Merge2JewelTest, CountOkWithin500MsSendsOnceAndStillClosesTheBox) {
  Stack(kJewel, 10, 10, false, 1000);
  Stack(kMaterial, 5, 11);
  // Far more than any count here costs, so only the time between presses can decide whether a
  // request goes out.
  m_me.m_i64Money = 1LL << 40;
  m_panel.OpenAt(0, 1);
  m_panel.OnRButtonUp(X(10), Y(10));
  m_panel.OnRButtonUp(X(11), Y(11));
  EXPECT_EQ(PressCount("2"), 1);
  EXPECT_EQ(TakeSent().iMsgId, MSG_REQ_MERGE_2_JEWEL);
  PlatAdvanceFakeClock(100);
  // The result is 1 and the box closes although nothing is sent, so the player gets no sign that
  // the press was held back.
  EXPECT_EQ(PressCount("2"), 1);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0);
  // 100 + 399 = 499 ms after the first send. The held-back presses do not start the time again, or
  // the one at 500 ms would not go out.
  PlatAdvanceFakeClock(399);
  EXPECT_EQ(PressCount("2"), 1);
  EXPECT_EQ(TakeSent().iMsgId, -1) << "499 ms after the send";
  PlatAdvanceFakeClock(1);
  EXPECT_EQ(PressCount("2"), 1);
  EXPECT_EQ(TakeSent().iMsgId, MSG_REQ_MERGE_2_JEWEL) << "500 ms after the send";
}

TEST_F(Merge2JewelTest, KeysAndClicksGoToTheCountBoxOnlyWhileOpen) {
  Stack(kJewel, 4, 3);
  m_panel.OpenAt(0, 1);
  // A result of 0 means that the window did not use the key, so it stays free for others.
  EXPECT_EQ(m_panel.OnChar('3'), 0);
  EXPECT_EQ(m_panel.OnKeyDown(13), 0);
  m_panel.ShowCountBox();
  EXPECT_EQ(m_panel.OnChar('3'), 1);
  // Key 8 is Backspace and takes the typed 3 away again.
  EXPECT_EQ(m_panel.OnKeyDown(8), 1);
  // While the box is open a grid click picks nothing.
  m_panel.OnLButtonUp(X(3), Y(3));
  m_panel.OnRButtonUp(X(3), Y(3));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  OnMerge2JewelCountCancel(0, 0, nullptr);
  EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0);
  // With the box cancelled the merge count reads 1, the count of a single merge.
  EXPECT_EQ(m_panel.GetMergeCount(), 1);
  EXPECT_EQ(m_panel.OnChar('3'), 0);
}

TEST_F(Merge2JewelTest, OpeningChoosesTheActionAndToggleOpensMode0) {
  m_panel.OpenAt(0, 1);
  ASSERT_NE(m_panel.m_apButtons[1], nullptr);
  EXPECT_EQ(m_panel.m_apButtons[1]->m_pfnLCallback, OnMerge2JewelCountOpen);
  // The box is left open when the window closes, so the check after Toggle can show that it does
  // not come back.
  m_panel.ShowCountBox();
  m_panel.Close();
  EXPECT_EQ(m_panel.m_bVisible, 0);
  // Toggle takes no mode and opens with 0, so the action button that asked for a count before now
  // sends a single merge.
  EXPECT_EQ(m_panel.Toggle(), 1);
  EXPECT_EQ(m_panel.m_iOpenArg, 0);
  EXPECT_EQ(m_panel.m_apButtons[1]->m_pfnLCallback, OnMerge2JewelAction);
  EXPECT_EQ(m_panel.m_countBox.m_bOpen, 0) << "opening closes the box";
  EXPECT_EQ(m_panel.Toggle(), 0);
}

TEST_F(Merge2JewelTest, Mode0ActionSendsOneMergeThroughTheUIManager) {
  Stack(kJewel, 2, 10, false, 1000);
  Stack(kMaterial, 1, 11);
  // Exactly what one merge needs: two jewels, one of 49057 and the plain price of 1000.
  m_me.m_i64Money = 1000;
  m_panel.OpenAt(0, 0);
  m_panel.OnRButtonUp(X(10), Y(10));
  m_panel.OnRButtonUp(X(11), Y(11));
  m_panel.m_apButtons[1]->m_pfnLCallback(0, 0, m_panel.m_apButtons[1]);
  const SentPacket sent = TakeSent();
  ASSERT_EQ(sent.iMsgId, MSG_REQ_MERGE_2_JEWEL);
  // The single merge uses the same message as the count box, with n = 1.
  EXPECT_EQ(sent.body, Body129(11, 0, kJewel, 10, 1, 0));
}
}  // namespace

namespace {
// The count box holds four digits: a fifth typed is not taken, so n never
// passes 9999.
TEST_F(Merge2JewelTest, TheCountBoxTakesFourDigits) {
  m_panel.OpenAt(0, 1);
  m_panel.ShowCountBox();
  // The window returns 1 for the fifth and sixth digit too. The key counts as used although the
  // text no longer grows, so the result does not show that a digit was added.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m_panel.OnChar('9'), 1);
  EXPECT_EQ(m_panel.GetMergeCount(), 9999);
}
}  // namespace
