// The map's cell occupancy grid, used to find a free spot near a point.
//
// PLACEHOLDER until the world lands: it keeps only its size.
#pragma once

inline constexpr int CELL_GRID_CELL = 32;

class CellGrid {
 public:
  void Init(int width, int height);
  void Free();
  // The number of 32-unit cells along z: (z size - 1) / 32 + 1.
  int GetCellCountZ() const { return (m_iHeight - 1) / 32 + 1; }
  int GetCellCountX() const { return (m_iWidth - 1) / 32 + 1; }
  // The centre of the nearest cell that IsPathCellFree(test1, test2, ...)
  // finds free around the world point (x, z), searching rings of cells
  // around the point's cell, clipped to this grid, up to 20 rings: 1 with
  // the centre in out; 0 with the point itself in out.
  int FindNearestFreeCell(int test1, int test2, float x, float z, float* outX, float* outZ) const;

  int m_iWidth = 0;
  int m_iHeight = 0;
};

extern CellGrid g_cellGrid;
