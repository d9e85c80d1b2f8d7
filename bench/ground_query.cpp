// The ground queries a player feels: every unit, the camera and the play
// control ask the height under a point, and every click picks the ground.
// On a map of 65,024 navigation triangles (a grid of 32-unit cells), a
// third of them flagged, 10,000 height queries go through the block index
// and 1,000 ground picks through the flagged-triangle index; the baselines,
// measured in the same run, find the triangle by testing every triangle in
// index order. The "x_linear" counters are the speed-ups. A second map of
// 600 solid props takes 10,000 prop-top queries through the cell index
// built at load, against the walk of every solid prop in list order that
// poses each model.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/defs/def_files.h"
#include "core/state/main_window_state.h"
#include "engine/cache/btf_manager.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/geometry/ground_tests.h"
#include "engine/geometry/pick_rays.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad_def.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/math/intersect.h"
#include "platform/math/matrix.h"
#include "support/bench_setup.h"
#include "support/def_writer.h"
#include "support/map_writer.h"
#include "support/nav_mesh_writer.h"
#include "support/object_def_writer.h"
#include "support/prop_model_writer.h"
#include "support/res_writer.h"
#include "world/terrain.h"
#include "world/terrain_height_grid.h"

namespace fs = std::filesystem;

namespace {
constexpr int kTiles = 64;  // 8192 units
constexpr int kCellsX = 254, kCellsZ = 128;
constexpr float kCell = 32.0f;
constexpr int kHeightQueries = 10000;
constexpr int kPicks = 1000;
constexpr int kScreenW = 1024, kScreenH = 768;

float GroundAt(float x, float z) { return 30.0f * std::sin(x * 0.002f) * std::cos(z * 0.003f); }

// The block index with blocks' upper edges exclusive, so that the cells,
// aligned with the blocks, are listed once and the 16-bit list holds them.
void IndexBlocksOnce(nav_writer::NavFile& f) {
  const int blocks = kTiles / 16;
  std::vector<std::vector<uint16_t>> lists(size_t(blocks) * blocks);
  for (size_t t = 0; t < f.triangles.size(); ++t) {
    float minX = FLT_MAX, minZ = FLT_MAX;
    for (int32_t v : f.triangles[t].v) {
      minX = std::min(minX, f.vertices[size_t(v)].x);
      minZ = std::min(minZ, f.vertices[size_t(v)].z);
    }
    lists[size_t(int(minX) / 2048 * blocks + int(minZ) / 2048)].push_back(uint16_t(t));
  }
  f.list.clear();
  f.blocks.assign(lists.size(), nav_writer::Block{});
  for (size_t b = 0; b < lists.size(); ++b) {
    f.blocks[b].start = uint16_t(f.list.size());
    f.blocks[b].count = uint16_t(lists[b].size());
    f.list.insert(f.list.end(), lists[b].begin(), lists[b].end());
  }
}

struct Zone {
  BenchTempDir dir;  // removed last
  GfxNullDevice* device = nullptr;
  std::vector<Vec3> points;
  std::vector<std::pair<int, int>> cursors;
  int ready = 0;

