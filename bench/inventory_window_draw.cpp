// One frame of the open inventory window on the null device: both bags
// full, every slot of the equipment page worn, a held item over the main
// bag and the pointer on it (its placement preview and the tooltip pass),
// against the window's two bag painters alone in the same run. Counter:
// the frame's time as a ratio of the bag painters' (both measured in each
// iteration); the time is CPU time per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "platform/gfx/gfx_null_device.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bench_two_passes.h"
#include "support/bench_window_scene.h"
#include "support/bench_window_screen.h"
#include "ui/item_slot_painters.h"
#include "ui/tooltip_box.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/inv_panel.h"

namespace {

struct Scene : BenchWindowScene {
  bool Start() {
    // The buttons' pictures are looked for in a folder of the run's own.
    if (!StartScene("/tmp/orun_inv_bench_XXXXXX", &MakeBenchNullApi)) return false;
    small = new BenchObjectIconDef(40001, 1, 1, icon.get());
    held = new BenchObjectIconDef(40002, 2, 3, icon.get());
    if (g_bcVoDefMgr.AddDef(small, 40001) != 1 || g_bcVoDefMgr.AddDef(held, 40002) != 1) return false;

    FillBenchBag(me.m_unitPD->m_mainBag, small, 8 * 18);
    FillBenchBag(me.m_unitPD->m_bag2, small, 8 * 3);
    me.m_unitPD->m_mainBag.m_wHandDefId = 40002;
    // Every slot of both pages worn.
    for (int page = 0; page < 2; ++page)
      if (!WearBenchEquipment(me, page, 40001)) return false;

    if (!OpenBenchInventory(def, inv)) return false;
    // The pointer on the main bag, holding the 2 by 3 item.
    PointAtBenchBagCell(inv.X1(), inv.Y1(), 3, 5);
    return true;
  }
  BenchObjectIconDef* small = nullptr;
  BenchObjectIconDef* held = nullptr;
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
