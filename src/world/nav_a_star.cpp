/*
 * Finds a way across the navigation triangles and thins it into waypoints. _G_InitAStarNav builds
 * the graph and then sizes the pools from it; after that FindPath clears the last search, lets
 * Search fill the path array, and hands that to BuildWaypoints. A triangle's search state lives in
 * two places that must change together: its open or closed bit in the graph, and its record in the
 * open list or the closed hash. Records come from a fixed pool and link to their parents by
 * pointer, so they hold only until the next reset.
 */
#include "world/nav_a_star.h"

#include <new>

#include "world/terrain.h"

BCNavAStar g_bcNavAStar;

namespace {
constexpr int kWalkSteps = 500;  // edges a corner-cutting straight walk may cross
}

int BCNavAStar::Init(int triangleCount) {
  FreePools();
  if (triangleCount < 0) return 0;
  // One node per triangle and one for the goal record, which is taken
  // before its triangle is reached: on two triangles the search still
  // finds its way.
  const int capacity = triangleCount + 1;
  m_pPool = new (std::nothrow) BCAStarPathNode[size_t(capacity)];
  m_piPath = new (std::nothrow) int32_t[size_t(capacity)];
  // If one allocation fails, whatever the others got is freed, so the pools exist together or not
  // at all.
  if (m_pPool == nullptr || m_piPath == nullptr || !m_openList.Init(capacity)) {
    FreePools();
    return 0;
  }
  m_iPoolCapacity = capacity;
  m_iPoolUsed = m_iPathLength = 0;
  return 1;
}

void BCNavAStar::Free() {
  FreePools();
  m_graph.Free();
}

void BCNavAStar::FreePools() {
  delete[] m_pPool;
  m_pPool = nullptr;
  delete[] m_piPath;
  m_piPath = nullptr;
  m_openList.Free();
  m_closed.Clear();
  m_iPoolCapacity = m_iPoolUsed = m_iPathLength = 0;
  // These point into the pool just deleted, so they must go with it.
  m_pStart = m_pGoal = m_pCurrent = nullptr;
}

// The open and closed bits sit in the graph and outlast a search, so they are wiped here, but only
// for triangles that got a record. The loop needs m_iPoolUsed, so that count is zeroed after it.
// The blocked bit is left alone.
void BCNavAStar::Reset() {
  m_openList.Reset();
  m_closed.Clear();
  for (int i = 0; i < m_iPoolUsed; ++i) {
    const int tri = m_pPool[i].m_iIndex;
    if (tri >= 0 && tri < m_graph.m_iNodeCount) m_graph.m_pNodes[tri].byFlags &= uint8_t(~(ASTAR_OPEN | ASTAR_CLOSED));
  }
  m_iPoolUsed = m_iPathLength = 0;
  m_pCurrent = nullptr;
}

// Squared like the step costs, and in 64 bits because the products can outgrow 32. A straight 10
// split into two steps of 5 costs 50 against an estimate of 100, so the estimate is no lower bound
// and a closed node may later be reached more cheaply. m_pGoal must be set first.
int64_t BCNavAStar::Heuristic(const BCAStarPathNode* node) const {
  const int64_t dx = int64_t(node->m_iX) - m_pGoal->m_iX, dz = int64_t(node->m_iZ) - m_pGoal->m_iZ;
  return dx * dx + dz * dz;
}

BCAStarPathNode* BCNavAStar::NewNode(int tri) {
  if (m_iPoolUsed >= m_iPoolCapacity) return nullptr;
  BCAStarPathNode* n = &m_pPool[m_iPoolUsed++];
  n->Clear();
  n->m_iIndex = tri;
  n->m_iX = m_graph.m_pNodes[tri].iX;
  n->m_iZ = m_graph.m_pNodes[tri].iZ;
  return n;
}

