// The ground queries a player feels: every unit, the camera and the play
// control ask the height under a point, and every click picks the ground.
// Over one map of 8192 units, navigation meshes of 4,032, 16,000, 65,024
// and 250,000 triangles (grids of 128-, 64-, 32- and 16.25-unit cells), a
// third of them flagged: 10,000 height queries and 1,000 ground picks each.
// The format's 16-bit block list names triangles 0 to 65,535 only, so the
// height queries stop at 65,024 triangles; the pick tests the flagged
// triangles by index and takes the largest mesh too (its block list names
// what it can, as such a file would). The "x_block_scan" counters compare
// them with the path they replaced, kept here as the baseline and measured
// in the same run: the point query testing the block's whole list and the
// ground pick over 256-unit cells that tested the map's edge triangles on
// every pick. The "x_linear" counters (65,024 triangles) compare with
// testing every triangle in index order. The "bytes_per_triangle" counters
// give what each index costs at load. A second map of 600 solid props
// takes 10,000 prop-top queries through the cell index built at load,
// against the walk of every solid prop in list order that poses each
// model.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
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
#include "platform/math/vector.h"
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
// The map builder takes heights 128 units apart, so 64 tiles make 8192 units. IndexBlocksOnce cuts
// the same map into 4 x 4 blocks of 2048.
constexpr int kTiles = 64;  // 8192 units
constexpr int kHeightQueries = 10000;
constexpr int kPicks = 1000;
constexpr int kScreenW = 1024, kScreenH = 768;

// The meshes, by triangle count (the benchmarks' argument).
struct MeshSize {
  // Each cell is two triangles, so triangles must equal cellsX * cellsZ * 2: 254 * 128 * 2 =
  // 65024. The Zone constructor compares this count with the loaded mesh and stays unready when
  // they differ.
  int triangles, cellsX, cellsZ;
  float cell;
  const char* name;
};
constexpr MeshSize kMeshes[] = {{4032, 63, 32, 128.0f, "bench4k"},
                                {16000, 125, 64, 64.0f, "bench16k"},
                                {65024, 254, 128, 32.0f, "bench65k"},
                                {250000, 500, 250, 16.25f, "bench250k"}};
constexpr int kMeshCount = 4;
// The largest mesh whose block list names every triangle: the height
// queries' last and the linear baselines'.
constexpr int kLargest = 2;
constexpr int kListable = 65535;  // triangles a 16-bit list (and start) can name
// Turns a benchmark's argument into its slot in kMeshes, which also indexes Zone::terrain,
// Zone::pickBefore and the baseline times. An unlisted count falls back to slot 0, so a new Arg
// needs a row in the table.
int MeshSlot(int64_t triangles) {
  for (int i = 0; i < kMeshCount; ++i)
    if (kMeshes[i].triangles == triangles) return i;
  return 0;
}

// Rolling ground within 30 units of zero. The map takes it as is and the navigation meshes lie 2
// units above it, so a height from a triangle differs from one read off the grid.
float GroundAt(float x, float z) { return 30.0f * std::sin(x * 0.002f) * std::cos(z * 0.003f); }

// The block index with blocks' upper edges exclusive, so that the cells,
// aligned with the blocks, are listed once and the 16-bit list holds them;
// triangles past what it can name are left out.
void IndexBlocksOnce(nav_writer::NavFile& f) {
  // 64 / 16 = 4 blocks a side, 16 lists in all.
  const int blocks = kTiles / 16;
  std::vector<std::vector<uint16_t>> lists(size_t(blocks) * blocks);
  for (size_t t = 0; t < f.triangles.size() && t < size_t(kListable); ++t) {
    // The triangle's smallest x and z choose its one block, whatever its other corners reach.
    float minX = FLT_MAX, minZ = FLT_MAX;
    for (int32_t v : f.triangles[t].v) {
      minX = std::min(minX, f.vertices[size_t(v)].x);
      minZ = std::min(minZ, f.vertices[size_t(v)].z);
    }
    // Blocks run along z first, the order FindTriangleBlockScan reads them in. A smallest corner
    // of (2100, 4000) gives 1 * 4 + 1 = block 5.
    lists[size_t(int(minX) / 2048 * blocks + int(minZ) / 2048)].push_back(uint16_t(t));
  }
  f.list.clear();
  f.blocks.assign(lists.size(), nav_writer::Block{});
  for (size_t b = 0; b < lists.size(); ++b) {
    // The start is the list's length before this block is appended. At most 65,535 triangles are
    // listed, once each, so starts and counts fit 16 bits.
    f.blocks[b].start = uint16_t(f.list.size());
    f.blocks[b].count = uint16_t(lists[b].size());
    f.list.insert(f.list.end(), lists[b].begin(), lists[b].end());
  }
}

