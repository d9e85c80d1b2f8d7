// BCNavBlockGrid: a finer grid of square cells over each 2048-unit block of
// the navigation mesh's block index, built once per map, so that a point
// query tests the few triangles of its cell instead of the block's whole
// list (a few thousand triangles on a dense mesh).
//
// Each cell lists, in the block list's order, every triangle of the block
// whose held region (the triangle grown by the point test's tolerance, with
// room for float rounding) reaches the cell; a triangle whose region cannot
// be bounded (degenerate or non-finite corners) is listed in every cell of
// its block. The first triangle of the cell's list that holds a point is
// therefore the first of the block's list that does. The grid only buckets
// indices: the point test itself reads the live mesh. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class BCNavMesh;

class BCNavBlockGrid {
 public:
  // Builds the cells over a block index of blocksX x blocksZ blocks (block
  // (bx, bz) lists list[start[b] .. start[b] + count[b]) for b = bx *
  // blocksZ + bz). 0 without memory (the grid is then empty).
  int Build(const BCNavMesh* mesh, const uint16_t* list, int listCount, const uint16_t* blockCount,
            const uint16_t* blockStart, int blocksX, int blocksZ);
  void Free();
  // Whether the grid indexes this mesh and block list.
  int IsFor(const BCNavMesh* mesh, const uint16_t* list) const {
    return m_pMesh != nullptr && mesh == m_pMesh && list == m_pList;
  }

  // The first triangle, in block b's list order, that holds (x, z), or -1.
  // The point must lie in the block's range (as the block lookup gives it).
  int Find(int block, float x, float z) const;

  // Cells per block edge and the entries of the cell holding (x, z) in
  // block b (for tests and measurements).
  int CellsPerEdge(int block) const;
  int CellEntryCount(int block, float x, float z) const;
  // The bytes the cells take (for measurements).
  size_t MemoryBytes() const;

 private:
  struct BlockCells {
    int32_t iCells;  // cells per edge
    int32_t iBase;   // first of this block's cells in m_start
    float fX0, fZ0;  // the block's lower corner
    float fInvCell;  // cells per world unit
  };
  int CellOf(const BlockCells& b, float x, float z) const;

  const BCNavMesh* m_pMesh = nullptr;
  const uint16_t* m_pList = nullptr;
  std::vector<BlockCells> m_blocks;
  // Cell c lists m_entries[m_start[c] .. m_start[c + 1]), triangle indices.
  std::vector<int32_t> m_start;
  std::vector<uint16_t> m_entries;
};
