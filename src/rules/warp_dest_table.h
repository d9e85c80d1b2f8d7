// The warp destinations that NPCs and scrolls offer. Only the name field is
// kept so far: the main text table names the destinations at start-up; the
// per-edition positions and level limits join the record with the
// edition's warp tables.
#pragma once

inline constexpr int WARP_DEST_COUNT = 45;

struct WarpDest {
  const char* pszName;
};

extern WarpDest g_warpDestTable[WARP_DEST_COUNT];
