// The bag-grid and input-slot item tooltips: which box is shown, at which
// point and with which values, recorded at the two box painters; and the
// cell expiry lookup of the bags.
#include "windows/trade/grid_tooltips.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/item_slot_record.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/panel.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/targeting_modes.h"

namespace {

struct ItemCall {
  int x, y;
  BCVoObjectDef* def;
  int mode, count;
  BCVoObject* item;
  int attackPlus, defencePlus, levelReduction;
  uint8_t firstOption;
  bool options;
  int wear, timeValue, grade, reserved, expiryTime, expiryKind, attackAbove, defenceAbove;
};
struct CreatureCall {
  int x, y;
  BCVoUnitDef* def;
  int hp, mp, level;
  int64_t exp;
};
std::vector<ItemCall> g_items;
std::vector<CreatureCall> g_creatures;

void RecordItem(int x, int y, BCVoObjectDef* def, int mode, int count, BCVoObject* item, int attackPlus,
                int defencePlus, int levelReduction, const uint8_t* options, int wear, int timeValue, int grade,
                int reserved, int expiryTime, int expiryKind, int attackAbove, int defenceAbove) {
  g_items.push_back({x, y, def, mode, count, item, attackPlus, defencePlus, levelReduction,
                     options ? options[0] : uint8_t(0), options != nullptr, wear, timeValue, grade, reserved,
                     expiryTime, expiryKind, attackAbove, defenceAbove});
}
void RecordCreature(int x, int y, BCVoUnitDef* def, int hp, int mp, int level, int64_t exp, int, int, int) {
  g_creatures.push_back({x, y, def, hp, mp, level, exp});
}

class SizedDef : public BCVoObjectDef {
 public:
  SizedDef(int id, int w, int h) : BCVoObjectDef(&g_bcVoDefMgr, id), m_w(w), m_h(h) {}
  uint8_t GetCellWidth() override { return uint8_t(m_w); }
  uint8_t GetCellHeight() override { return uint8_t(m_h); }
  int m_w, m_h;
};

// A window whose grids answer from fixed cells and whose input slots are
// set per test.
class GridPanel : public BCPanel {
 public:
  int IsInInvGrid(int, int) override { return m_bInMain; }
  int IsInBagGrid(int, int) override { return m_bInSecond; }
  int GetInvCellAt(int, int, int* column, int* row) override { return Cell(column, row, m_bMainCell); }
  int GetBagCellAt(int, int, int* column, int* row) override { return Cell(column, row, m_bSecondCell); }
  int IsInInputSlot(int, int, int index) override {
    m_asked.push_back(index);
    return index < 3 && m_abInSlot[index];
  }
  void* GetInputSlot(int index) override { return index < 3 ? &m_slots[index] : nullptr; }
  void Reset() {
    m_bInMain = m_bInSecond = m_bMainCell = m_bSecondCell = 1;
    m_iColumn = m_iRow = 0;
    for (int i = 0; i < 3; ++i) {
      m_abInSlot[i] = 0;
      m_slots[i] = ItemSlotRecord{};
    }
    m_asked.clear();
  }
  int Cell(int* column, int* row, int found) {
    if (!found) return 0;
    *column = m_iColumn;
    *row = m_iRow;
    return 1;
  }
  int m_bInMain = 1, m_bInSecond = 1, m_bMainCell = 1, m_bSecondCell = 1, m_iColumn = 0, m_iRow = 0;
  int m_abInSlot[3] = {};
  ItemSlotRecord m_slots[3] = {};
  std::vector<int> m_asked;
};

constexpr int kSword = 40091;
constexpr int kOriginX = 600, kOriginY = 120;

class GridTooltipsTest : public ::testing::Test {
 public:
  void SetUp() override {
    g_items.clear();
    g_creatures.clear();
    m_savedSinks = g_gridTooltipSinks;
    g_gridTooltipSinks = {&RecordItem, &RecordCreature};
    g_bRepairMode = 0;
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = 12000;
    m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(8, 18), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(8, 3), 1);
    m_sword = new SizedDef(kSword, 2, 3);
    ASSERT_EQ(g_bcVoDefMgr.AddDef(m_sword, kSword), 1);
    g_bcMyUnit.Set(&m_me);
  }
  void TearDown() override {
    g_gridTooltipSinks = m_savedSinks;
    g_bcMyUnit.Reset();
    m_me.SetCompanion(nullptr);
    for (int i = 0; i < UNIT_EQUIP_SLOTS; ++i) m_me.m_hEquip[i].Set(nullptr);
    for (int i = 0; i < UNIT_BODY_SLOTS; ++i) m_me.m_hBodyCompo[i].Set(nullptr);
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    g_bcVoDefMgr.RemoveDef(m_sword);
    g_bRepairMode = 0;
  }
  // A 2-by-3 sword anchored at the cell, with every value set apart.
  static void PutSword(BCInvBag& bag, int anchor, int expiry = 0) {
    bag.m_pItemCells[anchor].defId = kSword;
    bag.m_pItemCells[anchor].anchor = uint16_t(anchor);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 2; ++i) {
        OccupancyCell& o = bag.m_pOccupancy[anchor + i + j * 8];
        o.occupied = 1;
        o.anchor = anchor;
      }
    bag.m_piCount[anchor] = -1;
    bag.m_pwAttackPlus[anchor] = 300;
    bag.m_pwAttackLevel[anchor] = 50;
    bag.m_pbyDefencePlus[anchor] = 200;
    bag.m_pwDefenceLevel[anchor] = 7;
    bag.m_pbyLevelReduction[anchor] = 4;
    bag.OptionsAt(anchor)[0] = 9;
    bag.m_pwWear[anchor] = 33;
    bag.m_piTimeValue[anchor] = 1234;
    bag.m_pbyGrade[anchor] = 6;
    bag.m_piExpiryTime[anchor] = expiry;
    bag.m_pbyExpiryKind[anchor] = expiry ? 1 : 0;
  }
  BCInvBag& Main() { return m_me.m_unitPD->m_mainBag; }
  BCInvBag& Second() { return m_me.m_unitPD->m_bag2; }
  BCEquipment* Wear(BCVoUnit& wearer, int slot, int id, int describable, int count) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_byInventory = uint8_t(describable);
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, id), 1);
    m_defs.push_back(def);
    auto* item = new BCEquipment;
    item->m_pDef = def;
    item->m_iDefId = id;
    item->m_iStackCount = count;
    EXPECT_NE(g_bcInstMgr.Add(item), 0);
    wearer.m_hEquip[slot].Set(item);
    return item;
  }

  BCVoUnit m_me;
  SizedDef* m_sword = nullptr;
  std::vector<BCVoObjectDef*> m_defs;
  GridPanel m_panel;
  GridTooltipSinks m_savedSinks{};
};

