// Fog and light of the zone being played, from its colour row, the world
// clock and the time-of-day override, and the fog distances the world
// passes read.
//
// PLACEHOLDER until the world lands: nothing is set yet.
#pragma once

#include <cstdint>

#include "engine/scene/fog_distances.h"

// The zone's fog colour as 0x00RRGGBB; the world passes send it with 0xFF
// in the top byte.
extern uint32_t g_iFogColor;

void UpdateZoneFogLight();