// The ground pick's flagged-triangle index as it was: 256-unit cells, no
// per-cell heights, and every triangle whose widened box passed the map's
// edge tested on every pick. The baseline of the picks.
class PickIndexBefore {
 public:
  // Collects the flagged triangles, then builds one flat list of them by cell in two passes: the
  // first counts the entries of each cell, the second writes them. m_start[c] to m_start[c + 1]
  // bounds cell c. Call it once on a fresh object, since it appends to m_flagged and m_outside.
  void Build(const BCNavMesh& mesh, int sizeX, int sizeZ) {
    for (int i = 0; i < mesh.m_iNavMeshCount; ++i) {
      const NavMesh& t = mesh.m_pNavMesh[i];
      // Removed triangles are passed over before their vertex indices are used.
      if (t.byFlag == 0 || t.aiVertex[0] == NAV_REMOVED) continue;
      Flagged f;
      f.iIndex = i;
      for (int k = 0; k < 3; ++k) f.p[k] = mesh.m_pVertices[t.aiVertex[k]];
      // Positions in m_flagged follow mesh order, so the lowest position is also the lowest
      // triangle index. FirstHit relies on this to choose its answer.
      m_flagged.push_back(f);
    }
    // With nothing flagged the grid stays unbuilt; FirstHit tests the same condition before it
    // touches the cells.
    if (m_flagged.empty()) return;
    // The size doubles until neither side has more than 512 cells. At 8192 units it stays 256,
    // giving 32 x 32 cells.
    m_iCellSize = 256;
    while (sizeX / m_iCellSize > 512 || sizeZ / m_iCellSize > 512) m_iCellSize *= 2;
    m_iCellsX = (sizeX + m_iCellSize - 1) / m_iCellSize;
    m_iCellsZ = (sizeZ + m_iCellSize - 1) / m_iCellSize;
    m_fMinY = m_fMaxY = m_flagged[0].p[0].y;
    std::vector<int> range(m_flagged.size() * 4);
    // One entry more than there are cells, so that the last cell has an end too.
    m_start.assign(size_t(m_iCellsX) * m_iCellsZ + 1, 0);
    for (size_t k = 0; k < m_flagged.size(); ++k) {
      const Vec3* p = m_flagged[k].p;
      float minX = p[0].x, maxX = p[0].x, minZ = p[0].z, maxZ = p[0].z;
      for (int c = 0; c < 3; ++c) {
        minX = std::min(minX, p[c].x), maxX = std::max(maxX, p[c].x);
        minZ = std::min(minZ, p[c].z), maxZ = std::max(maxZ, p[c].z);
        m_fMinY = std::min(m_fMinY, p[c].y), m_fMaxY = std::max(m_fMaxY, p[c].y);
      }
      int* r = &range[k * 4];
      // The margin lists a triangle that ends on a cell border in both cells, so a ray rounded to
      // either side of the border still meets it.
      minX -= 0.01f, minZ -= 0.01f, maxX += 0.01f, maxZ += 0.01f;
      // Written as a negated test so that a NaN coordinate also lands in m_outside. A triangle
      // touching x = 0 goes there too, since its widened box starts at -0.01.
      if (!(minX >= 0 && minZ >= 0 && maxX <= float(sizeX) && maxZ <= float(sizeZ))) {
        // Tells the second pass that this triangle has no cells.
        r[0] = -1;
        m_outside.push_back(int(k));
        continue;
      }
      // A box reaching exactly to the map's far edge would give one cell too many (8192 / 256 =
      // 32), hence the clamp to the last cell, 31.
      r[0] = std::min(int(minX) / m_iCellSize, m_iCellsX - 1);
      r[1] = std::min(int(maxX) / m_iCellSize, m_iCellsX - 1);
      r[2] = std::min(int(minZ) / m_iCellSize, m_iCellsZ - 1);
      r[3] = std::min(int(maxZ) / m_iCellSize, m_iCellsZ - 1);
      for (int cz = r[2]; cz <= r[3]; ++cz)
        for (int cx = r[0]; cx <= r[1]; ++cx) ++m_start[size_t(cz) * m_iCellsX + cx + 1];
    }
    // Counts were stored one slot late, so the running sum turns them into starts: counts 2, 0, 3
    // are held as 0, 2, 0, 3 and become 0, 2, 2, 5.
    for (size_t c = 1; c < m_start.size(); ++c) m_start[c] += m_start[c - 1];
    m_list.resize(size_t(m_start.back()));
    // A moving write position for each cell; m_start itself must stay intact for the lookups.
    std::vector<int32_t> fill(m_start.begin(), m_start.end() - 1);
    // Going through the triangles in rising order leaves each cell's list sorted, which TestCell
    // needs to stop early.
    for (size_t k = 0; k < m_flagged.size(); ++k) {
      const int* r = &range[k * 4];
      if (r[0] < 0) continue;
      for (int cz = r[2]; cz <= r[3]; ++cz)
        for (int cx = r[0]; cx <= r[1]; ++cx) m_list[size_t(fill[size_t(cz) * m_iCellsX + cx]++)] = int32_t(k);
    }
  }

