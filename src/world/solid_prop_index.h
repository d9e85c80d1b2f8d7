// The solid props of a map by 512-unit cell, built while the loader lists
// them. Each cell holds the list positions of the props whose bounding box
// touches it, in list order, so a height query walks only the props of its
// cell and still finds the first one of the whole list that holds the
// point. Cells are clamped into the map for props and points alike, so a
// box reaching past the edge stays found from outside. Main thread only.
#pragma once

#include <vector>

class BCVoDoodad;

inline constexpr int SOLID_PROP_CELL_SIZE = 512;

class BCSolidPropIndex {
 public:
  // Sizes the cells for a map and empties them.
  void Init(int sizeX, int sizeZ);
  void Free();
  // Records the prop as list position index (positions come in rising order).
  void Add(BCVoDoodad* prop, int index);
  // The list positions of the props whose box may hold (x, z), rising; null
  // before Init.
  const std::vector<int>* CellAt(float x, float z) const;

 private:
  int CellX(float x) const;
  int CellZ(float z) const;

  int m_iCellsX = 0;
  int m_iCellsZ = 0;
  std::vector<std::vector<int>> m_cells;
};
