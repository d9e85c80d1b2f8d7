// The revival and transfer windows drawn by OpenGL and read back at fixed
// pixels. The revival window draws the held creature at the pointer itself
// (the evolution windows draw it 12 pixels up and left) and the placed one
// in its slot; the transfer window draws a held carrier as its creature, a
// carrier in slot A as its creature and a vessel in slot B as the item.
// Runs under a display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/state/main_window_state.h"
#include "engine/cache/tex_cache.h"
#include "item_proc_gl_fixture.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/inv_bag.h"
#include "support/image_file_writer.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/sohwansu_buhwal_panel.h"
#include "windows/itemproc/sohwansu_transfer_panel.h"

namespace {
constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kCreatureColour = 0x00FF00u, kCarrierColour = 0xFF00FFu, kVesselColour = 0x00FFFFu;
constexpr int kCarrier = 44200, kVessel = 44201, kCreature = 14102;
constexpr int kCarrierCell = 9, kVesselCell = 10;

class SohwansuCareGLTest : public ItemProcGLTest {
 protected:
  bool Start(ItemProcPanel& window) {
    if (!StartScene()) return false;
    CreateUILocks();
    DefineItem(kCarrier, 25, 25, kCarrierColour);
    DefineItem(kVessel, 25, 25, kVesselColour);
    WriteFile("img/invimg/crea.DDS", WriteTga(25, 25, std::vector<uint32_t>(625, 0xFF000000u | kCreatureColour)));
    g_bcInvImgTexCache.SetFolder(".\\img\\invimg\\");
    m_creature = new BCVoUnitDef(&g_bcVoDefMgr, kCreature);
    m_creature->m_iDefId = kCreature;
    std::snprintf(m_creature->m_szIconName, sizeof m_creature->m_szIconName, "crea");
    m_creature->m_iIconHash = 5;
    EXPECT_EQ(g_bcVoDefMgr.AddDef(m_creature, uint32_t(kCreature)), 1);
    // A dead creature in the carrier, nothing in the vessel.
    Put(kCarrier, kCarrierCell, kCreature, 0);
    Put(kVessel, kVesselCell, 0, 0);
    PlaceWindow(window, kLeft, kTop);
    window.Layout(0);
    g_bcUI.SetPanel(window.Spec().iPanelId, &window);
    m_window = &window;
    m_iWindowId = window.Spec().iPanelId;
    return true;
  }
  void TearDown() override {
    if (Started()) {
      // The window is the test's own and gone by now: only its slot is cleared.
      if (m_iWindowId) g_bcUI.SetPanel(m_iWindowId, nullptr);
      g_bcInvImgTexCache.FreeAll();
      if (m_creature) g_bcVoDefMgr.RemoveDef(m_creature);
      DeleteUILocks();
    }
    ItemProcGLTest::TearDown();
  }
  void Put(int item, int cell, int creatureId, int hp) {
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    uint8_t options[ITEM_OPTION_COUNT] = {};
    CreatureRecord creature = {};
    creature.creatureDefId = uint32_t(creatureId);
    creature.hp = uint32_t(hp);
    creature.level = 40;
    bag.SetCellRecord(item, cell, uint16_t(cell), 1, &creature, 0, 0, 0, options, 0, 0, 0, 0);
    ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(item)), cell), 1);
  }
  static int Mid(int a, int b) { return (a + b) / 2; }
  void Click(int x, int y) { ASSERT_EQ(m_window->OnLButtonUp(x, y), 1); }
  void ClickCell(int cell) { Click(CellX(kLeft, cell), CellY(kTop, cell)); }

  BCVoUnitDef* m_creature = nullptr;
  ItemProcPanel* m_window = nullptr;
  int m_iWindowId = 0;
};

