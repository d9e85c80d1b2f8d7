// The layouts and limits of a map's files. A map is a set of files that
// share the map name and differ in extension, under ".\MAP\" (or, in packed
// mode, taken whole from the map packs). All fields are little-endian and
// packed; no file has a magic number.
//
//   .SCE  108-byte scene header (27 words, table below)
//   .HMF  W*H f32 heights; row 0 of the file is the far edge z = 128*(H-1)
//   .PTI  TX*TZ tile cells of 19 bytes, cell (c, r) at index r*TX + c
//   .BSE  (4TX)*(4TZ) texels B, G, R, A, rows from the far edge
//   .ALP  u32 slot count n, n flag bytes, then a (2TX)*(2TZ) alpha map per
//         slot whose flag is non-zero, in slot order
//   .NDF  i32 version, i32 p, p 24-byte props, i32 m, m 20-byte NPCs,
//         i32 k, k 20-byte monsters
//   <map>_tile.RES  keyed by tile texture id: u8 alpha layer, u32 name
//         length L, L name bytes (no terminator)
#pragma once

#include <cstdint>

// File extensions, in the order the zone loader reads them.
inline constexpr const char* MAP_FOLDER = ".\\MAP\\";
inline constexpr const char* MAP_EXT_SCENE = "SCE";
inline constexpr const char* MAP_EXT_HEIGHTS = "HMF";
inline constexpr const char* MAP_EXT_TILES = "PTI";
inline constexpr const char* MAP_EXT_BASE = "BSE";
inline constexpr const char* MAP_EXT_ALPHA = "ALP";
inline constexpr const char* MAP_EXT_OBJECTS = "NDF";
inline constexpr const char* MAP_TILE_LIST_SUFFIX = "_tile";
inline constexpr const char* TILE_TEXTURE_FOLDER = ".\\img\\tertile\\";
inline constexpr const char* TILE_TEXTURE_EXT = ".dds";

// Geometry.
inline constexpr int MAP_TILE_SIZE = 128;  // world units per tile edge
// Tile counts per side: a power of two in this range, the same along x and
// z (the level of detail and the quadtrees split the map in halves).
inline constexpr int MAP_MIN_TILES = 2;
inline constexpr int MAP_MAX_TILES = 1024;
inline constexpr int MAP_MAX_NAME_LEN = 79;  // room of the terrain's name field

// .SCE
inline constexpr int SCENE_HEADER_SIZE = 108;
inline constexpr int SCENE_OFF_VERSION = 0;
inline constexpr int SCENE_OFF_WIDTH = 4;   // W, height samples per row
inline constexpr int SCENE_OFF_HEIGHT = 8;  // H, rows of samples
inline constexpr int SCENE_OFF_TILES_X = 12;
inline constexpr int SCENE_OFF_TILES_Z = 16;
inline constexpr int SCENE_OFF_AUX_COUNT = 20;
inline constexpr int SCENE_OFF_WATER_FLAG = 36;
inline constexpr int SCENE_OFF_WATER_LEVEL = 40;
inline constexpr int SCENE_TOOL_VERSION = 101;

struct MapSceneHeader {
  int32_t iVersion;
  int32_t iWidth;   // W = TX + 1
  int32_t iHeight;  // H = TZ + 1
  int32_t iTilesX;
  int32_t iTilesZ;
  int32_t iAuxCount;
  int32_t aReserved1[3];
  int32_t bWater;
  float fWaterLevel;
  int32_t aReserved2[16];
};
static_assert(sizeof(MapSceneHeader) == SCENE_HEADER_SIZE, "the scene header is 108 bytes on disk");

// .PTI
inline constexpr int TILE_CELL_SIZE = 19;
inline constexpr int TILE_MAX_LAYERS = 9;
inline constexpr int TILE_TEXTURE_COUNT = 200;  // tile texture ids 0 .. 199

// Kept in its 19-byte file layout (the terrain holds TX*TZ of them), so
// its ids are unaligned: read and write them by value, never by reference.
#pragma pack(push, 1)
struct MapTileCell {
  uint8_t byLayerCount;
  int16_t aTexId[TILE_MAX_LAYERS];
};
#pragma pack(pop)
static_assert(sizeof(MapTileCell) == TILE_CELL_SIZE, "a tile cell is 19 bytes on disk");

// .BSE: texels per tile edge and bytes per texel.
inline constexpr int BASE_TEXELS_PER_TILE = 4;
inline constexpr int BASE_TEXEL_SIZE = 4;

// .ALP: alpha texels per tile edge; only the first 50 slots have layers.
inline constexpr int ALPHA_TEXELS_PER_TILE = 2;
inline constexpr int ALPHA_LAYER_COUNT = 50;

// .NDF
inline constexpr int OBJECT_FILE_VERSION = 100;
inline constexpr int PROP_RECORD_SIZE = 24;
inline constexpr int NPC_RECORD_SIZE = 20;
inline constexpr int MONSTER_RECORD_SIZE = 20;

struct MapPropRecord {
  int32_t iDefId;
  float fX, fY, fZ;
  float fAngle;
  float fScale;
};
struct MapNpcRecord {
  int32_t iDefId;
  float fX, fY, fZ;
  float fAngle;
};
struct MapMonsterRecord {
  int32_t iDefId;
  float fX, fY, fZ;
  int32_t iUnused;
};
static_assert(sizeof(MapPropRecord) == PROP_RECORD_SIZE && sizeof(MapNpcRecord) == NPC_RECORD_SIZE &&
                  sizeof(MapMonsterRecord) == MONSTER_RECORD_SIZE,
              "object file records keep their sizes");

// Tile texture list.
inline constexpr int TILE_NAME_MAX_LEN = 63;  // characters of a tile texture name
