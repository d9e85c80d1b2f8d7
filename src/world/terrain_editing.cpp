// The map editor's texture operations: painting into the base texture and
// the alpha layers, saving them in the .BSE and .ALP layouts, and the
// average colour of a tile texture. The client itself never calls them.
#include <cstring>
#include <vector>

#include "core/files/file_access.h"
#include "world/terrain.h"

namespace {
// The size of level 0, or 0 x 0.
void LevelSize(GfxTexture* t, int* width, int* height) {
  *width = *height = 0;
  GfxSurfaceDesc desc;
  if (t && t->GetLevelDesc(0, &desc) == GFX_OK) {
    *width = int(desc.Width);
    *height = int(desc.Height);
  }
}

uint16_t AlphaTexel(uint8_t alpha) {
  // Alpha is cut down to 0 .. 15 and the nibble repeated four times: 128 gives 1920 / 255 = 7,
  // stored as 0x7777, which SavedAlpha turns back into 119, not 128.
  const uint16_t d = uint16_t(alpha * 15 / 255);
  return uint16_t(d << 12 | d << 8 | d << 4 | d);
}

// The 8-bit alpha a saved layer holds for a 16-bit texel: its top nibble
// spread back over 0 .. 255.
uint8_t SavedAlpha(uint16_t texel) { return uint8_t((texel / 4096) * 17); }

// An empty vector skips the write, as its data() may be null, and still counts as success once the
// file is created. The handle is closed whether or not the write worked.
int WriteAll(const char* path, const char* extension, const std::vector<uint8_t>& bytes) {
  HANDLE h = FileCreateWrite(path, extension);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int ok = bytes.empty() || FileWriteBytes(h, bytes.data(), uint32_t(bytes.size()));
  FileClose(h);
  return ok;
}

// Nine sample points spread over a 256 x 256 tile.
const int kSamplePoints[3] = {43, 128, 203};
}  // namespace

// alphas holds width x height bytes, row by row. The rectangle may hang over the layer's edges:
// with x = -2 and width 4, source columns 0 and 1 are skipped and alphas[2] lands on texel column
// 0.
void BCTerrain::PaintAlphaLayer(int layer, int x, int y, int width, int height, const uint8_t* alphas) {
  GfxTexture* t = GetAlphaLayer(layer);
  int tw = 0, th = 0;
  LevelSize(t, &tw, &th);
  GfxLockedRect locked;
  if (!t || !alphas || t->LockRect(0, &locked, nullptr, 0) != GFX_OK || !locked.pBits) return;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const int tx = x + i, ty = y + j;
      if (tx < 0 || ty < 0 || tx >= tw || ty >= th) continue;
      // Rows are found by Pitch, counted in bytes, because a locked row can be longer than its
      // texels; hence the step on a byte pointer before the cast.
      uint16_t* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.pBits) + size_t(ty) * locked.Pitch);
      row[tx] = AlphaTexel(alphas[size_t(j) * width + i]);
    }
  t->UnlockRect(0);
}

void BCTerrain::PaintBaseTexture(int x, int y, int width, int height, const uint32_t* colours) {
  GfxTexture* t = m_pBaseTexture;
  int tw = 0, th = 0;
  LevelSize(t, &tw, &th);
  GfxLockedRect locked;
  if (!t || !colours || t->LockRect(0, &locked, nullptr, 0) != GFX_OK || !locked.pBits) return;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const int tx = x + i, ty = y + j;
      if (tx < 0 || ty < 0 || tx >= tw || ty >= th) continue;
      // Colours are copied as raw 4-byte words, so they must already be in the texture's own texel
      // layout.
      std::memcpy(static_cast<uint8_t*>(locked.pBits) + size_t(ty) * locked.Pitch + size_t(tx) * 4,
                  &colours[size_t(j) * width + i], 4);
    }
  t->UnlockRect(0);
}

