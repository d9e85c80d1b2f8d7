// Fog and light of the zone being played, decided once per frame before
// the scene begins: the fog colour (also the frame's clear colour), the
// fog distances, the terrain colour and the three colours of the world
// light, from the zone's colour rows, the world clock, the time-of-day
// override, the option's day/night choice and how far the camera stands
// from the unit it follows. Main thread only.
//
// Where the values go: the fog colour is g_zoneColor, the terrain colour
// g_skyColor, the light colours g_worldLight's diffuse, specular and
// ambient, the distances g_fFogStart and g_fFogEnd.
#pragma once

#include "engine/scene/fog_distances.h"
#include "engine/scene/zone_colour.h"

// The night colour of each zone.
extern const ZoneColour g_zoneNightFogTable[ZONE_COUNT];
// The base distances, worked out first every frame.
extern float g_fDayFogStart;
extern float g_fDayFogEnd;
extern float g_fNightFogStart;
extern float g_fNightFogEnd;

// Clock phases of the day (one day 0 .. 5999; beyond it nothing changes).
inline constexpr uint32_t FOG_DUSK_FROM = 1800;
inline constexpr uint32_t FOG_NIGHT_FROM = 3000;
inline constexpr uint32_t FOG_DAWN_FROM = 4800;
inline constexpr uint32_t FOG_DAY_END = 6000;
inline constexpr float FOG_RAMP_LENGTH = 1200.0f;

void UpdateZoneFogLight();
// The day set, the zone's day colour and the day distances plus distance;
// the three colour arguments are not used.
void SetDayLighting(int r, int g, int b, int distance);
// The night set (no specular light), the given fog colour and the night
// distances plus distance.
void SetNightLighting(int r, int g, int b, int distance);
// The zones whose lighting follows the clock and the option's choice.
bool IsDayNightZone(int zone);
