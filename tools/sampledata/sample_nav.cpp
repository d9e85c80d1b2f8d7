/*
 * Builds one navigation mesh and one passability grid over the same 8192-unit ground and writes
 * both under two map names. Walkable decides for both, sampled at cell centres: 128-unit cells in
 * the mesh, 32-unit cells in the grid, so the grid follows the pond's round edge more closely.
 */
#include "sample_nav.h"

#include <fstream>
#include <string>

#include "sample_zone_30.h"
#include "support/nav_mesh_writer.h"
#include "support/path_grid_writer.h"

namespace fs = std::filesystem;

namespace {
constexpr int kTiles = 64;
constexpr float kSize = 128.0f * kTiles;  // 8192 units
constexpr float kCell = 128.0f;
constexpr int kCells = int(kSize / kCell);
constexpr int kGridCells = int(kSize) / 32;

// Off the central plateau, where the tests click.
bool InPond(float x, float z) {
  const float dx = x - 2304.0f, dz = z - 5888.0f;
  return dx * dx + dz * dz < 384.0f * 384.0f;
}
// Half-open bounds on the mesh's cell lines: the wall takes column 44 (5632 / 128) and rows 8 to
// 19, so mesh and grid agree on it exactly.
bool InWall(float x, float z) { return x >= 5632.0f && x < 5760.0f && z >= 1024.0f && z < 2560.0f; }
bool Walkable(float x, float z) { return !InPond(x, z) && !InWall(x, z); }
bool OnRamp(float x, float z) { return x >= 5888.0f && x <= 6400.0f && z >= 3840.0f && z <= 4352.0f; }
float RampHeight(float x, float z) { return OnRamp(x, z) ? (x - 5888.0f) * (80.0f / 512.0f) : 0.0f; }

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}
}  // namespace

void WriteSampleNav(const fs::path& root) {
  nav_writer::NavFile mesh = nav_writer::GridMesh(
      kCells, kCells, kCell, 0, 0,
      [](int c, int r) { return Walkable((float(c) + 0.5f) * kCell, (float(r) + 0.5f) * kCell); }, RampHeight);
  for (nav_writer::Triangle& t : mesh.triangles) {
    float x = 0, z = 0;
    for (int32_t v : t.v) {
      x += mesh.vertices[size_t(v)].x / 3.0f;
      z += mesh.vertices[size_t(v)].z / 3.0f;
    }
    // Judged by the centroid, because corners on the ramp's border also belong to triangles
    // outside it.
    if (OnRamp(x, z)) t.flag = 1;
  }
  // Both calls change the mesh, so they must come before NavBytes turns it into bytes.
  nav_writer::LinkNeighbours(mesh);
  nav_writer::IndexBlocks(mesh, kTiles);
  const std::string navBytes = nav_writer::NavBytes(mesh);

  // File rows count from the far edge.
  const std::string bits = path_writer::GridBits(kGridCells, kGridCells, [](int x, int z) {
    // File row 0 samples z 8176 (255 * 32 + 16), the farthest row's centre.
    return !Walkable(float(x * 32 + 16), float((kGridCells - 1 - z) * 32 + 16));
  });
  // Zone 30's map shares the valley's ground.
  for (const std::string name : {"valley_hunt1", SAMPLE_ZONE_30_MAP}) {
    Write(root / "MAP" / (name + ".NAM"), navBytes);
    Write(root / "MAP" / (name + ".PTH"), path_writer::PathBytes(bits));
  }
}
