// Fog and light of the zone being played, from its colour row, the world
// clock and the time-of-day override.
//
// PLACEHOLDER until the world lands: nothing is set yet.
#pragma once

void UpdateZoneFogLight();
