// The world frame as the client shows the sample zone: the sample world
// written by the generator, the start-up's loading steps (definitions,
// system resources, shadows as the adapter and the options set them), the
// zone loaded by the zone loop (its props placed from their definitions),
// the zone's monsters and guide standing around the player, then
// RenderFrame on the null device following the player, with the hooks
// start-up installs for the frame (the camera's view into the device, the
// view frustums, the shadow casters, the props' pass, the floating
// numbers). Baseline: the 16 ms frame. The counter
// "x_frame" is one frame's time as a ratio of the 16 ms frame; the goal is
// below 0.25, and "goal_met" says whether a run reached it. "props" and
// "units" count what the zone holds, "shadows" whether the shadow maps are
// on.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Share/unit/vo_unit.h"
#include "app/damage_numbers.h"
#include "app/frame_loop.h"
#include "app/render_frame.h"
#include "app/startup.h"
#include "app/zone_loop.h"
#include "app/zone_setup_steps.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list_loaders.h"
#include "engine/device/graphics_device.h"
#include "engine/effects/shadow_map.h"
#include "engine/scene/camera.h"
#include "objects/inst_mgr.h"
#include "objects/inst_mgr_draw_hooks.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "platform/gfx/gfx_null_device.h"
#include "uimgr/messages/unit_screen_hooks_install.h"
#include "world/prop_pass_hooks.h"
#include "world/terrain.h"
#include "world/terrain_hooks.h"

namespace fs = std::filesystem;

namespace {
constexpr double kFrameMs = 16.0;
constexpr double kGoal = 0.25;
constexpr int kValleyZone = 4;  // the zone table's valley_hunt1
// The zone's own units: the two monsters and the guide of the sample world.
constexpr int kZoneUnitDefs[] = {11001, 11002, 11003};
constexpr int kZoneUnits = 60;
constexpr int kPlayerBody = 10000;

GfxApi* MakeApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

struct Shown {
  fs::path world;
  GfxNullDevice* device = nullptr;
  FrameLoopState loop;
  int units = 0;
  int ready = 0;

  Shown() {
    world = fs::temp_directory_path() / ("orun-bench-shown-" + std::to_string(getpid()));
    fs::remove_all(world);
    // The generator sits beside the benchmark in the build folder.
    const std::string tool = (fs::path(program_invocation_name).parent_path() / "orun-sampledata").string();
    const std::string command = "\"" + tool + "\" \"" + world.string() + "\" >/dev/null";
    if (std::system(command.c_str()) != 0 || chdir(world.c_str()) != 0) return;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ORUN_NO_MESSAGE_BOX", "1", 1);
    // What start-up installs for the frame: without the frame's hooks the
    // camera's view never reaches the device nor the shadow pass, and the
    // frame draws little of the zone (81 draws instead of some 680).
    InitMathTables();
    InstallObjHandleHooks();
    InstallInstMgrDrawHooks();
    InstallTerrainHooks();
    InstallWorldFrameHooks();
    g_worldFramePasses.floatingNumbers = DrawFloatingNumbers;
    InstallPropPassHooks();
    InstallUnitScreenHooks();
    GfxSetApiFactory(MakeApi);
    if (GfxCreateDirect3D() != 1 || InitializeGraphics(1024, 768, 1024, 768, 1) != 1) return;
    device = static_cast<GfxNullDevice*>(g_pD3DDevice);
    device->SetRecordDraws(false);  // the counts are enough; a record would grow every frame
    LoadTextList(".\\res\\textlist");
    if (!RunLoadingSteps()) return;
    LoadZone(kValleyZone, loop);
    if (g_iCurrentZone != kValleyZone) return;
    g_bAppActive = 1;
    g_bZoneActive = 1;

    // The player in the middle of the valley, the zone's units around it.
    BCVoObject* made = g_bcInstMgr.CreateInstanceWithServerId(kPlayerBody, 1);
    BCVoUnit* me = made ? made->AsUnit() : nullptr;
    if (me == nullptr) return;
    const float cx = g_bcTerrain.GetExtentX() * 0.5f, cz = g_bcTerrain.GetExtentZ() * 0.5f;
    Place(me, cx, cz);
    g_bcMyUnit.SetUnit(me);
    for (int i = 0; i < kZoneUnits; ++i) {
      BCVoObject* object = g_bcInstMgr.CreateInstanceWithServerId(kZoneUnitDefs[i % 3], 100 + i);
      BCVoUnit* unit = object ? object->AsUnit() : nullptr;
      if (unit == nullptr) continue;
      Place(unit, cx - 400.0f + float(i % 10) * 80.0f, cz - 300.0f + float(i / 10) * 100.0f);
      ++units;
    }
    g_bcCamera.m_vTarget = me->m_vPos;
    g_bcCamera.m_vEye = Vec3{me->m_vPos.x, me->m_vPos.y + 500.0f, me->m_vPos.z - 800.0f};
    ready = units > 0;
  }
  ~Shown() {
    std::error_code ignored;
    fs::remove_all(world, ignored);
  }
  static void Place(BCVoUnit* unit, float x, float z) {
    unit->m_bInWorld = 1;
    unit->m_bPlaced = 1;
    unit->SetPosF(x, g_bcTerrain.GetHeight(x, z), z);
    unit->m_fGroundY = unit->m_vPos.y;
  }
};

Shown& TheZone() {
  static Shown shown;
  return shown;
}
}  // namespace

static void BM_RenderFrameShownZone(benchmark::State& state) {
  Shown& zone = TheZone();
  if (!zone.ready) return state.SkipWithError("the sample zone did not load as shown");
  double ns = 0;
  uint32_t draws = 0;
  for (auto _ : state) {
    const uint32_t before = zone.device->Counts().drawIndexedPrimitive + zone.device->Counts().drawPrimitive;
    const auto start = std::chrono::steady_clock::now();
    RenderFrame();
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    draws = zone.device->Counts().drawIndexedPrimitive + zone.device->Counts().drawPrimitive - before;
  }
  if (draws == 0) return state.SkipWithError("the frame drew nothing");
  const double ratio = ns / double(state.iterations()) / 1e6 / kFrameMs;
  state.counters["draws_per_frame"] = double(draws);
  state.counters["props"] = double(g_bcTerrain.m_iDoodadCount);
  state.counters["units"] = double(zone.units);
  state.counters["shadows"] = double(IsShadowMapEnabled());
  state.counters["x_frame"] = ratio;
  state.counters["goal_met"] = ratio < kGoal ? 1 : 0;
}
BENCHMARK(BM_RenderFrameShownZone)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
