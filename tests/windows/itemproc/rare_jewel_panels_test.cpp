// The two rare-jewel windows on the null device: which grid and page gives
// which item, where a drop lands (default and Kel rectangles), the option
// the request reads from input slot 0, the request's refusals by the
// jewel's option (49883 is option 16; 49903 the make window's), and the
// coloured answer lines that empty the four slots.
#include "windows/itemproc/conversion_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_window_fixture.h"
#include "core/state/app_globals.h"
#include "item_window_place.h"
#include "rules/tables/unit_id_family.h"
#include "ui/button.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/ui_layout.h"

namespace {
constexpr int kLeft = 100, kTop = 20;
constexpr int kRareJewel = 49883, kMakeJewel = 49903, kMaterial = 47956;
constexpr int kSword = 40001, kArmour = 40002, kRing = 40003, kRod = 40004;
constexpr int kRareOption = 16;

class RareJewelTest : public CardWindowWorld {
 protected:
  void SetUp() override {
    CardWindowWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 743, 807, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011};
    InsertNumberedTexts(kTexts);
    m_savedBagGrid = g_rcBagGrid;
    g_rcBagGrid = {kLeft + 300, kTop + 100, kLeft + 300 + 208, kTop + 100 + 76};
    Def(kRareJewel, {.itemClass = 33});
    Def(kMakeJewel, {.itemClass = 34});
    Def(kMaterial, {});
    Def(kSword, {.itemClass = 2});
    Def(kArmour, {.itemClass = 3});
    Def(kRing, {.itemClass = 1});
    Def(kRod, {.itemClass = 11});
    m_me.m_i64Money = 1000000;
    Prepare(m_rare, RARE_JEWEL2ITEM_PANEL_ID);
    Prepare(m_make, MAKE_RARE_JEWEL2ITEM_PANEL_ID);
  }
  void TearDown() override {
    for (RareJewelPanelBase* panel :
         {static_cast<RareJewelPanelBase*>(&m_rare), static_cast<RareJewelPanelBase*>(&m_make)}) {
      panel->Close();
      g_bcUI.SetPanel(panel->Spec().iPanelId, nullptr);
    }
    g_rcBagGrid = m_savedBagGrid;
    g_iNationCode = 0;
    CardWindowWorld::TearDown();
  }
  void Prepare(RareJewelPanelBase& panel, int id) {
    PlaceItemWindow(panel, kLeft, kTop);
    ASSERT_EQ(panel.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(id, &panel);
    panel.OpenWith(0);
    ASSERT_EQ(panel.m_bVisible, 1);
  }
  static int X(int cell) { return CellX(kLeft, cell % 8); }
  static int Y(int cell) { return CellY(kTop, cell / 8); }
  static int BagX(int cell) { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[cell % 8] + 3; }
  static int BagY(int cell) { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[cell / 8] + 3; }
  // The body origin B of the windows.
  static int Bx(int dx) { return kLeft + 230 + dx; }
  static int By(int dy) { return kTop + 300 + dy; }
  // Picks the main-bag item at cell, then drops it at (x, y).
  static void PickDrop(RareJewelPanelBase& panel, int cell, int x, int y, bool second = false) {
    panel.OnLButtonUp(second ? BagX(cell) : X(cell), second ? BagY(cell) : Y(cell));
    panel.OnLButtonUp(x, y);
  }
  // An item in the main bag whose rare option n carries value.
  void PutWithOption(int id, int cell, int option, uint8_t value) {
    Put(id, cell);
    m_me.m_unitPD->m_mainBag.OptionsAt(cell)[option] = value;
  }

  BCRareJewel2ItemPanel m_rare;
  BCMakeRareJewel2ItemPanel m_make;
  LayoutRect m_savedBagGrid;
};

// Which item the grids give to the held record, per window (the jewel of
// the other window's class is never picked).
TEST_F(RareJewelTest, GridsGiveTheWindowsItems) {
  struct Case {
    int id;
    bool second;
    bool rareTakes, makeTakes;
  } cases[] = {
      {kRareJewel, false, true, false}, {kMakeJewel, false, false, true}, {kMaterial, false, true, true},
      {kSword, false, true, true},      {kArmour, false, true, true},     {kRing, false, false, false},
      {kRareJewel, true, true, false},  {kMakeJewel, true, false, true},  {kMaterial, true, true, true},
      {kSword, true, false, false},
  };
  int cell = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + (c.second ? " second grid" : " main bag"));
    ++cell;  // every case has a cell of its own
    Put(c.id, cell, {}, c.second);
    for (RareJewelPanelBase* panel :
         {static_cast<RareJewelPanelBase*>(&m_rare), static_cast<RareJewelPanelBase*>(&m_make)}) {
      panel->m_heldSlot = {};
      panel->OnLButtonUp(c.second ? BagX(cell) : X(cell), c.second ? BagY(cell) : Y(cell));
      const bool takes = panel == &m_rare ? c.rareTakes : c.makeTakes;
      EXPECT_EQ(panel->m_heldSlot.iItemId, takes ? c.id : 0) << panel->Spec().pszName;
      if (takes) {
        EXPECT_EQ(panel->m_heldSlot.iCell, cell);
        EXPECT_EQ(panel->m_heldSlot.bySource, c.second ? 3 : 0);
      }
    }
  }
}

