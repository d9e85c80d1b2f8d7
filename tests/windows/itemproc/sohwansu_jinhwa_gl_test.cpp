// The evolution window drawn by OpenGL and read back at fixed pixels: a
// creature picked from the bag and placed on the creature slot shows the
// creature's own icon (its unit definition's, not the carrying item's)
// centred in the slot, and the answer empties it again. Runs under a
// display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Share/sohwansu_evolution.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/cache/tex_cache.h"
#include "engine/image/image.h"
#include "item_proc_gl_fixture.h"
#include "objects/vo_unit_def.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/inv_bag.h"
#include "support/image_file_writer.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/sohwansu_jinhwa_panels.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kCreatureColour = 0x00FF00u, kCarrierColour = 0xFF00FFu;
constexpr int kCarrier = 44200, kCreature = 14102, kCell = 9;

class SohwansuJinhwaGLTest : public ItemProcGLTest {
 protected:
  // The ASSERTs here leave Start alone, not the test that called it, and a missing device returns
  // early without a failure. A test therefore asks Started() after the call and skips when it is
  // false.
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    g_iNationCode = 0;
    InitUILayout();
    InitSohwansuEvolveCosts();
    CreateUILocks();
    StartWorld(12000);
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    ASSERT_EQ(bag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    PlaceWindow(m_panel, kLeft, kTop);
    // The carrying item's icon (made by wearing, then taken off) and the
    // creature's, from the icon cache's folder.
    Wear(m_me, 20, kCarrier, Picture("carrier", 25, 25, kCarrierColour), WornSpec{});
    // Wearing the item made its definition and icon. Emptying equipment slot 20 takes the item off
    // the figure, while the definition stays for the PutDefAt below to find.
    m_me.m_hEquip[20].Set(nullptr);
    // 625 pixels are 25 x 25, all one opaque colour, so a single sampled pixel tells this icon
    // from the carrier's. The file's base name has to match the icon name given to the definition
    // below.
    WriteFile("img/invimg/crea.DDS", WriteTga(25, 25, std::vector<uint32_t>(625, 0xFF000000u | kCreatureColour)));
    g_bcInvImgTexCache.SetFolder(".\\img\\invimg\\");
    m_creature = new BCVoUnitDef(&g_bcVoDefMgr, kCreature);
    m_creature->m_iDefId = kCreature;
    std::snprintf(m_creature->m_szIconName, sizeof m_creature->m_szIconName, "crea");
    m_creature->m_iIconHash = 5;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(m_creature, uint32_t(kCreature)), 1);
    uint8_t options[ITEM_OPTION_COUNT] = {};
    CreatureRecord creature = {};
    creature.creatureDefId = kCreature;
    creature.hp = 50;
    // Level 100 is just enough for creature 14102 to evolve. At 99 the window would refuse the
    // pick and the slot would stay empty.
    creature.level = 100;
    bag.SetCellRecord(kCarrier, kCell, uint16_t(kCell), 1, &creature, 0, 0, 0, options, 0, 0, 0, 0);
    ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(kCarrier)), kCell), 1);
    m_panel.Layout(0);
    g_bcUI.SetPanel(SOHWANSU_JINHWA_PANEL_ID, &m_panel);
    m_panel.OpenWith(7);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    if (Started()) {
      // The panel is a member of the fixture, so its pointer leaves the UI manager before the
      // fixture is destroyed.
      g_bcUI.SetPanel(SOHWANSU_JINHWA_PANEL_ID, nullptr);
      g_bcInvImgTexCache.FreeAll();
      g_bcVoDefMgr.RemoveDef(m_creature);
      DeleteUILocks();
    }
    ItemProcGLTest::TearDown();
  }
  // This overload hides the base's Frame, so the call has to name the base class.
  std::vector<uint32_t> Frame() { return ItemProcGLTest::Frame(m_panel); }
  // Eight cells make a row: cell 9 is column 1, row 1. The 12 pixels reach the middle of a
  // 25-pixel icon.
  static int CellX(int cell) { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 12; }
  static int CellY(int cell) { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 12; }
  // Read from the rectangle that Layout fills in, so it is meaningful only after Start.
  int SlotX() const { return (m_panel.m_rcCreatureSlotB.left + m_panel.m_rcCreatureSlotB.right) / 2; }
  int SlotY() const { return (m_panel.m_rcCreatureSlotB.top + m_panel.m_rcCreatureSlotB.bottom) / 2; }

  BCSohwansuJinhwaPanel m_panel;
  BCVoUnitDef* m_creature = nullptr;
};

TEST_F(SohwansuJinhwaGLTest, ThePlacedCreatureShowsItsOwnIconInTheSlot) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_wMouseX = 0;
  g_wMouseY = 0;
  const std::vector<uint32_t> empty = Frame();
  EXPECT_EQ(At(empty, SlotX(), SlotY()), kBack3);

  // The first click picks the creature up from the bag and the second puts it down. The slot then
  // holds the creature's id, not that of the item carrying it.
  ASSERT_EQ(m_panel.OnLButtonUp(CellX(kCell), CellY(kCell)), 1);
  ASSERT_EQ(m_panel.OnLButtonUp(SlotX(), SlotY()), 1);
  ASSERT_EQ(m_panel.m_creatureSlotB.iItemId, kCreature);
  const std::vector<uint32_t> placed = Frame();
  EXPECT_EQ(At(placed, SlotX(), SlotY()), kCreatureColour);
  // A centred 25-pixel icon reaches 12 pixels to either side. At 14 the sample is past the icon
  // yet still inside the 38-pixel slot, so an icon stretched to fill the slot would fail here.
  EXPECT_EQ(At(placed, SlotX() - 14, SlotY()), kBack3) << "centred at its own size";
  EXPECT_EQ(At(placed, SlotX() + 14, SlotY()), kBack3);

  {
    // Plays the network side's part: the answer is written under the mailbox's lock, and a value
    // other than PANEL_RESULT_NONE marks it as pending for the next Poll.
    std::lock_guard<std::recursive_mutex> guard(*g_csSohwansuResult);
    g_sohwansuResult.byCode = 0;
    g_sohwansuResult.iValue = 0;
  }
  m_panel.Poll();
  const std::vector<uint32_t> answered = Frame();
  EXPECT_EQ(At(answered, SlotX(), SlotY()), kBack3) << "the answer empties the slot";
}
}  // namespace
