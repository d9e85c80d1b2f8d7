// The item-processing base's draw and tooltip passes on the recording null
// device: the card split window as the UI manager makes it (the held card's
// footprint, the card centred in its slot) and a test window for the
// variations the later windows set (held icon under the slots, no slot
// tooltip, no tooltip while a count box is open, a slot tooltip that reads
// the record's own source).
#include <gtest/gtest.h>

#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "ui/item_slot_painters.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/split_card_panel.h"
#include "windows/trade/grid_tooltips.h"

namespace {
constexpr int kCard = 48016, kOther = 40078;

BCImage* Blank(int w = 4, int h = 4) {
  auto* image = new BCImage;
  EXPECT_EQ(image->CreateBlank(w, h, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
  return image;
}

// An item of w x h cells with its own icon.
class IconDef : public BCEquipmentDef {
 public:
  IconDef(int id, int w, int h, BCImage* icon) : BCEquipmentDef(&g_bcVoDefMgr, id), m_pIcon(icon) {
    m_iDefId = id;
    m_byCellWidth = uint8_t(w);
    m_byCellHeight = uint8_t(h);
  }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

class ItemProcDrawTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    g_iNationCode = 0;
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    m_panel = dynamic_cast<BCSplitCardPanel*>(g_bcUI.GetPanel(SPLIT_CARD_PANEL_ID));
    ASSERT_NE(m_panel, nullptr);
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = 12000;
    m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
    g_bcMyUnit.Set(&m_me);
    g_pRedTex = Blank();
    g_pBlueTex = Blank();
    m_cardIcon = Blank(50, 75);
    m_otherIcon = Blank(25, 25);
    m_card = new IconDef(kCard, 2, 3, m_cardIcon);
    ASSERT_EQ(g_bcVoDefMgr.AddDef(m_card, kCard), 1);
    m_other = new IconDef(kOther, 1, 1, m_otherIcon);
    ASSERT_EQ(g_bcVoDefMgr.AddDef(m_other, kOther), 1);
  }
  void TearDown() override {
    m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
    g_bcMyUnit.Reset();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    g_bcVoDefMgr.RemoveDef(m_card);
    g_bcVoDefMgr.RemoveDef(m_other);
    for (BCImage** image : {&g_pRedTex, &g_pBlueTex, &m_cardIcon, &m_otherIcon}) {
      delete *image;
      *image = nullptr;
    }
    UIManagerTest::TearDown();
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  std::vector<RecordedQuad> QuadsOf(const BCImage* picture) {
    std::vector<RecordedQuad> out;
    GfxTexture* t = picture ? picture->GetFrameTexture(0) : nullptr;
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (t && draws[i].textures[0] == t) out.push_back(QuadBounds(Device()->m_vertices[i]));
    return out;
  }
  // The index of the first draw of the picture, -1 when none.
  int FirstDrawOf(const BCImage* picture) {
    GfxTexture* t = picture->GetFrameTexture(0);
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (draws[i].textures[0] == t) return int(i);
    return -1;
  }
  void Frame(ItemProcPanel* window) {
    Device()->ClearRecord();
    Device()->m_vertices.clear();
    window->Draw();
  }
  int X1() const { return m_panel->OriginX(0); }
  int Y1() const { return m_panel->OriginY(0); }

  BCSplitCardPanel* m_panel = nullptr;
  BCVoUnit m_me;
  BCImage* m_cardIcon = nullptr;
  BCImage* m_otherIcon = nullptr;
  IconDef* m_card = nullptr;
  IconDef* m_other = nullptr;
};

// A held 2 x 3 card over column 7 shows only its visible column, all red;
// over a free area blue; over an area with a taken cell that cell red;
// near the bottom only the rows inside the grid.
TEST_F(ItemProcDrawTest, HandFootprintInsideTheGridOnly) {
  ASSERT_EQ(m_me.m_unitPD->m_mainBag.PutDefAt(m_other, 8 * 4 + 2), 1);
  m_me.m_unitPD->m_mainBag.m_wHandDefId = kCard;
  m_panel->OpenWith(0);
  ASSERT_EQ(m_panel->m_bVisible, 1);
  struct Case {
    int column, row, red, blue;
  } cases[] = {{7, 0, 3, 0}, {0, 0, 0, 6}, {1, 3, 1, 5}, {4, 16, 4, 0}};
  const int32_t* cols = g_uiLayout.grid13.aiColumns;
  const int32_t* rows = g_uiLayout.grid13.aiRows;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
    g_wMouseX = uint16_t(X1() + cols[c.column] + 5);
    g_wMouseY = uint16_t(Y1() + rows[c.row] + 5);
    Frame(m_panel);
    const std::vector<RecordedQuad> red = QuadsOf(g_pRedTex), blue = QuadsOf(g_pBlueTex);
    EXPECT_EQ(int(red.size()), c.red);
    EXPECT_EQ(int(blue.size()), c.blue);
    for (const std::vector<RecordedQuad>* quads : {&red, &blue}) {
      for (const RecordedQuad& q : *quads) {
        EXPECT_EQ(q.x1 - q.x0, 25.0f);
        EXPECT_GE(q.x0 + 0.5f, float(X1() + cols[0]));
        EXPECT_LE(q.x1 + 0.5f, float(X1() + cols[INV_GRID_COLUMNS]));
        EXPECT_LE(q.y1 + 0.5f, float(Y1() + rows[INV_GRID_ROWS]));
      }
    }
  }
  // Off the grid nothing is tinted.
  g_wMouseX = 2;
  g_wMouseY = 2;
  Frame(m_panel);
  EXPECT_TRUE(QuadsOf(g_pRedTex).empty());
  EXPECT_TRUE(QuadsOf(g_pBlueTex).empty());
}

// The placed card is centred in its slot as an item of its cells; a slot
// naming an id without a definition draws nothing and the pass goes on.
TEST_F(ItemProcDrawTest, CardCentredInItsSlot) {
  m_panel->OpenWith(0);
  m_panel->m_inputSlots[0] = {kCard, 0, 0, 0};
  g_wMouseX = 0;
  g_wMouseY = 0;
  Frame(m_panel);
  const std::vector<RecordedQuad> icon = QuadsOf(m_cardIcon);
  ASSERT_EQ(icon.size(), 1u);
  const ItemProcRect& rc = m_panel->m_rcInputSlots[0];
  const int w = rc.right - rc.left + 1, h = rc.bottom - rc.top + 1;
  EXPECT_EQ(icon[0].x0 + 0.5f, float(rc.left + (w - 50) / 2));
  EXPECT_EQ(icon[0].y0 + 0.5f, float(rc.top + (h - 75) / 2));
  m_panel->m_inputSlots[0] = {48023, 0, 0, 0};
  m_panel->m_heldSlot = {kOther, 0, 0, 0};
  Frame(m_panel);
  EXPECT_TRUE(QuadsOf(m_cardIcon).empty());
  EXPECT_EQ(QuadsOf(m_otherIcon).size(), 1u) << "the held item is still drawn";
}

// ---- the variations on a test window

ItemProcSpec VariantSpec(uint32_t flags) {
  ItemProcSpec spec;
  spec.iPanelId = 90;
  spec.iInputCount = 2;
  spec.rcInputs[0][0] = {0, 0, 49, 49};
  spec.rcInputs[0][1] = {60, 0, 109, 49};
  spec.uDrawFlags = flags;
  spec.bFailedFrameKeepsHidden = 0;
  return spec;
}

class CountBoxWindow : public ItemProcPanel {
 public:
  using ItemProcPanel::ItemProcPanel;
  int IsOwnCountBoxOpen() override { return m_bCountBox; }
  int m_bCountBox = 0;
};

struct TipRecord {
  int calls = 0;
  BCVoObjectDef* def = nullptr;
};
TipRecord g_tips;
void RecordTip(int, int, BCVoObjectDef* def, int, int, BCVoObject*, int, int, int, const uint8_t*, int, int, int, int,
               int, int, int, int) {
  ++g_tips.calls;
  g_tips.def = def;
}
void RecordCreature(int, int, BCVoUnitDef*, int, int, int, int64_t, int, int, int) {}

TEST_F(ItemProcDrawTest, HeldIconUnderOrOverTheSlots) {
  const ItemProcSpec over = VariantSpec(0), under = VariantSpec(ITEM_PROC_DRAW_HELD_UNDER_SLOTS);
  struct Case {
    const ItemProcSpec* spec;
    bool heldFirst;
  } cases[] = {{&over, false}, {&under, true}};
  for (const Case& c : cases) {
    ItemProcPanel window(*c.spec);
    window.m_iLeft = 300;
    window.m_iTop = 100;
    window.Layout(0);
    window.OpenWith(0);
    window.m_inputSlots[1] = {kCard, 0, 0, 0};
    window.m_heldSlot = {kOther, 0, 0, 0};
    Frame(&window);
    const int held = FirstDrawOf(m_otherIcon), slot = FirstDrawOf(m_cardIcon);
    ASSERT_GE(held, 0);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(held < slot, c.heldFirst);
  }
}

// The slot tooltip follows the description's flag and the count box; it reads the
// source the record names and never a record whose cell lies outside it.
TEST_F(ItemProcDrawTest, SlotTooltipVariations) {
  const GridTooltipSinks saved = g_gridTooltipSinks;
  g_gridTooltipSinks = {RecordTip, RecordCreature};
  ASSERT_EQ(m_me.m_unitPD->m_mainBag.PutDefAt(m_other, 9), 1);
  const ItemProcSpec plain = VariantSpec(ITEM_PROC_TIP_NO_INV_GRID);
  const ItemProcSpec slots = VariantSpec(ITEM_PROC_TIP_NO_INV_GRID | ITEM_PROC_TIP_SLOTS);
  const ItemProcSpec boxed =
      VariantSpec(ITEM_PROC_TIP_NO_INV_GRID | ITEM_PROC_TIP_SLOTS | ITEM_PROC_TIP_NONE_WHILE_COUNT_BOX);
  struct Case {
    const char* name;
    const ItemProcSpec* spec;
    ItemSlotRecord slot;
    int countBox;
    int calls;
    int hand = 0;
  } cases[] = {
      {"no slot tooltip", &plain, {kOther, 0, 9, 0}, 0, 0},
      {"the bag item of the record", &slots, {kOther, 0, 9, 0}, 0, 1},
      {"a bag cell past the bag", &slots, {kOther, 0, 200, 0}, 0, 0},
      {"a worn slot past the table", &slots, {kOther, 0, 40, 1}, 0, 0},
      {"count box open", &boxed, {kOther, 0, 9, 0}, 1, 0},
      {"count box closed", &boxed, {kOther, 0, 9, 0}, 0, 1},
      {"an item in the hand", &slots, {kOther, 0, 9, 0}, 0, 0, kCard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountBoxWindow window(*c.spec);
    window.m_iLeft = 300;
    window.m_iTop = 100;
    window.Layout(0);
    window.OpenWith(0);
    window.m_bCountBox = c.countBox;
    window.m_inputSlots[0] = c.slot;
    m_me.m_unitPD->m_mainBag.m_wHandDefId = uint16_t(c.hand);
    g_wMouseX = 310;
    g_wMouseY = 110;
    g_tips = {};
    window.DrawTooltip();
    EXPECT_EQ(g_tips.calls, c.calls);
    if (c.calls) {
      EXPECT_EQ(g_tips.def, m_other);
    }
  }
  g_gridTooltipSinks = saved;
}
}  // namespace

namespace {
class IconUnitDef : public BCVoUnitDef {
 public:
  IconUnitDef(int id, BCImage* icon) : BCVoUnitDef(&g_bcVoDefMgr, id), m_pIcon(icon) { m_iDefId = id; }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

// The own bag copy of the later windows draws a carried creature's icon in
// place of its item's, at the anchor cell; the pattern's copy does not.
TEST_F(ItemProcDrawTest, OwnBagCopyShowsTheCarriedCreature) {
  BCImage* creatureIcon = Blank(20, 20);
  auto* creature = new IconUnitDef(15020, creatureIcon);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(creature, 15020), 1);
  CreatureRecord record{};
  record.creatureDefId = 15020;
  m_me.m_unitPD->m_mainBag.SetCellRecord(kOther, 10, 10, 1, &record, 0, 0, 0, nullptr, 0, 0, 0, 0);
  struct Case {
    uint32_t flags;
    int creatureDraws, itemDraws;
  } cases[] = {{ITEM_PROC_DRAW_OWN_BAG, 1, 0}};
  for (const Case& c : cases) {
    const ItemProcSpec spec = VariantSpec(c.flags);
    ItemProcPanel window(spec);
    window.m_iLeft = 300;
    window.m_iTop = 100;
    window.OpenWith(0);
    Frame(&window);
    const std::vector<RecordedQuad> quads = QuadsOf(creatureIcon);
    ASSERT_EQ(int(quads.size()), c.creatureDraws);
    EXPECT_EQ(int(QuadsOf(m_otherIcon).size()), c.itemDraws);
    EXPECT_EQ(quads[0].x0 + 0.5f, float(300 + g_uiLayout.grid13.aiColumns[10 % 8]));
    EXPECT_EQ(quads[0].y0 + 0.5f, float(100 + g_uiLayout.grid13.aiRows[10 / 8]));
  }
  g_bcVoDefMgr.RemoveDef(creature);
  delete creatureIcon;
}
}  // namespace
