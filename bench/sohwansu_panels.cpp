// One UI update of the creature evolution window on the recording null
// device: its Draw (bag copy full of creature orbs, a held creature under
// the pointer, a creature in its slot), its DrawTooltip and forty Polls of
// an empty mailbox, against the stand-in panel that drew the same window
// before (its three backgrounds only) in the same run. Counter: the
// update's time as a ratio of the stand-in's (both measured in each
// iteration).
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
#include "objects/vo_unit_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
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
#include "windows/itemproc/sohwansu_jinhwa_panels.h"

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

class CreatureDef : public BCVoUnitDef {
 public:
  CreatureDef(int id, BCImage* icon) : BCVoUnitDef(&g_bcVoDefMgr, id), m_pIcon(icon) { m_iDefId = id; }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

struct Scene {
  bool Start() {
    if (!dir.Enter("/tmp/orun_sohwansu_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeQuadRecordingApi, &fonts)) return false;
    CreateUILocks();
    icon.reset(MakeBenchPicture(25, 25));
    orb = new IconDef(44200, 1, 1, icon.get());
    creature = new CreatureDef(14102, icon.get());
    if (g_bcVoDefMgr.AddDef(orb, 44200) != 1 || g_bcVoDefMgr.AddDef(creature, 14102) != 1) return false;
    me.InitFromDef(nullptr);
    me.m_iDefId = 12000;
    me.m_unitPD = new BSUnitPD;
    BCInvBag& bag = me.m_unitPD->m_mainBag;
    if (!bag.Init(8, 18) || !me.m_unitPD->m_bag2.Init(8, 3)) return false;
    uint8_t options[ITEM_OPTION_COUNT] = {};
    CreatureRecord record = {};
    record.creatureDefId = 14102;
    record.hp = 50;
    record.level = 100;
    for (int cell = 0; cell < 8 * 18; ++cell) {
      bag.SetCellRecord(44200, cell, uint16_t(cell), 1, &record, 0, 0, 0, options, 0, 0, 0, 0);
      bag.PutDefAt(orb, cell);
    }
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
    window.m_creatureSlotB = {14102, 14102, 21, 0};
    window.m_heldSlot = {14102, 14102, 22, 0};
    g_wMouseX = uint16_t(window.OriginX(0) + 13 + 26 * 3 + 5);
    g_wMouseY = uint16_t(window.OriginY(0) + 13 + 26 * 5 + 5);
    g_sohwansuResult.iValue = PANEL_RESULT_NONE;
    return true;
  }
  ~Scene() {
    g_bcMyUnit.Reset();
    fonts.Release();
  }
  BenchTempDir dir;
  UiFontSet fonts;
  std::unique_ptr<BCImage> icon;
  IconDef* orb = nullptr;
  CreatureDef* creature = nullptr;
  BCVoUnit me;
  BCSohwansuJinhwaPanel window;
  BCStandInPanel standIn{SOHWANSU_JINHWA_PANEL_ID};
};

void BM_SohwansuJinhwaPanelUpdate(benchmark::State& state) {
  Scene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  UpdateAgainstStandIn(state, scene.window, scene.standIn, "evolution window update / stand-in panel update");
}
BENCHMARK(BM_SohwansuJinhwaPanelUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
