// CellGrid: the map's size in 32-unit cells and 64-unit blocks, for the
// free-spot search of the play control, which tests the cells against the
// passability grid. It may own a cell array, released by Free. Main thread
// only.
#pragma once

#include <cstdint>

inline constexpr int CELL_GRID_CELL = 32;
inline constexpr int CELL_GRID_BLOCK = 64;

class CellGrid {
 public:
  CellGrid() = default;
  ~CellGrid() { Free(); }
  CellGrid(const CellGrid&) = delete;
  CellGrid& operator=(const CellGrid&) = delete;

  // Sizes in world units along x and z; counts (size - 1) / 32 + 1 cells
  // and (size - 1) / 64 + 1 blocks per axis. 1.
  int Init(int sizeX, int sizeZ);
  // Releases the cell array and clears the sizes. 1.
  int Free();
  int GetCellCountX() const { return m_iCellCountX; }
  // The number of 32-unit cells along z: (z size - 1) / 32 + 1.
  int GetCellCountZ() const { return m_iCellCountZ; }
  int GetBlockCountX() const { return m_iBlockCountX; }
  int GetBlockCountZ() const { return m_iBlockCountZ; }
  // The centre of the nearest cell that IsPathCellFree(test1, test2, ...)
  // finds free around the world point (x, z), searching rings of cells
  // around the point's cell, clipped to this grid, up to 20 rings: 1 with
  // the centre in out; 0 with the point itself in out.
  int FindNearestFreeCell(int test1, int test2, float x, float z, float* outX, float* outZ) const;

  int m_iSizeX = 0;
  int m_iSizeZ = 0;
  int m_iCellCountX = 0;
  int m_iCellCountZ = 0;
  int m_iBlockCountX = 0;
  int m_iBlockCountZ = 0;
  uint8_t* m_pCells = nullptr;
};

extern CellGrid g_cellGrid;