TEST_F(SohwansuCareGLTest, TheRevivalDrawsTheHeldCreatureAtThePointerItselfThenInItsSlot) {
  BCSohwansuBuhwalPanel w;
  if (!Start(w)) GTEST_SKIP() << "no OpenGL device";
  w.OpenWith(7);
  ASSERT_EQ(w.m_bVisible, 1);
  ClickCell(kCarrierCell);
  ASSERT_EQ(w.m_heldSlot.iItemId, kCreature);
  // The pointer over the window's own part, clear of its buttons.
  g_wMouseX = uint16_t(kLeft + 232 + 180);
  g_wMouseY = uint16_t(kTop + 300 + 120);
  const std::vector<uint32_t> held = Frame(w);
  EXPECT_EQ(At(held, g_wMouseX + 3, g_wMouseY + 3), kCreatureColour);
  EXPECT_EQ(At(held, g_wMouseX + 22, g_wMouseY + 22), kCreatureColour);
  EXPECT_EQ(At(held, g_wMouseX - 6, g_wMouseY - 6), kBack3) << "not up and left of the pointer";
  const int sx = Mid(w.m_rcCreatureSlotB.left, w.m_rcCreatureSlotB.right);
  const int sy = Mid(w.m_rcCreatureSlotB.top, w.m_rcCreatureSlotB.bottom);
  EXPECT_EQ(At(held, sx, sy), kBack3);
  Click(sx, sy);
  g_wMouseX = 0;
  g_wMouseY = 0;
  const std::vector<uint32_t> placed = Frame(w);
  EXPECT_EQ(At(placed, sx, sy), kCreatureColour) << "the creature's own icon, not the carrier's";
  EXPECT_EQ(At(placed, sx - 15, sy), kBack3) << "centred at its own size";
}

TEST_F(SohwansuCareGLTest, TheTransferDrawsTheCarriersCreatureInSlotAAndTheVesselInSlotB) {
  BCSohwansuTransferPanel w;
  if (!Start(w)) GTEST_SKIP() << "no OpenGL device";
  w.OpenAt(7, 0);
  ASSERT_EQ(w.m_bVisible, 1);
  const int ax = Mid(w.m_rcCreatureSlotA.left, w.m_rcCreatureSlotA.right);
  const int ay = Mid(w.m_rcCreatureSlotA.top, w.m_rcCreatureSlotA.bottom);
  const int bx = Mid(w.m_rcCreatureSlotB.left, w.m_rcCreatureSlotB.right);
  const int by = Mid(w.m_rcCreatureSlotB.top, w.m_rcCreatureSlotB.bottom);
  g_wMouseX = uint16_t(kLeft + 232 + 180);
  g_wMouseY = uint16_t(kTop + 300 + 120);
  // The held carrier shows its creature at the pointer; the held vessel
  // shows itself.
  ClickCell(kCarrierCell);
  EXPECT_EQ(At(Frame(w), g_wMouseX + 3, g_wMouseY + 3), kCreatureColour);
  Click(ax, ay);
  ClickCell(kVesselCell);
  EXPECT_EQ(At(Frame(w), g_wMouseX + 3, g_wMouseY + 3), kVesselColour);
  Click(bx, by);
  ASSERT_EQ(w.m_creatureSlotA.iItemId, kCarrier);
  ASSERT_EQ(w.m_creatureSlotB.iItemId, kVessel);
  const std::vector<uint32_t> placed = Frame(w);
  EXPECT_EQ(At(placed, ax, ay), kCreatureColour);
  EXPECT_EQ(At(placed, bx, by), kVesselColour);
  EXPECT_EQ(At(placed, g_wMouseX + 3, g_wMouseY + 3), kBack3) << "nothing held";
  EXPECT_EQ(At(placed, Mid(ax, bx), ay), kBack3) << "between the slots";
  w.ResetSlots();
  const std::vector<uint32_t> emptied = Frame(w);
  EXPECT_EQ(At(emptied, ax, ay), kBack3);
  EXPECT_EQ(At(emptied, bx, by), kBack3);
}
}  // namespace
