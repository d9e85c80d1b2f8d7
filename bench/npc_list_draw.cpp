// One frame of the NPC list on the null device: eight rows, each with a
// name, a first text and its cell, and a second text wrapped into two
// lines; against the same frame when every row wraps its second text again
// (the lines dropped before each frame), in the same run. Counter: the
// re-wrapping frame's time as a ratio of the kept-lines frame's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

#include "Share/unit/vo_unit.h"
#include "engine/device/graphics_device.h"
#include "objects/my_unit_holder.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/bench_setup.h"
#include "support/bench_window_screen.h"
#include "support/ui_font_set.h"
#include "windows/quest/npc_info_table.h"
#include "windows/social/npc_info_panel.h"

namespace {

char* Owned(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

struct Scene {
  bool Start() {
    if (!dir.Enter("/tmp/orun_npc_list_bench_XXXXXX")) return false;
    if (!StartBenchWindowScreen(&MakeBenchNullApi, &fonts)) return false;
    me.InitFromDef(nullptr);
    g_bcMyUnit.Set(&me);
    g_npcInfoDefs.Clear();
    for (int i = 0; i < 20; ++i) {
      auto* def = new NpcInfoDef;
      def->m_iNpcKind = 18000 + i;
      def->m_iZone = 3;
      def->m_iTileX = i;
      def->m_iTileY = i;
      def->m_pszRoleText = Owned("Merchant of the valley");
      def->m_pszDescription =
          Owned("Sells what a hunter needs, buys what a hunter finds, and knows the roads between the towns.");
      g_npcInfoDefs.Add(def);
    }
    window.Init(nullptr, 0);
    window.OpenWith(0);
    return window.m_bVisible != 0;
  }
  ~Scene() {
    g_npcInfoDefs.Clear();
    g_bcMyUnit.Reset();
    fonts.Release();
  }
  BenchTempDir dir;
  UiFontSet fonts;
  BCVoUnit me;
  BCNpcInfoPanel window;
};

void BM_NpcListFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.Start()) {
    state.SkipWithError("the null device, the fonts or the scene did not start");
    return;
  }
  auto* device = static_cast<GfxNullDevice*>(g_pD3DDevice);
  using Clock = std::chrono::steady_clock;
  Clock::duration kept{}, rewrapped{};
  for (auto _ : state) {
    device->ClearRecord();
    GfxBeginScene(0);
    const Clock::time_point t0 = Clock::now();
    scene.window.Draw();
    const Clock::time_point t1 = Clock::now();
    for (BCWrappedLines& rows : scene.window.m_aWrapped) rows = BCWrappedLines{};
    scene.window.Draw();
    const Clock::time_point t2 = Clock::now();
    GfxEndScene();
    kept += t1 - t0;
    rewrapped += t2 - t1;
  }
  state.counters["rewrap_to_kept"] = kept.count() > 0 ? double(rewrapped.count()) / double(kept.count()) : 0.0;
  state.SetLabel("NPC list frame wrapping every row / with the lines kept since the last scroll");
}
BENCHMARK(BM_NpcListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