// The box point follows the layout table the bags are drawn with: from
// the stored block's cells at 5 and 4, and from 13 and 13 (the second bag
// 13 and 14) once the other editions' layout is made.
TEST_F(GridTooltipsTest, TheBoxPointIsTheDrawnCellsCentreInEachLayout) {
  EXPECT_EQ(GridCellCentreX(100, 2, false), 100 + 5 + 13 + 52);
  EXPECT_EQ(GridCellCentreY(100, 1, false), 100 + 4 + 13 + 26);
  const int nation = g_iNationCode;
  g_iNationCode = 0;
  InitUILayout();
  EXPECT_EQ(GridCellCentreX(100, 2, false), 100 + 13 + 13 + 52);
  EXPECT_EQ(GridCellCentreY(100, 1, false), 100 + 13 + 13 + 26);
  EXPECT_EQ(GridCellCentreX(100, 7, true), 100 + 13 + 13 + 182);
  EXPECT_EQ(GridCellCentreY(100, 2, true), 100 + 14 + 13 + 52);
  g_iNationCode = nation;
}

// Every cell the sword covers places the box at the centre of its top-left
// cell; the main bag passes the parts above the caps, the second bag 0;
// the repair mode forces mode 2.
TEST_F(GridTooltipsTest, GridBoxesStandAtTheAnchorCellWithTheBagValues) {
  PutSword(Main(), 10, 1700000000);  // column 2, row 1
  PutSword(Second(), 1);             // column 1, row 0
  struct Case {
    bool second;
    int column, row, mode, repair;
    int x, y, shownMode, attackAbove, defenceAbove;
  } cases[] = {
      {false, 2, 1, 0, 0, kOriginX + 18 + 52, kOriginY + 17 + 26, 0, 50, 7},
      {false, 3, 3, 1, 0, kOriginX + 18 + 52, kOriginY + 17 + 26, 1, 50, 7},
      {false, 3, 2, 1, 1, kOriginX + 18 + 52, kOriginY + 17 + 26, 2, 50, 7},
      {true, 2, 2, 0, 0, kOriginX + 18 + 26, kOriginY + 17, 0, 0, 0},
      {true, 1, 0, 1, 1, kOriginX + 18 + 26, kOriginY + 17, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.second << " " << c.column << "," << c.row);
    g_items.clear();
    g_bRepairMode = c.repair;
    m_panel.m_iColumn = c.column;
    m_panel.m_iRow = c.row;
    if (c.second)
      ShowBagGridTooltip(&m_panel, kOriginX, kOriginY, 5, 5, c.mode);
    else
      ShowInvGridTooltip(&m_panel, kOriginX, kOriginY, 5, 5, c.mode);
    ASSERT_EQ(g_items.size(), 1u);
    const ItemCall& k = g_items[0];
    EXPECT_EQ(k.x, c.x);
    EXPECT_EQ(k.y, c.y);
    EXPECT_EQ(k.def, m_sword);
    EXPECT_EQ(k.mode, c.shownMode);
    EXPECT_EQ(k.count, -1);
    EXPECT_EQ(k.item, nullptr);
    EXPECT_EQ(k.attackPlus, 300);
    EXPECT_EQ(k.defencePlus, 200);
    EXPECT_EQ(k.levelReduction, 4);
    EXPECT_TRUE(k.options);
    EXPECT_EQ(k.firstOption, 9);
    EXPECT_EQ(k.wear, 33);
    EXPECT_EQ(k.timeValue, 1234);
    EXPECT_EQ(k.grade, 6);
    EXPECT_EQ(k.reserved, 0);
    EXPECT_EQ(k.expiryTime, c.second ? 0 : 1700000000);
    EXPECT_EQ(k.expiryKind, c.second ? 0 : 1);
    EXPECT_EQ(k.attackAbove, c.attackAbove);
    EXPECT_EQ(k.defenceAbove, c.defenceAbove);
  }
  EXPECT_TRUE(g_creatures.empty());
}

