/*
 * Fills a fixed table of tile records from a resource file, then makes a tile's texture on
 * request. Loading stores only names, keys and values; MakeDetailTextute later reads the picture
 * by the stored name, and GetTetailTexture answers null until that has worked.
 */
#include "world/detail_tile_def.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "core/files/res_file.h"
#include "core/util/mem_reader.h"
#include "core/util/string_hash.h"
#include "engine/device/graphics_device.h"
#include "platform/gfx/texture_loader.h"

BCDetailTileDef g_detailTileDefs[DETAIL_TILE_COUNT];

void BCDetailTileDef::Clear() {
  if (m_pTexture) m_pTexture->Release();
  m_pTexture = nullptr;
  m_iNameHash = 0;
  m_szName[0] = 0;
  m_iKey = 0;
  m_byValue = 0;
}

int BCDetailTileDef::MakeTexture(const uint8_t* alphas) {
  char path[MAX_FILE_NAME_LEN];
  std::snprintf(path, sizeof path, "%s%s", DETAIL_TILE_FOLDER, m_szName);
  GfxDevice* device = GfxGetDevice();
  uint32_t size = 0;
  uint8_t* bytes = m_szName[0] ? LoadWholeFile(path, &size) : nullptr;
  GfxTexture* texture = nullptr;
  if (device && bytes) {
    GfxTextureLoadParams params;
    params.Width = params.Height = DETAIL_TILE_SIDE;
    params.MipLevels = 1;
    params.Format = GFX_FMT_A8R8G8B8;
    if (GfxCreateTextureFromFileInMemoryEx(device, bytes, size, params, nullptr, &texture) != GFX_OK) texture = nullptr;
  }
  // The file's bytes are needed only for decoding, so they go on success and failure alike.
  delete[] bytes;
  if (texture == nullptr) {
    WriteErrorLog("BCDetailTileDef::MakeTexture[%s] Error", m_szName);
    return 0;
  }
  // The old texture is released only once the new one exists, so a failed load keeps the old one.
  if (m_pTexture) m_pTexture->Release();
  m_pTexture = texture;
  GfxLockedRect locked;
  // Without alphas, or when the lock fails, the picture's own alpha stays and the call still
  // answers 1.
  if (alphas && texture->LockRect(0, &locked, nullptr, 0) == GFX_OK && locked.pBits) {
    for (int y = 0; y < DETAIL_TILE_SIDE; ++y) {
      // Rows are stepped by Pitch, which may exceed the 1024 bytes of 256 texels. Alpha is the
      // fourth byte of a texel; x 5, y 2 takes alphas[517].
      uint8_t* row = static_cast<uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch;
      for (int x = 0; x < DETAIL_TILE_SIDE; ++x) row[x * 4 + 3] = alphas[y * DETAIL_TILE_SIDE + x];
    }
    texture->UnlockRect(0);
  }
  return 1;
}

void ClearDetailTileDefs() {
  for (BCDetailTileDef& d : g_detailTileDefs) d.Clear();
}

int LoadDetailTileDefs() {
  // Cleared first, so a file that does not open leaves an empty table, and skipped records stay
  // empty.
  ClearDetailTileDefs();
  BCResFile file;
  if (!file.OpenRes(DETAIL_TILE_FILE)) return 0;
  uint32_t count = file.GetCount();
  if (count > uint32_t(DETAIL_TILE_COUNT)) {
    WriteErrorLog("Detail Tile Count Too Big");
    count = DETAIL_TILE_COUNT;
  }
  for (uint32_t i = 0; i < count; ++i) {
    BCDetailTileDef& d = g_detailTileDefs[i];
    const uint8_t* body = file.LocateMemByIndex(i);
    if (body == nullptr) continue;
    CMemReader r;
    r.Init(body, int(file.GetCursorEnd() - body));
    uint32_t length = 0;
    // A record is one value byte, a 32-bit name length, then the name without a terminator; 23
    // characters is the longest that fits.
    r.ReadU8(&d.m_byValue);
    r.ReadU32(&length);
    d.m_iKey = int(file.GetKey(i));
    // A name longer than its field, or past its record, is left empty.
    if (!r.m_bError && length < uint32_t(DETAIL_TILE_NAME_SIZE) && r.ReadBytes(d.m_szName, int(length)))
      d.m_szName[length] = 0;
    else
      d.m_szName[0] = 0;
    // The comparison ignores case, so "null" also hashes to 0.
    d.m_iNameHash = strcasecmp(d.m_szName, "NULL") == 0 ? 0 : StringHash(d.m_szName, STRING_HASH_BUCKETS);
  }
  file.Close();
  return 1;
}

int MakeDetailTextute(int id, const uint8_t* alphas) {
  if (id < 0 || id >= DETAIL_TILE_COUNT) {
    WriteErrorLog("MakeDetailTextute - Invaild ID(%d)", id);
    return 0;
  }
  return g_detailTileDefs[id].MakeTexture(alphas);
}

// The table keeps its reference: the pointer holds until the tile is cleared or its texture is
// made again.
GfxTexture* GetTetailTexture(int id) {
  if (id < 0 || id >= DETAIL_TILE_COUNT) {
    WriteErrorLog("GetTetailTexture - Invaild ID(%d)", id);
    return nullptr;
  }
  return g_detailTileDefs[id].m_pTexture;
}
