// The graph of the mesh search: one node per navigation triangle, placed at
// its centroid (truncated toward zero), with a copy of the triangle's record
// and the search's open and closed bits.
#pragma once

#include <cstdint>

#include "world/nav_mesh.h"

// Meshes of this many triangles or more are refused.
inline constexpr int NAV_GRAPH_MAX = 65535;

struct NavMeshMapNode {
  uint16_t wTri;
  int32_t iX;
  int32_t iZ;
  uint8_t byFlags;  // ASTAR_OPEN, ASTAR_CLOSED, ASTAR_BLOCKED
  NavMesh tri;
};

class BCNavMeshMap {
 public:
  BCNavMeshMap() = default;
  ~BCNavMeshMap() { Free(); }
  BCNavMeshMap(const BCNavMeshMap&) = delete;
  BCNavMeshMap& operator=(const BCNavMeshMap&) = delete;

  // 1 with a node per triangle; 0, logged, for a mesh of 65535 triangles
  // or more (the graph stays empty).
  int Init(const BCNavMesh* mesh);
  void Free();

  NavMeshMapNode* m_pNodes = nullptr;
  int m_iNodeCount = 0;
};
