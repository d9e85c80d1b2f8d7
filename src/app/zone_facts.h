// Facts of the zone being played that the zone loop derives at zone load
// from the zone's map name and its row of the zone colour table.
//
// PLACEHOLDER until the zone loop lands: the values only, never derived.
#pragma once

#include <cstdint>

// 0 for an ordinary map; 1, 2 or 3 for the dungeon kinds (3: no sky).
extern int g_iZoneDungeonKind;
// The zone's colour, R, G, B 0 .. 255 (its row of g_zoneFogLightTable).
extern int32_t g_zoneColor[3];
