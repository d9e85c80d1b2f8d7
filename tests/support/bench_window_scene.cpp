/*
 * Assembles what a window benchmark draws: a started screen, a player with bags and worn
 * equipment, and panels with blank pictures at fixed places. The scene is started first, because
 * the player it sets up is what the other helpers fill and dress. Most helpers answer 1 or 0, so a
 * benchmark can stop when its scene is incomplete.
 */
#include "support/bench_window_scene.h"

#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bench_window_screen.h"
#include "ui/panel.h"
#include "ui/panel_def.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/inv_panel.h"

BenchEquipIconDef::BenchEquipIconDef(int id, int w, int h, BCImage* icon)
    : BCEquipmentDef(&g_bcVoDefMgr, id), m_pIcon(icon) {
  m_iDefId = id;
  m_byCellWidth = uint8_t(w);
  m_byCellHeight = uint8_t(h);
}

BenchObjectIconDef::BenchObjectIconDef(int id, int w, int h, BCImage* icon, int stackable)
    : BCVoObjectDef(&g_bcVoDefMgr, id), m_w(w), m_h(h), m_pIcon(icon), m_iStackable(stackable) {}

BenchWindowScene::~BenchWindowScene() {
  // The global holder points at the member me, so it is reset before that member is destroyed.
  g_bcMyUnit.Reset();
  fonts.Release();
}

int BenchWindowScene::StartScene(const char* pattern, GfxApi* (*factory)()) {
  if (!dir.Enter(pattern)) return 0;
  if (!StartBenchWindowScreen(factory, &fonts)) return 0;
  icon.reset(MakeBenchPicture(25, 25));
  me.InitFromDef(nullptr);
  // This id matches the unit whose equipment table WearBenchEquipment reads.
  me.m_iDefId = 12000;
  me.m_unitPD = new BSUnitPD;
  if (!InitBenchBags(me.m_unitPD->m_mainBag, me.m_unitPD->m_bag2)) return 0;
  g_bcMyUnit.Set(&me);
  return 1;
}

int InitBenchBags(BCInvBag& bag, BCInvBag& second) { return bag.Init(8, 18) && second.Init(8, 3) ? 1 : 0; }

void FillBenchBag(BCInvBag& bag, BCVoObjectDef* def, int cells) {
  for (int cell = 0; cell < cells; ++cell) bag.PutDefAt(def, cell);
}

int WearBenchEquipment(BCVoUnit& me, int page, int defId) {
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  const int n = BuildEquipTable(EQUIP_TABLE_12000, page, 0, 0, EQUIP_TABLE_FOR_PAGE, rows);
  for (int i = 0; i < n; ++i) {
    auto* item = new BCEquipment;
    item->m_iDefId = defId;
    // The item is registered before a slot handle is set to it, and a refusal leaves the slots
    // filled so far as they are.
    if (!g_bcInstMgr.Add(item)) return 0;
    (rows[i].byKind == SLOT_HIT_EQUIP ? me.m_hEquip : me.m_hBodyCompo)[rows[i].iSlot].Set(item);
  }
  return 1;
}

void PointAtBenchBagCell(int left, int top, int column, int row) {
  // For a frame at (200, 20), column 2 and row 1 give x = 200 + 13 + 52 + 5 = 270 and y = 20 + 13
  // + 26 + 5 = 64.
  g_wMouseX = uint16_t(left + 13 + 26 * column + 5);
  g_wMouseY = uint16_t(top + 13 + 26 * row + 5);
}

void PlaceBenchItemProcFrame(BCPanel& panel, int pictures) {
  static const int kSizes[3][2] = {{232, 497}, {264, 300}, {264, 197}};
  panel.m_iLeft = 200;
  panel.m_iTop = 20;
  // Offsets follow the picture sizes: the right side starts where the 232 wide left one ends, and
  // its lower part starts at 300, so 300 + 197 fills the height of 497.
  panel.m_imageOffset[1] = PanelImageOffset{232, 0};
  panel.m_imageOffset[2] = PanelImageOffset{232, 300};
  for (int i = 0; i < pictures && i < 3; ++i) panel.m_apImages[i] = MakeBenchPicture(kSizes[i][0], kSizes[i][1]);
}

int OpenBenchWindowAndStandIn(BCPanel& window, BCPanel& standIn, int windowPictures) {
  PlaceBenchItemProcFrame(window, windowPictures);
  PlaceBenchItemProcFrame(standIn, 3);
  window.Layout(0);
  window.OpenWith(0);
  standIn.Open();
  return window.m_bVisible && standIn.m_bVisible ? 1 : 0;
}

int OpenBenchInventory(PanelDef& def, BCInvPanel& inv) {
  // On a screen 1024 wide the left edge is 528, and the two pictures, 232 + 264, fill the 496.
  def.x = 1024 - 496;
  def.iWidth = 496;
  def.iHeight = 497;
  def.imageOffset[1] = PanelImageOffset{232, 0};
  inv.Init(&def, 0);
  inv.m_apImages[0] = MakeBenchPicture(232, 497);
  inv.m_apImages[1] = MakeBenchPicture(264, 497);
  // Toggle is used to open the window, so it must be called once, on a panel that is still closed.
  return inv.Toggle() ? 1 : 0;
}
