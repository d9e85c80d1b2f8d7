/*
 * Finds a zone's map name by array position, with a range check in front of the lookup.
 */
#include "world/zone_map_table.h"

// Zones can share a map: 5 and 9 both name magic_dungeon1, so a map name does not identify one
// zone. The order of entries is the zone id.
const char* const g_pszZoneMapName[ZONE_COUNT] = {
    "KNIGHT_LAND",    "m_land",         "k_hunt1",        "m_hunt1",        "valley_hunt1",   "magic_dungeon1",
    "magic_dungeon2", "magic_dungeon3", "magic_dungeon4", "magic_dungeon1", "magic_dungeon2", "magic_dungeon3",
    "magic_dungeon4", "snowmap1",       "snowmap2",       "sandmap1",       "sandmap2",       "chaos_valley",
    "j_island",       "snowmap1",       "snowmap2",       "sandmap1",       "sandmap2",       "chaos_valley",
    "magae6top",      "magae6top",      "magaechango",    "chungaestair",   "hotbattlemap",   "charon_land",
    "deathcombat",    "siege_land",     "chungaestair",   "charon_land",    "charon_land2",   "blackhole",
    "charon_land2",   "imagae6top",     "imagae6top",     "charon_land2",   "charon_land2",   "sinjung_grid_1",
    "map_raid1",      "charon_land",    "j_island2",
};

// Both -1 and ZONE_COUNT give "KNIGHT_LAND", so the result is not null.
const char* GetZoneMapName(int zone) { return g_pszZoneMapName[zone >= 0 && zone < ZONE_COUNT ? zone : 0]; }
