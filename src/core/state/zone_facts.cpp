/*
 * Defines the zone's map facts, zero until something sets them.
 */
#include "core/state/zone_facts.h"

int g_iZoneDungeonKind = 0;
int g_bZoneIsChungaeStair = 0;
int g_bZoneIsJIsland = 0;
