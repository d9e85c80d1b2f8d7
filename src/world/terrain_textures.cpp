// The terrain's textures: the tile textures named by the map's tile texture
// list, the 50 alpha layers and the base colour texture of the map files.
#include <cstdio>
#include <cstring>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "core/files/pack_file.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_path.h"
#include "platform/gfx/texture_loader.h"
#include "world/map_files.h"
#include "world/terrain.h"

namespace {
// The texture of a tile image in memory: the file's own size and mip
// chain, managed (the default loader); or the 32-bit system-memory copy the
// tile atlas is built from.
GfxTexture* MakeTileTexture(const uint8_t* bytes, uint32_t size, bool systemCopy) {
  GfxDevice* device = GfxGetDevice();
  // A failed read reaches this point as null bytes, so callers can pass a load result straight in
  // and test the returned texture alone.
  if (device == nullptr || bytes == nullptr) return nullptr;
  GfxTextureLoadParams params;
  if (systemCopy) {
    params.Format = GFX_FMT_A8R8G8B8;
    params.Pool = GFX_POOL_SYSTEMMEM;
  }
  GfxTexture* texture = nullptr;
  if (GfxCreateTextureFromFileInMemoryEx(device, bytes, size, params, nullptr, &texture) != GFX_OK) return nullptr;
  return texture;
}

// Fills the record from the tile pack, whose entries are named by file name without the folder;
// path serves just the error line. pSystemCopy stays null on this route.
void LoadTileFromPack(TileTextureRecord& record, const char* name, const char* path) {
  char packName[MAX_FILE_NAME_LEN];
  std::snprintf(packName, sizeof packName, "%s%s", name, TILE_TEXTURE_EXT);
  uint32_t size = 0;
  uint8_t* bytes = ReadFromTerrainTilePack(packName, &size);
  // A name the pack lacks is passed over without a line.
  if (bytes == nullptr) return;
  record.pTexture = MakeTileTexture(bytes, size, false);
  if (record.pTexture == nullptr) WriteErrorLog("Cannot Load[%s]", path);
  delete[] bytes;
}

// Reads a loose tile file. Unlike the pack route, a missing file is logged too, because its null
// bytes give a null texture. The buffer belongs to this function and is freed at the end.
void LoadTileFromFile(TileTextureRecord& record, const char* path) {
  uint32_t size = 0;
  uint8_t* bytes = LoadWholeFile(path, &size);
  record.pTexture = MakeTileTexture(bytes, size, false);
  if (record.pTexture == nullptr) WriteErrorLog("Cannot Load[%s]", path);
  // The atlas copy is decoded a second time from the same bytes, so the buffer has to outlive both
  // calls. Other render paths go without the copy.
  if (bytes && (g_renderPathFlags & RENDER_PATH_BATCHED_TERRAIN)) {
    record.pSystemCopy = MakeTileTexture(bytes, size, true);
    if (record.pSystemCopy == nullptr) WriteErrorLog("Cannot LoadEx Tile[%s]", path);
  }
  delete[] bytes;
}
}  // namespace

// Replaces the tile textures with those of the named map. A name that is too long or a list that
// does not open returns 0 before anything is released, so the previous map's tiles stay. A single
// tile without a texture does not fail the load: the result is still 1.
int BCTerrain::LoadTileTextures(const char* mapName) {
  char listName[MAX_FILE_NAME_LEN];
  // snprintf returns the length the full name needs, so a result equal to the buffer size already
  // means a cut name.
  if (std::snprintf(listName, sizeof listName, "%s%s%s", MAP_FOLDER, mapName ? mapName : "", MAP_TILE_LIST_SUFFIX) >=
      int(sizeof listName))
    return 0;
  BCResFile list;
  if (!list.OpenRes(listName)) return 0;
  for (TileTextureRecord& t : m_tileTex) t.Release();
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    const uint32_t key = list.GetKey(i);
    // The key indexes m_tileTex, so it is checked before the record is touched. Records filled by
    // earlier entries stay loaded when this returns 0.
    if (key >= uint32_t(TILE_TEXTURE_COUNT)) {
      WriteErrorLog("Tile Count Too Big");
      list.Close();
      return 0;
    }
    TileTextureRecord& record = m_tileTex[key];
    // A key listed twice: the later record replaces the earlier.
    record.Release();
    record.iId = int(key);
    const uint8_t* body = list.LocateMemByIndex(i);
    char name[TILE_NAME_MAX_LEN + 1];
    const int nameOk = ParseTileListRecord(body, list.GetCursorEnd(), &record.byAlphaLayer, name);
    // Folds all layers past the table into one marker: with 50 layers, 49 is kept while 50 becomes
    // 0xFF.
    if (record.byAlphaLayer >= ALPHA_LAYER_COUNT) record.byAlphaLayer = TILE_NO_ALPHA_LAYER;
    char path[MAX_FILE_NAME_LEN];
    std::snprintf(path, sizeof path, "%s%s%s", TILE_TEXTURE_FOLDER, name, TILE_TEXTURE_EXT);
    if (!nameOk) {
      // A name that could leave the tile folder, or a record that does not
      // hold its name, gives no texture.
      WriteErrorLog("Cannot Load[%s]", path);
    } else if (g_bPackedMode) {
      LoadTileFromPack(record, name, path);
    } else {
      LoadTileFromFile(record, path);
    }
    // Set even when no texture came out, so it tells that the list had this entry; pTexture must
    // still be tested before use.
    record.byLoaded = 1;
  }
  for (GfxTexture*& t : m_pAlphaLayer) t = nullptr;
  m_pBaseTexture = nullptr;
  list.Close();
  return 1;
}

