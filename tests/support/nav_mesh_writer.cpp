/*
 * Builds navigation meshes and serialises them. GridMesh makes the vertices and triangles,
 * LinkNeighbours fills in the neighbour indices, IndexBlocks derives the per-block triangle lists,
 * and NavBytes writes the result. The two middle steps work in place on the same NavFile and need
 * final geometry, but not each other. NavBytes computes nothing itself, so a step left out shows
 * up in the bytes as default values or empty lists.
 */
#include "support/nav_mesh_writer.h"

#include <algorithm>
#include <map>
#include <utility>

#include "support/le_bytes.h"

namespace nav_writer {
namespace {
// 12 bytes of vertices, 6 of neighbours, 3 of flags and 3 of padding make the 24-byte record,
// which door blocks reuse.
void PutTriangle(std::string& out, const Triangle& t) {
  for (int32_t v : t.v) PutLe32(out, uint32_t(v));
  for (int16_t n : t.n) PutLe16(out, uint16_t(n));
  PutLe8(out, t.flag);
  PutLe8(out, t.flag2[0]);
  PutLe8(out, t.flag2[1]);
  for (int i = 0; i < 3; ++i) PutLe8(out, 0);
}
}  // namespace

std::string NavBytes(const NavFile& file) {
  std::string out;
  PutLe32(out, uint32_t(file.vertices.size()));
  for (const Vertex& v : file.vertices) {
    PutLeF32(out, v.x);
    PutLeF32(out, v.y);
    PutLeF32(out, v.z);
  }
  PutLe32(out, uint32_t(file.triangles.size()));
  for (const Triangle& t : file.triangles) PutTriangle(out, t);
  PutLe32(out, uint32_t(file.list.size()));
  for (uint16_t i : file.list) PutLe16(out, i);
  // No block count is stored, so a reader has to know it from the map's size.
  for (const Block& b : file.blocks) {
    PutLe16(out, b.count);
    PutLe16(out, b.start);
  }
  // Without hasDoors the section is missing altogether; with it and no doors, a zero count is
  // still written.
  if (file.hasDoors) {
    PutLe32(out, uint32_t(file.doors.size()));
    for (const DoorBlock& d : file.doors) {
      PutLe32(out, d.doorId);
      PutLe32(out, uint32_t(d.tris.size()));
      for (const DoorTriangle& t : d.tris) {
        PutLe32(out, t.index);
        PutTriangle(out, t.tri);
      }
    }
  }
  return out;
}

NavFile GridMesh(int cellsX, int cellsZ, float cell, float x0, float z0, const std::function<bool(int c, int r)>& keep,
                 const std::function<float(float x, float z)>& height) {
  NavFile f;
  // Corners of dropped cells get vertices too, which keeps the index formula in at() valid for any
  // keep function.
  for (int j = 0; j <= cellsZ; ++j)
    for (int i = 0; i <= cellsX; ++i) {
      const float x = x0 + cell * float(i), z = z0 + cell * float(j);
      f.vertices.push_back({x, height ? height(x, z) : 0.0f, z});
    }
  auto at = [&](int i, int j) { return int32_t(j * (cellsX + 1) + i); };
  for (int r = 0; r < cellsZ; ++r)
    for (int c = 0; c < cellsX; ++c) {
      if (keep && !keep(c, r)) continue;
      Triangle a, b;
      // For cellsX = 2, cell (0, 0) gives (3, 4, 0) and (4, 1, 0). The diagonal runs 4 to 0 in one
      // and 0 to 4 in the other, which is the opposition LinkNeighbours looks for.
      a.v[0] = at(c, r + 1), a.v[1] = at(c + 1, r + 1), a.v[2] = at(c, r);
      b.v[0] = at(c + 1, r + 1), b.v[1] = at(c + 1, r), b.v[2] = at(c, r);
      f.triangles.push_back(a);
      f.triangles.push_back(b);
    }
  return f;
}

// Edge k runs from v[k] to the next corner. Triangles wound alike meet a shared edge in opposite
// directions, so each edge looks for its reverse among those still waiting. In the example above,
// edge 1 of the first triangle pairs with edge 2 of the second. Unpaired edges keep the n they
// had, -1 by default.
void LinkNeighbours(NavFile& file) {
  std::map<std::pair<int32_t, int32_t>, std::pair<int, int>> edges;
  for (size_t t = 0; t < file.triangles.size(); ++t)
    for (int k = 0; k < 3; ++k) {
      Triangle& tri = file.triangles[t];
      const int32_t a = tri.v[k], b = tri.v[(k + 1) % 3];
      auto other = edges.find({b, a});
      if (other != edges.end()) {
        // Indices above 32767 keep their 16 bits in the signed field: 40000 is held as -25536 and
        // written as 40000 again.
        tri.n[k] = int16_t(uint16_t(other->second.first));
        file.triangles[size_t(other->second.first)].n[other->second.second] = int16_t(uint16_t(t));
        edges.erase(other);
      } else {
        edges[{a, b}] = {int(t), k};
      }
    }
}

void IndexBlocks(NavFile& file, int tiles) {
  // Integer division: 32 tiles give 2 x 2 blocks, fewer than 16 give none.
  const int blocks = tiles / 16;
  const float size = 2048.0f;
  file.list.clear();
  file.blocks.assign(size_t(blocks) * size_t(blocks), Block{});
  for (int bx = 0; bx < blocks; ++bx)
    for (int bz = 0; bz < blocks; ++bz) {
      Block& b = file.blocks[size_t(bx * blocks + bz)];
      b.start = uint16_t(file.list.size());
      const float lx = size * float(bx), hx = lx + size, lz = size * float(bz), hz = lz + size;
      for (size_t t = 0; t < file.triangles.size(); ++t) {
        float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        for (int32_t v : file.triangles[t].v) {
          const Vertex& p = file.vertices[size_t(v)];
          minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
          minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
        // The comparisons are strict, so a triangle touching x = 2048 is listed on both sides.
        // Only bounding boxes are tested, so a slanted triangle may be listed for a block it
        // merely comes near.
        if (maxX < lx || minX > hx || maxZ < lz || minZ > hz) continue;
        file.list.push_back(uint16_t(t));
        ++b.count;
      }
    }
}

}  // namespace nav_writer
