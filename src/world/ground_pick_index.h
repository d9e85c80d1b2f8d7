// BCGroundPickIndex: the flagged navigation triangles (the ones whose own
// plane is the ground) by the square cells their XZ boxes cover, built once
// per map, so that the ground pick tests only the triangles of the cells
// under the ray instead of every flagged triangle.
//
// The pick's answer is the flagged triangle of lowest index that the ray
// hits (not the nearest), so the walk visits every cell the ray crosses
// within the height range of the flagged triangles and keeps the lowest
// index; each cell lists its triangles in index order, so a cell's walk
// stops at the first triangle past the best one. Triangles reaching past
// the map are kept in a list that every pick tests. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/math_types.h"

class BCGroundPickIndex {
 public:
  // Hands out triangle i's corners and whether it is flagged.
  typedef int (*TriangleFn)(const void* mesh, int index, Vec3* outCorners);

  // Indexes the flagged triangles of a mesh of `count` triangles over a map
  // of sizeX x sizeZ units; 0 without memory (the index is then empty and
  // every pick tests nothing).
  int Build(const void* mesh, int count, TriangleFn triangle, int sizeX, int sizeZ);
  void Free();
  int IsEmpty() const { return m_iFlaggedCount == 0; }
  int GetFlaggedCount() const { return m_iFlaggedCount; }
  // The bytes the index takes (for measurements).
  size_t MemoryBytes() const;

  // The flagged triangle of lowest index that the ray (t >= 0) meets: 1
  // with its index and the hit's barycentrics (the point is
  // p0 + u (p1 - p0) + v (p2 - p0)), else 0.
  int FirstHit(const Vec3& origin, const Vec3& dir, int* outIndex, float* outU, float* outV) const;
  // The same by testing every flagged triangle in index order: the
  // reference the index must agree with.
  int FirstHitLinear(const Vec3& origin, const Vec3& dir, int* outIndex, float* outU, float* outV) const;

 private:
  struct Flagged {
    int32_t iIndex;
    Vec3 p[3];
  };
  int TestCell(const std::vector<int32_t>& list, size_t begin, size_t end, const Vec3& origin, const Vec3& dir,
               int* best, float* u, float* v) const;

  int m_iFlaggedCount = 0;
  std::vector<Flagged> m_flagged;  // in index order
  int m_iCellSize = 0;
  int m_iCellsX = 0;
  int m_iCellsZ = 0;
  float m_fMinY = 0, m_fMaxY = 0;
  // Cell (cx, cz) lists m_list[m_start[cz * cellsX + cx] .. next start),
  // positions into m_flagged, ascending.
  std::vector<int32_t> m_start;
  std::vector<int32_t> m_list;
  // Per cell, the heights its triangles span.
  struct CellY {
    float lo, hi;
  };
  std::vector<CellY> m_cellY;
  std::vector<int32_t> m_outside;  // reaching past the map
};
