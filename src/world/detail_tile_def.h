// Detail tile definitions: a table of 8 blended detail textures read from
// ".\RES\DETAIL". The table is built at start-up and cleared; the terrain
// draws none of them today.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"

inline constexpr int DETAIL_TILE_COUNT = 8;
inline constexpr int DETAIL_TILE_NAME_SIZE = 24;
inline constexpr int DETAIL_TILE_SIDE = 256;
inline constexpr const char* DETAIL_TILE_FILE = ".\\RES\\DETAIL";
inline constexpr const char* DETAIL_TILE_FOLDER = ".\\IMG\\TERRAIN\\";

class BCDetailTileDef {
 public:
  BCDetailTileDef() = default;
  ~BCDetailTileDef() { Clear(); }
  BCDetailTileDef(const BCDetailTileDef&) = delete;
  BCDetailTileDef& operator=(const BCDetailTileDef&) = delete;

  void Clear();
  // A 256 x 256 A8R8G8B8 texture of the picture ".\IMG\TERRAIN\" + name,
  // each texel's alpha replaced by the next of the 65536 alphas. 0 logged
  // when the picture does not load.
  int MakeTexture(const uint8_t* alphas);

  int m_iNameHash = 0;  // StringHash(name, 7919); 0 for "NULL"
  char m_szName[DETAIL_TILE_NAME_SIZE] = {};
  int m_iKey = 0;
  uint8_t m_byValue = 0;
  GfxTexture* m_pTexture = nullptr;
};

extern BCDetailTileDef g_detailTileDefs[DETAIL_TILE_COUNT];

// Reads the table; 0 when the file does not open. Records past the eighth
// are not read ("Detail Tile Count Too Big").
int LoadDetailTileDefs();
void ClearDetailTileDefs();
// Ids 0 to 7; another id is logged and does nothing.
int MakeDetailTextute(int id, const uint8_t* alphas);
GfxTexture* GetTetailTexture(int id);
