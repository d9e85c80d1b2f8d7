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
#include "windows/warehouse/chango_panel.h"

namespace {

struct Scene : BenchWindowScene {
  bool Start() {
    // The buttons' pictures are looked for in a folder of the run's own.
    if (!StartScene("/tmp/orun_chango_bench_XXXXXX", &MakeBenchNullApi)) return false;
    small = new BenchObjectIconDef(40001, 1, 1, icon.get(), 1);
    held = new BenchObjectIconDef(40002, 2, 3, icon.get(), 1);
    if (g_bcVoDefMgr.AddDef(small, 40001) != 1 || g_bcVoDefMgr.AddDef(held, 40002) != 1) return false;

    me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    me.m_wLevel = 60;
    if (!me.m_unitPD->m_chango.Init()) return false;
    FillBenchBag(me.m_unitPD->m_mainBag, small, 8 * 18);
    FillBenchBag(*me.m_unitPD->m_chango.GetPage(0), small, 8 * 18);
    FillBenchBag(me.m_unitPD->m_bag2, small, 8 * 3);
    if (!WearBenchEquipment(me, 0, 40001)) return false;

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
  BenchObjectIconDef* small = nullptr;
  BenchObjectIconDef* held = nullptr;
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
