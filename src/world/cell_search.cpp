/*
 * Answers the cell test from g_pathGrid and works out boxes and ring offsets with plain integer
 * arithmetic.
 */
#include "world/cell_search.h"

#include "world/cell_grid.h"
#include "world/path_grid.h"

int IsPathCellFree(int, int, int cellX, int cellZ) { return g_pathGrid.IsAreaFree(cellX, cellZ, cellX, cellZ); }

int GetCellGridBox(int, int x, int y, int corner1[2], int corner2[2]) {
  const int rows = g_cellGrid.GetCellCountZ();
  corner1[0] = x - 16;
  corner1[1] = rows - y - 17;
  corner2[0] = x + 16;
  corner2[1] = rows - y + 15;
  return 1;
}

int BuildCellRingOffsets(CellRingOffset out[CELL_RING_OFFSET_COUNT]) {
  int n = 0;
  for (int r = 1; r <= 3; ++r) {
    for (int x = -r; x <= r; ++x) out[n++] = {x, -r};
    for (int z = -r + 1; z <= r; ++z) out[n++] = {r, z};
    for (int x = r - 1; x >= -r; --x) out[n++] = {x, r};
    // Each leg skips corners already written, so ring r gives 8r offsets: 8 + 16 + 24 fills all 48
    // entries.
    for (int z = r - 1; z >= -r + 1; --z) out[n++] = {-r, z};
  }
  return -4;
}
