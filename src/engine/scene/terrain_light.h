// The terrain's colour of the frame: the colour the tile layers are
// multiplied by (the fixed-function texture factor and the terrain
// programs' "g_terrainColor"), and the material the fixed-function terrain
// draws with. The colour is the sky tint g_skyColor under the terrain's
// name (one value, written once per frame by the zone fog and light
// update); the terrain's specular light is the world light's.
#pragma once

#include <cstdint>

#include "engine/scene/time_of_day.h"
#include "platform/gfx/gfx_types.h"
#include "platform/math/math_types.h"

inline int32_t (&g_iTerrainColor)[3] = g_skyColor;  // R, G, B 0 .. 255
// White diffuse and ambient, no specular or emission.
extern GfxMaterial g_terrainMaterial;

// The colour as an opaque ARGB word (each component kept to 0 .. 255).
uint32_t TerrainColourArgb();
