// The fog and light colour of each zone and the colour of the zone being
// played (the login scenes take zone 0's).
#pragma once

#include <cstdint>

#include "core/state/current_zone.h"  // ZONE_COUNT

struct ZoneColour {
  int32_t r, g, b;
};
static_assert(sizeof(ZoneColour) == 12, "a colour row is three 32-bit components");

extern const ZoneColour g_zoneFogLightTable[ZONE_COUNT];
// The zone being played: its fog colour (and the frame's clear colour),
// blended by the light transitions.
extern ZoneColour g_zoneColor;

// A colour as the device takes it: opaque, each component held to 0 .. 255.
uint32_t ZoneColourArgb(const ZoneColour& colour);

// Takes the zone's row (row 0 for an id outside the table).
void SetZoneColour(int zone);
