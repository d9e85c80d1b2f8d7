// Writes a map's navigation mesh file (".NAM") from the format's table, all
// little-endian with no header:
//   u32 vertex count, vertices {f32 x, y, z}
//   u32 triangle count, triangles of 24 bytes: i32 vertex[3],
//       i16 neighbour[3], u8 flag, u8 flag2[2], 3 zero bytes
//   u32 block list length, u16 triangle indices
//   per block (bx outer, bz inner; blocks = tiles / 16): u16 count, u16 start
//   door blocks (siege map): u32 count, per block u32 door id, u32 n,
//       n x {u32 triangle index, 24-byte triangle}
// Also builds meshes for fixtures: a grid of square cells split in two
// triangles (wound with negative XZ area), edge links and the block index.
// It includes nothing of the client.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nav_writer {

struct Vertex {
  float x = 0, y = 0, z = 0;
};
struct Triangle {
  int32_t v[3] = {0, 0, 0};
  int16_t n[3] = {-1, -1, -1};
  uint8_t flag = 0;
  uint8_t flag2[2] = {0, 0};
};
struct DoorTriangle {
  uint32_t index = 0;
  Triangle tri;
};
struct DoorBlock {
  uint32_t doorId = 0;
  std::vector<DoorTriangle> tris;
};
struct Block {
  uint16_t count = 0;
  uint16_t start = 0;
};

struct NavFile {
  std::vector<Vertex> vertices;
  std::vector<Triangle> triangles;
  std::vector<uint16_t> list;
  std::vector<Block> blocks;  // bx * blocksZ + bz, written in that order
  bool hasDoors = false;
  std::vector<DoorBlock> doors;
};

std::string NavBytes(const NavFile& file);

// cellsX x cellsZ square cells of side cell from (x0, z0); cell (c, r) is
// kept when keep(c, r). Each kept cell gives two triangles, in order:
// {(x, z+s), (x+s, z+s), (x, z)} and {(x+s, z+s), (x+s, z), (x, z)}.
// height(x, z) gives the vertices' y. Links and blocks are not made.
NavFile GridMesh(int cellsX, int cellsZ, float cell, float x0, float z0,
                 const std::function<bool(int c, int r)>& keep = nullptr,
                 const std::function<float(float x, float z)>& height = nullptr);
// The index of the first triangle of cell (c, r) in a GridMesh where every
// cell is kept.
inline int GridTriangle(int cellsX, int c, int r) { return 2 * (r * cellsX + c); }
// Links every pair of triangles sharing an edge (by vertex index).
void LinkNeighbours(NavFile& file);
// The block index of a map of tiles x tiles: every triangle whose XZ
// bounds overlap a 2048-unit block (edges included) is listed for it.
void IndexBlocks(NavFile& file, int tiles);

}  // namespace nav_writer