TEST_F(RareJewelTest, LockedBagItemIsRefusedWith743) {
  Put(kSword, 4, {.tieFlag = 2});
  EXPECT_EQ(m_rare.OnLButtonUp(X(4), Y(4)), 0);
  EXPECT_EQ(m_rare.m_heldSlot.iItemId, 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 743"});
  Put(kSword, 5, {.tieFlag = 1});
  EXPECT_EQ(m_rare.OnLButtonUp(X(5), Y(5)), 1);
  EXPECT_EQ(m_rare.m_heldSlot.iItemId, kSword);
}

// Each item kind lands only on its own slot; a wrong slot leaves it held.
TEST_F(RareJewelTest, DropsLandOnTheirOwnSlots) {
  Put(kRareJewel, 1);
  Put(kMaterial, 2);
  Put(kSword, 3);
  struct Case {
    int cell, dx, dy;
    int jewel, in0, in1, material, held;
  } cases[] = {
      {2, 150, 30, 0, 0, 0, 0, kMaterial},   // material on the jewel slot stays held
      {2, 30, 30, 0, 0, 0, 0, kMaterial},    // and on input 0
      {2, 130, 60, 0, 0, 0, kMaterial, 0},   // the material slot takes it
      {1, 130, 60, 0, 0, 0, 0, kRareJewel},  // a jewel on the material slot stays held
      {1, 150, 30, kRareJewel, 0, 0, 0, 0},  // the jewel slot takes it
      {3, 150, 30, 0, 0, 0, 0, kSword},      // an item on the jewel slot stays held
      {3, 10, 10, 0, 0, kSword, 0, 0},       // B+(10,10) lies only in input 1
      {3, 50, 50, 0, kSword, 0, 0, 0},       // input 0 first where both overlap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cell) + " at B+(" + std::to_string(c.dx) + "," + std::to_string(c.dy) + ")");
    m_rare.ResetSlots();
    PickDrop(m_rare, c.cell, Bx(c.dx), By(c.dy));
    EXPECT_EQ(m_rare.m_mainSlot.iItemId, c.jewel);
    EXPECT_EQ(m_rare.m_inputSlots[0].iItemId, c.in0);
    EXPECT_EQ(m_rare.m_inputSlots[1].iItemId, c.in1);
    EXPECT_EQ(m_rare.m_extraSlot.iItemId, c.material);
    EXPECT_EQ(m_rare.m_heldSlot.iItemId, c.held);
  }
}

TEST_F(RareJewelTest, KelEditionDropsEveryItemIntoInputZero) {
  g_iNationCode = ITEM_PROC_KEL_NATION;
  m_rare.Layout(1);
  Put(kSword, 3);
  PickDrop(m_rare, 3, Bx(10), By(12));
  EXPECT_EQ(m_rare.m_inputSlots[0].iItemId, kSword);
  EXPECT_EQ(m_rare.m_inputSlots[1].iItemId, 0);
}

// A drop at B+(12,12) fills input 1, which the request never reads: with
// input 0 empty the action button sends nothing and shows nothing.
TEST_F(RareJewelTest, InputOneIsNeverSent) {
  PutWithOption(kSword, 3, kRareOption, 5);
  Put(kRareJewel, 1);
  PickDrop(m_rare, 1, Bx(150), By(30));
  PickDrop(m_rare, 3, Bx(12), By(12));
  ASSERT_EQ(m_rare.m_inputSlots[1].iItemId, kSword);
  ASSERT_EQ(m_rare.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(OnRequestRareJewel2Item(0, 0, nullptr), 1);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(TakeBox(), "");
}

// The option the request reads and the window's rule on it: the rare
// window sends only when the item carries the jewel's option, the make
// window only when it does not.
TEST_F(RareJewelTest, OptionDecidesTheRequest) {
  struct Case {
    bool make;
    int jewel;
    uint8_t value;
    int itemId;
    int64_t money;
    const char* box;  // "" when the request was sent
  } cases[] = {
      {false, kRareJewel, 0, kSword, 1000000, "box:text 1008"},  {false, kRareJewel, 7, kSword, 1000000, ""},
      {false, kRareJewel, 7, kArmour, 1000000, "box:text 1009"}, {false, kRareJewel, 7, kSword, 49999, "box:text 12"},
      {true, kMakeJewel, 7, kSword, 1000000, "box:text 1010"},   {true, kMakeJewel, 0, kSword, 1000000, ""},
      {true, kMakeJewel, 0, kArmour, 1000000, "box:text 1011"},  {true, kMakeJewel, 0, kSword, 499999, "box:text 12"},
  };
  EXPECT_EQ(GetRareJewelOptionA(kRareJewel), kRareOption);
  EXPECT_EQ(GetRareJewelOptionB(kMakeJewel), kRareOption);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.make ? "make " : "rare ") + std::to_string(c.value) + " " + std::to_string(c.itemId));
    PlatAdvanceFakeClock(1001);
    RareJewelPanelBase& panel = c.make ? static_cast<RareJewelPanelBase&>(m_make) : m_rare;
    m_me.m_i64Money = c.money;
    const int cell = c.itemId == kSword ? 3 : 4;
    PutWithOption(c.itemId, cell, kRareOption, c.value);
    const int jewelCell = c.make ? 6 : 1;
    Put(c.jewel, jewelCell);
    Put(kMaterial, 2);
    panel.ResetSlots();
    PickDrop(panel, jewelCell, Bx(150), By(30));
    PickDrop(panel, cell, Bx(50), By(50));
    PickDrop(panel, 2, Bx(130), By(60));
    ASSERT_EQ(panel.m_inputSlots[0].iItemId, c.itemId);
    EXPECT_EQ(panel.GetInputOptionValue(kRareOption), c.value);
    (c.make ? OnRequestMakeRareJewel2Item : OnRequestRareJewel2Item)(0, 0, nullptr);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    if (*c.box) {
      EXPECT_EQ(sent.iMsgId, -1);
      continue;
    }
    EXPECT_EQ(sent.iMsgId, 45);
    EXPECT_EQ(sent.body, WordBytes({uint32_t(c.jewel), uint32_t(jewelCell), 0, uint32_t(c.itemId), uint32_t(cell), 0,
                                    uint32_t(kMaterial)}));
    EXPECT_EQ(panel.m_mainSlot.iItemId, c.jewel) << "the slots wait for the answer";
  }
}

