// The path finder of play: A* over the navigation triangles (each a node at
// its centroid, its edge neighbours the arcs, a step costing the squared
// distance between centroids), then a short list of waypoints with corners
// cut wherever a straight walk across the mesh is possible. One global
// instance; its memory is allocated once per zone and a search allocates
// nothing. Main thread only; a search must not run inside another.
#pragma once

#include <cstdint>

#include "world/a_star_node_hash.h"
#include "world/a_star_open_list.h"
#include "world/a_star_path_node.h"
#include "world/nav_mesh.h"
#include "world/nav_mesh_map.h"

class BCTerrain;

// A waypoint as the walk-to-target takes it: 12 bytes.
struct NavWaypoint {
  float fX;
  float fZ;
  int32_t iTri;
};
static_assert(sizeof(NavWaypoint) == 12, "a waypoint is 12 bytes");

// Results of FindPath.
enum : int {
  NAV_PATH_NONE = 0,
  NAV_PATH_FOUND = 1,
  NAV_PATH_INCONSISTENT = 2,  // a node's open or closed bit without its hash entry
};

class BCNavAStar {
 public:
  BCNavAStar() = default;
  ~BCNavAStar() { Free(); }
  BCNavAStar(const BCNavAStar&) = delete;
  BCNavAStar& operator=(const BCNavAStar&) = delete;

  // Pools for a graph of triangleCount nodes (one node each, and one for
  // the goal); 0 when out of memory. Free frees the pools and the graph.
  int Init(int triangleCount);
  void Free();
  void FreePools();
  void Reset();

  // Searches from startTri to goalTri and writes at most maxWaypoints
  // waypoints, the first the start point; the last is the goal point
  // unless maxWaypoints cut the list short. mesh is the mesh the graph was
  // built from.
  int FindPath(int startTri, int goalTri, float startX, float startZ, float goalX, float goalZ, const BCNavMesh* mesh,
               int* outCount, NavWaypoint* outWaypoints, int maxWaypoints);
  // Writes the waypoints of the path found; its count (0 without a path).
  int BuildWaypoints(const BCNavMesh* mesh, NavWaypoint* out, int maxWaypoints);
  int64_t Heuristic(const BCAStarPathNode* node) const;

  // The path of the last search, goal first, start last.
  int GetPathLength() const { return m_iPathLength; }
  const int32_t* GetPath() const { return m_piPath; }
  int GetPoolUsed() const { return m_iPoolUsed; }
  BCNavMeshMap& GetGraph() { return m_graph; }

 private:
  BCAStarPathNode* NewNode(int tri);
  // The search itself, filling the path; a result of FindPath.
  int Search(int startTri, int goalTri);

  BCAStarOpenList m_openList;
  BCAStarNodeHash m_closed;
  BCAStarPathNode* m_pStart = nullptr;
  BCAStarPathNode* m_pGoal = nullptr;
  BCAStarPathNode* m_pCurrent = nullptr;
  BCAStarPathNode* m_pPool = nullptr;
  float m_fStartX = 0, m_fStartZ = 0, m_fGoalX = 0, m_fGoalZ = 0;
  int m_iPoolCapacity = 0;
  int m_iPoolUsed = 0;
  int32_t* m_piPath = nullptr;
  int m_iPathLength = 0;
  BCNavMeshMap m_graph;
};

extern BCNavAStar g_bcNavAStar;

BCNavAStar* GetNavAStar();
// Zone load, after the mesh: builds the graph and the pools. 1, or 0 when
// there is no terrain or no mesh.
int _G_InitAStarNav(BCTerrain* terrain);
// Zone exit: frees the graph and the pools.
int FreeNavPathFinder();
