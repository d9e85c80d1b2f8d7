#include "world/cell_grid.h"

#include "world/cell_search.h"

CellGrid g_cellGrid;

int CellGrid::Init(int sizeX, int sizeZ) {
  m_iSizeX = sizeX;
  m_iSizeZ = sizeZ;
  m_iCellCountX = (sizeX - 1) / CELL_GRID_CELL + 1;
  m_iCellCountZ = (sizeZ - 1) / CELL_GRID_CELL + 1;
  m_iBlockCountX = (sizeX - 1) / CELL_GRID_BLOCK + 1;
  m_iBlockCountZ = (sizeZ - 1) / CELL_GRID_BLOCK + 1;
  return 1;
}

int CellGrid::Free() {
  delete[] m_pCells;
  m_pCells = nullptr;
  m_iSizeX = m_iSizeZ = 0;
  m_iCellCountX = m_iCellCountZ = m_iBlockCountX = m_iBlockCountZ = 0;
  return 1;
}

int CellGrid::FindNearestFreeCell(int test1, int test2, float x, float z, float* outX, float* outZ) const {
  *outX = x;
  *outZ = z;
  // A start this far out (or no number) meets no cell of any grid; it is
  // kept out of the integer conversion.
  const double fx = double(x) / CELL_GRID_CELL, fz = double(z) / CELL_GRID_CELL;
  if (!(fx > -1e9 && fx < 1e9 && fz > -1e9 && fz < 1e9)) return 0;
  // The start cell truncated toward zero, then rings around it; a ring
  // clipped away entirely leaves the square as it was.
  int x0 = int(fx), x1 = x0, z0 = int(fz), z1 = z0;
  const int cellsX = GetCellCountX(), cellsZ = GetCellCountZ();
  for (int ring = 0; ring < CELL_SEARCH_RINGS; ++ring) {
    const int lx = x0 > 0 ? x0 : 0, hx = x1 < cellsX - 1 ? x1 : cellsX - 1;
    const int lz = z0 > 0 ? z0 : 0, hz = z1 < cellsZ - 1 ? z1 : cellsZ - 1;
    if (lx > hx || lz > hz) continue;
    // The border: the far row, then both sides row by row, then the near
    // row; ties on a ring go by this order, not by distance.
    int fi = -1, fj = -1;
    for (int i = lx; i <= hx && fi < 0; ++i)
      if (IsPathCellFree(test1, test2, i, hz)) fi = i, fj = hz;
    for (int j = lz + 1; j < hz && fi < 0; ++j) {
      if (IsPathCellFree(test1, test2, lx, j))
        fi = lx, fj = j;
      else if (IsPathCellFree(test1, test2, hx, j))
        fi = hx, fj = j;
    }
    for (int i = lx; i <= hx && fi < 0; ++i)
      if (IsPathCellFree(test1, test2, i, lz)) fi = i, fj = lz;
    if (fi >= 0) {
      *outX = float(fi * CELL_GRID_CELL + CELL_GRID_CELL / 2);
      *outZ = float(fj * CELL_GRID_CELL + CELL_GRID_CELL / 2);
      return 1;
    }
    --x0, ++x1, --z0, ++z1;
  }
  return 0;
}
