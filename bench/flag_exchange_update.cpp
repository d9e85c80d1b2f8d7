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
#include <memory>
#include <vector>

#include "Share/vo_unit.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bench_setup.h"
#include "support/bench_window_screen.h"
#include "support/bench_window_update.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/ui_font_set.h"
#include "ui/tooltip_box.h"
#include "uimgr/panel_results.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/panel_stand_ins.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "uimgr/ui_locks.h"
#include "windows/itemproc/exchange_world_cup_flag_panel.h"

namespace {

class IconDef : public BCEquipmentDef {
 public:
  IconDef(int id, int w, int h, BCImage* icon) : BCEquipmentDef(&g_bcVoDefMgr, id), m_pIcon(icon) {
    m_iDefId = id;
    m_byCellWidth = uint8_t(w);
    m_byCellHeight = uint8_t(h);
  }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

struct Scene {
  bool Start() {
    if (!dir.Enter("/tmp/orun_flag_exchange_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeQuadRecordingApi, &fonts)) return false;
    CreateUILocks();
    // The window's own picture, loaded at every opening.
    std::filesystem::create_directories("img/inter/card");
    std::ofstream("img/inter/card/rare_change.tga", std::ios::binary)
        << WriteTga(4, 4, std::vector<uint32_t>(16, 0xFF804020u));
    icon.reset(MakeBenchPicture(25, 25));
    small = new IconDef(40001, 1, 1, icon.get());
    small->m_iStackable = 1;
    card = new IconDef(48441, 1, 1, icon.get());
    if (g_bcVoDefMgr.AddDef(small, 40001) != 1 || g_bcVoDefMgr.AddDef(card, 48441) != 1) return false;
    me.InitFromDef(nullptr);
    me.m_iDefId = 12000;
    me.m_unitPD = new BSUnitPD;
    BCInvBag& bag = me.m_unitPD->m_mainBag;
    if (!bag.Init(8, 18) || !me.m_unitPD->m_bag2.Init(8, 3)) return false;
    for (int cell = 0; cell < 8 * 18; ++cell) bag.PutDefAt(small, cell);
    g_bcMyUnit.Set(&me);

    for (BCPanel* panel : {static_cast<BCPanel*>(&window), static_cast<BCPanel*>(&standIn)}) {
      panel->m_iLeft = 200;
      panel->m_iTop = 20;
      panel->m_imageOffset[1] = PanelImageOffset{232, 0};
      panel->m_imageOffset[2] = PanelImageOffset{232, 300};
      panel->m_apImages[0] = MakeBenchPicture(232, 497);
      panel->m_apImages[1] = MakeBenchPicture(264, 300);
    }
    standIn.m_apImages[2] = MakeBenchPicture(264, 197);
    window.Layout(0);
    window.OpenWith(0);
    standIn.Open();
    if (!window.m_bVisible || !standIn.m_bVisible) return false;
    window.m_inputSlots[0] = {48441, 0, 21, 0};
    window.m_heldSlot = {48441, 0, 22, 0};
    g_wMouseX = uint16_t(window.m_rcInputSlots[0].left + 10);
    g_wMouseY = uint16_t(window.m_rcInputSlots[0].top + 10);
    g_dalExchangeResult.iValue = PANEL_RESULT_NONE;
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
  IconDef* card = nullptr;
  BCVoUnit me;
  BCExchangeWorldCupFlagPanel window;
  BCStandInPanel standIn{EXCHANGE_WORLD_CUP_FLAG_PANEL_ID};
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