  Zone() {
    if (!dir.Enter("/tmp/orun_bench_ground_XXXXXX")) return;
    map_writer::MapSpec spec;
    spec.tiles = kTiles;
    spec.height = [](int i, int j) { return GroundAt(128.0f * i, 128.0f * j); };
    if (!map_writer::WriteMapFolder(dir.m_path, "bench", map_writer::MakeMap(spec))) return;
    nav_writer::NavFile mesh = nav_writer::GridMesh(kCellsX, kCellsZ, kCell, 0, 0, nullptr,
                                                    [](float x, float z) { return GroundAt(x, z) + 2.0f; });
    for (size_t t = 0; t < mesh.triangles.size(); ++t) mesh.triangles[t].flag = t % 3 == 0;
    nav_writer::LinkNeighbours(mesh);
    IndexBlocksOnce(mesh);
    const std::string bytes = nav_writer::NavBytes(mesh);
    fs::create_directories(fs::path(dir.m_path) / "MAP");
    FILE* f = std::fopen((fs::path(dir.m_path) / "MAP" / "bench.NAM").c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    device = StartNullDevice(kScreenW, kScreenH);
    if (!device) return;
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
    const Mat4 projection = MatrixPerspectiveFovLH(0.785398f, float(kScreenW) / kScreenH, 10.0f, 50000.0f);
    GfxSetTransform(GFX_TS_PROJECTION, &projection);
    const Mat4 view = MatrixLookAtLH(Vec3{4000, 1400, 1000}, Vec3{4000, 0, 2400}, Vec3{0, 1, 0});
    GfxSetTransform(GFX_TS_VIEW, &view);

    if (!g_bcTerrain.Load("bench") || !g_bcTerrain.LoadNavMesh("bench")) return;
    if (!g_bcTerrain.m_pNavMesh || g_bcTerrain.m_pNavMesh->m_iNavMeshCount != 2 * kCellsX * kCellsZ) return;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> ux(0.0f, kCellsX * kCell), uz(0.0f, kCellsZ * kCell);
    for (int i = 0; i < kHeightQueries; ++i) points.push_back(Vec3{ux(rng), 0, uz(rng)});
    std::uniform_int_distribution<int> sx(0, kScreenW - 1), sy(kScreenH / 3, kScreenH - 1);
    for (int i = 0; i < kPicks; ++i) cursors.emplace_back(sx(rng), sy(rng));
    ready = 1;
  }
  ~Zone() {
    g_bcTerrain.FreeMap();
    g_pD3DDevice = nullptr;
    if (device) device->Release();
  }
};

Zone& TheZone() {
  static Zone zone;
  return zone;
}

// The baseline's point location: every triangle in index order.
int FindTriangleLinear(const BCTerrain& t, float x, float z) {
  const BCNavMesh& m = *t.m_pNavMesh;
  for (int i = 0; i < m.m_iNavMeshCount; ++i) {
    const NavMesh& tri = m.m_pNavMesh[i];
    if (PointInTriangleXZ(x, z, m.m_pVertices[tri.aiVertex[0]], m.m_pVertices[tri.aiVertex[1]],
                          m.m_pVertices[tri.aiVertex[2]], 1))
      return i;
  }
  return -1;
}

// The baseline's pick: every triangle in index order, flagged ones tested.
int PickGroundLinear(BCTerrain& t, Vec3* point, int* triangle) {
  Vec3 origin, dir;
  GetPickRayFromCursor(&origin, &dir);
  const BCNavMesh& m = *t.m_pNavMesh;
  for (int i = 0; i < m.m_iNavMeshCount; ++i) {
    const NavMesh& tri = m.m_pNavMesh[i];
    if (!tri.byFlag) continue;
    const Vec3 &p0 = m.m_pVertices[tri.aiVertex[0]], &p1 = m.m_pVertices[tri.aiVertex[1]],
               &p2 = m.m_pVertices[tri.aiVertex[2]];
    float u, v;
    if (IntersectRayTriangle(p0, p1, p2, origin, dir, &u, &v, nullptr)) {
      *point = Vec3{p0.x + u * (p1.x - p0.x) + v * (p2.x - p0.x), p0.y + u * (p1.y - p0.y) + v * (p2.y - p0.y),
                    p0.z + u * (p1.z - p0.z) + v * (p2.z - p0.z)};
      *triangle = i;
      return 1;
    }
  }
  *point = Vec3{PICK_FAR_AWAY, PICK_FAR_AWAY, PICK_FAR_AWAY};
  if (!t.PickHeightGridFromCursor(point)) return 0;
  *triangle = FindTriangleLinear(t, point->x, point->z);
  return *triangle != -1;
}

// 600 solid props of three sizes over the zone's 8192 units, loaded into a
// terrain of their own, and 10,000 points.
constexpr int kSolidProps = 600;
struct PropZone {
  BCTerrain* terrain = nullptr;
  std::vector<Vec3> points;
  int ready = 0;

