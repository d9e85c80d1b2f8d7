// One frame of the summoned-creature strip on the recording null device:
// its Draw and tooltip pass with a creature in every one of its twelve boxes
// (icons, both bars, one summoned creature's frame), against the same strip
// with a creature in its first box only, in the same run. Counter: the
// twelve boxes' time as a ratio of the one box's (both measured in each
// iteration).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <tuple>

#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "support/bench_setup.h"
#include "support/bench_window_screen.h"
#include "support/quad_recording_device.h"
#include "support/ui_font_set.h"
#include "ui/tooltip_box.h"
#include "windows/quest/sohwansu_state_panel.h"

namespace {

constexpr int kCreature = 14102;
// Shared by the summoned unit and the item in the third box; the equal ids are what tie the two
// together.
constexpr int kSummonedServerId = 777;

class CreatureDef : public BCVoUnitDef {
 public:
  // The icon is borrowed from Scene::icon, which has to live as long as anything draws this
  // definition.
  CreatureDef(int id, BCImage* icon) : BCVoUnitDef(&g_bcVoDefMgr, id), m_pIcon(icon) {
    m_iDefId = id;
    m_iHP = 1000;
    m_iMP = 200;
    m_wValue2 = 1;
  }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

struct Scene {
  bool Start() {
    if (!dir.Enter("/tmp/orun_creature_strip_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeQuadRecordingApi, &fonts)) return false;
    if (g_bcInstMgr.Init() != 1) return false;
    // The instance manager and the handle hooks are set up before the first Wear, which registers
    // items and stores them in unit handles.
    InstallObjHandleHooks();
    icon.reset(MakeBenchPicture(25, 25));
    if (g_bcVoDefMgr.AddDef(new CreatureDef(kCreature, icon.get()), kCreature) != 1) return false;
    for (BCVoUnit* unit : {&twelve, &one}) {
      unit->InitFromDef(nullptr);
      unit->m_iDefId = 14000;
    }
    // Both units get the same item in box 0, and only the first unit gets the other boxes, so the
    // two passes differ in the number of filled boxes and in the summoned creature.
    for (int box = 0; box < SOHWANSU_STATE_BOX_COUNT; ++box) {
      Wear(twelve, SOHWANSU_STATE_EQUIP_SLOTS[box], box);
      if (box == 0) Wear(one, SOHWANSU_STATE_EQUIP_SLOTS[box], box);
    }
    auto* summoned = new BCVoUnit;
    summoned->InitFromDef(nullptr);
    summoned->m_iServerId = kSummonedServerId;
    // Only the twelve-box unit owns the summoned creature; the one-box pass therefore has no
    // summoned frame to draw.
    if (!g_bcInstMgr.Add(summoned) || !twelve.AddSohwansuSlave(summoned)) return false;
    strip.m_iLeft = 351;
    strip.m_iTop = g_iScreenHeight - 103;
    strip.m_apImages[0] = MakeBenchPicture(510, 48);
    // Layout comes after the position is set and before m_aTopLeft is read for the pointer below.
    strip.Layout(0);
    // Made visible directly, without Open; the destructor clears the flag in the same way.
    strip.m_bVisible = 1;
    // The bars and the frame as the sample pictures' sizes.
    for (auto [picture, w, h] :
         {std::tuple{&strip.m_hpBar, 32, 4}, {&strip.m_mpBar, 32, 4}, {&strip.m_selectFrame, 32, 32}})
      if (picture->CreateBlank(w, h, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED) != 1) return false;
    // The pointer rests 10 pixels inside box 0, the one box that is filled for both units, so each
    // tooltip pass finds a creature under it.
    g_wMouseX = uint16_t(strip.m_aTopLeft[0].x + 10);
    g_wMouseY = uint16_t(strip.m_aTopLeft[0].y + 10);
    return true;
  }
  // Registers a new item and puts it into the unit's slot. The values depend on the box, so the
  // boxes differ: box 0 holds level 10 with 300 HP and 0 MP, box 5 level 15 with 550 HP and 100
  // MP.
  void Wear(BCVoUnit& unit, int slot, int box) {
    auto* item = new BCEquipment;
    item->m_iDefId = 44200;
    item->m_iCreatureDefId = kCreature;
    item->m_iCreatureLevel = int16_t(10 + box);
    item->m_iCreatureHp = 300 + 50 * box;
    item->m_iCreatureMp = 20 * box;
    // Box 2 alone carries the summoned unit's server id, which gives the strip exactly one
    // summoned creature.
    if (&unit == &twelve && box == 2) item->m_iSpare = kSummonedServerId;
    g_bcInstMgr.Add(item);
    unit.m_hEquip[slot].Set(item);
  }
  // The global holder still points at one of this scene's units after the last iteration, so it is
  // let go before they are destroyed.
  ~Scene() {
    g_bcMyUnit.Reset();
    strip.m_bVisible = 0;
    fonts.Release();
  }
  BenchTempDir dir;
  UiFontSet fonts;
  std::unique_ptr<BCImage> icon;
  BCVoUnit twelve, one;
  BCSohwansuStatePanel strip;
};

void BM_CreatureStripFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  // The cast holds because Start brought the screen up with MakeQuadRecordingApi; changing the api
  // there means changing the type here.
  auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
  using Clock = std::chrono::steady_clock;
  Clock::duration twelveTime{}, oneTime{};
  for (auto _ : state) {
    // The device records what is drawn. Clearing both records outside the timed spans keeps them
    // from growing with the iteration count.
    device->ClearRecord();
    device->m_vertices.clear();
    GfxBeginScene(0);
    g_tooltipBox.Clear();
    // The strip is one object for both passes; which unit the holder names decides whether twelve
    // boxes or one are filled.
    g_bcMyUnit.Set(&scene.twelve);
    const Clock::time_point t0 = Clock::now();
    scene.strip.Draw();
    scene.strip.DrawTooltip();
    const Clock::time_point t1 = Clock::now();
    g_tooltipBox.Clear();
    g_bcMyUnit.Set(&scene.one);
    scene.strip.Draw();
    scene.strip.DrawTooltip();
    const Clock::time_point t2 = Clock::now();
    GfxEndScene();
    twelveTime += t1 - t0;
    oneTime += t2 - t1;
  }
  // Sums over all iterations are divided, not single ratios averaged: totals of 60 ms and 10 ms
  // give 6. A zero baseline gives 0 instead of a division by zero.
  state.counters["twelve_to_one_box"] =
      oneTime.count() > 0 ? double(twelveTime.count()) / double(oneTime.count()) : 0.0;
  state.SetLabel("creature strip, twelve boxes / one box");
}
BENCHMARK(BM_CreatureStripFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
