// The repair window on the item-processing base: the acceptance rule by
// the definition (bag, drop) and by the worn object (pages, where a body
// part of class 35 passes but cannot be dropped), the right-click
// shortcut, the cost in single precision on the definition's maximum, the
// road of the repair button to request 105 and the Kel edition's layout.
#include "windows/itemproc/repair_item_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_window_place.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "one_request_capture.h"
#include "support/game_conn_capture.h"
#include "ui/button.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/item_proc_icon_pages.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/equip_page_world.h"

namespace {
constexpr uint16_t kMarker = 4444;
constexpr int kSword = 40010, kPotion = 47001, kClass24 = 40024, kClass35 = 40035, kShield = 40011;
constexpr int kLeft = 100, kTop = 20;

// Every test item covers one cell.
void OneCell(int id) {
  auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
  ASSERT_NE(def, nullptr);
  def->m_byCellWidth = 1;
  def->m_byCellHeight = 1;
}

// The cost as the running client computes it: the single-precision cases
// differ from a double-precision computation.
TEST(RepairItemCostTest, SinglePrecisionTruncatedOnTheDefinitionsMaximum) {
  struct Case {
    int price, maximum, used;
    int32_t cost;
  } cases[] = {
      {1000, 300, 100, 333},  {1000, 300, 0, 0},
      {1000, 300, 300, 1000}, {999, 7, 7, 998},
      {999, 13, 13, 999},     {3000, 1000, 333, 999},
      {1000, 0, 50, 0},       {1000, -4, 50, 0},
      {0, 100, 100, 0},       {2000000000, 1, 65535, INT32_MAX},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RepairItemCost(c.price, c.maximum, c.used), c.cost) << c.price << "/" << c.maximum << "x" << c.used;
}

TEST(RepairItemCostTest, WornOutMarkerAtNinetyFivePercentOfTheDefinitionsMaximum) {
  struct Case {
    int used, maximum;
    bool marker;
  } cases[] = {{95, 100, true}, {94, 100, false}, {96, 100, true}, {100, 100, true}, {0, 0, false},
               {50, 0, false},  {19, 20, true},   {18, 20, false}, {285, 300, true}, {284, 300, false}};
  for (const Case& c : cases) EXPECT_EQ(ShowsWornOutMarker(c.used, c.maximum), c.marker) << c.used << "/" << c.maximum;
}

class RepairItemTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    InitUILayout();
    PlaceItemWindow(m_panel, kLeft, kTop);
    m_panel.Layout(0);
    g_bcUI.SetPanel(REPAIR_ITEM_PANEL_ID, &m_panel);
    ASSERT_EQ(m_conn.Open(), 1);
    Def(kSword, {.itemClass = 2, .durability = 300, .repairBase = 1000, .name = "Sword"});
    Def(kShield, {.itemClass = 3, .durability = 100, .repairBase = 500, .name = "Shield"});
    Def(kPotion, {.itemClass = 2, .durability = 0, .repairBase = 100});
    Def(kClass24, {.itemClass = 24, .durability = 100, .repairBase = 100});
    Def(kClass35, {.itemClass = 35, .durability = 100, .repairBase = 100});
    for (int id : {kSword, kShield, kPotion, kClass24, kClass35}) OneCell(id);
  }
  void TearDown() override {
    m_conn.Close();
    g_bcUI.SetPanel(REPAIR_ITEM_PANEL_ID, nullptr);
    ItemRequestWorld::TearDown();
  }
  int CellX(int column) const { return kLeft + g_uiLayout.grid13.aiColumns[column] + 3; }
  int CellY(int row) const { return kTop + g_uiLayout.grid13.aiRows[row] + 3; }
  int SlotX() const { return m_panel.m_rcInputSlots[0].left + 1; }
  int SlotY() const { return m_panel.m_rcInputSlots[0].top + 1; }
  // A one-cell item the grid can be clicked on, with its bag values.
  void PutAt(int id, int cell, const CellSpec& spec = {}) {
    Put(id, cell, spec);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
  }
  SentPacket TakeSent() { return TakeOneRequest(m_conn, kMarker); }

  BCRepairItemPanel m_panel;
  GameConnCapture m_conn;
};

// The rule by the definition: a maximum of 0 and classes 24 and 35 are
// neither held by a left click nor placed by a right click, silently.
TEST_F(RepairItemTest, BagItemsByTheDefinitionsRule) {
  struct Case {
    int id;
    bool accepted;
  } cases[] = {{kSword, true}, {kPotion, false}, {kClass24, false}, {kClass35, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    PutAt(c.id, 12);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
    EXPECT_EQ(m_panel.OnLButtonUp(CellX(4), CellY(1)), 1);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, c.accepted ? c.id : 0);
    m_panel.m_heldSlot = {};
    EXPECT_EQ(m_panel.OnRButtonUp(CellX(4), CellY(1)), 1);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, c.accepted ? c.id : 0);
    if (c.accepted) {
      EXPECT_EQ(m_panel.m_inputSlots[0].iCell, 12);
      EXPECT_EQ(m_panel.m_inputSlots[0].bySource, 0);
    }
    EXPECT_TRUE(TakeSystemChatLines().empty());
    EXPECT_EQ(TakeBox(), "");
  }
}

