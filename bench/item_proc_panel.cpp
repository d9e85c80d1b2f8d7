// One UI update of the card split window on the recording null device: its
// Draw (bag copy full, a held 2 by 3 card's footprint under the pointer,
// the placed card), its DrawTooltip and forty Polls of an empty mailbox,
// against the stand-in panel that drew the same window before (its three
// backgrounds only) in the same run. Counter: the update's time as a
// ratio of the stand-in's (both measured in each iteration).
//
// The Jup merge window's Draw over a full bag of stackable items (eight
// ids over the 144 cells, each cell showing its id's count), against the
// card split window's Draw of the same bag in the same run. Counter: the
// Jup window's time as a ratio of the card split's; the bag's count of an
// id is read once per id in a frame, not once per cell.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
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
#include "windows/itemproc/merge_jup_panel.h"
#include "windows/itemproc/split_card_panel.h"

namespace {

struct Scene : BenchWindowScene {
  bool Start() {
    if (!StartScene("/tmp/orun_itemproc_bench_XXXXXX", &MakeQuadRecordingApi)) return false;
    CreateUILocks();
    small = new BenchEquipIconDef(40001, 1, 1, icon.get());
    card = new BenchEquipIconDef(48016, 2, 3, icon.get());
    if (g_bcVoDefMgr.AddDef(small, 40001) != 1 || g_bcVoDefMgr.AddDef(card, 48016) != 1) return false;
    BCInvBag& bag = me.m_unitPD->m_mainBag;
    FillBenchBag(bag, small, 8 * 18);
    bag.m_wHandDefId = 48016;

    if (!OpenBenchWindowAndStandIn(window, standIn)) return false;
    window.m_inputSlots[0] = {48016, 0, 21, 0};
    PointAtBenchBagCell(window.OriginX(0), window.OriginY(0), 3, 5);
    g_itemMakeResult.iValue = PANEL_RESULT_NONE;
    return true;
  }
  BenchEquipIconDef* small = nullptr;
  BenchEquipIconDef* card = nullptr;
  BCSplitCardPanel window;
  BCPlainPanel standIn{SPLIT_CARD_PANEL_ID};
};

void BM_ItemProcPanelUpdate(benchmark::State& state) {
  Scene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  UpdateAgainstStandIn(state, scene.window, scene.standIn, "card split window update / stand-in panel update");
}
BENCHMARK(BM_ItemProcPanelUpdate)->Unit(benchmark::kMicrosecond);

const char kGulim[] = "\xB1\xBC\xB8\xB2";
constexpr int kStackIds = 8;

struct JupScene : BenchWindowScene {
  bool Start() {
    if (!StartScene("/tmp/orun_itemproc_jup_bench_XXXXXX", &MakeQuadRecordingApi)) return false;
    CreateUILocks();
    g_pTextureFonts[8] = new BCTextureFont(kGulim, 9, 0);
    if (g_pTextureFonts[8]->CreateDeviceObjects(g_pD3DDevice, 1024, 64) != GFX_OK) return false;
    for (int i = 0; i < kStackIds; ++i) {
      stacks[i] = new BenchEquipIconDef(49500 + i, 1, 1, icon.get());
      stacks[i]->m_iStackable = 1;
      if (g_bcVoDefMgr.AddDef(stacks[i], uint32_t(49500 + i)) != 1) return false;
    }
    BCInvBag& bag = me.m_unitPD->m_mainBag;
    for (int cell = 0; cell < 8 * 18; ++cell) {
      uint8_t options[ITEM_OPTION_COUNT] = {};
      CreatureRecord creature = {};
      const int id = 49500 + cell % kStackIds;
      bag.SetCellRecord(id, cell, uint16_t(cell), 1 + cell, &creature, 0, 0, 0, options, 0, 0, 0, 0);
      bag.PutDefAt(stacks[cell % kStackIds], cell);
    }
    for (ItemProcPanel* panel : {static_cast<ItemProcPanel*>(&jup), static_cast<ItemProcPanel*>(&plain)}) {
      PlaceBenchItemProcFrame(*panel, 3);
      panel->Init(nullptr, 0);
      panel->Layout(0);
      panel->OpenWith(0);
      if (!panel->m_bVisible) return false;
    }
    g_wMouseX = 5;
    g_wMouseY = 5;
    return true;
  }
  ~JupScene() {
    delete g_pTextureFonts[8];
    g_pTextureFonts[8] = nullptr;
  }
  BenchEquipIconDef* stacks[kStackIds] = {};
  BCMergeJupPanel jup;
  BCSplitCardPanel plain;
};

void BM_MergeJupDrawFullStackBag(benchmark::State& state) {
  JupScene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
  using Clock = std::chrono::steady_clock;
  Clock::duration jup{}, plain{};
  for (auto _ : state) {
    device->ClearRecord();
    device->m_vertices.clear();
    GfxBeginScene(0);
    const Clock::time_point t0 = Clock::now();
    scene.jup.Draw();
    const Clock::time_point t1 = Clock::now();
    scene.plain.Draw();
    const Clock::time_point t2 = Clock::now();
    GfxEndScene();
    jup += t1 - t0;
    plain += t2 - t1;
  }
  state.counters["jup_to_plain"] = plain.count() > 0 ? double(jup.count()) / double(plain.count()) : 0.0;
  state.SetLabel("Jup merge window draw / card split window draw, full bag of stacks");
}
BENCHMARK(BM_MergeJupDrawFullStackBag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
