#include "world/cell_grid.h"

CellGrid g_cellGrid;

void CellGrid::Init(int width, int height) {
  m_iWidth = width;
  m_iHeight = height;
}

void CellGrid::Free() { m_iWidth = m_iHeight = 0; }