// A right click on an acceptable item replaces the slot and empties the
// hand whatever it held; a right click elsewhere moves nothing. A left
// click on the slot with nothing held changes nothing.
TEST_F(RepairItemTest, RightClickPlacesAtOnceAndDropReplaces) {
  PutAt(kSword, 3);
  PutAt(kShield, 9);
  PutAt(kPotion, 20);
  m_panel.OpenWith(0);
  m_panel.OnLButtonUp(SlotX(), SlotY());
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  m_panel.OnLButtonUp(CellX(3), CellY(0));
  ASSERT_EQ(m_panel.m_heldSlot.iItemId, kSword);
  m_panel.OnRButtonUp(5, 5);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kSword) << "a right click off the grid moves nothing";
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  m_panel.OnRButtonUp(CellX(4), CellY(2));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kSword) << "a refused item under the pointer moves nothing";
  m_panel.OnRButtonUp(CellX(1), CellY(1));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kShield);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "the held sword is dropped";
  m_panel.OnLButtonUp(CellX(3), CellY(0));
  m_panel.OnLButtonUp(SlotX(), SlotY());
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kSword);
  EXPECT_EQ(m_panel.m_inputSlots[0].iCell, 3);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  // The next opening starts empty.
  m_panel.Close();
  m_panel.OpenWith(0);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
}

// The repair button's road: cost, money check, send, the slot empty at
// once, and a second press that does nothing.
TEST_F(RepairItemTest, RepairButtonRoad) {
  struct Row {
    const char* name;
    int nation;
    int used;
    int64_t money;
    const char* box;
    bool sends;
  } rows[] = {
      {"333 with 333", 0, 100, 333, "", true},
      {"333 with 332", 0, 100, 332, "box:333text 309", false},
      {"used 0 costs 0 and sends", 0, 0, 0, "", true},
      {"the Kel edition's order", 3, 100, 10, "box:333text 309", false},
      {"the global edition", 4, 100, 10, "box:You need 333 more", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    g_iNationCode = row.nation;
    SetMoneyUnitText(row.nation == 4 ? "You need <BR> more" : "text 309");
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    PutAt(kSword, 21, {.wear = row.used});
    m_me.m_i64Money = row.money;
    m_panel.OpenWith(0);
    m_panel.OnRButtonUp(CellX(5), CellY(2));
    ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, kSword);
    EXPECT_EQ(OnRepairItemButton(0, 0, nullptr), 1);
    EXPECT_EQ(TakeBox(), row.box);
    const SentPacket sent = TakeSent();
    if (!row.sends) {
      EXPECT_EQ(sent.iMsgId, -1);
      EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kSword) << "a shortage keeps the slot";
      continue;
    }
    EXPECT_EQ(sent.iMsgId, MSG_REQ_REPAIR_ITEM);
    EXPECT_EQ(Hex(sent.body), Hex(WordBytes({0, 0, 0, kSword, 21, 0, 0, 0, 0, 0})));
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0) << "the slot empties at once";
    OnRepairItemButton(0, 0, nullptr);
    EXPECT_EQ(TakeSent().iMsgId, -1);
    EXPECT_EQ(TakeBox(), "");
  }
}

// A worn item picked from the page is priced by its own used durability
// and sent with the slot of its row: an equipment slot, never read as a
// body slot of the same number.
TEST_F(RepairItemTest, WornItemIsReadFromItsEquipmentSlot) {
  InstallObjHandleHooks();
  ASSERT_EQ(g_bcInstMgr.Init(), 1);
  auto* sword = new BCEquipment;
  sword->m_pDef = static_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(kSword)));
  sword->m_iDefId = kSword;
  sword->SetDurability(100);
  ASSERT_NE(g_bcInstMgr.Add(sword), 0);
  constexpr int kSlot = 2;
  m_me.m_hEquip[kSlot].Set(sword);
  struct Row {
    const char* name;
    ItemSlotRecord slot;
    int64_t money;
    const char* box;
    bool sends;
  } rows[] = {
      {"333 with 333", {kSword, 0, kSlot, 1}, 333, "", true},
      {"333 with 332", {kSword, 0, kSlot, 1}, 332, "box:333text 309", false},
      {"an empty equipment slot", {kSword, 0, kSlot + 1, 1}, 1000, "", false},
      {"past the equipment slots", {kSword, 0, 23, 1}, 1000, "", false},
  };
  g_iNationCode = 0;
  SetMoneyUnitText("text 309");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    m_me.m_i64Money = row.money;
    m_panel.OpenWith(0);
    m_panel.m_inputSlots[0] = row.slot;
    g_bcUI.RequestRepairItem();
    EXPECT_EQ(TakeBox(), row.box);
    const SentPacket sent = TakeSent();
    if (!row.sends) {
      EXPECT_EQ(sent.iMsgId, -1);
      continue;
    }
    EXPECT_EQ(sent.iMsgId, MSG_REQ_REPAIR_ITEM);
    EXPECT_EQ(Hex(sent.body), Hex(WordBytes({0, 0, 0, kSword, kSlot, 1, 0, 0, 0, 0})));
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
  }
  m_me.m_hEquip[kSlot].Set(nullptr);
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
}

