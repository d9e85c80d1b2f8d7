// The cell test and the small grid helpers of the free-cell search of the
// rule set shared with the server (CellGrid::FindNearestFreeCell). Cells
// are 32 world units on a side; z counts as the passability grid's free
// tests count it.
#pragma once

// 1 when cell (cellX, cellZ) of the zone's passability grid (g_pathGrid)
// is free; 0 when it is blocked or outside the grid. The first two values
// belong to the caller's test and are not used.
int IsPathCellFree(int unused1, int unused2, int cellX, int cellZ);

// The 32 x 32 box around (x, H - 1 - y), H being the zone cell grid's
// number of 32-unit rows: corner1 = (x - 16, H - y - 17), corner2 =
// (x + 16, H - y + 15), each as {x, z}. Always 1.
int GetCellGridBox(int unused, int x, int y, int corner1[2], int corner2[2]);

inline constexpr int CELL_RING_OFFSET_COUNT = 48;  // rings 1, 2 and 3
struct CellRingOffset {
  int dx;
  int dz;
};
// The rings of radius 1, 2 and 3 around (0, 0), one after another: each
// starts at (-r, -r), walks along z = -r to (r, -r), along x = r to (r, r),
// back along z = r to (-r, r) and down x = -r to (-r, -r + 1). Answers -4.
int BuildCellRingOffsets(CellRingOffset out[CELL_RING_OFFSET_COUNT]);

// Rings the free-cell search tries (ring 0, the start cell, to ring 19).
inline constexpr int CELL_SEARCH_RINGS = 20;
