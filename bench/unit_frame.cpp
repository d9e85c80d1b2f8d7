// A world frame's unit work: players, monsters and NPCs on a generated
// navigation mesh of more than 50,000 triangles, each ticked (walking with
// its footsteps), animated, and built and drawn in the four unit passes
// (the model pass, the lit pass, the ground shadow and the effects overlay)
// on the null device, every unit dressed with a weapon that glows and a
// body part. Each iteration draws two frames: the baseline, in which every
// pass builds and poses afresh, and the client's frame, in which the passes
// share each unit's pose, checked looks and frame record (the first pass's
// decisions and the look it left in the model). Before a size's frames
// are timed or traced, the models the passes asked for are read in, as the
// client's loader thread does within a few frames.
//
// Every size runs twice. Warm ("cache" 0): the client's frame follows the
// baseline frame over the same units, so it finds their data in the cache.
// Cold ("cache" 1): before each of the two frames a walk over a buffer
// twice the last-level cache ("evict_mb") empties it, outside the timing,
// as the rest of a real frame (terrain, props, windows) would.
//
// Baseline: the baseline frame of the same iterations, in the same cache
// state. Of the client's frame: "x_frame" is its wall time as a ratio of
// the 16 ms frame, "cpu_x_frame" its processor time (which the other work
// of a loaded machine does not lengthen), "goal_met" whether that stayed
// below 0.10. "x_baseline" is its processor time as a ratio of the
// baseline frame's, "x_units_300" as a ratio of the 300-unit run's in the
// same cache state (the goal: 3,000 units within 11x; "base_x_units_300"
// the baseline's), and in a cold run "x_warm" as a ratio of the warm run's
// of the same size ("base_x_warm" the baseline's).
// "looks_kept" is the share of appearance builds the units replayed from
// what they kept, "poses_shared" the share of poses put back from the
// frame's first pass, "links_kept" the share of the frame's first poses
// that put back the links and skin binding of the unit's last frame.
// "us_tick", "us_model", "us_lit", "us_shadow" and "us_overlay" split the
// client's frame per unit: the ticks and each of the four passes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "core/defs/def_files.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/model/model_pose_frame.h"
#include "engine/scene/camera.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/body_compo.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/def_writer.h"
#include "support/model_writer.h"
#include "support/nav_mesh_writer.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"
#include "world/nav_mesh.h"
#include "world/terrain.h"

namespace {
namespace mw = model_writer;

constexpr int kCells = 170;  // 170 x 170 cells, two triangles each
constexpr float kCell = 48.0f;
constexpr double kFrameMs = 16.0;
constexpr double kGoal = 0.10;
constexpr int kAniKeys = 20300;
constexpr int kPlayer = 12000, kMonster = 11001, kNpc = 11003;
constexpr int kSword = 40500, kHair = 30500;

bool Kept(int c, int r) {
  if (c % 32 == 16 && r % 40 < 34) return false;  // walls with gaps
  const uint32_t h = uint32_t(c / 2) * 2654435761u ^ uint32_t(r / 2) * 40503u;
  return (h >> 9) % 29 != 0;  // pillars
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) std::abort();
}

