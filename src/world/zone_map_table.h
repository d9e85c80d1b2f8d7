// The map of every zone, by zone id.
#pragma once

#include "core/state/current_zone.h"  // ZONE_COUNT

extern const char* const g_pszZoneMapName[ZONE_COUNT];

// The zone's map name; zone 0's for an id outside the table.
const char* GetZoneMapName(int zone);
