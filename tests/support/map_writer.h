// Writes a map's files for fixtures and the sample world, byte by byte from
// the files' own tables (all little-endian, no padding):
//   .SCE  108 bytes: version, W, H, TX, TZ, auxiliary count, 3 reserved,
//         water flag, water level (f32), 16 reserved
//   .HMF  W*H f32, the first row the far edge (z = 128*(H-1))
//   .PTI  TX*TZ cells of 19 bytes: u8 layer count, 9 x i16 texture ids;
//         cell (c, r) at index r*TX + c, rows from z = 0
//   .BSE  (4TX)*(4TZ) texels as bytes B, G, R, A
//   .ALP  u32 slot count, one flag byte per slot, a (2TX)*(2TZ) map per
//         flagged slot
//   .NDF  i32 version, i32 p, p x {i32 def, f32 x, y, z, angle, scale},
//         i32 m, m x {i32 def, f32 x, y, z, angle}, i32 k,
//         k x {i32 def, f32 x, y, z, i32 unused}
//   <map>_tile.RES  keyed by texture id: u8 alpha layer, u32 L, L bytes
// It includes nothing of the client.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace map_writer {

struct Scene {
  int32_t version = 101;
  int32_t width = 3;
  int32_t height = 3;
  int32_t tilesX = 2;
  int32_t tilesZ = 2;
  int32_t auxCount = 0;
  int32_t water = 0;
  float waterLevel = 0.0f;
};
std::string SceneBytes(const Scene& scene);

// Samples in file order.
std::string HeightBytes(const std::vector<float>& samples);

struct Cell {
  uint8_t layers = 0;
  std::array<int16_t, 9> ids = {};
};
// Cells in file order (index r*TX + c).
std::string TileBytes(const std::vector<Cell>& cells);

// ARGB colours in texel order, written B, G, R, A.
std::string BaseBytes(const std::vector<uint32_t>& argb);

// count: the stored slot count; flags: one per slot (count of them);
// maps: the alpha maps that follow, in order.
std::string AlphaBytes(uint32_t count, const std::vector<uint8_t>& flags, const std::vector<std::string>& maps);

struct Prop {
  int32_t def = 0;
  float x = 0, y = 0, z = 0, angle = 0, scale = 1.0f;
};
struct Npc {
  int32_t def = 0;
  float x = 0, y = 0, z = 0, angle = 0;
};
struct Monster {
  int32_t def = 0;
  float x = 0, y = 0, z = 0;
  int32_t unused = 0;
};
std::string ObjectBytes(int32_t version, const std::vector<Prop>& props, const std::vector<Npc>& npcs,
                        const std::vector<Monster>& monsters);

struct TileTexture {
  uint32_t key = 0;
  uint8_t alphaLayer = 0;
  std::string name;
};
std::string TileListBytes(const std::vector<TileTexture>& textures);

// A whole map, built from a few choices.
struct MapSpec {
  int tiles = 2;  // TX = TZ
  // Height at corner (i, j), x = 128 i, z = 128 j.
  std::function<float(int i, int j)> height = [](int, int) { return 0.0f; };
  int32_t water = 0;
  float waterLevel = 0.0f;
  // Cell (c, r) with rows from z = 0; default: no layers.
  std::function<Cell(int c, int r)> cell = [](int, int) { return Cell{}; };
  uint32_t baseColour = 0xFF406030u;
  // Alpha maps by slot (empty: slot without map); the stored count is the
  // vector's size.
  std::vector<std::function<uint8_t(int x, int y)>> alpha;
  int32_t objectVersion = 100;
  std::vector<Prop> props;
  std::vector<Npc> npcs;
  std::vector<Monster> monsters;
  std::vector<TileTexture> tileTextures;
};

struct MapFiles {
  std::string sce, hmf, pti, bse, alp, ndf, tileList;
};
MapFiles MakeMap(const MapSpec& spec);

// The extensions of the six map files, in the loader's order.
extern const char* const kMapExtensions[6];
// The bytes of one of the six by extension ("SCE" ...).
std::string& FileByExtension(MapFiles& files, const std::string& extension);

// Writes root/MAP/<name>.<EXT> and root/MAP/<name>_tile.RES; 1 on success.
int WriteMapFolder(const std::string& root, const std::string& name, const MapFiles& files);
// The files as they are named inside a map pack ("<name>.SCE", ...).
std::vector<std::pair<std::string, std::string>> MapPackEntries(const std::string& name, const MapFiles& files);

}  // namespace map_writer
