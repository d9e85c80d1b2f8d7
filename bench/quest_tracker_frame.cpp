// One frame of the quest tracker on the null device with twenty quests in
// progress, each asking for two items: the per-frame rebuild from the
// player's records (titles, wrapped requirement lines, item counts) with
// its draw, against the draw alone of the lines already built, in the same
// run. Counter: the whole frame's time as a ratio of the draw's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "Share/quest_manager.h"
#include "Share/vo_unit.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/bench_setup.h"
#include "support/bench_window_screen.h"
#include "support/ui_font_set.h"
#include "uimgr/window_callbacks.h"
#include "windows/quest/quest_info_panel.h"
#include "windows/quest/quest_panel.h"

namespace {
constexpr int kQuests = 20;
constexpr int kItems[2] = {40001, 40002};

class NamedDef : public BCVoObjectDef {
 public:
  NamedDef(uint32_t id, const char* name) : BCVoObjectDef(&g_bcVoDefMgr, id), m_name(name) {}
  const char* GetName() override { return m_name.c_str(); }
  std::string m_name;
};

struct Scene {
  bool Start() {
    if (!dir.Enter("/tmp/orun_quest_tracker_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeBenchNullApi, &fonts)) return false;
    if (g_bcTextList.Init(2000) != 1) return false;
    g_bcTextList.Insert(1413, "Quests");
    me.InitFromDef(nullptr);
    g_bcMyUnit.Set(&me);
    for (int i = 0; i < 2; ++i) {
      names[i] = new NamedDef(uint32_t(kItems[i]), i ? "Blue mushroom" : "Healing herb of the valley");
      g_bcVoDefMgr.AddDef(names[i], uint32_t(kItems[i]));
    }
    std::vector<uint8_t> records(kQuests * QUEST_RECORD_BYTES, 0);
    titles.reserve(kQuests);
    for (int q = 0; q < kQuests; ++q) {
      auto* def = new BSQuestDef;
      def->m_iQuestId = 100 + q;
      titles.push_back("The herbs the guide asks for, part " + std::to_string(q));
      def->m_pszTitle = titles.back().c_str();
      def->m_abyReqKind[0] = 1;
      def->m_aReqSlots[0][0] = BSQuestReqEntry{kItems[0], 0, 3};
      def->m_aReqSlots[0][1] = BSQuestReqEntry{kItems[1], 0, 5};
      g_bcQuestManager.SetQuestDef(100 + q, def);
      records[size_t(q) * QUEST_RECORD_BYTES + 1] = uint8_t(100 + q);
    }
    me.SetQuestList(kQuests, records.data());
    g_bQuestInfoShown = 1;
    return tracker.Init(nullptr, 0) == 1;
  }
  ~Scene() {
    g_bcQuestManager.Clear();
    for (NamedDef* def : names)
      if (def) g_bcVoDefMgr.RemoveDef(def);
    g_bcMyUnit.Reset();
    fonts.Release();
  }
  BenchTempDir dir;
  UiFontSet fonts;
  BCVoUnit me;
  NamedDef* names[2] = {};
  std::vector<std::string> titles;
  BCQuestInfoPanel tracker;
};

void BM_QuestTrackerFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  auto* device = static_cast<GfxNullDevice*>(g_pD3DDevice);
  using Clock = std::chrono::steady_clock;
  Clock::duration whole{}, drawOnly{};
  for (auto _ : state) {
    device->ClearRecord();
    GfxBeginScene(0);
    const Clock::time_point t0 = Clock::now();
    scene.tracker.Draw();
    const Clock::time_point t1 = Clock::now();
    scene.tracker.DrawList();
    const Clock::time_point t2 = Clock::now();
    GfxEndScene();
    whole += t1 - t0;
    drawOnly += t2 - t1;
  }
  state.counters["frame_to_draw"] = drawOnly.count() > 0 ? double(whole.count()) / double(drawOnly.count()) : 0.0;
  state.counters["lines"] = double(scene.tracker.m_details.m_iCount);
  state.SetLabel("tracker frame with its rebuild of twenty quests / the draw of the built lines alone");
}
BENCHMARK(BM_QuestTrackerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
