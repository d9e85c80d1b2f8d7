#include "world/cell_grid.h"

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
