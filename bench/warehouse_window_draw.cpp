// One frame of the open warehouse window on the null device: the main bag
// and the shown page full, the second bag full, every slot of the
// equipment page worn, a held item over the page and the pointer on it
// (its placement tint), then the tooltip pass with the hand empty and the
// pointer on a stored item, against the window's three grid painters alone
// (main bag, second bag, page) in the same run. Counter: the frame's time
// as a ratio of the grid painters' (both measured in each iteration); the
// time is CPU time per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "Share/vo_unit.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/gfx/gfx_null_device.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bench_setup.h"
#include "support/bench_two_passes.h"
#include "support/bench_window_screen.h"
#include "support/ui_font_set.h"
#include "ui/item_slot_painters.h"
#include "ui/tooltip_box.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/warehouse/chango_panel.h"

namespace {

// An item of w by h cells with one icon.
class IconDef : public BCVoObjectDef {
 public:
  IconDef(int id, int w, int h, BCImage* icon) : BCVoObjectDef(&g_bcVoDefMgr, id), m_w(w), m_h(h), m_pIcon(icon) {}
  uint8_t GetCellWidth() override { return uint8_t(m_w); }
  uint8_t GetCellHeight() override { return uint8_t(m_h); }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  int IsStackable() override { return 1; }
  int m_w, m_h;
  BCImage* m_pIcon;
};

struct Scene {
  bool Start() {
    // The buttons' pictures are looked for in a folder of the run's own.
    if (!dir.Enter("/tmp/orun_chango_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeBenchNullApi, &fonts)) return false;
    icon.reset(MakeBenchPicture(25, 25));
    small = new IconDef(40001, 1, 1, icon.get());
    held = new IconDef(40002, 2, 3, icon.get());
    if (g_bcVoDefMgr.AddDef(small, 40001) != 1 || g_bcVoDefMgr.AddDef(held, 40002) != 1) return false;

    me.InitFromDef(nullptr);
    me.m_iDefId = 12000;
    me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    me.m_wLevel = 60;
    me.m_unitPD = new BSUnitPD;
    BCInvBag& bag = me.m_unitPD->m_mainBag;
    BCInvBag& second = me.m_unitPD->m_bag2;
    if (!bag.Init(8, 18) || !second.Init(8, 3) || !me.m_unitPD->m_chango.Init()) return false;
    BCInvBag* page = me.m_unitPD->m_chango.GetPage(0);
    for (int cell = 0; cell < 8 * 18; ++cell) {
      bag.PutDefAt(small, cell);
      page->PutDefAt(small, cell);
    }
    for (int cell = 0; cell < 8 * 3; ++cell) second.PutDefAt(small, cell);
    g_bcMyUnit.Set(&me);
    SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
    const int n = BuildEquipTable(EQUIP_TABLE_12000, 0, 0, 0, EQUIP_TABLE_FOR_PAGE, rows);
    for (int i = 0; i < n; ++i) {
      auto* item = new BCEquipment;
      item->m_iDefId = 40001;
      if (!g_bcInstMgr.Add(item)) return false;
      (rows[i].byKind == SLOT_HIT_EQUIP ? me.m_hEquip : me.m_hBodyCompo)[rows[i].iSlot].Set(item);
    }

    def.iWidth = 1024;
    def.iHeight = 768;
    def.imageOffset[0] = PanelImageOffset{1024 - 496, 0};
    def.imageOffset[1] = PanelImageOffset{1024 - 264, 0};
    window.Init(&def, 0);
    window.OpenWith(100);
    if (!window.m_bVisible) return false;
    window.m_apImages[0] = MakeBenchPicture(232, 497);
    window.m_apImages[1] = MakeBenchPicture(264, 497);
    window.m_apImages[2] = MakeBenchPicture(232, 620);
    return true;
  }
  ~Scene() {
    g_bcMyUnit.Reset();
    fonts.Release();
  }
  BenchTempDir dir;
  UiFontSet fonts;
  std::unique_ptr<BCImage> icon;
  IconDef* small = nullptr;
  IconDef* held = nullptr;
  BCVoUnit me;
  PanelDef def;
  BCChangoPanel window;
};

void BM_WarehouseWindowFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  BCChangoPanel& w = scene.window;
  BCInvBag& hand = scene.me.m_unitPD->m_mainBag;
  TimeTwoPasses(
      state, "frame_to_grid_painters",
      [&] {
        // The held 2 by 3 item over the page, then the hover with the hand
        // empty.
        hand.m_wHandDefId = 40002;
        g_wMouseX = uint16_t(w.X3() + 13 + 26 * 3 + 5);
        g_wMouseY = uint16_t(w.Y3() + 71 + 26 * 5 + 5);
        w.Draw();
        hand.m_wHandDefId = 0;
        g_tooltipBox.Clear();
        w.DrawTooltip();
      },
      [&] {
        DrawInvBagItems(&w, w.X1(), w.Y1());
        DrawCompanionBagItems(&w, g_rcBagGrid.left, g_rcBagGrid.top);
        w.DrawChangoPage(&scene.me);
      });
  state.SetLabel("window frame (with its grid painters) / grid painters alone");
}
BENCHMARK(BM_WarehouseWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
