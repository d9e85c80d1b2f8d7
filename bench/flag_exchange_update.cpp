// One UI update of the world-cup flag exchange window on the recording null
// device: its Draw (its own bag copy of a full bag of stacks, each with its
// count, a held flag under the placed one), its DrawTooltip and forty Polls
// of an empty mailbox, against the stand-in panel that drew the same window
// before (its three backgrounds only) in the same run. Counter: the
// update's time as a ratio of the stand-in's (both measured in each
// iteration).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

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
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "ui/tooltip_box.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/plain_panel.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/exchange_world_cup_flag_panel.h"

namespace {

struct Scene : BenchWindowScene {
  bool Start() {
    if (!StartScene("/tmp/orun_flag_exchange_bench_XXXXXX", &MakeQuadRecordingApi)) return false;
    CreateUILocks();
    // The window's own picture, loaded at every opening.
    std::filesystem::create_directories("img/inter/card");
    std::ofstream("img/inter/card/rare_change.tga", std::ios::binary)
        << WriteTga(4, 4, std::vector<uint32_t>(16, 0xFF804020u));
    small = new BenchEquipIconDef(40001, 1, 1, icon.get());
    small->m_iStackable = 1;
    card = new BenchEquipIconDef(48441, 1, 1, icon.get());
    if (g_bcVoDefMgr.AddDef(small, 40001) != 1 || g_bcVoDefMgr.AddDef(card, 48441) != 1) return false;
    FillBenchBag(me.m_unitPD->m_mainBag, small, 8 * 18);

    // The window loads its third background itself when it opens.
    if (!OpenBenchWindowAndStandIn(window, standIn, 2)) return false;
    window.m_inputSlots[0] = {48441, 0, 21, 0};
    window.m_heldSlot = {48441, 0, 22, 0};
    g_wMouseX = uint16_t(window.m_rcInputSlots[0].left + 10);
    g_wMouseY = uint16_t(window.m_rcInputSlots[0].top + 10);
    g_dalExchangeResult.iValue = PANEL_RESULT_NONE;
    return true;
  }
  BenchEquipIconDef* small = nullptr;
  BenchEquipIconDef* card = nullptr;
  BCExchangeWorldCupFlagPanel window;
  BCPlainPanel standIn{EXCHANGE_WORLD_CUP_FLAG_PANEL_ID};
};

void BM_WorldCupFlagExchangeUpdate(benchmark::State& state) {
  Scene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  UpdateAgainstStandIn(state, scene.window, scene.standIn, "world-cup flag window update / stand-in panel update");
}
BENCHMARK(BM_WorldCupFlagExchangeUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
