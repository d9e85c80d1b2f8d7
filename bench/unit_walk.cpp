// The update half of a world frame: 2,000 units walking on a generated
// navigation mesh of more than 50,000 triangles (a grid with walls and
// pillars, written by the mesh writer and loaded as the zone's mesh), each
// with a move command to a random point; one iteration is one simulation
// tick of every unit (the command dispatch and the movement step with its
// walls and slides). A unit that arrives is given the next point. The
// counter "x_budget" is one tick of all units as a ratio of a third of the
// 33 ms server tick (below 1 fits); above 1 the run fails. "moving" is
// the mean count of units walking in a tick.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_unit_def.h"
#include "support/nav_mesh_writer.h"
#include "world/nav_mesh.h"
#include "world/terrain.h"

namespace {
constexpr int kCells = 170;  // 170 x 170 cells, two triangles each
constexpr float kCell = 48.0f;
constexpr int kUnits = 2000;
constexpr double kBudgetMs = 11.0;

bool Kept(int c, int r) {
  if (c % 32 == 16 && r % 40 < 34) return false;  // walls with gaps
  const uint32_t h = uint32_t(c / 2) * 2654435761u ^ uint32_t(r / 2) * 40503u;
  return (h >> 9) % 29 != 0;  // pillars
}

struct Walk {
  std::vector<BCVoUnit*> units;
  std::vector<BCDelayedCall> entries;
  std::vector<int> kept;  // triangle indices to pick destinations from
  std::mt19937 rng{2024};
  BCVoUnitDef* def = nullptr;
  std::string dir;
};

Walk* g_pWalk = nullptr;

void GiveDestination(Walk& w, BCVoUnit* unit) {
  const BCNavMesh* mesh = g_bcTerrain.m_pNavMesh;
  const int tri = w.kept[std::uniform_int_distribution<size_t>(0, w.kept.size() - 1)(w.rng)];
  float x, z;
  mesh->GetCentroid(tri, &x, &z);
  BSUnitCmd cmd;
  cmd.m_iServerTick = g_iClientTick;
  cmd.m_iCmdCode = 3006;
  cmd.m_iActorId = uint32_t(unit->m_iRegIndex);
  cmd.m_iParam1 = uint32_t(tri);
  cmd.m_fX = x;
  cmd.m_fZ = z;
  unit->SetCmd(cmd, 0);
}

Walk* MakeWalk() {
  Walk* w = new Walk;
  char pattern[] = "/tmp/orun_bench_walk_XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  w->dir = pattern;
  if (chdir(pattern) != 0) std::abort();
  nav_writer::NavFile f = nav_writer::GridMesh(kCells, kCells, kCell, 0, 0, Kept);
  for (nav_writer::Triangle& t : f.triangles) t.flag = 1;
  nav_writer::LinkNeighbours(f);
  std::filesystem::create_directories("MAP");
  const std::string bytes = nav_writer::NavBytes(f);
  FILE* out = std::fopen("MAP/benchwalk.NAM", "wb");
  if (out == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  if (!g_bcTerrain.LoadNavMesh("benchwalk") || g_bcTerrain.m_pNavMesh->m_iNavMeshCount < 50000) std::abort();

  InstallObjHandleHooks();
  g_bcDelayedCallList.Init();
  if (!g_bcInstMgr.Init()) std::abort();
  if (!InstallUnitMoveCmds()) std::abort();
  w->def = new BCVoUnitDef(nullptr, 16001);
  w->def->m_iDefId = 16001;
  w->def->m_byKind = 1;
  w->def->m_fSpeed = 9.0f;
  w->def->m_fModelScale = 1.0f;
  const BCNavMesh* mesh = g_bcTerrain.m_pNavMesh;
  for (int t = 0; t < mesh->m_iNavMeshCount; ++t) w->kept.push_back(t);
  w->entries.resize(kUnits);
  for (int i = 0; i < kUnits; ++i) {
    BCVoUnit* unit = new BCVoUnit;
    unit->InitFromDef(w->def);
    unit->m_iDefId = 16001;
    unit->m_bInWorld = 1;
    if (g_bcInstMgr.Add(unit) == 0) std::abort();
    const int tri = w->kept[size_t(i) * 7919 % w->kept.size()];
    float x, z;
    mesh->GetCentroid(tri, &x, &z);
    unit->SetPosition(Vec3{x, 0, z}, tri, 0);
    w->units.push_back(unit);
    GiveDestination(*w, unit);
  }
  return w;
}

void BM_UnitsWalkTheMesh(benchmark::State& state) {
  if (g_pWalk == nullptr) g_pWalk = MakeWalk();
  Walk& w = *g_pWalk;
  double worstMs = 0, totalMs = 0;
  int64_t ticks = 0, moving = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ++g_iClientTick;
    for (size_t i = 0; i < w.units.size(); ++i) {
      BCVoUnit* unit = w.units[i];
      if (unit->GetCmdCode() == 3006) ++moving;
      unit->Tick(&w.entries[i]);
      if (unit->GetCmdCode() != 3006) GiveDestination(w, unit);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    totalMs += ms;
    if (ms > worstMs) worstMs = ms;
    ++ticks;
  }
  const double meanMs = ticks ? totalMs / double(ticks) : 0;
  state.counters["triangles"] = double(g_bcTerrain.m_pNavMesh->m_iNavMeshCount);
  state.counters["units"] = double(kUnits);
  state.counters["ms_per_tick"] = meanMs;
  state.counters["us_per_unit"] = meanMs * 1000.0 / kUnits;
  state.counters["moving"] = ticks ? double(moving) / double(ticks) : 0;
  state.counters["x_budget"] = meanMs / kBudgetMs;
  if (meanMs > kBudgetMs) state.SkipWithError("one tick of the walking units takes more than its share of a tick");
}
BENCHMARK(BM_UnitsWalkTheMesh)->Unit(benchmark::kMillisecond)->Iterations(600);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The mesh's folder goes with the run.
  if (g_pWalk) std::filesystem::remove_all(g_pWalk->dir);
  return 0;
}
