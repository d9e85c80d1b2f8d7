// BCDoodadGrid (g_bcDoodadGrid): 64 x 64 cells of 512 units listing the
// solid props whose bounding box touches each cell, for the top of a prop
// under a point. The map loader fills it on KNIGHT_LAND only; elsewhere it
// stays empty and answers nothing. List nodes come from a pool of blocks of
// 1800 nodes (at most 200 blocks), emptied whenever the grid is sized for a
// map. Main thread only.
#pragma once

#include "core/pool/free_list_mgr.h"

class BCVoDoodad;
struct PropShape;

inline constexpr int DOODAD_GRID_CELLS = 64;
inline constexpr int DOODAD_GRID_CELL_SIZE = 512;
inline constexpr int DOODAD_GRID_POOL_BLOCK = 1800;
inline constexpr int DOODAD_GRID_WALK_MAX = 600;

struct DoodadGridNode {
  BCVoDoodad* pProp;
  const PropShape* pShape;  // the prop's posed triangles, or null to pose it
  DoodadGridNode* pNext;
};

class BCDoodadGrid {
 public:
  // Cell counts (size - 1) / 512 + 1 per axis, every list emptied. 1.
  int Init(int sizeX, int sizeZ);
  // Adds the prop at the head of every cell its box touches (cells clamped
  // into the grid; an exhausted pool skips the cell). 0 for null.
  int Insert(BCVoDoodad* prop, const PropShape* shape = nullptr);
  // The highest hit of the downward ray at (x, z) over the props of the
  // point's cell (at most 600 of them) whose box holds the point and whose
  // definition has a model: 1 with it, else 0.
  int GetTopHeight(float x, float z, float* outHeight) const;
  // Empties the lists (the props belong to the terrain).
  void Clear();

  int m_iCellsX = 0;
  int m_iCellsZ = 0;
  DoodadGridNode* m_apHeads[DOODAD_GRID_CELLS * DOODAD_GRID_CELLS] = {};

 private:
  BCFreeListMgr<DoodadGridNode> m_pool;
};

extern BCDoodadGrid g_bcDoodadGrid;
