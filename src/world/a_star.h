// The older A* over the passability grid (g_bcAStar): eight neighbours a
// cell, every step costing 1, the Manhattan distance as the heuristic, a
// goal reached within a tolerance of cells. Only the map editor's save
// uses it; the zone load gives its pool up once the path graph is built.
//
// The node pool's array is made once and kept (Free and FreePool give the
// pool up, the destructor frees the array): every zone load sets the
// finder up again, and making and clearing 10,000 nodes each time cost
// more than the load's own searches. A search resets only the nodes the
// previous one took.
#pragma once

#include <cstdint>

#include "world/a_star_node_hash.h"
#include "world/a_star_open_list.h"
#include "world/a_star_path_node.h"

class BCPathGrid;

inline constexpr int ASTAR_GRID_POOL = 10000;

struct PathGridStep {
  int32_t iX;
  int32_t iZ;
};

class BCAStar {
 public:
  BCAStar() = default;
  virtual ~BCAStar() {
    Free();
    delete[] m_pPoolStorage;
  }
  BCAStar(const BCAStar&) = delete;
  BCAStar& operator=(const BCAStar&) = delete;

  int Init(int capacity);
  // Give the pool up (and Free the path too); a search finds nothing until
  // the next Init.
  void Free();
  void FreePool();
  void SetGrid(BCPathGrid* grid) { m_pGrid = grid; }

  // Cells; 1 found (the path goal first), 0 none, 2 inconsistent lists.
  int FindPath(int startX, int startZ, int goalX, int goalZ, int tolerance);
  // World points (z counted from the far edge into cells); on success
  // writes up to max cell centres, start first, shortened wherever a
  // straight line of free cells joins them, and answers their count.
  int FindPathWorld(float startX, float startZ, float goalX, float goalZ, int tolerance, float* outXZ, int max);
  int BuildWaypoints(float* outXZ, int max) const;
  // Every cell of the digital line between the two cells passable.
  int IsLineFree(int x0, int z0, int x1, int z1) const;

  int GetPathLength() const { return m_iPathLength; }
  const PathGridStep* GetPath() const { return m_aPath; }

 private:
  void Reset();
  BCAStarPathNode* NewNode(int x, int z);
  uint8_t* Flags(int x, int z);

  BCAStarOpenList m_openList;
  BCAStarNodeHash m_closed;
  BCAStarPathNode* m_pStart = nullptr;
  BCAStarPathNode* m_pGoal = nullptr;
  BCAStarPathNode* m_pCurrent = nullptr;
  BCAStarPathNode* m_pPool = nullptr;         // the pool in use; null when given up
  BCAStarPathNode* m_pPoolStorage = nullptr;  // kept from one Init to the next
  int m_iPoolAllocated = 0;                   // nodes of m_pPoolStorage
  BCPathGrid* m_pGrid = nullptr;
  PathGridStep m_aPath[ASTAR_GRID_POOL];
  int m_iPathLength = 0;
  int m_iPoolCapacity = 0;
  int m_iPoolUsed = 0;
};

extern BCAStar g_bcAStar;