int BCNavAStar::Search(int startTri, int goalTri) {
  const int count = m_graph.m_iNodeCount;
  if (count == 0 || startTri < 0 || goalTri < 0 || startTri >= count || goalTri >= count) return NAV_PATH_NONE;
  // This record only lends its coordinates to Heuristic and is never pushed; the goal triangle
  // gets a second record, the one with a parent, when the search reaches it.
  m_pGoal = NewNode(goalTri);
  m_pStart = NewNode(startTri);
  if (m_pGoal == nullptr || m_pStart == nullptr) return NAV_PATH_NONE;
  m_pStart->m_iH = Heuristic(m_pStart);
  m_pStart->m_iF = m_pStart->m_iG + m_pStart->m_iH;
  m_openList.Push(m_pStart);
  NavMeshMapNode* graph = m_graph.m_pNodes;
  for (;;) {
    BCAStarPathNode* cur = m_openList.PopMin();
    if (cur == nullptr) return NAV_PATH_NONE;
    m_pCurrent = cur;
    NavMeshMapNode& here = graph[cur->m_iIndex];
    here.byFlags &= uint8_t(~ASTAR_OPEN);
    if (cur->m_iIndex == goalTri) break;
    for (int k = 0; k < 3; ++k) {
      const int nb = NavNeighbourIndex(here.tri.asNeighbour[k], count);
      if (nb < 0 || (graph[nb].byFlags & ASTAR_BLOCKED)) continue;
      NavMeshMapNode& there = graph[nb];
      const int64_t dx = int64_t(there.iX) - here.iX, dz = int64_t(there.iZ) - here.iZ;
      const int64_t g = cur->m_iG + dx * dx + dz * dz;
      if (there.byFlags & ASTAR_OPEN) {
        BCAStarPathNode* n = m_openList.Find(there.iX, there.iZ, nb);
        if (n == nullptr) return NAV_PATH_INCONSISTENT;
        // F is G plus an H that does not change, so this asks whether g beats the old G. On a tie
        // the earlier parent stays.
        if (n->m_iH + g < n->m_iF) {
          n->m_pParent = cur;
          n->m_iG = g;
          n->m_iH = Heuristic(n);
          n->m_iF = n->m_iG + n->m_iH;
          m_openList.Update(n);
        }
      } else if (there.byFlags & ASTAR_CLOSED) {
        BCAStarPathNode* n = m_closed.Find(there.iX, there.iZ, nb);
        if (n == nullptr) return NAV_PATH_INCONSISTENT;
        if (n->m_iH + g < n->m_iF) {
          // Reopening takes the record out of the hash and drops the closed bit before it is
          // pushed and marked open. A bit left without its entry would end a later lookup as
          // NAV_PATH_INCONSISTENT.
          m_closed.Remove(n);
          there.byFlags &= uint8_t(~ASTAR_CLOSED);
          n->m_pParent = cur;
          n->m_iG = g;
          n->m_iH = Heuristic(n);
          n->m_iF = n->m_iG + n->m_iH;
          m_openList.Push(n);
          there.byFlags |= ASTAR_OPEN;
        }
      } else {
        BCAStarPathNode* n = NewNode(nb);
        if (n == nullptr) return NAV_PATH_NONE;
        n->m_pParent = cur;
        n->m_iG = g;
        n->m_iH = Heuristic(n);
        n->m_iF = n->m_iG + n->m_iH;
        m_openList.Push(n);
        there.byFlags |= ASTAR_OPEN;
      }
    }
    m_closed.Insert(cur);
    here.byFlags |= ASTAR_CLOSED;
  }
  for (BCAStarPathNode* n = m_pCurrent; n && m_iPathLength < m_iPoolCapacity; n = n->m_pParent)
    m_piPath[m_iPathLength++] = n->m_iIndex;
  return NAV_PATH_FOUND;
}

int BCNavAStar::FindPath(int startTri, int goalTri, float startX, float startZ, float goalX, float goalZ,
                         const BCNavMesh* mesh, int* outCount, NavWaypoint* outWaypoints, int maxWaypoints) {
  Reset();
  *outCount = 0;
  m_fStartX = startX;
  m_fStartZ = startZ;
  m_fGoalX = goalX;
  m_fGoalZ = goalZ;
  // One triangle needs no search and no graph: the path array has room for at least one entry
  // whenever Init succeeded.
  if (startTri == goalTri) {
    if (m_piPath == nullptr) return NAV_PATH_NONE;
    m_piPath[0] = startTri;
    m_iPathLength = 1;
  } else {
    const int result = Search(startTri, goalTri);
    if (result != NAV_PATH_FOUND) return result;
  }
  *outCount = BuildWaypoints(mesh, outWaypoints, maxWaypoints);
  return NAV_PATH_FOUND;
}

// Walks the path from its end (the start) down to index 0 (the goal), moving c on while p[c] can
// be seen from the anchor. With five triangles, if index 2 is visible from 4 but 1 is not, the
// centroid of p[2] is written and becomes the anchor; if 0 is visible from there, the list is
// start, that centroid, goal.
int BCNavAStar::BuildWaypoints(const BCNavMesh* mesh, NavWaypoint* out, int maxWaypoints) {
  const int n = m_iPathLength;
  const int32_t* p = m_piPath;
  int count = 0;
  auto put = [&](float x, float z, int tri) {
    if (count < maxWaypoints) out[count++] = NavWaypoint{x, z, tri};
    return count >= maxWaypoints;
  };
  if (n == 0 || maxWaypoints <= 0) return 0;
  if (n <= 2) {
    if (!put(m_fStartX, m_fStartZ, p[n - 1])) put(m_fGoalX, m_fGoalZ, p[0]);
    return count;
  }
  if (put(m_fStartX, m_fStartZ, p[n - 1]) || mesh == nullptr) return count;
  int anchor = n - 1, c = n - 2;
  float ax = m_fStartX, az = m_fStartZ;
  for (;;) {
    float cx = m_fGoalX, cz = m_fGoalZ;
    if (c != 0) mesh->GetCentroid(p[c], &cx, &cz);
    // The next triangle on the path is accepted without a walk test. Otherwise a refusal there
    // would pick the anchor itself again and the loop would not advance.
    const bool visible = c == anchor - 1 || (mesh->IsLineWalkable(p[anchor], ax, az, p[c], cx, cz, kWalkSteps));
    if (visible) {
      if (c == 0) {
        put(m_fGoalX, m_fGoalZ, p[0]);
        return count;
      }
      --c;
      continue;
    }
    float bx, bz;
    mesh->GetCentroid(p[c + 1], &bx, &bz);
    if (put(bx, bz, p[c + 1])) return count;
    anchor = c + 1;
    ax = bx;
    az = bz;
  }
}

BCNavAStar* GetNavAStar() { return &g_bcNavAStar; }

int _G_InitAStarNav(BCTerrain* terrain) {
  if (terrain == nullptr || terrain->m_pNavMesh == nullptr) return 0;
  g_bcNavAStar.Free();
  // A refused graph stays empty, and every search then answers no path.
  g_bcNavAStar.GetGraph().Init(terrain->m_pNavMesh);
  // Must follow the graph's Init, since the node count sets the pool size.
  g_bcNavAStar.Init(g_bcNavAStar.GetGraph().m_iNodeCount);
  return 1;
}

int FreeNavPathFinder() {
  g_bcNavAStar.Free();
  return 1;
}
