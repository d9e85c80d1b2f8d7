// One frame of the quest tracker on the null device with twenty quests in
// progress, each asking for two items, in the UI fonts the client's
// start-up makes: the per-frame rebuild from the player's records (titles,
// wrapped requirement lines, item counts) with its draw.
//
// Baseline: the draw alone of the lines already built, timed in the same
// iterations. "frame_to_draw" is the whole frame's time over the
// baseline's, "frame_us" and "baseline_draw_us" are their times per
// frame, "rebuild_us" the rebuild's own share of a frame. The set-up
// checks that the draw draws: "glyphs" and "draws_per_frame" count what one
// draw of the built lines puts on the device, and the run stops with an
// error when either is zero.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/text/text_sprite.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/bench_setup.h"
#include "support/bench_window_screen.h"
#include "support/ui_font_set.h"
#include "uimgr/callbacks/window_callbacks.h"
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
    // The tracker draws in fonts 8 and 4, which the toolkit's set does not
    // hold: the start-up's whole table takes its place.
    fonts.Release();
    InitUIFonts();
    ownFonts = true;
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
    if (ownFonts) FreeUIFonts();
  }
  // The glyphs and draws of one draw of the built lines, and the triangles
  // of those draws.
  struct Drawn {
    size_t glyphs = 0;
    uint32_t draws = 0, triangles = 0;
  };
  Drawn DrawOnce() {
    auto* device = static_cast<GfxNullDevice*>(g_pD3DDevice);
    Drawn drawn;
    GfxBeginScene(0);
    tracker.Draw();
    // Bracketed, the strings wait in the text sprite to be counted.
    BeginTextSprite();
    tracker.DrawList();
    drawn.glyphs = g_pTextSprite ? g_pTextSprite->GetQueuedQuadCount() : 0;
    EndTextSprite();
    // Unbracketed, as the frame draws it: a draw for each string.
    const uint32_t draws = device->Counts().drawPrimitive + device->Counts().drawIndexedPrimitive;
    const uint32_t triangles = GfxGetPrimitivesDrawn();
    tracker.DrawList();
    drawn.draws = device->Counts().drawPrimitive + device->Counts().drawIndexedPrimitive - draws;
    drawn.triangles = GfxGetPrimitivesDrawn() - triangles;
    GfxEndScene();
    return drawn;
  }
  bool ownFonts = false;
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
  // The timed frames do not copy every draw's states.
  device->SetRecordDraws(false);
  const Scene::Drawn drawn = scene.DrawOnce();
  if (drawn.glyphs == 0 || drawn.draws == 0) {
    state.SkipWithError("the tracker's draw drew no text: the fonts are missing");
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration whole{}, drawOnly{};
  for (auto _ : state) {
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
  const double frames = double(state.iterations());
  state.counters["frame_to_draw"] = drawOnly.count() > 0 ? double(whole.count()) / double(drawOnly.count()) : 0.0;
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(whole).count() / frames;
  state.counters["baseline_draw_us"] = std::chrono::duration<double, std::micro>(drawOnly).count() / frames;
  state.counters["rebuild_us"] = std::chrono::duration<double, std::micro>(whole - drawOnly).count() / frames;
  state.counters["lines"] = double(scene.tracker.m_details.m_iCount);
  state.counters["glyphs"] = double(drawn.glyphs);
  state.counters["draws_per_frame"] = double(drawn.draws);
  state.counters["triangles_per_frame"] = double(drawn.triangles);
  state.SetLabel("the tracker frame with its rebuild of twenty quests; baseline: the draw of the built lines");
}
BENCHMARK(BM_QuestTrackerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
