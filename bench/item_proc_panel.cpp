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
#include <memory>

#include "Share/vo_unit.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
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
#include "windows/itemproc/merge_jup_panel.h"
#include "windows/itemproc/split_card_panel.h"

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
    if (!dir.Enter("/tmp/orun_itemproc_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeQuadRecordingApi, &fonts)) return false;
    CreateUILocks();
    icon.reset(MakeBenchPicture(25, 25));
    small = new IconDef(40001, 1, 1, icon.get());
    card = new IconDef(48016, 2, 3, icon.get());
    if (g_bcVoDefMgr.AddDef(small, 40001) != 1 || g_bcVoDefMgr.AddDef(card, 48016) != 1) return false;
    me.InitFromDef(nullptr);
    me.m_iDefId = 12000;
    me.m_unitPD = new BSUnitPD;
    BCInvBag& bag = me.m_unitPD->m_mainBag;
    if (!bag.Init(8, 18) || !me.m_unitPD->m_bag2.Init(8, 3)) return false;
    for (int cell = 0; cell < 8 * 18; ++cell) bag.PutDefAt(small, cell);
    bag.m_wHandDefId = 48016;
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
    window.m_inputSlots[0] = {48016, 0, 21, 0};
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
  IconDef* card = nullptr;
  BCVoUnit me;
  BCSplitCardPanel window;
  BCStandInPanel standIn{SPLIT_CARD_PANEL_ID};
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

struct JupScene {
  bool Start() {
    if (!dir.Enter("/tmp/orun_itemproc_jup_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeQuadRecordingApi, &fonts)) return false;
    CreateUILocks();
    g_pTextureFonts[8] = new BCTextureFont(kGulim, 9, 0);
    if (g_pTextureFonts[8]->CreateDeviceObjects(g_pD3DDevice, 1024, 64) != GFX_OK) return false;
    icon.reset(MakeBenchPicture(25, 25));
    for (int i = 0; i < kStackIds; ++i) {
      stacks[i] = new IconDef(49500 + i, 1, 1, icon.get());
      stacks[i]->m_iStackable = 1;
      if (g_bcVoDefMgr.AddDef(stacks[i], uint32_t(49500 + i)) != 1) return false;
    }
    me.InitFromDef(nullptr);
    me.m_iDefId = 12000;
    me.m_unitPD = new BSUnitPD;
    BCInvBag& bag = me.m_unitPD->m_mainBag;
    if (!bag.Init(8, 18) || !me.m_unitPD->m_bag2.Init(8, 3)) return false;
    for (int cell = 0; cell < 8 * 18; ++cell) {
      uint8_t options[ITEM_OPTION_COUNT] = {};
      CreatureRecord creature = {};
      const int id = 49500 + cell % kStackIds;
      bag.SetCellRecord(id, cell, uint16_t(cell), 1 + cell, &creature, 0, 0, 0, options, 0, 0, 0, 0);
      bag.PutDefAt(stacks[cell % kStackIds], cell);
    }
    g_bcMyUnit.Set(&me);
    for (ItemProcPanel* panel : {static_cast<ItemProcPanel*>(&jup), static_cast<ItemProcPanel*>(&plain)}) {
      panel->m_iLeft = 200;
      panel->m_iTop = 20;
      panel->m_imageOffset[1] = PanelImageOffset{232, 0};
      panel->m_imageOffset[2] = PanelImageOffset{232, 300};
      panel->m_apImages[0] = MakeBenchPicture(232, 497);
      panel->m_apImages[1] = MakeBenchPicture(264, 300);
      panel->m_apImages[2] = MakeBenchPicture(264, 197);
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
    g_bcMyUnit.Reset();
    delete g_pTextureFonts[8];
    g_pTextureFonts[8] = nullptr;
    fonts.Release();
  }
  BenchTempDir dir;
  UiFontSet fonts;
  std::unique_ptr<BCImage> icon;
  IconDef* stacks[kStackIds] = {};
  BCVoUnit me;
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
