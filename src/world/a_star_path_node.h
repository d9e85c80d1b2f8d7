// A node of the two A* searches (over the navigation triangles and over the
// passability grid). Nodes live in a search's pool array, allocated once
// per zone, and are never freed one by one.
#pragma once

#include <cstdint>

// Search state bits of a graph node or grid cell.
inline constexpr uint8_t ASTAR_OPEN = 0x80;
inline constexpr uint8_t ASTAR_CLOSED = 0x40;
inline constexpr uint8_t ASTAR_BLOCKED = 0x01;  // never entered

class BCAStarPathNode {
 public:
  virtual ~BCAStarPathNode() = default;
  void Clear();

  int32_t m_iX = 0;  // grid cell, or the triangle centroid truncated toward zero
  int32_t m_iZ = 0;
  int32_t m_iIndex = 0;  // triangle (mesh search); 0 in the grid search
  int32_t m_iSpare = 0;
  BCAStarPathNode* m_pParent = nullptr;
  BCAStarPathNode* m_pHashNext = nullptr;
  BCAStarPathNode* m_pHashPrev = nullptr;
  int32_t m_iHeapSlot = 0;
  // Costs are sums of squared centroid steps: 64-bit, as 32 bits overflow
  // on maps of 256 tiles and more.
  int64_t m_iG = 0;
  int64_t m_iF = 0;  // g + h, the heap key
  int64_t m_iH = 0;
};
