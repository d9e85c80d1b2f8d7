// The zone fog and light values: the fog distances of the world passes and
// the zones' day colours.
//
// PLACEHOLDER until the zone fog and light update lands: the values and the
// day colour table only; nothing here updates them per frame.
#pragma once

#include <cstdint>

inline constexpr int ZONE_COUNT = 45;

extern float g_fFogStart;
extern float g_fFogEnd;
// One day colour R, G, B per zone id.
extern const int32_t g_zoneFogLightTable[ZONE_COUNT][3];