  // Finds the hit triangle with the lowest mesh index, not the nearest one. It tests the edge
  // triangles, clips the ray to the box of the grid and walks the crossed cells in ray order,
  // lowering best as it goes. Returns 0 and leaves the outputs alone when nothing is hit.
  int FirstHit(const Vec3& origin, const Vec3& dir, int* outIndex, float* outU, float* outV) const {
    if (m_flagged.empty()) return 0;
    int best = INT_MAX;
    float u = 0, v = 0;
    // These triangles are in no cell, so each pick must try them. A hit here also shortens the
    // cell tests that follow, as they stop at best.
    TestCell(m_outside, 0, m_outside.size(), origin, dir, &best, &u, &v);
    float t0 = 0.0f, t1 = INFINITY;
    const float sizeX = float(m_iCellsX * m_iCellSize), sizeZ = float(m_iCellsZ * m_iCellSize);
    // The height range is widened by 1 so that flat ground still has some thickness to cross. What
    // remains in t0 to t1 is the stretch of ray inside the box.
    bool crosses = ClipAxis(origin.y, dir.y, m_fMinY - 1.0f, m_fMaxY + 1.0f, &t0, &t1) &&
                   ClipAxis(origin.x, dir.x, 0.0f, sizeX, &t0, &t1) && ClipAxis(origin.z, dir.z, 0.0f, sizeZ, &t0, &t1);
    // A vertical ray stays in one cell and has no border to step over. ClipAxis has already
    // checked that its origin lies within the grid, so only the far edge needs the clamp.
    if (crosses && std::fabs(dir.x) < 1e-12f && std::fabs(dir.z) < 1e-12f) {
      const int cx = std::min(int(origin.x) / m_iCellSize, m_iCellsX - 1);
      const int cz = std::min(int(origin.z) / m_iCellSize, m_iCellsZ - 1);
      const size_t c = size_t(cz) * m_iCellsX + cx;
      TestCell(m_list, size_t(m_start[c]), size_t(m_start[c + 1]), origin, dir, &best, &u, &v);
      crosses = false;
    }
    if (crosses && std::isfinite(t1)) {
      const float cell = float(m_iCellSize);
      // The walk starts where the ray enters the box, or at the origin if that is inside. Rounding
      // can put the entry point just past an edge, so the cell is clamped.
      const float x = origin.x + dir.x * t0, z = origin.z + dir.z * t0;
      int cx = std::clamp(int(x / cell), 0, m_iCellsX - 1);
      int cz = std::clamp(int(z / cell), 0, m_iCellsZ - 1);
      const int stepX = dir.x > 0 ? 1 : -1, stepZ = dir.z > 0 ? 1 : -1;
      const float dx = std::fabs(dir.x) < 1e-12f ? 0.0f : dir.x, dz = std::fabs(dir.z) < 1e-12f ? 0.0f : dir.z;
      // Ray parameter at which the next x border is crossed. With cells of 256, origin 600 and dx
      // 0.5, the ray is in cell 2 and meets border 768 at (768 - 600) / 0.5 = 336, then another
      // every 256 / 0.5 = 512. An axis with no movement gets infinity and is not stepped.
      float nextX = dx == 0 ? INFINITY : ((cx + (stepX > 0 ? 1 : 0)) * cell - origin.x) / dx;
      float nextZ = dz == 0 ? INFINITY : ((cz + (stepZ > 0 ? 1 : 0)) * cell - origin.z) / dz;
      const float deltaX = dx == 0 ? INFINITY : cell / std::fabs(dx),
                  deltaZ = dz == 0 ? INFINITY : cell / std::fabs(dz);
      // A hit does not end the walk, because a cell further along may hold a triangle with a lower
      // index.
      for (;;) {
        const size_t c = size_t(cz) * m_iCellsX + cx;
        TestCell(m_list, size_t(m_start[c]), size_t(m_start[c + 1]), origin, dir, &best, &u, &v);
        if (nextX < nextZ) {
          // The next border lies beyond the box, so the current cell was the last.
          if (nextX > t1) break;
          cx += stepX;
          nextX += deltaX;
        } else {
          if (nextZ > t1) break;
          cz += stepZ;
          nextZ += deltaZ;
        }
        // Rounding may step off the grid slightly before t1 is reached; without this test the next
        // lookup would read past m_start.
        if (cx < 0 || cz < 0 || cx >= m_iCellsX || cz >= m_iCellsZ) break;
      }
    }
    if (best == INT_MAX) return 0;
    *outIndex = m_flagged[size_t(best)].iIndex;
    *outU = u;
    *outV = v;
    return 1;
  }

