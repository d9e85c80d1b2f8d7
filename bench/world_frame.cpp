// The world frame a player sees every frame: RenderFrame of the sample
// zone (valley_hunt1, 64 x 64 tiles with its sky and fog) on the null
// device, following a unit on the plateau, with every pass in its order.
// The counter "x_budget" is the CPU time of one frame as a ratio of the
// 16 ms frame budget (below 1 fits); above 1 the run fails.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "../tools/sampledata/sample_maps.cpp"
#include "../tools/sampledata/sample_minimap.cpp"
#include "../tools/sampledata/sample_props.cpp"
#include "Share/unit/vo_unit.h"
#include "app/render_frame.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/state/zone_facts.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/device/shared_buffers.h"
#include "engine/effects/shadow_map.h"
#include "engine/scene/camera.h"
#include "engine/scene/world_clock.h"
#include "objects/my_unit_holder.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/bench_setup.h"
#include "world/terrain.h"
#include "world/terrain_buffers.h"

// The frame finds no path: the zone loads with the fallback mesh.
void WriteSampleNav(const fs::path&) {}

namespace {
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr double kFrameBudgetMs = 16.0;

struct Zone {
  BenchTempDir dir;  // removed last
  GfxNullDevice* device = nullptr;
  BCVoUnit unit;
  int ready = 0;

  Zone() {
    if (!dir.Enter("/tmp/orun_bench_world_frame_XXXXXX")) return;
    WriteSampleMaps(fs::path(dir.m_path));
    device = StartNullDevice(kScreenW, kScreenH);
    if (!device) return;
    device->SetRecordDraws(false);
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
    if (GfxCreateSharedQuadBuffers() != 1 || !CreateTerrainBuffers()) return;
    if (!g_bcTerrain.Load("valley_hunt1")) return;
    g_bAppActive = 1;
    g_clientOptions.m_iWindowed = 1;
    g_clientOptions.m_iViewDistance = 1;
    g_iCurrentZone = 4;
    g_bZoneActive = 1;
    g_iWorldClock = 2400;  // dusk: both light sets blended
    SetShadowMapEnabled(0);
    InstallWorldFrameHooks();
    const float x = 4096.0f, z = 3600.0f;
    unit.m_vPos = Vec3{x, g_bcTerrain.GetHeight(x, z), z};
    g_bcMyUnit.SetUnit(&unit);
    g_bcCamera.m_vTarget = unit.m_vPos;
    g_bcCamera.m_vEye = Vec3{x, unit.m_vPos.y + 500.0f, z - 800.0f};
    ready = 1;
  }
  ~Zone() {
    g_bcMyUnit.Reset();
    g_bcTerrain.FreeMap();
    ReleaseTerrainBuffers();
    GfxReleaseSharedQuadBuffers();
    g_pD3DDevice = nullptr;
    if (device) device->Release();
  }
};

Zone& TheZone() {
  static Zone zone;
  return zone;
}
}  // namespace

static void BM_RenderFrameSampleZone(benchmark::State& state) {
  Zone& zone = TheZone();
  if (!zone.ready) return state.SkipWithError("the sample zone did not load");
  double ns = 0;
  uint32_t draws = 0;
  for (auto _ : state) {
    const uint32_t before = zone.device->Counts().drawIndexedPrimitive + zone.device->Counts().drawPrimitive;
    auto t0 = std::chrono::steady_clock::now();
    RenderFrame();
    ns += double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
    draws = zone.device->Counts().drawIndexedPrimitive + zone.device->Counts().drawPrimitive - before;
  }
  if (draws == 0) return state.SkipWithError("the frame drew nothing");
  const double ms = ns / double(state.iterations()) / 1e6;
  state.counters["draws_per_frame"] = double(draws);
  state.counters["x_budget"] = ms / kFrameBudgetMs;
  if (ms > kFrameBudgetMs) state.SkipWithError("one frame takes more than the 16 ms budget");
}
BENCHMARK(BM_RenderFrameSampleZone)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