// Builds one blend layer from 8-bit alphas, width by height without row padding. Null alphas give
// a layer of zeros. The old layer is released first, so a failed creation leaves the slot null.
void BCTerrain::CreateAlphaLayer(int layer, int width, int height, const uint8_t* alphas) {
  GfxDevice* device = GfxGetDevice();
  if (device == nullptr || layer < 0 || layer >= ALPHA_LAYER_COUNT || width <= 0 || height <= 0) return;
  if (m_pAlphaLayer[layer]) {
    m_pAlphaLayer[layer]->Release();
    m_pAlphaLayer[layer] = nullptr;
  }
  GfxTexture* texture = nullptr;
  if (device->CreateTexture(uint32_t(width), uint32_t(height), 1, 0, GFX_FMT_A4R4G4B4, GFX_POOL_MANAGED, &texture) !=
          GFX_OK ||
      texture == nullptr)
    return;
  // From here the slot owns the texture, whether or not the lock below succeeds.
  m_pAlphaLayer[layer] = texture;
  GfxLockedRect locked;
  if (texture->LockRect(0, &locked, nullptr, 0) != GFX_OK || locked.pBits == nullptr) return;
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by the locked pitch in bytes, which may be larger than width * 2.
    uint16_t* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch);
    for (int x = 0; x < width; ++x) {
      // Four bits per channel, the alpha in all four.
      const uint16_t d = alphas ? uint16_t(alphas[size_t(y) * width + x] * 15 / 255) : 0;
      // Alpha 255 gives d = 15 and the texel 0xFFFF; 128 gives 1920 / 255 = 7 and 0x7777; 16 and
      // below give 0, since the division drops the remainder.
      row[x] = uint16_t(d << 12 | d << 8 | d << 4 | d);
    }
  }
  texture->UnlockRect(0);
}

// Copies 32-bit pixels into a new base texture. Null pixels or an empty size return before the old
// texture is released, so it stays in use.
void BCTerrain::CreateBaseTexture(const uint8_t* pixels, int width, int height) {
  GfxDevice* device = GfxGetDevice();
  if (device == nullptr || pixels == nullptr || width <= 0 || height <= 0) return;
  if (m_pBaseTexture) {
    m_pBaseTexture->Release();
    m_pBaseTexture = nullptr;
  }
  GfxTexture* texture = nullptr;
  if (device->CreateTexture(uint32_t(width), uint32_t(height), 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &texture) !=
          GFX_OK ||
      texture == nullptr) {
    std::printf("CREATE BASE TEX FAIL\n");
    std::fflush(stdout);
    return;
  }
  m_pBaseTexture = texture;
  GfxLockedRect locked;
  if (texture->LockRect(0, &locked, nullptr, 0) != GFX_OK || locked.pBits == nullptr) return;
  // The source rows lie back to back while the texture's rows are a pitch apart, hence a copy row
  // by row instead of one block.
  const size_t rowBytes = size_t(width) * BASE_TEXEL_SIZE;
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch, pixels + size_t(y) * rowBytes,
                rowBytes);
  texture->UnlockRect(0);
}

// Releases what the loaders above created. The pointers are cleared as well, so a second call
// finds nothing to release.
void BCTerrain::FreeTileTextures() {
  for (TileTextureRecord& t : m_tileTex) t.Release();
  for (GfxTexture*& t : m_pAlphaLayer) {
    if (t) t->Release();
    t = nullptr;
  }
  if (m_pBaseTexture) m_pBaseTexture->Release();
  m_pBaseTexture = nullptr;
}