 private:
  // Corners are copied in so that a test reads one record instead of following indices into the
  // mesh.
  struct Flagged {
    int32_t iIndex;
    Vec3 p[3];
  };
  // Narrows t0 to t1 to the part of the ray between lo and hi and returns false when nothing is
  // left. Origin 100, direction -2 and the range 0 to 300 give 50 and -100, swapped to -100 and
  // 50; a start of 0 to infinity becomes 0 to 50.
  static bool ClipAxis(float origin, float dir, float lo, float hi, float* t0, float* t1) {
    // A ray parallel to the planes puts no limit on t: it is either between them all along or not
    // at all.
    if (std::fabs(dir) < 1e-12f) return origin >= lo && origin <= hi;
    float a = (lo - origin) / dir, b = (hi - origin) / dir;
    if (a > b) std::swap(a, b);
    *t0 = std::max(*t0, a);
    *t1 = std::min(*t1, b);
    return *t0 <= *t1;
  }
  void TestCell(const std::vector<int32_t>& list, size_t begin, size_t end, const Vec3& origin, const Vec3& dir,
                int* best, float* u, float* v) const {
    for (size_t i = begin; i < end; ++i) {
      const int k = list[i];
      // The list is sorted, so nothing after this entry can beat best. This also skips a triangle
      // already hit through a neighbouring cell.
      if (k >= *best) break;
      const Flagged& f = m_flagged[size_t(k)];
      if (IntersectRayTriangle(f.p[0], f.p[1], f.p[2], origin, dir, u, v, nullptr)) {
        *best = k;
        // The first hit in a sorted list is its lowest, so the rest need no test.
        return;
      }
    }
  }
  std::vector<Flagged> m_flagged;
  int m_iCellSize = 0, m_iCellsX = 0, m_iCellsZ = 0;
  float m_fMinY = 0, m_fMaxY = 0;
  std::vector<int32_t> m_start, m_list, m_outside;
};

// The map, meshes, views and query points that the ground benchmarks share. The constructor writes
// the files, starts the device and then loads, as each step uses the one before. It returns at the
// first failure with ready still 0, which the benchmarks check before they use anything else here.
struct Zone {
  BenchTempDir dir;  // removed last
  GfxNullDevice* device = nullptr;
  std::unique_ptr<BCTerrain> terrain[kMeshCount];
  PickIndexBefore pickBefore[kMeshCount];
  std::vector<Vec3> points;
  std::vector<std::pair<int, int>> cursors;
  int ready = 0;

