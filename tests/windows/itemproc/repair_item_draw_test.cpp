// The repair window's own equipment page on the recording null device, as
// the UI manager makes it (window 32): every worn item's icon, the
// almost-worn-out marker at its row's top-left where 100 x used / maximum
// (of the definition) is at least 95, a two-slot item and its marker in
// both rows, and no state marker; the mercenary split window's page is the
// same without the marker.
#include <gtest/gtest.h>

#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "rules/npc_action_table.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "ui/item_marks.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/item_exchange_panels.h"
#include "windows/itemproc/repair_item_panel.h"
#include "windows/itemproc/split_yongbi_panels.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

// The caller owns the image and must delete it. Each image has a texture of its own, which is how
// QuadsOf tells one picture's quads from another's.
BCImage* Blank(int w, int h) {
  auto* image = new BCImage;
  EXPECT_EQ(image->CreateBlank(w, h, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
  return image;
}

class RepairItemDrawTest : public UIManagerTest, public EquipPageWorld {
 protected:
  // The screen variables and layout are set before InitAs makes the windows. The marker is swapped
  // in afterwards, with the old pointer kept for TearDown.
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    StartWorld(12000);
    m_marker = Blank(8, 8);
    m_savedMarker = g_pItemMarkImage[ITEM_MARK_WORN_OUT];
    g_pItemMarkImage[ITEM_MARK_WORN_OUT] = m_marker;
    for (int i = 0; i < 3; ++i) m_icons[i] = Blank(25, 25);
  }
  // The global marker is put back before the test's own image is deleted, and the world stops
  // before the icons go, since its items refer to them.
  void TearDown() override {
    g_pItemMarkImage[ITEM_MARK_WORN_OUT] = m_savedMarker;
    StopWorld();
    delete m_marker;
    for (BCImage* icon : m_icons) delete icon;
    UIManagerTest::TearDown();
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  // Finds a picture's quads by the texture at stage 0, in draw order. Draw i and vertex entry i
  // belong together, so the two lists must stay the same length.
  std::vector<RecordedQuad> QuadsOf(const BCImage* picture) {
    std::vector<RecordedQuad> out;
    GfxTexture* t = picture->GetFrameTexture(0);
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (draws[i].textures[0] == t) out.push_back(QuadBounds(Device()->m_vertices[i]));
    return out;
  }
  // Both records are cleared together; clearing only one would pair the draws with vertices from
  // an earlier frame.
  void Frame(BCPanel* window) {
    Device()->ClearRecord();
    Device()->m_vertices.clear();
    window->Draw();
  }
  // The rectangle of an equipment row of the window's character page.
  EquipSlotRect Row(const BCPanel* window, int slot) {
    EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
    // Builds the row table from the window's own page origin, so the expected positions follow the
    // layout instead of being fixed numbers.
    const int n = BuildEquipPageTable(EQUIP_TABLE_12000, EquipPageOriginX(window), EquipPageOriginY(window),
                                      EQUIP_PAGE_FOR_DRAW, rows);
    for (int i = 0; i < n; ++i)
      if (rows[i].bySource == EQUIP_PAGE_ROW_EQUIP && rows[i].iSlot == slot) return rows[i];
    ADD_FAILURE() << "no row for slot " << slot;
    return rows[0];
  }
  // The maximum goes into the definition and the used amount into the item, the two values the
  // marker rule compares. The expiry kind is set so that the absence of a state marker is tested
  // on an item that has one.
  BCEquipment* Worn(int slot, int id, BCImage* icon, int used, int maximum, int twoHanded = 0) {
    BCEquipment* item = Wear(m_me, slot, id, icon, {.twoHanded = twoHanded, .expiryKind = 1});
    static_cast<BCEquipmentDef*>(item->m_pDef)->m_iMaxDurability = maximum;
    item->m_iWear = used;
    return item;
  }
  template <class Panel>
  Panel* Window(int index) {
    // The cast gives null both for a window that was not made and for one of another type, so
    // callers assert on the result before using it.
    auto* window = dynamic_cast<Panel*>(g_bcUI.GetPanel(index));
    EXPECT_NE(window, nullptr) << "window " << index << " is made by the UI manager";
    return window;
  }

  BCImage* m_marker = nullptr;
  BCImage* m_savedMarker = nullptr;
  BCImage* m_icons[3] = {};
};

TEST_F(RepairItemDrawTest, WornOutMarkerByTheDefinitionsMaximum) {
  auto* window = Window<BCRepairItemPanel>(REPAIR_ITEM_PANEL_ID);
  ASSERT_NE(window, nullptr);
  window->OpenWith(0);
  ASSERT_EQ(window->m_bVisible, 1);
  struct Case {
    const char* name;
    int used, maximum;
    bool marker;
  } cases[] = {{"96 of 100", 96, 100, true},
               {"95 of 100", 95, 100, true},
               {"94 of 100", 94, 100, false},
               {"a maximum of 0", 50, 0, false}};
  // With a maximum of 100, used 95 gives exactly 95 and is marked, while 94 falls just short. A
  // maximum of 0 has no ratio to compute and must give no marker, even with 50 used.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Worn(7, 40700, m_icons[0], c.used, c.maximum);
    Frame(window);
    const EquipSlotRect row = Row(window, 7);
    EXPECT_EQ(QuadsOf(m_icons[0]).size(), 1u);
    const std::vector<RecordedQuad> marks = QuadsOf(m_marker);
    ASSERT_EQ(marks.size(), c.marker ? 1u : 0u);
    if (c.marker) {
      // The recorded quad starts half a pixel before the row's whole-pixel edge, so a row at 40 is
      // recorded at 39.5; adding 0.5 makes the two comparable.
      EXPECT_EQ(marks[0].x0 + 0.5f, float(row.iLeft));
      EXPECT_EQ(marks[0].y0 + 0.5f, float(row.iTop));
    }
    // The item comes off before its definition is removed, since it refers to it. The next case
    // can then register id 40700 afresh with another maximum.
    m_me.m_hEquip[7].Set(nullptr);
    for (BCVoObjectDef* def : m_defs) g_bcVoDefMgr.RemoveDef(def);
    m_defs.clear();
  }
}

// A two-slot item in slot 0 is drawn, with its marker, in both rows; the
// state (expiry) marker is never drawn on this page.
TEST_F(RepairItemDrawTest, TwoSlotItemAndItsMarkerInBothRows) {
  auto* window = Window<BCRepairItemPanel>(REPAIR_ITEM_PANEL_ID);
  ASSERT_NE(window, nullptr);
  BCImage* expiry = Blank(6, 6);
  BCImage* savedExpiry = g_pItemMarkImage[1];
  g_pItemMarkImage[1] = expiry;
  window->OpenWith(0);
  // Worn in slot 0 only, at 99 of 100, so the second icon and marker can come only from the page
  // repeating a two-slot item in slot 1's row.
  Worn(0, 40701, m_icons[1], 99, 100, 1);
  Frame(window);
  EXPECT_EQ(QuadsOf(m_icons[1]).size(), 2u);
  const std::vector<RecordedQuad> marks = QuadsOf(m_marker);
  ASSERT_EQ(marks.size(), 2u);
  const EquipSlotRect first = Row(window, 0), second = Row(window, 1);
  EXPECT_EQ(marks[0].x0 + 0.5f, float(first.iLeft));
  EXPECT_EQ(marks[1].x0 + 0.5f, float(second.iLeft));
  EXPECT_EQ(marks[1].y0 + 0.5f, float(second.iTop));
  EXPECT_TRUE(QuadsOf(expiry).empty());
  // The global pointer is restored before the image it pointed to is deleted.
  g_pItemMarkImage[1] = savedExpiry;
  delete expiry;
}

TEST_F(RepairItemDrawTest, MercenarySplitPageShowsIconsWithoutMarkers) {
  for (int index : {SPLIT_YONGBI_PANEL_ID, SPLIT_YONGBI_TO_CHOBO_PANEL_ID}) {
    SCOPED_TRACE(index);
    auto* window = Window<SplitYongbiPanelBase>(index);
    ASSERT_NE(window, nullptr);
    window->OpenWith(0);
    ASSERT_EQ(window->m_bVisible, 1);
    // 99 of 100 is past the limit of 95 that brings the marker in the repair window, so its
    // absence here is due to the page and not to the item's wear.
    Worn(0, 40702, m_icons[2], 99, 100, 1);
    Frame(window);
    EXPECT_EQ(QuadsOf(m_icons[2]).size(), 2u) << "the two-slot copy";
    EXPECT_TRUE(QuadsOf(m_marker).empty());
    window->Close();
    m_me.m_hEquip[0].Set(nullptr);
    for (BCVoObjectDef* def : m_defs) g_bcVoDefMgr.RemoveDef(def);
    m_defs.clear();
  }
}
// The held item is drawn before the slot's item, the second item grid's
// picture at its rectangle.
TEST_F(RepairItemDrawTest, HeldIconUnderTheSlotAndTheSecondGrid) {
  auto* window = Window<BCRepairItemPanel>(REPAIR_ITEM_PANEL_ID);
  ASSERT_NE(window, nullptr);
  window->OpenWith(0);
  Worn(7, 40703, m_icons[0], 0, 100);
  Worn(8, 40704, m_icons[1], 0, 100);
  // Wearing the two items served to register their definitions and icons. They are taken off again
  // so that the page does not draw the same icons and blur the order being tested; the slot
  // records below name them by id.
  m_me.m_hEquip[7].Set(nullptr);
  m_me.m_hEquip[8].Set(nullptr);
  window->m_heldSlot = {40703, 0, 3, 0};
  window->m_inputSlots[0] = {40704, 0, 4, 0};
  Frame(window);
  const auto& draws = Device()->Draws();
  int held = -1, slot = -1;
  for (size_t i = 0; i < draws.size(); ++i) {
    // Keeps only the first draw of each icon; -1 means it was never drawn.
    if (draws[i].textures[0] == m_icons[0]->GetFrameTexture(0) && held < 0) held = int(i);
    if (draws[i].textures[0] == m_icons[1]->GetFrameTexture(0) && slot < 0) slot = int(i);
  }
  // Needed before the comparison: a held icon that was never drawn would leave -1, which is less
  // than any index and would pass.
  ASSERT_GE(held, 0);
  ASSERT_GE(slot, 0);
  EXPECT_LT(held, slot);
}

// The NPC menu lines open the five windows the UI manager made, each
// with an empty slot.
TEST_F(RepairItemDrawTest, NpcActionsOpenTheFiveWindows) {
  struct Case {
    int action, window;
  } cases[] = {{22, REPAIR_ITEM_PANEL_ID},
               {32, EXCHANGE_GRADE_ITEM_PANEL_ID},
               {33, EXCHANGE_RARE_OPTION_PANEL_ID},
               {123, SPLIT_YONGBI_PANEL_ID},
               {127, SPLIT_YONGBI_TO_CHOBO_PANEL_ID}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    auto* window = Window<ItemProcPanel>(c.window);
    ASSERT_NE(window, nullptr);
    // A leftover record is planted while the window is hidden, so the empty slot after the action
    // shows that opening cleared it.
    window->m_inputSlots[0] = {40010, 0, 3, 0};
    ASSERT_EQ(window->m_bVisible, 0);
    g_NpcActionTable[c.action](7, 0, nullptr);
    EXPECT_EQ(window->m_bVisible, 1);
    EXPECT_EQ(window->m_inputSlots[0].iItemId, 0);
    window->Close();
  }
}
}  // namespace