// The unit's looks: a box body on a one-bone skeleton with run (row 0) and
// stand (row 1) keys of eight frames, a sword with glow frames and a hair
// part; every unit definition names them.
void WriteLooks() {
  mw::File body = mw::MakeBox();
  body.tree->children.at(0).children.push_back(mw::Frame{});
  body.tree->children.at(0).children.back().name = "glow1";
  WriteBytes("anikey/bf_base.B3R", mw::Write(body));
  auto root = std::make_shared<mw::Frame>();
  root->name = "Scene_Root";
  mw::Frame bip;
  bip.name = "Bip01";
  root->children.push_back(bip);
  mw::File skeleton;
  skeleton.frameCount = 1;
  skeleton.tree = root;
  WriteBytes("anikey/bf_skel.B3B", mw::Write(skeleton));
  WriteBytes("anikey/bf_run.B3A", mw::Write(mw::MakeAnimation(8, 8)));
  WriteBytes("anikey/bf_stand.B3A", mw::Write(mw::MakeAnimation(8, 8)));
  mw::File blade = mw::MakeBox();
  for (const char* name : {"glow1", "glow2", "kal_start", "kal_end"}) {
    blade.tree->children.at(0).children.push_back(mw::Frame{});
    blade.tree->children.at(0).children.back().name = name;
  }
  WriteBytes("equipment/bf_sword.B3D", mw::Write(blade));
  WriteBytes("bodycompo/bf_hair.B3D", mw::Write(mw::MakeBox()));

  std::vector<ResFileWriter> files(DEF_FILE_COUNT);
  AniKeyRecordSpec keys;
  keys.skeleton = "bf_skel";
  keys.baseModel = "bf_base";
  keys.rows[0].push_back(AniKeySpec{0, 5, 0, 0, 0, 0, "bf_run"});
  keys.rows[1].push_back(AniKeySpec{0, 0, 0, 0, 0, 0, "bf_stand"});
  files[DEF_FILE_KEYANI].Add(kAniKeys, AniKeyMainRecordBytes(keys));
  files[DEF_FILE_KEYANI3].Add(kAniKeys + 90000, AniKeyRowsBytes(keys, 3, 3));
  files[DEF_FILE_KEYANI2].Add(kAniKeys + 80000, AniKeyRowsBytes(keys, 4, 20));
  files[DEF_FILE_KEYANI4].Add(kAniKeys + 100000, AniKeyRowsBytes(keys, 21, 39));
  const struct { int id, kind; } units[] = {{kPlayer, 0}, {kMonster, 2}, {kNpc, 7}};
  for (const auto& u : units) {
    UnitRecordSpec spec;
    spec.kind = uint8_t(u.kind);
    spec.aniKeyId = kAniKeys;
    spec.speed = 9;
    spec.modelScale = 100;
    files[DEF_FILE_UNIT].Add(uint32_t(u.id), UnitRecordBytes(spec));
  }
  EquipmentRecordSpec sword;
  sword.partSlots[0] = 0;
  sword.models[0][0] = "bf_sword";
  sword.variantValues[1] = -1;
  sword.swingTrail = 1;
  sword.requiredLevel = 400;
  files[DEF_FILE_EQUIPMENT].Add(kSword, EquipmentRecordBytes(sword));
  BodyCompoRecordSpec hair;
  hair.bodySlot = 1;
  hair.hidingSlot = -1;
  hair.models[0][0] = "bf_hair";
  files[DEF_FILE_BODYCOMPO].Add(kHair, BodyCompoRecordBytes(hair));
  // The effects the footsteps and the overlay name, as the game's data has
  // them (a missing one would be looked for every frame).
  for (const auto& [first, last] : {std::pair{80000, 80400}, std::pair{82500, 82530}, std::pair{83800, 84400}})
    for (int id = first; id <= last; ++id) files[DEF_FILE_SFX].Add(uint32_t(id), SfxRecordBytes(SfxRecordSpec{}));
  for (int i = 0; i < DEF_FILE_COUNT; ++i) WriteBytes(DefFilePath(i, 0), files[size_t(i)].Build());
}

struct Frame {
  std::vector<BCVoUnit*> units;
  std::vector<BCDelayedCall> entries;
  std::vector<int> kept;
  std::mt19937 rng{2027};
  std::string dir;
  GfxNullDevice* device = nullptr;
};

Frame* g_pFrame = nullptr;
// The mean frame's processor time of every run so far, by sharing, cache
// state and unit count.
std::map<std::tuple<bool, bool, size_t>, double> g_meanMs;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

GfxApi* MakeNullApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