  Zone() {
    if (!dir.Enter("/tmp/orun_bench_ground_XXXXXX")) return;
    map_writer::MapSpec spec;
    spec.tiles = kTiles;
    spec.height = [](int i, int j) { return GroundAt(128.0f * i, 128.0f * j); };
    if (!map_writer::WriteMapFolder(dir.m_path, "bench", map_writer::MakeMap(spec))) return;
    fs::create_directories(fs::path(dir.m_path) / "MAP");
    for (const MeshSize& m : kMeshes) {
      nav_writer::NavFile mesh = nav_writer::GridMesh(m.cellsX, m.cellsZ, m.cell, 0, 0, nullptr,
                                                      [](float x, float z) { return GroundAt(x, z) + 2.0f; });
      // Flags triangles 0, 3, 6 and so on, so a pick can end on a flagged triangle or fall through
      // to the height grid.
      for (size_t t = 0; t < mesh.triangles.size(); ++t) mesh.triangles[t].flag = t % 3 == 0;
      // The 16-bit links name no triangle past 65,535; the queries here
      // read none.
      if (m.triangles <= kListable) nav_writer::LinkNeighbours(mesh);
      IndexBlocksOnce(mesh);
      const std::string bytes = nav_writer::NavBytes(mesh);
      FILE* f = std::fopen((fs::path(dir.m_path) / "MAP" / (std::string(m.name) + ".NAM")).c_str(), "wb");
      if (!f) return;
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }

    device = StartNullDevice(kScreenW, kScreenH);
    if (!device) return;
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
    const Mat4 projection = MatrixPerspectiveFovLH(0.785398f, float(kScreenW) / kScreenH, 10.0f, 50000.0f);
    GfxSetTransform(GFX_TS_PROJECTION, &projection);
    // The camera looks 1400 down over 1400 forward, a 45 degree slope onto the mesh.
    const Mat4 view = MatrixLookAtLH(Vec3{4000, 1400, 1000}, Vec3{4000, 0, 2400}, Vec3{0, 1, 0});
    GfxSetTransform(GFX_TS_VIEW, &view);

    for (int i = 0; i < kMeshCount; ++i) {
      terrain[i] = std::make_unique<BCTerrain>();
      BCTerrain& t = *terrain[i];
      if (!t.Load("bench") || !t.LoadNavMesh(kMeshes[i].name)) return;
      if (!t.m_pNavMesh || t.m_pNavMesh->m_iNavMeshCount != kMeshes[i].triangles) return;
      // The old index copies corners out of the loaded mesh, so it can be built only after
      // LoadNavMesh.
      pickBefore[i].Build(*t.m_pNavMesh, t.m_iWorldSizeX, t.m_iWorldSizeZ);
    }
    // A fixed seed gives each benchmark the same points and cursors, without which the times could
    // not be divided by one another.
    std::mt19937 rng(3);
    // This is the extent of the 65,024-triangle mesh: 254 * 32 = 8128 by 128 * 32 = 4096. The
    // 4,032 mesh ends at x = 8064, so a few of its queries find no triangle and take the grid
    // height.
    std::uniform_real_distribution<float> ux(0.0f, 8128.0f), uz(0.0f, 4096.0f);
    for (int i = 0; i < kHeightQueries; ++i) points.push_back(Vec3{ux(rng), 0, uz(rng)});
    // Cursor rows 256 to 767, the lower two thirds of the screen.
    std::uniform_int_distribution<int> sx(0, kScreenW - 1), sy(kScreenH / 3, kScreenH - 1);
    for (int i = 0; i < kPicks; ++i) cursors.emplace_back(sx(rng), sy(rng));
    ready = 1;
  }
  ~Zone() {
    // Maps are freed while the device still exists. A slot is null if the constructor stopped
    // before reaching it.
    for (auto& t : terrain)
      if (t) t->FreeMap();
    g_pD3DDevice = nullptr;
    if (device) device->Release();
  }
};

Zone& TheZone() {
  // Built at the first call, before any timed loop, and kept until exit.
  static Zone zone;
  return zone;
}