// A record whose definition lost its durability, or whose item left its
// cell, is neither priced nor sent; a hidden window sends nothing.
TEST_F(RepairItemTest, NothingSentForAGoneItemOrAZeroMaximum) {
  m_me.m_i64Money = 1 << 30;
  PutAt(kSword, 21, {.wear = 10});
  m_panel.OpenWith(0);
  struct Case {
    const char* name;
    ItemSlotRecord slot;
  } cases[] = {
      {"a potion's maximum of 0", {kPotion, 0, 21, 0}},
      {"another item at the cell", {kShield, 0, 21, 0}},
      {"an empty cell", {kSword, 0, 22, 0}},
      {"a cell outside the bag", {kSword, 0, 500, 0}},
      {"an empty worn slot", {kSword, 0, 4, 1}},
      {"no companion", {kSword, 0, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_panel.m_inputSlots[0] = c.slot;
    g_bcUI.RequestRepairItem();
    EXPECT_EQ(TakeSent().iMsgId, -1);
    EXPECT_EQ(TakeBox(), "");
  }
  m_panel.m_inputSlots[0] = {kSword, 0, 21, 0};
  m_panel.Close();
  g_bcUI.RequestRepairItem();
  EXPECT_EQ(TakeSent().iMsgId, -1);
}

// Init drops a pending conversion answer and every opening a pending copy
// answer; the window itself polls nothing.
TEST_F(RepairItemTest, InitAndOpeningDropTheCopyWindowsAnswers) {
  g_itemConvertResult = PanelResult{1, 5, 0, 0};
  g_itemCopyResult = PanelResult{1, 5, 0, 0};
  g_itemMakeResult = PanelResult{1, 5, 0, 0};
  m_panel.Init(nullptr, 0);
  EXPECT_EQ(g_itemConvertResult.iValue, PANEL_RESULT_NONE);
  EXPECT_EQ(g_itemCopyResult.iValue, 5);
  m_panel.OpenWith(0);
  EXPECT_EQ(g_itemCopyResult.iValue, PANEL_RESULT_NONE);
  m_panel.Poll();
  EXPECT_EQ(g_itemMakeResult.iValue, 5) << "not this window's answer";
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

TEST_F(RepairItemTest, SlotAndButtonsPerEdition) {
  struct Case {
    int nation;
    ItemProcRect slot;
    int buttons[3][2];
    int8_t kind;
    const char* repairPicture;
  } cases[] = {
      {0, {18, 13, 96, 90}, {{230 + 237, 26}, {230 + 15, 300 + 93}, {230 + 15, 300 + 121}}, 5, "repair"},
      {3, {12, 10, 88, 86}, {{230 + 219, 5}, {230 + 96, 300 + 43}, {230 + 96, 300 + 68}}, 0, "repair.IMX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nation);
    g_iNationCode = c.nation;
    BCRepairItemPanel panel;
    panel.m_iLeft = kLeft;
    panel.m_iTop = kTop;
    panel.m_imageOffset[1] = {230, 0};
    panel.m_imageOffset[2] = {230, 300};
    panel.Layout(0);
    EXPECT_EQ(panel.m_rcInputSlots[0].left, kLeft + 230 + c.slot.left);
    EXPECT_EQ(panel.m_rcInputSlots[0].top, kTop + 300 + c.slot.top);
    EXPECT_EQ(panel.m_rcInputSlots[0].right, kLeft + 230 + c.slot.right);
    EXPECT_EQ(panel.m_rcInputSlots[0].bottom, kTop + 300 + c.slot.bottom);
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(panel.m_apButtons[i], nullptr) << i;
      EXPECT_EQ(panel.m_apButtons[i]->m_iLeft, kLeft + c.buttons[i][0]) << i;
      EXPECT_EQ(panel.m_apButtons[i]->m_iTop, kTop + c.buttons[i][1]) << i;
    }
    EXPECT_EQ(panel.m_apButtons[3], nullptr);
    EXPECT_EQ(panel.m_apButtons[1]->m_pfnLCallback, &OnRepairItemButton);
    EXPECT_EQ(panel.m_apButtons[0]->m_pfnLCallback, &OnRepairItemClose);
    EXPECT_EQ(panel.m_apButtons[2]->m_pfnLCallback, &OnRepairItemClose);
  }
}

// ---- the equipment pages

using namespace equip_page_world;

class RepairPageTest : public ::testing::Test, public EquipPageWorld {
 protected:
  void SetUp() override {
    g_iNationCode = 0;
    InitUILayout();
    InitChatQueues();
    g_bZoneActive = 1;
  }
  void TearDown() override {
    StopWorld();
    g_bZoneActive = 0;
  }
  static void Durable(BCVoObject* item, int maximum, int itemClass) {
    auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId)));
    if (def) {
      def->m_iMaxDurability = maximum;
      def->m_iItemClass = itemClass;
    }
    auto* partDef = dynamic_cast<BCBodyCompoDef*>(g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId)));
    if (partDef) {
      partDef->m_iMaxDurability = maximum;
      partDef->m_iItemClass = itemClass;
    }
  }
  void Place(BCRepairItemPanel& window) {
    window.m_iLeft = kWindowX;
    window.m_iTop = kWindowY;
    window.m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
    window.Layout(0);
  }
};

