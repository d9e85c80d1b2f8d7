// The zone table of warps, one row per zone: the display name (the main
// text table names the rows at start-up), the lowest character level that
// may warp into the zone and the world positions of its five warp points.
// The rows are the rule set's static data; InitNationWarpTables writes the
// running edition's edits once at start-up, and the table is read-only
// afterwards.
#pragma once

#include <cstdint>

inline constexpr int WARP_DEST_COUNT = 45;
inline constexpr int WARP_POINT_COUNT = 5;

struct WarpPoint {
  int32_t x;
  int32_t z;
};

struct WarpDest {
  const char* pszName;
  uint16_t wMinLevel;
  WarpPoint aPoints[WARP_POINT_COUNT];
};

extern WarpDest g_warpDestTable[WARP_DEST_COUNT];

// Writes the edition's warp points and minimum levels into the table.
// Calling it again writes the same values.
void InitNationWarpTables();

// The row of the first zone whose display name equals name without regard
// to ASCII case, with its minimum level in *minLevel; -1 and 0 when none
// does (or name is null). minLevel may be null.
int FindZoneByName(const char* name, int* minLevel);