// A worn item's option comes from the item itself, by its slot.
TEST_F(RareJewelTest, WornItemOptionIsReadFromTheSlot) {
  m_rare.m_inputSlots[0] = {kSword, 0, 0, 1};
  EXPECT_EQ(m_rare.GetInputOptionValue(kRareOption), 0) << "nothing worn";
  m_rare.m_inputSlots[0] = {kSword, 0, 200, 0};
  EXPECT_EQ(m_rare.GetInputOptionValue(kRareOption), 0) << "a cell outside the bag";
  m_rare.m_inputSlots[0] = {};
  EXPECT_EQ(m_rare.GetInputOptionValue(kRareOption), 0);
}

// The answers: codes 0 and 1 in the conversion colour with each window's
// text, 2, 3 and others plain; every answer empties the four slots and
// leaves the held record.
TEST_F(RareJewelTest, AnswersShowTheirLinesAndEmptyTheSlots) {
  struct Case {
    bool make;
    uint8_t code;
    int text;
    bool coloured;
  } cases[] = {
      {false, 0, 1004, true}, {false, 1, 1005, true}, {true, 0, 1006, true}, {true, 1, 1007, true},
      {false, 2, 54, false},  {true, 3, 12, false},   {false, 9, 55, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code));
    RareJewelPanelBase& panel = c.make ? static_cast<RareJewelPanelBase&>(m_make) : m_rare;
    panel.m_mainSlot = {kRareJewel, 0, 1, 0};
    panel.m_inputSlots[0] = {kSword, 0, 3, 0};
    panel.m_inputSlots[1] = {kArmour, 0, 4, 0};
    panel.m_extraSlot = {kMaterial, 0, 2, 0};
    panel.m_heldSlot = {kRing, 0, 5, 0};
    g_itemConvertResult.byCode = c.code;
    g_itemConvertResult.iValue = 1;
    panel.Poll();
    const std::string text = "text " + std::to_string(c.text);
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{text});
    EXPECT_EQ(TakeBox(), "box:" + text);
    EXPECT_EQ(g_itemConvertResult.iValue, PANEL_RESULT_NONE);
    EXPECT_EQ(panel.m_mainSlot.iItemId, 0);
    EXPECT_EQ(panel.m_inputSlots[0].iItemId, 0);
    EXPECT_EQ(panel.m_inputSlots[1].iItemId, 0);
    EXPECT_EQ(panel.m_extraSlot.iItemId, 0);
    EXPECT_EQ(panel.m_heldSlot.iItemId, kRing);
  }
  // A closed window leaves the answer for the next one.
  m_rare.Close();
  g_itemConvertResult.iValue = 1;
  m_rare.Poll();
  EXPECT_EQ(g_itemConvertResult.iValue, 1);
  m_rare.OpenWith(0);
  EXPECT_EQ(g_itemConvertResult.iValue, PANEL_RESULT_NONE) << "opening resets the mailbox";
}

