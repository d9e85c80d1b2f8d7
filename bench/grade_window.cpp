// One UI update of the make-500 window on the recording null device with
// its grade chooser open over it (eleven rows, 1500 selected): its Draw
// (bag copy full, the main, grade and material slots filled), its
// DrawTooltip and forty Polls of an empty make mailbox, against the
// stand-in panel that drew the same window before (its three backgrounds
// only) in the same run. Counter: the update's time as a ratio of the
// stand-in's (both measured in each iteration).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bench_window_scene.h"
#include "support/bench_window_screen.h"
#include "support/bench_window_update.h"
#include "support/quad_recording_device.h"
#include "ui/tooltip_box.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/plain_panel.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/make_500_item_panels.h"

namespace {

struct Scene : BenchWindowScene {
  bool Start() {
    if (!StartScene("/tmp/orun_grade_bench_XXXXXX", &MakeQuadRecordingApi)) return false;
    CreateUILocks();
    small = new BenchEquipIconDef(40001, 1, 1, icon.get());
    grade = new BenchEquipIconDef(41004, 1, 1, icon.get());
    grade->m_iRequiredLevel = 400;
    grade->m_iNextGradeDefId = 41005;
    next = new BenchEquipIconDef(41005, 1, 1, icon.get());
    next->m_iRequiredLevel = 500;
    if (g_bcVoDefMgr.AddDef(small, 40001) != 1 || g_bcVoDefMgr.AddDef(grade, 41004) != 1 ||
        g_bcVoDefMgr.AddDef(next, 41005) != 1)
      return false;
    FillBenchBag(me.m_unitPD->m_mainBag, small, 8 * 18);

    if (!OpenBenchWindowAndStandIn(window, standIn)) return false;
    window.m_mainSlot = {40001, 0, 0, 0};
    window.m_inputSlots[0] = {41004, 0, 9, 0};
    window.m_materialSlot = {40001, 0, 3, 0};
    window.OpenGradeChooser(500, 1500);
    if (!window.IsGradeBoxOpen() || window.GetChosenGrade() != 1500) return false;
    PointAtBenchBagCell(window.OriginX(0), window.OriginY(0), 3, 5);
    g_itemMakeResult.iValue = PANEL_RESULT_NONE;
    return true;
  }
  BenchEquipIconDef* small = nullptr;
  BenchEquipIconDef* grade = nullptr;
  BenchEquipIconDef* next = nullptr;
  BCMake500ItemPanel window;
  BCPlainPanel standIn{MAKE_500_ITEM_PANEL_ID};
};

void BM_GradeWindowUpdate(benchmark::State& state) {
  Scene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  UpdateAgainstStandIn(state, scene.window, scene.standIn, "make-500 window with its chooser / stand-in panel update");
}
BENCHMARK(BM_GradeWindowUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
