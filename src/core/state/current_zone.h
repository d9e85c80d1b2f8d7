// The index (0 to ZONE_COUNT - 1) of the zone being played, set by the zone
// loop.
#pragma once

#include <atomic>

// Zone ids run from 0 to 44; the per-zone tables have one row each.
inline constexpr int ZONE_COUNT = 45;

// The zone loop writes it; the network thread's handlers read it.
extern std::atomic<int> g_iCurrentZone;
