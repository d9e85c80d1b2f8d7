// Fog and light of the zone being played, from its colour row, the world
// clock and the time-of-day override, and the fog distances the world
// passes read.
//
// PLACEHOLDER until the world lands: nothing is set yet.
#pragma once

#include "engine/scene/fog_distances.h"

void UpdateZoneFogLight();
