// The map's cell occupancy grid, used to find a free spot near a point.
//
// PLACEHOLDER until the world lands: it keeps only its size.
#pragma once

class CellGrid {
 public:
  void Init(int width, int height);
  void Free();
  // The number of 32-unit cells along z: (z size - 1) / 32 + 1.
  int GetCellCountZ() const { return (m_iHeight - 1) / 32 + 1; }

  int m_iWidth = 0;
  int m_iHeight = 0;
};

extern CellGrid g_cellGrid;