  explicit PropZone(const Zone& zone) {
    if (!zone.ready) return;
    auto write = [&](const fs::path& rel, const std::string& bytes) {
      fs::create_directories((fs::path(zone.dir.m_path) / rel).parent_path());
      FILE* f = std::fopen((fs::path(zone.dir.m_path) / rel).c_str(), "wb");
      if (!f) return false;
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      return std::fclose(f) == 0;
    };
    ResFileWriter doodads;
    for (int k = 0; k < 3; ++k) {
      const float half = 40.0f + 40.0f * float(k), top = 50.0f + 100.0f * float(k);
      const std::string name = "bench_prop" + std::to_string(k);
      if (!write("doodad/" + name + ".B3D",
                 model_writer::Write(prop_model_writer::Block(-half, 0, -half, half, top, half, "bench.tga"))))
        return;
      DoodadRecordSpec spec;
      spec.kind = 1;
      spec.heightModelMode = DOODAD_HEIGHT_FROM_LEVEL0;
      spec.models[0] = name;
      doodads.Add(uint32_t(50100 + k), DoodadRecordBytes(spec));
    }
    for (int i = 0; i < 13; ++i)
      if (!write(DefFilePath(i, 0), i == DEF_FILE_DOODAD ? doodads.Build() : ResFileWriter().Build())) return;
    g_bcDoodadBTFMgr.SetFolder(".\\doodad\\");
    g_bcDoodadBTFMgr.SetTexGroup(DOODAD_TEXTURE_GROUP);
    g_bcDoodadBTFMgr.SetPackReader(nullptr);
    if (!g_bcVoDefMgr.ResFileOpen()) return;
    g_bcVoDefMgr.PreloadDoodadDefs();
    map_writer::MapSpec spec;
    spec.tiles = kTiles;
    spec.height = [](int, int) { return 0.0f; };
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0.0f, 128.0f * kTiles);
    for (int i = 0; i < kSolidProps; ++i) {
      map_writer::Prop p;
      p.def = 50100 + i % 3;
      p.x = u(rng);
      p.z = u(rng);
      p.y = float(i % 7);
      spec.props.push_back(p);
    }
    if (!map_writer::WriteMapFolder(zone.dir.m_path, "props", map_writer::MakeMap(spec))) return;
    terrain = new BCTerrain;
    if (!terrain->Load("props") || terrain->m_pHeightDoodads.iCount != kSolidProps) return;
    for (int i = 0; i < kHeightQueries; ++i) points.push_back(Vec3{u(rng), 0, u(rng)});
    ready = 1;
  }
  ~PropZone() {
    if (terrain) terrain->FreeMap();
    delete terrain;
    g_bcVoDefMgr.Clear();
    g_bcDoodadBTFMgr.FreeAll();
  }
};

PropZone& ThePropZone() {
  static PropZone zone(TheZone());
  return zone;
}

double g_fLinearHeightNs = 0, g_fLinearPickNs = 0, g_fListWalkPropNs = 0;

double NsSince(std::chrono::steady_clock::time_point t0) {
  return double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
}

// The mean time in nanoseconds of one pass of pick over the zone's cursors.
template <typename Pick>
double TimePicks(benchmark::State& state, const Zone& z, Pick pick) {
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    int hits = 0;
    for (const auto& c : z.cursors) {
      g_wMouseX = uint16_t(c.first);
      g_wMouseY = uint16_t(c.second);
      Vec3 point;
      int tri;
      hits += pick(&point, &tri);
    }
    benchmark::DoNotOptimize(hits);
    ns += NsSince(t0);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPicks);
  return ns / double(state.iterations());
}
}  // namespace

static void BM_HeightLinear(benchmark::State& state) {
  Zone& z = TheZone();
  if (!z.ready) return state.SkipWithError("the bench zone did not load");
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    float sum = 0;
    for (const Vec3& p : z.points) {
      const int t = FindTriangleLinear(g_bcTerrain, p.x, p.z);
      sum += t == -1 ? float(g_bcTerrain.GetGridHeight(int(p.x), int(p.z))) : g_bcTerrain.GetNavTriHeight(p.x, p.z, t);
    }
    benchmark::DoNotOptimize(sum);
    ns += NsSince(t0);
  }
  g_fLinearHeightNs = ns / double(state.iterations());
  state.SetItemsProcessed(int64_t(state.iterations()) * kHeightQueries);
}
BENCHMARK(BM_HeightLinear)->Unit(benchmark::kMillisecond);