// The point query as it was: the block of the point, then every triangle of
// the block's list in order.
int FindTriangleBlockScan(const BCTerrain& t, float x, float z) {
  const float block = float(NAV_BLOCK_SIZE);
  // Rejects NaN and far values before they are cast to int. Points up to one block below zero
  // pass, because the cast truncates them to block 0: x = -5 gives int(-0.002) = 0.
  if (!(x > -block && z > -block && x < block * float(t.m_iNavBlockCountX) && z < block * float(t.m_iNavBlockCountZ)))
    return -1;
  const int bx = int(x / block), bz = int(z / block);
  if (bx < 0 || bz < 0 || bx >= t.m_iNavBlockCountX || bz >= t.m_iNavBlockCountZ) return -1;
  const int cell = bx * t.m_iNavBlockCountZ + bz;
  const int start = t.m_pNavBlockStart[cell], count = t.m_pNavBlockTriCount[cell];
  for (int i = 0; i < count; ++i) {
    const int tri = t.m_pNavBlockList[start + i];
    // The first triangle in list order wins, so a point on a shared edge goes to the lower index,
    // as in the linear scan.
    if (t.m_pNavMesh->HoldsPoint(tri, x, z)) return tri;
  }
  return -1;
}

float HeightBlockScan(BCTerrain& t, float x, float z) {
  const int tri = FindTriangleBlockScan(t, x, z);
  // Off the mesh the height comes from the map's grid, at whole coordinates.
  return tri == -1 ? float(t.GetGridHeight(int(x), int(z))) : t.GetNavTriHeight(x, z, tri);
}

// The ground pick as it was: the old flagged index, else the grid pick and
// the block scan under its point.
int PickGroundBlockScan(BCTerrain& t, const PickIndexBefore& index, Vec3* point, int* triangle) {
  Vec3 origin, dir;
  GetPickRayFromCursor(&origin, &dir);
  int i;
  float u, v;
  // A flagged triangle wins over the height grid even where the grid is nearer to the camera.
  if (index.FirstHit(origin, dir, &i, &u, &v)) {
    const NavMesh& tri = t.m_pNavMesh->m_pNavMesh[i];
    const Vec3 &p0 = t.m_pNavMesh->m_pVertices[tri.aiVertex[0]], &p1 = t.m_pNavMesh->m_pVertices[tri.aiVertex[1]],
               &p2 = t.m_pNavMesh->m_pVertices[tri.aiVertex[2]];
    *point = Vec3Add(p0, Vec3Add(Vec3Scale(Vec3Subtract(p1, p0), u), Vec3Scale(Vec3Subtract(p2, p0), v)));
    *triangle = i;
    return 1;
  }
  *point = Vec3{PICK_FAR_AWAY, PICK_FAR_AWAY, PICK_FAR_AWAY};
  // When the grid is missed too, point keeps the far-away value and triangle is not written.
  if (!t.PickHeightGridFromCursor(point)) return 0;
  *triangle = FindTriangleBlockScan(t, point->x, point->z);
  // A point on the grid with no triangle under it counts as a miss, although point has been set by
  // then.
  return *triangle != -1;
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
// A second map that shares the zone's folder and device but has its own terrain. It writes three
// block models and their definitions, loads those, and then loads a map that places them.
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
      // The three blocks are 80, 160 and 240 units wide and 50, 150 and 250 high.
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
    // Writes 13 definition files: the doodad one holds the three records, the others are empty.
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
      // Takes the three definitions in turn, 200 props of each, standing 0 to 6 units above the
      // flat ground.
      p.def = 50100 + i % 3;
      p.x = u(rng);
      p.z = u(rng);
      p.y = float(i % 7);
      spec.props.push_back(p);
    }
    if (!map_writer::WriteMapFolder(zone.dir.m_path, "props", map_writer::MakeMap(spec))) return;
    terrain = new BCTerrain;
    // Requires all 600 props to count as solid, as the timings would otherwise describe a smaller
    // list.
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
  // The zone is finished before this object is, so at exit this one is destroyed first, while the
  // folder and device it uses still exist.
  static PropZone zone(TheZone());
  return zone;
}

// Baseline times left behind for the benchmarks that compare with them. Each baseline is
// registered ahead of its counterpart so that it runs first; a value still 0 means it was filtered
// out, and the ratio is then omitted.
double g_fLinearHeightNs = 0, g_fLinearPickNs = 0, g_fListWalkPropNs = 0;
double g_afBlockScanHeightNs[kMeshCount] = {}, g_afBlockScanPickNs[kMeshCount] = {};

