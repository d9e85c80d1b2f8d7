// The crystal-to-item window drawn by OpenGL and read back at fixed pixels:
// right clicks on the bag put the crystal in its slot, the item (bonus 300)
// in item slot 0 and the material in the material slot, each icon drawn
// centred in its slot over the window's body; an emptied slot shows the
// body again. Runs under a display (scripts/with-display.sh); skipped
// without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "item_proc_gl_fixture.h"
#include "objects/equipment_def.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/inv_bag.h"
#include "support/image_file_writer.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/crystal_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kCrystalColour = 0x00FFFFu, kItemColour = 0xFF8000u, kMaterialColour = 0x80FF00u;
constexpr int kCrystal = 48325, kItem = 40100, kMaterial = 47956;
// The two-by-two item at cell 2 also covers cells 3, 10 and 11 of the eight-column grid, so cell 0
// and cell 5 stay free for the other two.
constexpr int kCrystalCell = 0, kItemCell = 2, kMaterialCell = 5;

class CrystalGLTest : public ItemProcGLTest {
 protected:
  // Returns void because the ASSERT macros inside it need that. When the scene can't start it
  // returns before touching the bag, and the test then skips on Started().
  void Start() {
    if (!StartScene()) return;
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    PlaceWindow(m_panel, kLeft, kTop);
    // The definitions with their icons (made by wearing, then taken off).
    const struct {
      int id, itemClass, cells;
      uint32_t colour;
    } items[] = {{kCrystal, CRYSTAL_ITEM_CLASS, 1, kCrystalColour},
                 {kItem, 2, 2, kItemColour},
                 {kMaterial, 0, 1, kMaterialColour}};
    for (const auto& item : items) {
      // Pictures are 25 pixels per cell, so the item's icon is 50 by 50 and the other two are 25
      // by 25.
      const int size = 25 * item.cells;
      BCEquipment* worn = Wear(m_me, 20, item.id, Picture("i" + std::to_string(item.id), size, size, item.colour),
                               WornSpec{.cellsWide = item.cells, .cellsHigh = item.cells});
      // The definition is fetched while the item is still worn. Clearing slot 20 afterwards frees
      // it for the next pass, and the second loop looks the definitions up again by id.
      auto* def = static_cast<BCEquipmentDef*>(worn->m_pDef);
      def->m_iItemClass = item.itemClass;
      def->m_byProcessFlag = item.id == kItem ? 1 : 0;
      m_me.m_hEquip[20].Set(nullptr);
    }
    const struct {
      int id, cell, attackPlus;
    } cells[] = {{kCrystal, kCrystalCell, 0}, {kItem, kItemCell, 300}, {kMaterial, kMaterialCell, 0}};
    for (const auto& c : cells) {
      uint8_t options[ITEM_OPTION_COUNT] = {};
      CreatureRecord creature = {};
      // The bonus goes in as 16 bits: 300 would not fit in a byte.
      bag.SetCellRecord(c.id, c.cell, uint16_t(c.cell), 1, &creature, uint16_t(c.attackPlus), 0, 0, options, 0, 0, 0,
                        0);
      ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(c.id)), c.cell), 1);
    }
    m_panel.Layout(1);
    // The UI is given the address of a fixture member, so TearDown has to take it out again before
    // the fixture is destroyed.
    g_bcUI.SetPanel(CRYSTAL2ITEM_PANEL_ID, &m_panel);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    if (Started()) {
      g_bcUI.SetPanel(CRYSTAL2ITEM_PANEL_ID, nullptr);
    }
    ItemProcGLTest::TearDown();
  }
  std::vector<uint32_t> Frame() { return ItemProcGLTest::Frame(m_panel); }
  // A point 12 pixels into a 25-pixel cell is its middle. For the item's cell 2 (column 2, row 0)
  // that is the middle of its top left quarter, still inside the icon.
  static int CellX(int cell) { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 12; }
  static int CellY(int cell) { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 12; }
  static int Cx(const ItemProcRect& r) { return (r.left + r.right) / 2; }
  static int Cy(const ItemProcRect& r) { return (r.top + r.bottom) / 2; }

  BCCrystal2ItemPanel m_panel;
};

TEST_F(CrystalGLTest, CrystalItemAndMaterialInTheirSlots) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  // The pointer is parked left of and above the window's origin at (20, 10), so it is over no cell
  // while the frames are drawn.
  g_wMouseX = 0;
  g_wMouseY = 0;
  // Read only after Start, which runs Layout and OpenWith on the panel.
  const ItemProcRect main = m_panel.m_rcMainSlot, input = m_panel.m_rcInputSlots[0], extra = m_panel.m_rcExtraSlot;
  const std::vector<uint32_t> empty = Frame();
  EXPECT_EQ(At(empty, Cx(main), Cy(main)), kBack3);
  EXPECT_EQ(At(empty, Cx(input), Cy(input)), kBack3);
  EXPECT_EQ(At(empty, CellX(kItemCell), CellY(kItemCell)), kItemColour) << "the item in the bag";

  for (int cell : {kCrystalCell, kItemCell, kMaterialCell})
    ASSERT_EQ(m_panel.OnRButtonUp(CellX(cell), CellY(cell)), 1) << cell;
  // The ids are checked before the pixels, so a click that filled the wrong slot is told apart
  // from an icon drawn wrongly.
  ASSERT_EQ(m_panel.m_mainSlot.iItemId, kCrystal);
  ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, kItem);
  ASSERT_EQ(m_panel.m_extraSlot.iItemId, kMaterial);
  const std::vector<uint32_t> filled = Frame();
  EXPECT_EQ(At(filled, Cx(main), Cy(main)), kCrystalColour);
  EXPECT_EQ(At(filled, Cx(input), Cy(input)), kItemColour);
  // The 50-pixel icon reaches about 25 pixels either side of the centre, so 30 to the left is just
  // past its edge; an icon stretched wider would colour this pixel.
  EXPECT_EQ(At(filled, Cx(input) - 30, Cy(input)), kBack3) << "the two-cell icon is centred at its own size";
  EXPECT_EQ(At(filled, Cx(extra), Cy(extra)), kMaterialColour);

  m_panel.ResetSlots();
  const std::vector<uint32_t> emptied = Frame();
  EXPECT_EQ(At(emptied, Cx(main), Cy(main)), kBack3);
  EXPECT_EQ(At(emptied, Cx(input), Cy(input)), kBack3);
}
}  // namespace
