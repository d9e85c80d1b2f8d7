// One frame of the open inventory window on the null device: both bags
// full, every slot of the equipment page worn, a held item over the main
// bag and the pointer on it (its placement preview and the tooltip pass),
// against the window's two bag painters alone in the same run. Counter:
// the frame's time as a ratio of the bag painters' (both measured in each
// iteration); the time is CPU time per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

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
#include "windows/inventory/inv_panel.h"

namespace {

// An item of w by h cells with one icon.
class IconDef : public BCVoObjectDef {
 public:
  IconDef(int id, int w, int h, BCImage* icon) : BCVoObjectDef(&g_bcVoDefMgr, id), m_w(w), m_h(h), m_pIcon(icon) {}
  uint8_t GetCellWidth() override { return uint8_t(m_w); }
  uint8_t GetCellHeight() override { return uint8_t(m_h); }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  int m_w, m_h;
  BCImage* m_pIcon;
};

struct Scene {
  bool Start() {
    // The buttons' pictures are looked for in a folder of the run's own.
    if (!dir.Enter("/tmp/orun_inv_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeBenchNullApi, &fonts)) return false;
    icon.reset(MakeBenchPicture(25, 25));
    small = new IconDef(40001, 1, 1, icon.get());
    held = new IconDef(40002, 2, 3, icon.get());
    if (g_bcVoDefMgr.AddDef(small, 40001) != 1 || g_bcVoDefMgr.AddDef(held, 40002) != 1) return false;

    me.InitFromDef(nullptr);
    me.m_iDefId = 12000;
    me.m_unitPD = new BSUnitPD;
    BCInvBag& bag = me.m_unitPD->m_mainBag;
    BCInvBag& second = me.m_unitPD->m_bag2;
    if (!bag.Init(8, 18) || !second.Init(8, 3)) return false;
    for (int cell = 0; cell < 8 * 18; ++cell) bag.PutDefAt(small, cell);
    for (int cell = 0; cell < 8 * 3; ++cell) second.PutDefAt(small, cell);
    bag.m_wHandDefId = 40002;
    g_bcMyUnit.Set(&me);
    // Every slot of both pages worn.
    for (int page = 0; page < 2; ++page) {
      SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
      const int n = BuildEquipTable(EQUIP_TABLE_12000, page, 0, 0, EQUIP_TABLE_FOR_PAGE, rows);
      for (int i = 0; i < n; ++i) {
        auto* item = new BCEquipment;
        item->m_iDefId = 40001;
        if (!g_bcInstMgr.Add(item)) return false;
        (rows[i].byKind == SLOT_HIT_EQUIP ? me.m_hEquip : me.m_hBodyCompo)[rows[i].iSlot].Set(item);
      }
    }

    def.x = 1024 - 496;
    def.iWidth = 496;
    def.iHeight = 497;
    def.imageOffset[1] = PanelImageOffset{232, 0};
    inv.Init(&def, 0);
    inv.m_apImages[0] = MakeBenchPicture(232, 497);
    inv.m_apImages[1] = MakeBenchPicture(264, 497);
    if (!inv.Toggle()) return false;
    // The pointer on the main bag, holding the 2 by 3 item.
    g_wMouseX = uint16_t(inv.X1() + 13 + 26 * 3 + 5);
    g_wMouseY = uint16_t(inv.Y1() + 13 + 26 * 5 + 5);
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
  BCInvPanel inv;
};

void BM_InventoryWindowFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  TimeTwoPasses(
      state, "frame_to_bag_painters",
      [&] {
        g_tooltipBox.Clear();
        scene.inv.Draw();
        scene.inv.DrawTooltip();
      },
      [&] {
        DrawInvBagItemsBatched(&scene.inv, scene.inv.X1(), scene.inv.Y1());
        DrawCompanionBagItemsBatched(&scene.inv, g_rcBagGrid.left, g_rcBagGrid.top);
      });
  state.SetLabel("window frame (with its bag painters) / bag painters alone");
}
BENCHMARK(BM_InventoryWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