double NsSince(std::chrono::steady_clock::time_point t0) {
  return double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
}

// The mean time in nanoseconds of one pass of height over the zone's points.
template <typename Height>
double TimeHeights(benchmark::State& state, const Zone& z, Height height) {
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    float sum = 0;
    for (const Vec3& p : z.points) sum += height(p.x, p.z);
    // Using the sum keeps the compiler from dropping the height calls.
    benchmark::DoNotOptimize(sum);
    ns += NsSince(t0);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kHeightQueries);
  return ns / double(state.iterations());
}

// The mean time in nanoseconds of one pass of pick over the zone's cursors.
template <typename Pick>
double TimePicks(benchmark::State& state, const Zone& z, Pick pick) {
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    int hits = 0;
    for (const auto& c : z.cursors) {
      // The picks take no cursor argument and read it from these globals. Setting them is inside
      // the timed part, but costs the same for each pick compared.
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
  BCTerrain& t = *z.terrain[kLargest];
  // BM_GetHeight divides this time by its own for x_linear. The fallback to the grid is the one
  // HeightBlockScan uses, so that the two differ in the triangle search.
  g_fLinearHeightNs = TimeHeights(state, z, [&](float x, float zz) {
    const int tri = FindTriangleLinear(t, x, zz);
    return tri == -1 ? float(t.GetGridHeight(int(x), int(zz))) : t.GetNavTriHeight(x, zz, tri);
  });
}
BENCHMARK(BM_HeightLinear)->Unit(benchmark::kMillisecond);

static void BM_HeightBlockScan(benchmark::State& state) {
  Zone& z = TheZone();
  if (!z.ready) return state.SkipWithError("the bench zone did not load");
  // The same slot picks the terrain here and stores the time, so BM_GetHeight finds the baseline
  // of its own mesh.
  const int m = MeshSlot(state.range(0));
  BCTerrain& t = *z.terrain[m];
  g_afBlockScanHeightNs[m] = TimeHeights(state, z, [&](float x, float zz) { return HeightBlockScan(t, x, zz); });
}
BENCHMARK(BM_HeightBlockScan)->Arg(4032)->Arg(16000)->Arg(65024)->Unit(benchmark::kMillisecond);

static void BM_GetHeight(benchmark::State& state) {
  Zone& z = TheZone();
  if (!z.ready) return state.SkipWithError("the bench zone did not load");
  const int m = MeshSlot(state.range(0));
  BCTerrain& t = *z.terrain[m];
  // The cells find the triangle the block scan finds (and, on the largest
  // mesh, the scan of every triangle), and the same height.
  for (const Vec3& p : z.points) {
    const int tri = t.GetNavIndex(p.x, p.z);
    // Heights are compared exactly, without a tolerance. The check runs before the timed loop and
    // adds nothing to the result.
    if (tri != FindTriangleBlockScan(t, p.x, p.z) || t.GetHeight(p.x, p.z) != HeightBlockScan(t, p.x, p.z))
      return state.SkipWithError("the cells differ from the block scan");
    if (m == kLargest && tri != FindTriangleLinear(t, p.x, p.z))
      return state.SkipWithError("the cells differ from the linear scan");
  }
  const double ns = TimeHeights(state, z, [&](float x, float zz) { return t.GetHeight(x, zz); });
  // Old time over new: 40 ms against 5 ms reads 8, so above 1 the cells are faster.
  if (g_afBlockScanHeightNs[m] > 0) state.counters["x_block_scan"] = g_afBlockScanHeightNs[m] / ns;
  if (m == kLargest && g_fLinearHeightNs > 0) state.counters["x_linear"] = g_fLinearHeightNs / ns;
  state.counters["bytes_per_triangle"] = double(t.m_navBlockGrid.MemoryBytes()) / kMeshes[m].triangles;
}
BENCHMARK(BM_GetHeight)->Arg(4032)->Arg(16000)->Arg(65024)->Unit(benchmark::kMillisecond);

static void BM_PickGroundLinear(benchmark::State& state) {
  Zone& z = TheZone();
  if (!z.ready) return state.SkipWithError("the bench zone did not load");
  BCTerrain& t = *z.terrain[kLargest];
  g_fLinearPickNs = TimePicks(state, z, [&](Vec3* point, int* tri) { return PickGroundLinear(t, point, tri); });
}
BENCHMARK(BM_PickGroundLinear)->Unit(benchmark::kMillisecond);

static void BM_PickGroundBlockScan(benchmark::State& state) {
  Zone& z = TheZone();
  if (!z.ready) return state.SkipWithError("the bench zone did not load");
  const int m = MeshSlot(state.range(0));
  BCTerrain& t = *z.terrain[m];
  g_afBlockScanPickNs[m] =
      TimePicks(state, z, [&](Vec3* point, int* tri) { return PickGroundBlockScan(t, z.pickBefore[m], point, tri); });
}
BENCHMARK(BM_PickGroundBlockScan)->Arg(4032)->Arg(16000)->Arg(65024)->Arg(250000)->Unit(benchmark::kMillisecond);

static void BM_PickGround(benchmark::State& state) {
  Zone& z = TheZone();
  if (!z.ready) return state.SkipWithError("the bench zone did not load");
  const int m = MeshSlot(state.range(0));
  BCTerrain& t = *z.terrain[m];
  // The picks answer alike: the same point and triangle as the old path
  // (and, on the largest mesh, the same triangle as the linear one).
  for (const auto& c : z.cursors) {
    g_wMouseX = uint16_t(c.first);
    g_wMouseY = uint16_t(c.second);
    Vec3 a, b;
    // A start value that is neither an index nor the -1 of a failed search. The old path leaves it
    // in place when the grid is missed, so the comparison of ta and tb covers that case as well.
    int ta = -2, tb = -2;
    const int ha = t.PickGround(&a, &ta);
    if (ha != PickGroundBlockScan(t, z.pickBefore[m], &b, &tb) || ta != tb || a.x != b.x || a.y != b.y || a.z != b.z)
      return state.SkipWithError("the pick differs from the old one");
    // Only the result and the triangle are compared here: the linear pick adds up its point in
    // another order and may round differently.
    if (m == kLargest && (ha != PickGroundLinear(t, &b, &tb) || ta != tb))
      return state.SkipWithError("the pick differs from the linear one");
  }
  const double ns = TimePicks(state, z, [&](Vec3* point, int* tri) { return t.PickGround(point, tri); });
  if (g_afBlockScanPickNs[m] > 0) state.counters["x_block_scan"] = g_afBlockScanPickNs[m] / ns;
  if (m == kLargest && g_fLinearPickNs > 0) state.counters["x_linear"] = g_fLinearPickNs / ns;
  // Divided by all triangles of the mesh, though just a third are flagged.
  state.counters["bytes_per_triangle"] = double(t.m_groundPickIndex.MemoryBytes()) / kMeshes[m].triangles;
}
BENCHMARK(BM_PickGround)->Arg(4032)->Arg(16000)->Arg(65024)->Arg(250000)->Unit(benchmark::kMillisecond);

static void BM_PropTopListWalk(benchmark::State& state) {
  PropZone& z = ThePropZone();
  if (!z.ready) return state.SkipWithError("the prop map did not load");
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    float sum = 0;
    for (const Vec3& p : z.points) {
      // Reset for each query, so a miss cannot carry over the previous height.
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
    // Both start at the same value, so a function that writes a height on a miss where the other
    // does not would show up as a difference.
    float a = -1, b = -1;
    const int ha = z.terrain->GetDoodadTopHeight(p.x, p.z, 0, &a);
    const int hb = z.terrain->GetDoodadTopHeightByListWalk(p.x, p.z, &b);
    if (ha != hb || a != b) return state.SkipWithError("the cell index differs from the list walk");
    hits += ha;
  }
  // If all queries missed, the comparison above would pass without having tested a single height.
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
  // Number of the 10,000 points that lie over a prop, counted in the check above.
  state.counters["hits"] = hits;
  if (g_fListWalkPropNs > 0) state.counters["x_list_walk"] = g_fListWalkPropNs / (ns / double(state.iterations()));
}
BENCHMARK(BM_PropTopCellIndex)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
