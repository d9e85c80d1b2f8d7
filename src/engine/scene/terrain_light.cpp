/*
 * Holds the terrain's white material and packs the shared tint into one colour word.
 */
#include "engine/scene/terrain_light.h"

namespace {
GfxMaterial TerrainMaterial() {
  GfxMaterial m;
  m.Diffuse = ColorF{1.0f, 1.0f, 1.0f, 1.0f};
  m.Ambient = ColorF{1.0f, 1.0f, 1.0f, 1.0f};
  return m;
}

// Without the clamp, 300 or -1 would spill into neighbouring channels.
uint32_t Channel(int32_t v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); }
}  // namespace

GfxMaterial g_terrainMaterial = TerrainMaterial();

uint32_t TerrainColourArgb() {
  return 0xFF000000u | (Channel(g_iTerrainColor[0]) << 16) | (Channel(g_iTerrainColor[1]) << 8) |
         Channel(g_iTerrainColor[2]);
}
