// The terrain's colour and light of the frame: the colour the tile layers
// are multiplied by (the fixed-function texture factor and the terrain
// programs' "g_terrainColor"), the terrain's specular light and the
// material the fixed-function terrain draws with. The zone fog and light
// update writes the colour and the specular light once per frame; until it
// runs they keep their day values.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_types.h"
#include "platform/math/math_types.h"

extern int32_t g_iTerrainColor[3];  // R, G, B 0 .. 255
extern Vec3 g_vSpecularLight;
// White diffuse and ambient, no specular or emission.
extern GfxMaterial g_terrainMaterial;

// The colour as an opaque ARGB word (each component kept to 0 .. 255).
uint32_t TerrainColourArgb();
