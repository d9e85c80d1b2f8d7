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
#include <memory>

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
#include "support/quad_recording_device.h"
#include "support/ui_font_set.h"
#include "ui/tooltip_box.h"
#include "uimgr/panel_results.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/panel_stand_ins.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "uimgr/ui_locks.h"
#include "windows/itemproc/make_500_item_panels.h"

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
    if (!dir.Enter("/tmp/orun_grade_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeQuadRecordingApi, &fonts)) return false;
    CreateUILocks();
    icon.reset(MakeBenchPicture(25, 25));
    small = new IconDef(40001, 1, 1, icon.get());
    grade = new IconDef(41004, 1, 1, icon.get());
    grade->m_iRequiredLevel = 400;
    grade->m_iNextGradeDefId = 41005;
    next = new IconDef(41005, 1, 1, icon.get());
    next->m_iRequiredLevel = 500;
    if (g_bcVoDefMgr.AddDef(small, 40001) != 1 || g_bcVoDefMgr.AddDef(grade, 41004) != 1 ||
        g_bcVoDefMgr.AddDef(next, 41005) != 1)
      return false;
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
      panel->m_apImages[2] = MakeBenchPicture(264, 197);
    }
    window.Layout(0);
    window.OpenWith(0);
    standIn.Open();
    if (!window.m_bVisible || !standIn.m_bVisible) return false;
    window.m_mainSlot = {40001, 0, 0, 0};
    window.m_inputSlots[0] = {41004, 0, 9, 0};
    window.m_materialSlot = {40001, 0, 3, 0};
    window.OpenGradeChooser(500, 1500);
    if (!window.IsGradeBoxOpen() || window.GetChosenGrade() != 1500) return false;
    g_wMouseX = uint16_t(window.OriginX(0) + 13 + 26 * 3 + 5);
    g_wMouseY = uint16_t(window.OriginY(0) + 13 + 26 * 5 + 5);
    g_itemMakeResult.iValue = PANEL_RESULT_NONE;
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
  IconDef* grade = nullptr;
  IconDef* next = nullptr;
  BCVoUnit me;
  BCMake500ItemPanel window;
  BCStandInPanel standIn{MAKE_500_ITEM_PANEL_ID};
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