int BCTerrain::SaveBaseTexture(const char* path, int width, int height) {
  int tw = 0, th = 0;
  LevelSize(m_pBaseTexture, &tw, &th);
  // LevelSize answers 0 x 0 for a null texture, so this test also turns that case away before
  // m_pBaseTexture is used below.
  if (width <= 0 || height <= 0 || width > tw || height > th) return 0;
  GfxLockedRect locked;
  if (m_pBaseTexture->LockRect(0, &locked, nullptr, 0) != GFX_OK || !locked.pBits) return 0;
  std::vector<uint8_t> bytes(size_t(width) * height * BASE_TEXEL_SIZE);
  for (int y = 0; y < height; ++y)
    std::memcpy(&bytes[size_t(y) * width * BASE_TEXEL_SIZE],
                static_cast<const uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch, size_t(width) * BASE_TEXEL_SIZE);
  m_pBaseTexture->UnlockRect(0);
  return WriteAll(path, MAP_EXT_BASE, bytes);
}

// The bytes are a 4-byte count, count flag bytes, then width x height alpha bytes for each nonzero
// flag in layer order. Two layers of 4 x 4 with flags 1, 0 make 4 + 2 + 16 = 22 bytes.
int BCTerrain::SaveAlphaLayers(const char* path, int width, int height, int count, const uint8_t* flags) {
  if (width <= 0 || height <= 0 || count < 0 || (count > 0 && flags == nullptr)) return 0;
  std::vector<uint8_t> bytes(4);
  const uint32_t stored = uint32_t(count);
  for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(stored >> (8 * i));
  bytes.insert(bytes.end(), flags, flags + count);
  for (int layer = 0; layer < count; ++layer) {
    if (!flags[layer]) continue;
    // Every flagged slot gets its map, so that the file keeps its layout;
    // a slot without a layer is saved transparent.
    const size_t start = bytes.size();
    bytes.resize(start + size_t(width) * height, 0);
    GfxTexture* t = GetAlphaLayer(layer);
    int tw = 0, th = 0;
    LevelSize(t, &tw, &th);
    GfxLockedRect locked;
    if (!t || t->LockRect(0, &locked, nullptr, 0) != GFX_OK || !locked.pBits) continue;
    // A layer smaller than the asked size leaves the rest of its map at 0, and a larger one is
    // cropped.
    for (int y = 0; y < height && y < th; ++y) {
      const uint16_t* row =
          reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch);
      for (int x = 0; x < width && x < tw; ++x) bytes[start + size_t(y) * width + x] = SavedAlpha(row[x]);
    }
    t->UnlockRect(0);
  }
  return WriteAll(path, MAP_EXT_ALPHA, bytes);
}

int TileTextureRecord::GetAverageColour() {
  GfxSurfaceDesc desc;
  // The size test keeps the farthest sample, (203, 203), inside the level, and the format test
  // ensures 4-byte texels.
  if (!pTexture || pTexture->GetLevelDesc(0, &desc) != GFX_OK || desc.Width < 256 || desc.Height < 256 ||
      (desc.Format != GFX_FMT_A8R8G8B8 && desc.Format != GFX_FMT_X8R8G8B8))
    return 0;
  GfxLockedRect locked;
  if (pTexture->LockRect(0, &locked, nullptr, 0) != GFX_OK || !locked.pBits) return 0;
  float sum[3] = {};
  for (int y : kSamplePoints)
    for (int x : kSamplePoints) {
      const uint8_t* texel = static_cast<const uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch + size_t(x) * 4;
      sum[0] += texel[2];  // red
      sum[1] += texel[1];
      sum[2] += texel[0];
    }
  pTexture->UnlockRect(0);
  // The average stays on the 0 .. 255 scale of the bytes: nine reds adding up to 1,800 give 200.
  for (int c = 0; c < 3; ++c) afAverageColour[c] = sum[c] / 9.0f;
  return 1;
}

int BCTerrain::GetTileAverageColour(int id, float* rgb) {
  // The id is tested before it indexes m_tileTex, and the colour is sampled afresh at each call.
  // On 0, rgb is left untouched.
  if (id < 0 || id >= TILE_TEXTURE_COUNT || !m_tileTex[id].GetAverageColour()) return 0;
  std::memcpy(rgb, m_tileTex[id].afAverageColour, sizeof m_tileTex[id].afAverageColour);
  return 1;
}
