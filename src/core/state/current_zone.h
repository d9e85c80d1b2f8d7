// The index (0 to ZONE_COUNT - 1) of the zone being played, set by the zone
// loop.
#pragma once

// Zone ids run from 0 to 44; the per-zone tables have one row each.
inline constexpr int ZONE_COUNT = 45;

extern int g_iCurrentZone;