// The main-bag grid's column edges: a point on G.x + g_aiInvGridX[1] is in
// column 1; left of the grid no column and -1 written.
TEST_F(RareJewelTest, GridEdgeBelongsToTheNextColumn) {
  int column = 7, row = 7;
  EXPECT_EQ(m_rare.GetInvCellAt(kLeft + g_uiLayout.grid13.aiColumns[1], kTop + 20, &column, &row), 1);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(m_rare.GetInvCellAt(kLeft + g_uiLayout.grid13.aiColumns[1] - 1, kTop + 20, &column, &row), 1);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(m_rare.GetInvCellAt(kLeft, kTop + 20, &column, &row), 0);
  EXPECT_EQ(column, -1);
}

TEST_F(RareJewelTest, ButtonsRunTheirWindowsCallbacks) {
  ASSERT_NE(m_rare.m_apButtons[1], nullptr);
  EXPECT_EQ(m_rare.m_apButtons[1]->m_pfnLCallback, OnRequestRareJewel2Item);
  EXPECT_EQ(m_make.m_apButtons[1]->m_pfnLCallback, OnRequestMakeRareJewel2Item);
  EXPECT_EQ(m_make.m_apButtons[2]->m_pfnLCallback, OnCloseMakeRareJewel2ItemPanel);
  OnCloseRareJewel2ItemPanel(0, 0, nullptr);
  EXPECT_EQ(m_rare.m_bVisible, 0);
  EXPECT_EQ(m_make.m_bVisible, 1);
}
}  // namespace
