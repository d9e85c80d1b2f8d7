// One tile texture of a map, by its id in the map's tile texture list: the
// texture, the alpha layer that blends it and, on the batched terrain path,
// a 32-bit copy in system memory that the tile atlas is built from.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"

// The alpha layer of a record whose list entry named none that exists.
inline constexpr uint8_t TILE_NO_ALPHA_LAYER = 0xFF;

struct TileTextureRecord {
  int iId = 0;
  uint8_t byAlphaLayer = 0;
  GfxTexture* pTexture = nullptr;
  GfxTexture* pSystemCopy = nullptr;
  uint8_t byColourCached = 0;
  uint8_t byLoaded = 0;
  float afAverageColour[3] = {};

  // Gives back the texture and its system copy and clears the record.
  void Release();
  // The mean red, green and blue of nine points spread over a 256 x 256
  // 32-bit texture, into afAverageColour (the cached flag is left as it
  // is); 0 for another texture.
  int GetAverageColour();
};