// Page picks by the worn object: refused rows are passed over silently; a
// body part of class 35 is held but cannot be dropped into the slot.
TEST_F(RepairPageTest, WornItemsByTheObjectsRule) {
  StartWorld(12000);
  struct Case {
    const char* name;
    bool part;
    int maximum, itemClass;
    bool held;
  } cases[] = {
      {"a worn sword", false, 100, 2, true},
      {"a worn item of maximum 0", false, 0, 2, false},
      {"a worn item of class 24", false, 100, 24, false},
      {"a worn item of class 35", false, 100, 35, false},
      {"a body part of class 35", true, 100, 35, true},
      {"a body part of class 24", true, 100, 24, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BCRepairItemPanel window;
    Place(window);
    EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
    const int n = BuildEquipPageTable(EQUIP_TABLE_12000, kPageX, kPageY, EQUIP_PAGE_FOR_HOVER, rows);
    const EquipSlotRect* row = nullptr;
    for (int i = 0; i < n && row == nullptr; ++i)
      if (rows[i].bySource == (c.part ? EQUIP_PAGE_ROW_BODY : EQUIP_PAGE_ROW_EQUIP) && (c.part || rows[i].iSlot == 7))
        row = &rows[i];
    ASSERT_NE(row, nullptr);
    const int slot = row->iSlot;
    BCVoObject* item = nullptr;
    if (c.part)
      item = WearPart(m_me, slot, 30500 + int(&c - cases), nullptr);
    else
      item = Wear(m_me, slot, 40500 + int(&c - cases), nullptr);
    Durable(item, c.maximum, c.itemClass);
    EXPECT_EQ(window.OnCharPageInput1(row->iLeft + 1, row->iTop + 1, &m_me, 0), 1);
    EXPECT_EQ(window.m_heldSlot.iItemId, c.held ? item->m_iDefId : 0);
    if (c.held) {
      EXPECT_EQ(window.m_heldSlot.iCell, slot);
      EXPECT_EQ(window.m_heldSlot.bySource, 1);
      // The drop judges the held item by its definition with the full rule.
      EXPECT_EQ(window.AcceptsHeld(window.m_heldSlot), c.itemClass != 35);
    }
    EXPECT_TRUE(TakeSystemChatLines().empty());
    if (c.part)
      m_me.m_hBodyCompo[slot].Set(nullptr);
    else
      m_me.m_hEquip[slot].Set(nullptr);
  }
}

// A two-slot item in slot 0 answers a click on the empty slot 1 with cell 0.
TEST_F(RepairPageTest, TwoSlotItemIsHeldFromSlotOneWithCellZero) {
  StartWorld(12000);
  BCEquipment* bow = Wear(m_me, 0, 40600, nullptr, {.twoHanded = 1});
  Durable(bow, 100, 2);
  BCRepairItemPanel window;
  Place(window);
  window.OnCharPageInput1(kPageX + 200, kPageY + 150, &m_me, 0);
  EXPECT_EQ(window.m_heldSlot.iItemId, 40600);
  EXPECT_EQ(window.m_heldSlot.iCell, 0);
  EXPECT_EQ(window.m_heldSlot.bySource, 1);
}
}  // namespace