// What shows nothing: no player, a point off the grid or off a cell, an
// empty cell, and a bag entry whose anchor lies outside the bag.
TEST_F(GridTooltipsTest, GridBoxesNeedAPlayerAGridCellAndAnItemInsideTheBag) {
  PutSword(Main(), 10);
  m_panel.m_iColumn = 2;
  m_panel.m_iRow = 1;
  ShowInvGridTooltip(&m_panel, 0, 0, 5, 5, 0);
  ASSERT_EQ(g_items.size(), 1u);  // the fixture itself shows the box
  struct Case {
    const char* name;
    void (*apply)(GridTooltipsTest*);
  } cases[] = {
      {"no player", [](GridTooltipsTest*) { g_bcMyUnit.Reset(); }},
      {"off the grid", [](GridTooltipsTest* t) { t->m_panel.m_bInMain = 0; }},
      {"off a cell", [](GridTooltipsTest* t) { t->m_panel.m_bMainCell = 0; }},
      {"empty cell", [](GridTooltipsTest* t) { t->m_panel.m_iColumn = 5; }},
      {"anchor outside", [](GridTooltipsTest* t) { t->Main().m_pOccupancy[10 + 8].anchor = 8 * 18 + 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_panel.Reset();
    m_panel.m_iColumn = 2;
    m_panel.m_iRow = 2;
    g_bcMyUnit.Set(&m_me);
    Main().m_pOccupancy[10 + 8].anchor = 10;
    c.apply(this);
    g_items.clear();
    ShowInvGridTooltip(&m_panel, 0, 0, 5, 5, 0);
    EXPECT_TRUE(g_items.empty());
  }
  // A player without bags.
  g_bcMyUnit.Set(&m_me);
  BSUnitPD* record = m_me.m_unitPD;
  m_me.m_unitPD = nullptr;
  ShowInvGridTooltip(&m_panel, 0, 0, 5, 5, 0);
  ShowBagGridTooltip(&m_panel, 0, 0, 5, 5, 0);
  ShowPanelSlotTooltip(&m_panel, 0, 0, 5, 5, 3);
  m_me.m_unitPD = record;
  EXPECT_TRUE(g_items.empty());
}

// An item carrying a creature shows the creature's box at the same point,
// in the grid and in a slot.
TEST_F(GridTooltipsTest, AnItemWithACreatureShowsBothBoxesAtOnePoint) {
  PutSword(Main(), 10);
  Main().m_pCreatures[10] = CreatureRecord{16001, 500, 70, 12, int64_t(1) << 40};
  m_panel.m_iColumn = 3;
  m_panel.m_iRow = 3;
  ShowInvGridTooltip(&m_panel, kOriginX, kOriginY, 5, 5, 0);
  m_panel.m_abInSlot[0] = 1;
  m_panel.m_slots[0] = ItemSlotRecord{kSword, 0, 27, ITEM_SLOT_SOURCE_BAG};
  ShowPanelSlotTooltip(&m_panel, 0, 0, 333, 444, 1);
  ASSERT_EQ(g_items.size(), 2u);
  ASSERT_EQ(g_creatures.size(), 2u);
  const int pointX[] = {kOriginX + 70, 333}, pointY[] = {kOriginY + 43, 444};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(g_creatures[i].x, pointX[i]);
    EXPECT_EQ(g_creatures[i].y, pointY[i]);
    EXPECT_EQ(g_items[i].x, pointX[i]);
    EXPECT_EQ(g_items[i].y, pointY[i]);
    EXPECT_EQ(g_creatures[i].hp, 500);
    EXPECT_EQ(g_creatures[i].mp, 70);
    EXPECT_EQ(g_creatures[i].level, 12);
    EXPECT_EQ(g_creatures[i].exp, int64_t(1) << 40);
  }
}

// A slot's bag item: at the pointer, mode 0 even in repair mode, no time
// value; the bonuses above the caps still come along.
TEST_F(GridTooltipsTest, ABagItemInASlotShowsAtThePointerWithoutRepairOrTime) {
  PutSword(Main(), 10, 1700000000);
  g_bRepairMode = 1;
  m_panel.m_abInSlot[1] = 1;
  m_panel.m_slots[1] = ItemSlotRecord{kSword, 0, 19, ITEM_SLOT_SOURCE_BAG};  // a covered cell, not the anchor
  ShowPanelSlotTooltip(&m_panel, 0, 0, 321, 210, 2);
  ASSERT_EQ(g_items.size(), 1u);
  const ItemCall& k = g_items[0];
  EXPECT_EQ(k.x, 321);
  EXPECT_EQ(k.y, 210);
  EXPECT_EQ(k.mode, 0);
  EXPECT_EQ(k.timeValue, 0);
  EXPECT_EQ(k.expiryTime, 1700000000);
  EXPECT_EQ(k.attackAbove, 50);
  EXPECT_EQ(k.defenceAbove, 7);
  EXPECT_EQ(k.def, m_sword);
}

// The slot walk: every slot under the pointer, in index order; none for a
// count of 0; worn items by source, with the checks on the slot number.
TEST_F(GridTooltipsTest, SlotsAreWalkedInOrderAndWornItemsComeFromTheirWearer) {
  BCEquipment* sword = Wear(m_me, 0, 40100, 1, 5);
  Wear(m_me, 2, 40101, 0, 1);  // not describable
  auto* partDef = new BCBodyCompoDef(&g_bcVoDefMgr, 30005);
  partDef->m_iInventory = 1;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(partDef, 30005), 1);
  m_defs.push_back(partDef);
  auto* part = new BCBodyCompo;
  part->m_pDef = partDef;
  part->m_iDefId = 30005;
  ASSERT_NE(g_bcInstMgr.Add(part), 0);
  m_me.m_hBodyCompo[3].Set(part);

  // A slot count of 0 asks no slot.
  m_panel.m_abInSlot[0] = 1;
  m_panel.m_slots[0] = ItemSlotRecord{40100, 0, 0, ITEM_SLOT_SOURCE_EQUIPMENT};
  ShowPanelSlotTooltip(&m_panel, 0, 0, 10, 10, 0);
  EXPECT_TRUE(m_panel.m_asked.empty());
  EXPECT_TRUE(g_items.empty());

  // Slots 0 and 2 under the pointer: two boxes, slot 0's first.
  m_panel.m_abInSlot[2] = 1;
  m_panel.m_slots[1] = ItemSlotRecord{40100, 0, 0, ITEM_SLOT_SOURCE_EQUIPMENT};  // not under the pointer
  m_panel.m_slots[2] = ItemSlotRecord{30005, 0, 3, ITEM_SLOT_SOURCE_EQUIPMENT};
  ShowPanelSlotTooltip(&m_panel, 0, 0, 10, 10, 3);
  EXPECT_EQ(m_panel.m_asked, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(g_items.size(), 2u);
  EXPECT_EQ(g_items[0].item, sword);
  EXPECT_EQ(g_items[0].count, 5);
  EXPECT_EQ(g_items[0].def, sword->m_pDef);
  EXPECT_FALSE(g_items[0].options);
  EXPECT_EQ(g_items[1].item, part);
  EXPECT_EQ(g_items[1].count, -1);

  struct Case {
    const char* name;
    ItemSlotRecord slot;
  } nothing[] = {
      {"empty slot record", {0, 0, 0, ITEM_SLOT_SOURCE_EQUIPMENT}},
      {"not describable", {40101, 0, 2, ITEM_SLOT_SOURCE_EQUIPMENT}},
      {"nothing worn there", {40100, 0, 5, ITEM_SLOT_SOURCE_EQUIPMENT}},
      {"equipment slot past 22", {40100, 0, 23, ITEM_SLOT_SOURCE_EQUIPMENT}},
      {"negative slot", {40100, 0, -1, ITEM_SLOT_SOURCE_EQUIPMENT}},
      {"body slot past 10", {30005, 0, 11, ITEM_SLOT_SOURCE_EQUIPMENT}},
      {"companion without one", {40100, 0, 0, ITEM_SLOT_SOURCE_COMPANION_EQUIP}},
      {"unknown source", {40100, 0, 0, 3}},
      {"bag cell past the bag", {kSword, 0, 8 * 18, ITEM_SLOT_SOURCE_BAG}},
  };
  for (const Case& c : nothing) {
    SCOPED_TRACE(c.name);
    g_items.clear();
    m_panel.Reset();
    m_panel.m_abInSlot[0] = 1;
    m_panel.m_slots[0] = c.slot;
    ShowPanelSlotTooltip(&m_panel, 0, 0, 10, 10, 1);
    EXPECT_TRUE(g_items.empty());
  }

  // With a companion, source 2 reads its worn items, not the player's.
  auto* horse = new BCVoUnit;
  horse->InitFromDef(nullptr);
  horse->m_iDefId = 10001;
  horse->m_bInWorld = 1;
  ASSERT_NE(g_bcInstMgr.Add(horse), 0);
  m_me.SetCompanion(horse);
  ASSERT_EQ(m_me.GetCompanion(), horse);
  BCEquipment* saddle = Wear(*horse, 0, 40102, 1, 2);
  g_items.clear();
  m_panel.Reset();
  m_panel.m_abInSlot[0] = 1;
  m_panel.m_slots[0] = ItemSlotRecord{40102, 0, 0, ITEM_SLOT_SOURCE_COMPANION_EQUIP};
  ShowPanelSlotTooltip(&m_panel, 0, 0, 10, 10, 1);
  ASSERT_EQ(g_items.size(), 1u);
  EXPECT_EQ(g_items[0].item, saddle);
  horse->m_hEquip[0].Set(nullptr);
  for (BCVoObjectDef* def : m_defs) g_bcVoDefMgr.RemoveDef(def);
}

// The expiry of the item covering a cell, on every cell it covers.
TEST_F(GridTooltipsTest, CellMarkIsTheCoveringItemsExpiry) {
  PutSword(Main(), 10, 1700000000);
  PutSword(Main(), 60);  // column 4, row 7: no time limit
  struct Case {
    int column, row;
    uint32_t mark;
  } cases[] = {{2, 1, 1700000000u}, {3, 1, 1700000000u}, {3, 3, 1700000000u}, {2, 3, 1700000000u},
               {4, 1, 0},           {0, 0, 0},           {4, 7, 0},           {5, 9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
    EXPECT_EQ(Main().GetCellMark(c.column, c.row), c.mark);
  }
  BCInvBag noCells;
  EXPECT_EQ(noCells.GetCellMark(0, 0), 0u);
}

}  // namespace
