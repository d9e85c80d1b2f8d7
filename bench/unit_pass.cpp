// The unit pass a player feels every frame: 3,000 registered units around
// the camera, two thirds of them beyond the view distance, culled, listed
// and drawn (each stub unit draws one textured square on the null device).
// The baseline, measured in the same run, walks the registry alone: one
// call on every registered unit (the end-of-update refresh). The "x_walk"
// counter is how many registry walks one unit pass costs; above 400 the run
// fails.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>

#include "Share/unit/vo_unit.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/client_options.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/scene/camera.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/bench_setup.h"
#include "world/view_frustums.h"

namespace {
constexpr int kUnits = 3000;
constexpr int kNearUnits = kUnits / 3;
constexpr float kViewDistance = 2150.0f;  // option index 4 at the draw scale 0.5
constexpr double kMaxWalks = 400.0;

struct SquareVertex {
  float x, y, z, u, v;
};

class BenchUnit : public BCVoUnit {
 public:
  using BCVoUnit::Draw;  // the effects overlay stays the unit's
  int Draw(int, int, int) override {
    const float x = m_vPos.x, z = m_vPos.z;
    const SquareVertex v[6] = {{x - 8, 16, z, 0, 0}, {x + 8, 16, z, 1, 0}, {x + 8, 0, z, 1, 1},
                               {x - 8, 16, z, 0, 0}, {x + 8, 0, z, 1, 1},  {x - 8, 0, z, 0, 1}};
    GfxSetTexture(0, s_pTexture, 0);
    GfxSetFVF(GFX_FVF_XYZ | GFX_FVF_TEX1);
    g_pD3DDevice->DrawPrimitiveUP(GFX_PT_TRIANGLELIST, 2, v, sizeof(SquareVertex));
    ++s_iDraws;
    return 1;
  }
  // A 20-unit box around the position.
  int GetWorldBounds(Vec3* outMin, Vec3* outMax) override {
    *outMin = Vec3{m_vPos.x - 10, m_vPos.y, m_vPos.z - 10};
    *outMax = Vec3{m_vPos.x + 10, m_vPos.y + 20, m_vPos.z + 10};
    return 1;
  }
  int GetBoundingBox(Vec3* outMin, Vec3* outMax) override { return GetWorldBounds(outMin, outMax); }
  static GfxTexture* s_pTexture;
  static int s_iDraws;
};
GfxTexture* BenchUnit::s_pTexture = nullptr;
int BenchUnit::s_iDraws = 0;

struct World {
  GfxNullDevice* device = nullptr;
  int ready = 0;

  World() {
    device = StartNullDevice(1024, 768);
    if (!device) return;
    device->SetRecordDraws(false);
    if (GfxCreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &BenchUnit::s_pTexture) != GFX_OK) return;
    InstallObjHandleHooks();
    g_bcDelayedCallList.Init();
    if (!g_bcInstMgr.Init()) return;
    g_clientOptions.m_iShadowRange = 4;
    g_fUnitDrawScale = 0.5f;
    g_bcCamera.m_vEye = Vec3{0, 400, 0};
    for (Plane& p : g_frustumView) p = Plane{};  // the whole view: only the distance culls
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> nearRadius(0.0f, kViewDistance - 50.0f);
    std::uniform_real_distribution<float> farRadius(kViewDistance + 50.0f, 8000.0f);
    for (int i = 0; i < kUnits; ++i) {
      // Near and far units interleave in the registry, as they come and go.
      const float r = i % 3 == 0 ? nearRadius(rng) : farRadius(rng), a = angle(rng);
      BenchUnit* unit = new BenchUnit;
      unit->m_iDefId = 10001 + i % 7;
      unit->SetPosF(r * std::cos(a), 0, r * std::sin(a));
      if (!g_bcInstMgr.Add(unit)) return;
    }
    ready = 1;
  }
  ~World() {
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    g_bcDelayedCallList.Clear();
    if (BenchUnit::s_pTexture) BenchUnit::s_pTexture->Release();
    g_pD3DDevice = nullptr;
    if (device) device->Release();
  }
};

World& TheWorld() {
  static World world;
  return world;
}

double g_fWalkNs = 0;

double NsSince(std::chrono::steady_clock::time_point t0) {
  return double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
}
}  // namespace

static void BM_WalkRegistry(benchmark::State& state) {
  World& w = TheWorld();
  if (!w.ready) return state.SkipWithError("the bench world was not made");
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    g_bcInstMgr.RefreshAll();
    ns += NsSince(t0);
  }
  g_fWalkNs = ns / double(state.iterations());
  state.SetItemsProcessed(int64_t(state.iterations()) * kUnits);
}
BENCHMARK(BM_WalkRegistry)->Unit(benchmark::kMicrosecond);

static void BM_UnitPass(benchmark::State& state) {
  World& w = TheWorld();
  if (!w.ready) return state.SkipWithError("the bench world was not made");
  // The pass draws exactly the near third.
  BenchUnit::s_iDraws = 0;
  g_bcInstMgr.DrawUnits(0);
  if (BenchUnit::s_iDraws != kNearUnits || g_bcInstMgr.GetFrameLists().m_iDrawnUnitCount != kNearUnits)
    return state.SkipWithError("the pass did not draw the units within the view distance");
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    g_bcInstMgr.DrawUnits(0);
    ns += NsSince(t0);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kUnits);
  if (g_fWalkNs <= 0) return;
  const double ratio = (ns / double(state.iterations())) / g_fWalkNs;
  state.counters["x_walk"] = ratio;
  // About 30 walks here: a pass that looked at every unit once per unit
  // would cost thousands.
  if (ratio > kMaxWalks) state.SkipWithError("the unit pass costs far more than walking the registry");
}
BENCHMARK(BM_UnitPass)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