void GiveDestination(Frame& f, BCVoUnit* unit) {
  const BCNavMesh* mesh = g_bcTerrain.m_pNavMesh;
  const int tri = f.kept[std::uniform_int_distribution<size_t>(0, f.kept.size() - 1)(f.rng)];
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

template <class T>
T* Registered(T* object) {
  if (g_bcInstMgr.Add(object) == 0) std::abort();
  return object;
}

// cells: the mesh's side in cells; the timed runs take kCells (more than
// 50,000 triangles), the traced frame a smaller mesh its tracer sets up
// sooner (the passes read nothing of the mesh).
Frame* MakeFrame(int cells = kCells) {
  Frame* f = new Frame;
  char pattern[] = "/tmp/orun_bench_frame_XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  f->dir = pattern;
  if (chdir(pattern) != 0) std::abort();
  nav_writer::NavFile nav = nav_writer::GridMesh(cells, cells, kCell, 0, 0, Kept);
  for (nav_writer::Triangle& t : nav.triangles) t.flag = 1;
  nav_writer::LinkNeighbours(nav);
  WriteBytes("MAP/benchframe.NAM", nav_writer::NavBytes(nav));
  if (!g_bcTerrain.LoadNavMesh("benchframe")) std::abort();
  if (cells == kCells && g_bcTerrain.m_pNavMesh->m_iNavMeshCount < 50000) std::abort();
  WriteLooks();

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GfxSetApiFactory(&MakeNullApi);
  if (GfxCreateDirect3D() != 1 || InitializeGraphics(1024, 768, 1024, 768, 1) != 1) std::abort();
  if (GfxCreateSharedQuadBuffers() != 1) std::abort();
  f->device = static_cast<GfxNullDevice*>(g_pD3DDevice);
  g_bcBodyCompoBTFMgr.SetFolder(".\\bodycompo\\");
  g_bcEquipmentBTFMgr.SetFolder(".\\equipment\\");
  g_bcAniB3AMgr.SetFolder(".\\anikey\\");
  g_bcAniB3RMgr.SetFolder(".\\anikey\\");
  g_bcAniB3BMgr.SetFolder(".\\anikey\\");
  g_bLoadAssetsNow = 1;
  g_bZoneActive = 1;
  if (!g_bcVoDefMgr.ResFileOpen()) std::abort();
  InstallObjHandleHooks();
  g_bcDelayedCallList.Init();
  if (!g_bcInstMgr.Init()) std::abort();
  if (!InstallUnitMoveCmds()) std::abort();
  g_clientOptions.m_iShadowRange = 4;
  g_iCurrentZone = 1;
  const BCNavMesh* mesh = g_bcTerrain.m_pNavMesh;
  for (int t = 0; t < mesh->m_iNavMeshCount; ++t) f->kept.push_back(t);
  return f;
}

// The first n units of the frame's list, made on demand.
void EnsureUnits(Frame& f, size_t n) {
  const BCNavMesh* mesh = g_bcTerrain.m_pNavMesh;
  const int kinds[3] = {kPlayer, kMonster, kNpc};
  while (f.units.size() < n) {
    const size_t i = f.units.size();
    const int id = kinds[i % 3];
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
    BCVoUnit* unit = Registered(new BCVoUnit);
    unit->InitFromDef(def ? def->AsUnitDef() : nullptr);
    unit->m_iDefId = id;
    unit->m_bInWorld = 1;
    BCEquipment* sword = Registered(new BCEquipment(g_bcVoDefMgr.GetDef(kSword)->AsEquipmentDef()));
    sword->m_iDefId = kSword;
    sword->SetItemValue1(250);
    sword->SetGrade(int(i % 80));
    unit->m_hEquip[0].Set(sword);
    BCBodyCompo* hair = Registered(new BCBodyCompo);
    hair->InitFromDef(g_bcVoDefMgr.GetDef(kHair)->AsBodyCompoDef());
    unit->m_hBodyCompo[1].Set(hair);
    const int tri = f.kept[i * 7919 % f.kept.size()];
    float x, z;
    mesh->GetCentroid(tri, &x, &z);
    unit->SetPosition(Vec3{x, 0, z}, tri, 0);
    f.units.push_back(unit);
    GiveDestination(f, unit);
  }
  f.entries.resize(f.units.size());
  g_bcMyUnit.Set(f.units[0]);
  g_bcCamera.m_vEye = Vec3{f.units[0]->m_vPos.x, 300, f.units[0]->m_vPos.z};
}

// The models the passes asked for while the zone loads in the background
// (a queued miss answers nothing, and a look built meanwhile is not kept):
// the client's loader thread reads them in soon after; here the loader's
// steps run on this thread, between frames, until the queue is empty.
void LoadQueuedAssets(Frame& f, size_t n);

// The processor time of the ticks and of each pass, added up when a frame
// is given them.
struct PassMs {
  double at[5] = {};
};

// The four unit passes of a frame, each over every unit.
void DrawUnits(Frame& f, size_t n, PassMs* ms = nullptr) {
  double last = ms ? ThreadCpuMs() : 0;
  auto lap = [&](int pass) {
    if (ms == nullptr) return;
    const double now = ThreadCpuMs();
    ms->at[pass] += now - last;
    last = now;
  };
  for (size_t i = 0; i < n; ++i) f.units[i]->DrawModel(0, 0, 0);
  lap(1);
  for (size_t i = 0; i < n; ++i) f.units[i]->DrawByCascadeSM(0);
  lap(2);
  for (size_t i = 0; i < n; ++i) f.units[i]->DrawShadowCaster();
  lap(3);
  for (size_t i = 0; i < n; ++i) f.units[i]->Draw();
  lap(4);
}

void LoadQueuedAssets(Frame& f, size_t n) {
  for (int round = 0; round < 3; ++round) {
    DrawUnits(f, n);
    for (int step = 0; step < 4096; ++step) g_bcTexMgr.LoadTexture();
  }
}

// One frame's ticks and passes; shared: numbered, so that its passes share
// each unit's pose and checked looks. Adds the frame's wall and processor
// time.
void RunFrame(Frame& f, size_t n, bool shared, double* wallMs, double* cpuMs, PassMs* passMs = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuMs();
  ++g_iClientTick;
  for (size_t i = 0; i < n; ++i) {
    BCVoUnit* unit = f.units[i];
    unit->Tick(&f.entries[i]);
    if (unit->GetCmdCode() != 3006) GiveDestination(f, unit);
  }
  if (passMs) passMs->at[0] += ThreadCpuMs() - cpuStart;
  if (shared) BeginModelPoseFrame();
  DrawUnits(f, n, passMs);
  EndModelPoseFrame();
  *wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  *cpuMs += ThreadCpuMs() - cpuStart;
}

// The units' look and pose counts, added up.
struct Counts {
  int64_t replays = 0, applies = 0, poses = 0, reuses = 0, links = 0;
};
Counts CountsOf(Frame& f, size_t n) {
  Counts c;
  for (size_t i = 0; i < n; ++i) {
    c.replays += f.units[i]->m_lookCache.GetReplayCount();
    c.applies += f.units[i]->m_lookCache.GetApplyCount();
    c.poses += f.units[i]->GetUnitModel()->GetPoseCount();
    c.reuses += f.units[i]->GetUnitModel()->GetPoseReuseCount();
    c.links += f.units[i]->GetUnitModel()->GetLinkReuseCount();
  }
  return c;
}

// The two kinds of frame apart, so that a profile can tell them.
[[gnu::noinline]] void RunBaselineFrame(Frame& f, size_t n, double* wallMs, double* cpuMs) {
  RunFrame(f, n, false, wallMs, cpuMs);
}
[[gnu::noinline]] void RunSharedFrame(Frame& f, size_t n, double* wallMs, double* cpuMs, PassMs* passMs) {
  RunFrame(f, n, true, wallMs, cpuMs, passMs);
}

// The size in bytes of the largest cache the first core reads through (as
// the kernel lists its caches), else as the C library says, else 32 MB.
// The kernel's figure comes first: on some processors the library adds up
// the last-level caches of every core complex, which one core never uses.
size_t LastLevelCacheBytes() {
  size_t largest = 0;
  for (int index = 0; index < 8; ++index) {
    std::ifstream in("/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/size");
    size_t value = 0;
    char unit = 0;
    if (!(in >> value)) continue;
    if (in >> unit) value <<= unit == 'K' ? 10 : unit == 'M' ? 20 : 0;
    largest = std::max(largest, value);
  }
  if (largest > 0) return largest;
  long bytes = sysconf(_SC_LEVEL3_CACHE_SIZE);
  if (bytes <= 0) bytes = sysconf(_SC_LEVEL2_CACHE_SIZE);
  return bytes > 0 ? size_t(bytes) : size_t(32) << 20;
}

// A buffer twice the last-level cache, each of its lines written in turn:
// afterwards none of the frame's data is left in any cache level.
std::vector<uint8_t>& EvictionBuffer() {
  static std::vector<uint8_t> buffer(2 * LastLevelCacheBytes(), 1);
  return buffer;
}
void EvictCaches() {
  std::vector<uint8_t>& buffer = EvictionBuffer();
  for (size_t i = 0; i < buffer.size(); i += 64) buffer[i] = uint8_t(buffer[i] + 1);
  benchmark::DoNotOptimize(buffer.data());
  benchmark::ClobberMemory();
}

// Each iteration is a baseline frame and a shared frame, one after the
// other, so that both see the same load of a shared machine; in a cold run
// the caches are emptied before each, outside the timing.
void BM_UnitFrame(benchmark::State& state) {
  if (g_pFrame == nullptr) g_pFrame = MakeFrame();
  Frame& f = *g_pFrame;
  const size_t n = size_t(state.range(0));
  const bool cold = state.range(1) != 0;
  if (cold) EvictionBuffer();  // allocated before the first timed frame
  auto evict = [&] {
    if (!cold) return;
    state.PauseTiming();
    EvictCaches();
    state.ResumeTiming();
  };
  EnsureUnits(f, n);
  LoadQueuedAssets(f, n);
  // One frame recorded to count the draws; the timed frames do not copy
  // every draw's states.
  f.device->ClearRecord();
  f.device->SetRecordDraws(true);
  DrawUnits(f, n);
  const double drawsPerFrame = double(f.device->Draws().size());
  f.device->ClearRecord();
  f.device->SetRecordDraws(false);
  double baseMs = 0, baseCpuMs = 0, sharedMs = 0, sharedCpuMs = 0;
  int64_t frames = 0;
  Counts kept;    // over the shared frames only
  PassMs passMs;  // likewise
  for (auto _ : state) {
    evict();
    RunBaselineFrame(f, n, &baseMs, &baseCpuMs);
    const Counts before = CountsOf(f, n);
    evict();  // after the counts, which read every unit
    RunSharedFrame(f, n, &sharedMs, &sharedCpuMs, &passMs);
    const Counts after = CountsOf(f, n);
    kept.replays += after.replays - before.replays;
    kept.applies += after.applies - before.applies;
    kept.poses += after.poses - before.poses;
    kept.reuses += after.reuses - before.reuses;
    kept.links += after.links - before.links;
    ++frames;
  }
  const double per = frames ? 1.0 / double(frames) : 0;
  const double meanMs = sharedMs * per, meanCpuMs = sharedCpuMs * per;
  state.counters["triangles"] = double(g_bcTerrain.m_pNavMesh->m_iNavMeshCount);
  state.counters["units"] = double(n);
  state.counters["draws_per_frame"] = drawsPerFrame;
  state.counters["ms_per_frame"] = meanMs;
  state.counters["cpu_ms_per_frame"] = meanCpuMs;
  state.counters["base_cpu_ms_per_frame"] = baseCpuMs * per;  // the baseline
  state.counters["us_per_unit"] = meanCpuMs * 1000.0 / double(n);
  const char* passNames[5] = {"us_tick", "us_model", "us_lit", "us_shadow", "us_overlay"};
  for (int p = 0; p < 5; ++p) state.counters[passNames[p]] = passMs.at[p] * per * 1000.0 / double(n);
  state.counters["x_frame"] = meanMs / kFrameMs;
  state.counters["cpu_x_frame"] = meanCpuMs / kFrameMs;
  state.counters["base_cpu_x_frame"] = baseCpuMs * per / kFrameMs;
  if (baseCpuMs > 0) state.counters["x_baseline"] = sharedCpuMs / baseCpuMs;
  const double baseMeanCpuMs = baseCpuMs * per;
  g_meanMs[{true, cold, n}] = meanCpuMs;
  g_meanMs[{false, cold, n}] = baseMeanCpuMs;
  // A ratio to an earlier run's mean, when that run was made.
  auto ratioTo = [&](const char* name, double value, bool shared, bool coldRun, size_t units) {
    const auto at = g_meanMs.find({shared, coldRun, units});
    if (at != g_meanMs.end() && at->second > 0) state.counters[name] = value / at->second;
  };
  if (n != 300) {
    ratioTo("x_units_300", meanCpuMs, true, cold, 300);
    ratioTo("base_x_units_300", baseMeanCpuMs, false, cold, 300);
  }
  if (cold) {
    ratioTo("x_warm", meanCpuMs, true, false, n);
    ratioTo("base_x_warm", baseMeanCpuMs, false, false, n);
    state.counters["evict_mb"] = double(EvictionBuffer().size()) / double(1 << 20);
  }
  state.counters["cache"] = cold ? 1 : 0;
  state.SetLabel(cold ? "cold: the caches emptied before each frame; baseline: the frame that builds and poses afresh"
                      : "warm: right after the baseline frame; baseline: the frame that builds and poses afresh");
  // The share of the shared frames' appearance builds replayed from the
  // units' kept builds, and of their poses put back from the frame's first.
  const int64_t looks = kept.replays + kept.applies, poses = kept.poses + kept.reuses;
  state.counters["looks_kept"] = looks ? double(kept.replays) / double(looks) : 0;
  state.counters["poses_shared"] = poses ? double(kept.reuses) / double(poses) : 0;
  state.counters["links_kept"] = kept.poses ? double(kept.links) / double(kept.poses) : 0;
  if (drawsPerFrame == 0) state.SkipWithError("the passes drew nothing");
  state.counters["goal_met"] = meanCpuMs / kFrameMs < kGoal ? 1 : 0;
}
// Every size warm, then every size cold.
BENCHMARK(BM_UnitFrame)
    ->ArgNames({"units", "cold"})
    ->ArgsProduct({{30, 300, 1000, 3000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

// The machine's memory as the crowds meet it: a chain of dependent loads,
// one to each 64-byte line of a block in random order, for blocks of the
// size the frames above read (about 6 KB a unit). "ns_per_load" is the
// mean load; "x_1mb" its ratio to the 1 MB block's in the same run. Where
// the ratio jumps, the frame's data no longer stays in the cache between
// its passes.
std::map<int64_t, double> g_chainNs;
void BM_LoadChain(benchmark::State& state) {
  const size_t lines = size_t(state.range(0)) * 1024 * 1024 / 64;
  std::vector<uint32_t> order(lines);
  for (size_t i = 0; i < lines; ++i) order[i] = uint32_t(i);
  std::shuffle(order.begin(), order.end(), std::mt19937(2027));
  // Each line's first word holds the next line's index.
  std::vector<uint32_t> next(lines * 16);
  for (size_t i = 0; i < lines; ++i) next[size_t(order[i]) * 16] = order[(i + 1) % lines];
  uint32_t at = order[0];
  for (size_t i = 0; i < lines; ++i) at = next[size_t(at) * 16];
  constexpr int64_t kLoads = 1 << 20;
  double ms = 0;
  int64_t loads = 0;
  for (auto _ : state) {
    const double start = ThreadCpuMs();
    for (int64_t i = 0; i < kLoads; ++i) at = next[size_t(at) * 16];
    ms += ThreadCpuMs() - start;
    loads += kLoads;
  }
  benchmark::DoNotOptimize(at);
  const double ns = loads ? ms * 1e6 / double(loads) : 0;
  g_chainNs[state.range(0)] = ns;
  state.counters["ns_per_load"] = ns;
  if (g_chainNs.count(1) && g_chainNs[1] > 0) state.counters["x_1mb"] = ns / g_chainNs[1];
}
BENCHMARK(BM_LoadChain)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Iterations(20);
}  // namespace

// ---- The lines a frame reads -----------------------------------------------
//
// "--trace_frame=N" sets up N units and draws frames until every unit's
// kept state is steady, then draws one baseline frame and one client's
// frame with a mark before each of their four passes and after the last,
// printed into the log of valgrind's memory tracer (nothing outside it:
// the program must run under the tracer). "--count_trace" reads that log
// on its standard input and prints, for each of the two frames, the
// distinct 64-byte lines the four passes read (loads and modifies), per
// unit and by pass, and those they wrote; the lines are also split by the
// unit records, the units' held models and their worn parts, whose
// address ranges the traced run prints. bench/unit_frame_lines.sh runs
// both.
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define ORUN_TRACE_MARK(...) VALGRIND_PRINTF(__VA_ARGS__)
#endif

static int TraceFrame(size_t n) {
#ifdef ORUN_TRACE_MARK
  g_pFrame = MakeFrame(48);
  Frame& f = *g_pFrame;
  EnsureUnits(f, n);
  LoadQueuedAssets(f, n);
  double wall = 0, cpu = 0;
  for (int i = 0; i < 4; ++i) RunFrame(f, n, true, &wall, &cpu);
  for (size_t i = 0; i < n; ++i) {
    BCVoUnit* u = f.units[i];
    ORUN_TRACE_MARK("orun-range unit %p %zu\n", static_cast<void*>(u), sizeof(BCVoUnit));
    ORUN_TRACE_MARK("orun-range model %p %zu\n", static_cast<void*>(&u->m_model), sizeof(BCUnitModel));
    for (BCVoObject* part : {u->GetEquip(0), u->GetBodyCompo(1)})
      if (part) ORUN_TRACE_MARK("orun-range worn %p %zu\n", static_cast<void*>(part), sizeof(BCEquipment));
  }
  ORUN_TRACE_MARK("orun-units %zu\n", n);
  // Where this function lies in the traced run, so that the counter can
  // name the code of the reading instructions.
  ORUN_TRACE_MARK("orun-code %p\n", reinterpret_cast<void*>(&TraceFrame));
  for (const bool shared : {false, true}) {
    ++g_iClientTick;
    for (size_t i = 0; i < n; ++i) {
      f.units[i]->Tick(&f.entries[i]);
      if (f.units[i]->GetCmdCode() != 3006) GiveDestination(f, f.units[i]);
    }
    const char* name = shared ? "client" : "baseline";
    if (shared) BeginModelPoseFrame();
    ORUN_TRACE_MARK("orun-mark %s 1\n", name);
    for (size_t i = 0; i < n; ++i) f.units[i]->DrawModel(0, 0, 0);
    ORUN_TRACE_MARK("orun-mark %s 2\n", name);
    for (size_t i = 0; i < n; ++i) f.units[i]->DrawByCascadeSM(0);
    ORUN_TRACE_MARK("orun-mark %s 3\n", name);
    for (size_t i = 0; i < n; ++i) f.units[i]->DrawShadowCaster();
    ORUN_TRACE_MARK("orun-mark %s 4\n", name);
    for (size_t i = 0; i < n; ++i) f.units[i]->Draw();
    ORUN_TRACE_MARK("orun-mark %s 0\n", name);
    EndModelPoseFrame();
  }
  return 0;
#else
  (void)n;
  std::fprintf(stderr, "built without valgrind/valgrind.h: no traced frame\n");
  return 1;
#endif
}

// The code that read the traced lines, by function: the counter is this
// same program with its symbols, so addr2line names the file addresses.
// Answers the names in the order of the addresses given.
static std::vector<std::string> FunctionNames(const std::vector<uint64_t>& addresses) {
  std::vector<std::string> names(addresses.size(), "?");
  char list[] = "/tmp/orun_trace_code_XXXXXX";
  const int fd = mkstemp(list);
  if (fd < 0) return names;
  {
    std::ofstream out(list);
    for (uint64_t a : addresses) out << std::hex << "0x" << a << "\n";
  }
  close(fd);
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return names;
  const std::string command = std::string("addr2line -f -C -e '") + self + "' < " + list;
  if (FILE* in = popen(command.c_str(), "r")) {
    char line[4096];
    for (size_t i = 0; i < names.size() && std::fgets(line, sizeof line, in); ++i) {
      std::string name = line;
      while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
      // Without the argument list (the last bracket pair that ends the
      // name, template arguments aside): one row per function.
      for (size_t at; (at = name.find("(anonymous namespace)")) != std::string::npos;) name.replace(at, 21, "{anon}");
      if (const size_t paren = name.find('('); paren != std::string::npos && paren > 0) name.resize(paren);
      if (name.rfind("void ", 0) == 0) name.erase(0, 5);
      names[i] = name;
      if (!std::fgets(line, sizeof line, in)) break;  // the file:line row
    }
    pclose(in);
  }
  std::remove(list);
  return names;
}

// The counter of the traced frame's lines (see above). detail: also, for
// the client's frame, which functions first read each pass's lines (by
// range), and the byte offsets read in the unit records, held models and
// worn parts, with the passes that read them.
static int CountTrace(bool detail) {
  struct Range {
    uint64_t start, end;
    std::string label;
  };
  std::vector<Range> ranges;
  struct Counts {
    std::vector<uint64_t> read[5], written;  // read[0]: all four passes
  };
  std::map<std::string, Counts> frames;
  std::vector<std::string> order;
  Counts* at = nullptr;
  int pass = 0;
  double units = 0;
  char* buffer = nullptr;
  size_t capacity = 0;
  ssize_t length;
  bool sorted = false;
  // The detail of the client's frame: per pass, each line's first reader;
  // per ranged object kind and offset, the passes, the first reader and
  // the objects read there.
  uint64_t instruction = 0, tracedCode = 0;
  bool inClient = false;
  std::map<uint64_t, uint64_t> firstReader[5];  // [0]: the frame's first reader
  std::map<uint64_t, unsigned> linePasses;      // the passes that read each line
  struct Field {
    unsigned passes = 0;
    uint64_t reader = 0;
    std::vector<uint64_t> objects;
  };
  std::map<std::pair<std::string, uint64_t>, Field> fields;
  auto rangeOf = [&](uint64_t address) -> const Range* {
    if (!sorted) {
      std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.start < b.start; });
      sorted = true;
    }
    auto it =
        std::upper_bound(ranges.begin(), ranges.end(), address, [](uint64_t a, const Range& r) { return a < r.start; });
    for (int back = 0; back < 4 && it != ranges.begin(); ++back) {
      --it;
      if (address < it->end) return &*it;
    }
    return nullptr;
  };
  while ((length = getline(&buffer, &capacity, stdin)) > 0) {
    const char* l = buffer;
    if (l[0] == '*') {
      const char* text = std::strstr(l, "orun-");
      if (text == nullptr) continue;
      char word[32] = {}, name[32] = {};
      unsigned long long a = 0, b = 0;
      if (std::sscanf(text, "orun-range %31s %llx %llu", word, &a, &b) == 3) {
        ranges.push_back(Range{a, a + b, word});
        sorted = false;
      } else if (std::sscanf(text, "orun-units %llu", &a) == 1) {
        units = double(a);
      } else if (std::sscanf(text, "orun-code %llx", &a) == 1) {
        tracedCode = a;
      } else if (std::sscanf(text, "orun-mark %31s %d", name, &pass) == 2) {
        if (!frames.count(name)) order.push_back(name);
        at = pass ? &frames[name] : nullptr;
        inClient = pass && std::strcmp(name, "client") == 0;
      }
      continue;
    }
    if (detail && l[0] == 'I') {
      instruction = std::strtoull(l + 3, nullptr, 16);
      continue;
    }
    if (at == nullptr || l[0] != ' ' || (l[1] != 'L' && l[1] != 'M' && l[1] != 'S')) continue;
    char* end = nullptr;
    const uint64_t address = std::strtoull(l + 3, &end, 16);
    const uint64_t size = (end && *end == ',') ? std::strtoull(end + 1, nullptr, 10) : 1;
    for (uint64_t x = address >> 6; x <= (address + std::max<uint64_t>(size, 1) - 1) >> 6; ++x) {
      if (l[1] != 'S') {
        at->read[0].push_back(x);
        at->read[pass].push_back(x);
        if (detail && inClient) {
          firstReader[pass].emplace(x, instruction);
          firstReader[0].emplace(x, instruction);
          linePasses[x] |= 1u << pass;
        }
      }
      if (l[1] != 'L') at->written.push_back(x);
    }
    if (detail && inClient && l[1] != 'S') {
      if (const Range* r = rangeOf(address)) {
        Field& f = fields[{r->label, address - r->start}];
        if (f.passes == 0) f.reader = instruction;
        f.passes |= 1u << pass;
        if (f.objects.empty() || f.objects.back() != r->start) f.objects.push_back(r->start);
      }
    }
  }
  std::free(buffer);
  if (order.empty() || units <= 0) {
    std::fprintf(stderr, "no traced frame in the input\n");
    return 1;
  }
  auto distinct = [](std::vector<uint64_t>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v.size();
  };
  // The narrowest range holding the line's start (ranges nest: a unit
  // record holds its model).
  auto labelOf = [&](uint64_t x) -> std::string {
    const Range* r = rangeOf(x << 6);
    return r ? r->label : "other";
  };
  std::map<std::string, double> base;
  for (const std::string& name : order) {
    Counts& c = frames[name];
    const double all = double(distinct(c.read[0])) / units;
    std::printf("%s frame, %g units: %.1f distinct lines read per unit (passes:", name.c_str(), units, all);
    for (int p = 1; p <= 4; ++p) std::printf(" %.1f", double(distinct(c.read[p])) / units);
    std::printf("), %.1f written;", double(distinct(c.written)) / units);
    std::map<std::string, size_t> by;
    for (uint64_t x : c.read[0]) ++by[labelOf(x)];
    for (const auto& [label, count] : by) std::printf(" %s %.1f", label.c_str(), double(count) / units);
    std::printf("\n");
    base[name] = all;
  }
  if (base.count("baseline") && base.count("client") && base["baseline"] > 0)
    std::printf("client frame's lines against the baseline frame's: x%.3f\n", base["client"] / base["baseline"]);
  if (!detail) return 0;
  if (tracedCode == 0) {
    std::fprintf(stderr, "the traced run gave no code address\n");
    return 1;
  }
  // The file address of a traced instruction: its distance from the traced
  // TraceFrame, from this program's TraceFrame less its load bias.
  uint64_t bias = 0;
  {
    std::ifstream maps("/proc/self/maps");
    std::string row;
    if (std::getline(maps, row)) bias = std::strtoull(row.c_str(), nullptr, 16);
  }
  const uint64_t ownCode = reinterpret_cast<uint64_t>(&TraceFrame);
  auto fileAddress = [&](uint64_t a) { return a - tracedCode + ownCode - bias; };
  std::vector<uint64_t> code;
  for (int p = 0; p <= 4; ++p)
    for (const auto& [line, reader] : firstReader[p]) code.push_back(fileAddress(reader));
  for (const auto& [key, f] : fields) code.push_back(fileAddress(f.reader));
  std::sort(code.begin(), code.end());
  code.erase(std::unique(code.begin(), code.end()), code.end());
  const std::vector<std::string> names = FunctionNames(code);
  auto nameOf = [&](uint64_t traced) {
    const auto it = std::lower_bound(code.begin(), code.end(), fileAddress(traced));
    return it != code.end() && *it == fileAddress(traced) ? names[size_t(it - code.begin())] : std::string("?");
  };
  for (int p = 1; p <= 4; ++p) {
    std::map<std::pair<std::string, std::string>, size_t> by;  // (range, function) -> lines
    for (const auto& [line, reader] : firstReader[p]) ++by[{labelOf(line), nameOf(reader)}];
    std::vector<std::pair<size_t, std::pair<std::string, std::string>>> rows;
    for (const auto& [key, count] : by) rows.push_back({count, key});
    std::sort(rows.rbegin(), rows.rend());
    std::printf("client pass %d, lines per unit by range and first reader:\n", p);
    for (const auto& [count, key] : rows)
      if (double(count) / units >= 0.05)
        std::printf("  %6.2f %-6s %s\n", double(count) / units, key.first.c_str(), key.second.c_str());
  }
  auto passText = [](unsigned passes) {
    std::string text;
    for (int p = 1; p <= 4; ++p)
      if (passes & (1u << p)) text += char('0' + p);
    return text;
  };
  {
    // The frame's lines, each once: by range, the code that first read it
    // in the frame and the passes that read it.
    std::map<std::tuple<std::string, std::string, unsigned>, size_t> by;
    for (const auto& [line, reader] : firstReader[0]) ++by[{labelOf(line), nameOf(reader), linePasses[line]}];
    std::vector<std::pair<size_t, std::tuple<std::string, std::string, unsigned>>> rows;
    for (const auto& [key, count] : by) rows.push_back({count, key});
    std::sort(rows.rbegin(), rows.rend());
    std::printf("client frame, lines per unit by range, first reader and the passes reading them:\n");
    for (const auto& [count, key] : rows)
      if (double(count) / units >= 0.05)
        std::printf("  %6.2f %-6s %-5s %s\n", double(count) / units, std::get<0>(key).c_str(),
                    passText(std::get<2>(key)).c_str(), std::get<1>(key).c_str());
  }
  std::printf("client frame, offsets read in the ranged objects (share of objects, passes, first reader):\n");
  std::map<std::string, size_t> objects;
  for (const Range& r : ranges) ++objects[r.label];
  for (const auto& [key, f] : fields) {
    const std::string passes = passText(f.passes);
    std::vector<uint64_t> seen = f.objects;
    std::printf("  %-6s +%-6llu %5.2f %-4s %s\n", key.first.c_str(), static_cast<unsigned long long>(key.second),
                double(distinct(seen)) / double(std::max<size_t>(objects[key.first], 1)), passes.c_str(),
                nameOf(f.reader).c_str());
  }
  return 0;
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--trace_frame=", 0) == 0) {
      const int result = TraceFrame(size_t(std::atol(arg.c_str() + 14)));
      if (g_pFrame) std::filesystem::remove_all(g_pFrame->dir);
      return result;
    }
    if (arg == "--count_trace") return CountTrace(false);
    if (arg == "--count_trace=detail") return CountTrace(true);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_pFrame) std::filesystem::remove_all(g_pFrame->dir);
  return 0;
}
