// Facts of the zone's map that the zone load derives and the sky, the
// weather and the music read: the dungeon kind (0 for an ordinary map) and
// the two maps with a sound of their own.
#pragma once

extern int g_iZoneDungeonKind;
extern int g_bZoneIsChungaeStair;
extern int g_bZoneIsJIsland;