static void BM_GetHeight(benchmark::State& state) {
  Zone& z = TheZone();
  if (!z.ready) return state.SkipWithError("the bench zone did not load");
  // Both find the same triangle.
  for (const Vec3& p : z.points)
    if (g_bcTerrain.GetNavIndex(p.x, p.z) != FindTriangleLinear(g_bcTerrain, p.x, p.z))
      return state.SkipWithError("the block index differs from the linear scan");
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    float sum = 0;
    for (const Vec3& p : z.points) sum += g_bcTerrain.GetHeight(p.x, p.z);
    benchmark::DoNotOptimize(sum);
    ns += NsSince(t0);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kHeightQueries);
  if (g_fLinearHeightNs > 0) state.counters["x_linear"] = g_fLinearHeightNs / (ns / double(state.iterations()));
}
BENCHMARK(BM_GetHeight)->Unit(benchmark::kMillisecond);

static void BM_PickGroundLinear(benchmark::State& state) {
  Zone& z = TheZone();
  if (!z.ready) return state.SkipWithError("the bench zone did not load");
  g_fLinearPickNs =
      TimePicks(state, z, [](Vec3* point, int* tri) { return PickGroundLinear(g_bcTerrain, point, tri); });
}
BENCHMARK(BM_PickGroundLinear)->Unit(benchmark::kMillisecond);

static void BM_PickGround(benchmark::State& state) {
  Zone& z = TheZone();
  if (!z.ready) return state.SkipWithError("the bench zone did not load");
  // Both picks answer alike.
  for (const auto& c : z.cursors) {
    g_wMouseX = uint16_t(c.first);
    g_wMouseY = uint16_t(c.second);
    Vec3 a, b;
    int ta = -2, tb = -2;
    if (g_bcTerrain.PickGround(&a, &ta) != PickGroundLinear(g_bcTerrain, &b, &tb) || ta != tb)
      return state.SkipWithError("the indexed pick differs from the linear one");
  }
  const double ns = TimePicks(state, z, [](Vec3* point, int* tri) { return g_bcTerrain.PickGround(point, tri); });
  if (g_fLinearPickNs > 0) state.counters["x_linear"] = g_fLinearPickNs / ns;
}
BENCHMARK(BM_PickGround)->Unit(benchmark::kMillisecond);

static void BM_PropTopListWalk(benchmark::State& state) {
  PropZone& z = ThePropZone();
  if (!z.ready) return state.SkipWithError("the prop map did not load");
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    float sum = 0;
    for (const Vec3& p : z.points) {
      float h = 0;
      if (z.terrain->GetDoodadTopHeightByListWalk(p.x, p.z, &h)) sum += h;
    }
    benchmark::DoNotOptimize(sum);
    ns += NsSince(t0);
  }
  g_fListWalkPropNs = ns / double(state.iterations());
  state.SetItemsProcessed(int64_t(state.iterations()) * kHeightQueries);
}
BENCHMARK(BM_PropTopListWalk)->Unit(benchmark::kMillisecond);

static void BM_PropTopCellIndex(benchmark::State& state) {
  PropZone& z = ThePropZone();
  if (!z.ready) return state.SkipWithError("the prop map did not load");
  // Both give the same answer, also where no prop is hit.
  int hits = 0;
  for (const Vec3& p : z.points) {
    float a = -1, b = -1;
    const int ha = z.terrain->GetDoodadTopHeight(p.x, p.z, 0, &a);
    const int hb = z.terrain->GetDoodadTopHeightByListWalk(p.x, p.z, &b);
    if (ha != hb || a != b) return state.SkipWithError("the cell index differs from the list walk");
    hits += ha;
  }
  if (hits == 0) return state.SkipWithError("no query met a prop");
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    float sum = 0;
    for (const Vec3& p : z.points) {
      float h = 0;
      if (z.terrain->GetDoodadTopHeight(p.x, p.z, 0, &h)) sum += h;
    }
    benchmark::DoNotOptimize(sum);
    ns += NsSince(t0);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kHeightQueries);
  state.counters["hits"] = hits;
  if (g_fListWalkPropNs > 0) state.counters["x_list_walk"] = g_fListWalkPropNs / (ns / double(state.iterations()));
}
BENCHMARK(BM_PropTopCellIndex)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
