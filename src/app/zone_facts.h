// The colour of the zone being played, which the zone loop takes from the
// zone's row of the zone colour table at zone load.
//
// PLACEHOLDER until the zone loop sets it: the value only.
#pragma once

#include <cstdint>

// R, G, B 0 .. 255 (its row of g_zoneFogLightTable).
extern int32_t g_zoneColor[3];
