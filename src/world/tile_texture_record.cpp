/*
 * Drops both texture references, then resets the fields to their defaults.
 */
#include "world/tile_texture_record.h"

void TileTextureRecord::Release() {
  if (pTexture) pTexture->Release();
  if (pSystemCopy) pSystemCopy->Release();
  *this = TileTextureRecord{};
}
