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

#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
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
#include "windows/itemproc/sohwansu_jinhwa_panels.h"

namespace {

class CreatureDef : public BCVoUnitDef {
 public:
  CreatureDef(int id, BCImage* icon) : BCVoUnitDef(&g_bcVoDefMgr, id), m_pIcon(icon) { m_iDefId = id; }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

struct Scene : BenchWindowScene {
  bool Start() {
    if (!StartScene("/tmp/orun_sohwansu_bench_XXXXXX", &MakeQuadRecordingApi)) return false;
    CreateUILocks();
    orb = new BenchEquipIconDef(44200, 1, 1, icon.get());
    creature = new CreatureDef(14102, icon.get());
    if (g_bcVoDefMgr.AddDef(orb, 44200) != 1 || g_bcVoDefMgr.AddDef(creature, 14102) != 1) return false;
    BCInvBag& bag = me.m_unitPD->m_mainBag;
    uint8_t options[ITEM_OPTION_COUNT] = {};
    CreatureRecord record = {};
    record.creatureDefId = 14102;
    record.hp = 50;
    record.level = 100;
    for (int cell = 0; cell < 8 * 18; ++cell) {
      bag.SetCellRecord(44200, cell, uint16_t(cell), 1, &record, 0, 0, 0, options, 0, 0, 0, 0);
      bag.PutDefAt(orb, cell);
    }

    if (!OpenBenchWindowAndStandIn(window, standIn)) return false;
    window.m_creatureSlotB = {14102, 14102, 21, 0};
    window.m_heldSlot = {14102, 14102, 22, 0};
    PointAtBenchBagCell(window.OriginX(0), window.OriginY(0), 3, 5);
    g_sohwansuResult.iValue = PANEL_RESULT_NONE;
    return true;
  }
  BenchEquipIconDef* orb = nullptr;
  CreatureDef* creature = nullptr;
  BCSohwansuJinhwaPanel window;
  BCPlainPanel standIn{SOHWANSU_JINHWA_PANEL_ID};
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
