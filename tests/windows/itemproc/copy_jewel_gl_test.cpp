// The copy-jewel window drawn by OpenGL and read back at fixed pixels: a
// right click puts the first jewel into jewel slot 0 and an Alt + right
// click the second into jewel slot 1, each drawn centred in its slot; a
// held two-cell item's footprint over the grid is blue over free cells and
// red where it leaves the grid. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/state/main_window_state.h"
#include "engine/input/input_facade.h"
#include "item_proc_gl_fixture.h"
#include "platform/input/scan_codes.h"
#include "rules/key_test_window.h"
#include "uimgr/ui.h"
#include "windows/itemproc/copy_item_panels.h"

namespace {
using namespace equip_page_world;

constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kJewelAColour = 0x00FF00u, kJewelBColour = 0xFFFF00u;
constexpr int kJewelA = 40100, kJewelB = 40101, kWide = 40102;
constexpr int kCellA = 0, kCellB = 9;

class CopyJewelGLTest : public ItemProcGLTest {
 protected:
  void Start() {
    if (!StartScene()) return;
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    PlaceWindow(m_panel, kLeft, kTop);
    UseFootprintPictures();
    const struct {
      int id;
      uint32_t colour;
      int wide;
    } items[] = {{kJewelA, kJewelAColour, 1}, {kJewelB, kJewelBColour, 1}, {kWide, 0x808080u, 2}};
    for (const auto& item : items)
      DefineItem(item.id, 25 * item.wide, 25, item.colour, WornSpec{.cellsWide = item.wide})->m_byProcessFlag =
          item.id == kWide ? 0 : 1;
    for (const auto& [id, cell] : {std::pair{kJewelA, kCellA}, std::pair{kJewelB, kCellB}}) {
      uint8_t options[ITEM_OPTION_COUNT] = {};
      CreatureRecord creature = {};
      bag.SetCellRecord(id, cell, uint16_t(cell), 1, &creature, 0, 0, 0, options, 0, 0, 0, 0);
      ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
    }
    m_panel.Layout(1);
    g_bcUI.SetPanel(COPY_JEWEL_PANEL_ID, &m_panel);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    if (Started()) {
      g_bcUI.SetPanel(COPY_JEWEL_PANEL_ID, nullptr);
      if (g_pKeyboard) DestroyKeyboard();
    }
    ItemProcGLTest::TearDown();
  }
  std::vector<uint32_t> Frame() { return ItemProcGLTest::Frame(m_panel); }
  static int CellX(int cell) { return ItemProcGLTest::CellX(kLeft, cell); }
  static int CellY(int cell) { return ItemProcGLTest::CellY(kTop, cell); }
  void HoldAlt(bool down) {
    if (!g_pKeyboard) {
      ASSERT_EQ(CreateKeyboard(nullptr, KeyTestWindow(), 0), 1);
    }
    PushKey(PlatScancodeFromDik(DIK_LMENU), 0, down);
    PollKeyboard();
  }
  // The centre of a jewel slot.
  int SlotCentreX(int i) const { return (m_panel.m_rcInputSlots[i].left + m_panel.m_rcInputSlots[i].right) / 2; }
  int SlotCentreY(int i) const { return (m_panel.m_rcInputSlots[i].top + m_panel.m_rcInputSlots[i].bottom) / 2; }

  BCCopyJewelPanel m_panel;
};

TEST_F(CopyJewelGLTest, JewelsInBothSlotsAfterAltRightClickAndTheFootprint) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_wMouseX = 0;
  g_wMouseY = 0;
  const std::vector<uint32_t> empty = Frame();
  EXPECT_EQ(At(empty, SlotCentreX(0), SlotCentreY(0)), kBack3);
  EXPECT_EQ(At(empty, SlotCentreX(1), SlotCentreY(1)), kBack3);

  ASSERT_EQ(m_panel.OnRButtonUp(CellX(kCellA), CellY(kCellA)), 1);
  HoldAlt(true);
  ASSERT_EQ(m_panel.OnRButtonUp(CellX(kCellB), CellY(kCellB)), 1);
  HoldAlt(false);
  const std::vector<uint32_t> both = Frame();
  EXPECT_EQ(At(both, SlotCentreX(0), SlotCentreY(0)), kJewelAColour);
  EXPECT_EQ(At(both, SlotCentreX(1), SlotCentreY(1)), kJewelBColour);
  EXPECT_EQ(At(both, SlotCentreX(0) - 14, SlotCentreY(0)), kBack3) << "the icon is centred at its own size";
  EXPECT_EQ(At(both, SlotCentreX(1) + 14, SlotCentreY(1)), kBack3);

  // A held two-cell item beside the first jewel: blue over its two free
  // cells; over the last column red where it leaves the grid.
  m_me.m_unitPD->m_mainBag.m_wHandDefId = kWide;
  g_wMouseX = uint16_t(CellX(kCellA + 2));
  g_wMouseY = uint16_t(CellY(kCellA + 2));
  const std::vector<uint32_t> inside = Frame();
  for (int cell : {kCellA + 2, kCellA + 3}) {
    const uint32_t px = At(inside, CellX(cell) + 5, CellY(cell) + 5);
    EXPECT_GT(B(px), R(px) + 40) << cell;
    EXPECT_GT(B(px), G(px) + 40) << cell;
  }
  EXPECT_EQ(At(inside, CellX(kCellA + 4) + 5, CellY(kCellA + 4) + 5), kBack1) << "beside the footprint";
  EXPECT_EQ(At(inside, CellX(kCellA), CellY(kCellA)), kJewelAColour) << "the bag's own items stay drawn";
  g_wMouseX = uint16_t(CellX(7));
  const std::vector<uint32_t> out = Frame();
  const uint32_t px = At(out, CellX(7) + 5, CellY(7) + 5);
  EXPECT_GT(R(px), B(px) + 40);
  EXPECT_GT(R(px), G(px) + 40);
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
}
}  // namespace
