/*
 * Runs a grid A* search and turns its result into world waypoints. FindPath takes nodes from a
 * fixed pool, moves them between the open list and the closed hash, and mirrors that membership in
 * the flag bits of the grid's cells. Following parent links from the reached node fills m_aPath
 * goal first, and BuildWaypoints reads it backwards. Init and SetGrid must both come before a
 * search, and the pool, lists and cell flags stay dirty until the next Reset.
 */
#include "world/a_star.h"

#include <cstdlib>
#include <new>

#include "world/path_grid.h"

BCAStar g_bcAStar;

namespace {
const int kStep[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// Widening to 64 bits before subtracting keeps far-apart coordinates from overflowing. A diagonal
// step costs 1 but lowers this by 2: (0,0) to (3,3) gives 6 for three steps, so a closed node may
// later be reached more cheaply.
int64_t Manhattan(int x, int z, int gx, int gz) { return std::abs(int64_t(x) - gx) + std::abs(int64_t(z) - gz); }
}  // namespace

int BCAStar::Init(int capacity) {
  Free();
  if (capacity < 1) return 0;
  if (capacity > m_iPoolAllocated) {
    delete[] m_pPoolStorage;
    // Zeroed before the allocation, so a failure leaves a null array with a matching count of 0.
    m_iPoolAllocated = 0;
    m_pPoolStorage = new (std::nothrow) BCAStarPathNode[size_t(capacity)];
    if (m_pPoolStorage == nullptr) return 0;
    m_iPoolAllocated = capacity;
  }
  if (!m_openList.Init(capacity)) {
    Free();
    return 0;
  }
  m_pPool = m_pPoolStorage;
  m_iPoolCapacity = capacity;
  m_iPoolUsed = m_iPathLength = 0;
  return 1;
}

// The buckets are cleared while m_pPool is still set, since their keys are computed from the
// nodes. The finished path stays readable.
void BCAStar::FreePool() {
  // Only the buckets of the nodes the last search took hold anything; the
  // grid's cells go with the grid.
  for (int i = 0; i < m_iPoolUsed; ++i) m_closed.ClearBucketOf(&m_pPool[i]);
  m_pPool = nullptr;
  m_openList.Free();
  m_iPoolCapacity = m_iPoolUsed = 0;
  m_pStart = m_pGoal = m_pCurrent = nullptr;
}

void BCAStar::Free() {
  FreePool();
  m_iPathLength = 0;
}

uint8_t* BCAStar::Flags(int x, int z) {
  PathGridCell* c = m_pGrid->GetCell(x, z);
  return c ? &c->byFlags : nullptr;
}

// Must run before NewNode reuses the pool: the old coordinates are what locate the buckets and
// cells to clear.
void BCAStar::Reset() {
  m_openList.Reset();
  // What the previous search took: its nodes' closed buckets and cells.
  for (int i = 0; i < m_iPoolUsed; ++i) {
    m_closed.ClearBucketOf(&m_pPool[i]);
    if (uint8_t* f = Flags(m_pPool[i].m_iX, m_pPool[i].m_iZ)) *f &= uint8_t(~(ASTAR_OPEN | ASTAR_CLOSED));
  }
  m_iPoolUsed = m_iPathLength = 0;
  m_pCurrent = nullptr;
}

BCAStarPathNode* BCAStar::NewNode(int x, int z) {
  if (m_iPoolUsed >= m_iPoolCapacity) return nullptr;
  BCAStarPathNode* n = &m_pPool[m_iPoolUsed++];
  n->Clear();
  n->m_iX = x;
  n->m_iZ = z;
  return n;
}

int BCAStar::FindPath(int startX, int startZ, int goalX, int goalZ, int tolerance) {
  if (m_pGrid == nullptr || m_pPool == nullptr || m_pGrid->m_pCells == nullptr) return 0;
  Reset();
  // Answered before any cell is looked at, so a blocked start still yields a path of one cell.
  if (startX == goalX && startZ == goalZ) {
    m_aPath[0] = PathGridStep{startX, startZ};
    m_iPathLength = 1;
    return 1;
  }
  if (!m_pGrid->CheckCells()) return 0;
  // The goal node takes a pool slot but never enters the heap, so at most capacity - 1 nodes do,
  // which is just what the heap holds.
  m_pGoal = NewNode(goalX, goalZ);
  m_pStart = NewNode(startX, startZ);
  if (m_pGoal == nullptr || m_pStart == nullptr) return 0;
  m_pStart->m_iH = Manhattan(startX, startZ, goalX, goalZ);
  m_pStart->m_iF = m_pStart->m_iH;
  m_openList.Push(m_pStart);
  for (;;) {
    BCAStarPathNode* cur = m_openList.PopMin();
    if (cur == nullptr) return 0;
    m_pCurrent = cur;
    if (uint8_t* f = Flags(cur->m_iX, cur->m_iZ)) *f &= uint8_t(~ASTAR_OPEN);
    // With a tolerance the path ends at this node, which need not be the goal cell; a blocked goal
    // can be reached only this way.
    if (std::abs(cur->m_iX - goalX) <= tolerance && std::abs(cur->m_iZ - goalZ) <= tolerance) break;
    for (const int* d : kStep) {
      const int x = cur->m_iX + d[0], z = cur->m_iZ + d[1];
      uint8_t* flags = Flags(x, z);
      if (flags == nullptr || m_pGrid->IsBlocked(x, z)) continue;
      const int64_t g = cur->m_iG + 1;
      if (*flags & ASTAR_OPEN) {
        BCAStarPathNode* n = m_openList.Find(x, z, -1);
        if (n == nullptr) return 2;
        // As f is g + h, this asks whether the new g is lower: with h 5 and f 9, a new g of 3
        // gives 8 and wins, while 4 ties and changes nothing.
        if (n->m_iH + g < n->m_iF) {
          n->m_pParent = cur;
          n->m_iG = g;
          n->m_iH = Manhattan(x, z, goalX, goalZ);
          n->m_iF = g + n->m_iH;
          m_openList.Update(n);
        }
      } else if (*flags & ASTAR_CLOSED) {
        BCAStarPathNode* n = m_closed.Find(x, z, -1);
        if (n == nullptr) return 2;
        if (n->m_iH + g < n->m_iF) {
          // Both hashes link nodes through the same two pointers, so the node must leave the
          // closed one before Push inserts it into the open one.
          m_closed.Remove(n);
          *flags &= uint8_t(~ASTAR_CLOSED);
          n->m_pParent = cur;
          n->m_iG = g;
          n->m_iH = Manhattan(x, z, goalX, goalZ);
          n->m_iF = g + n->m_iH;
          m_openList.Push(n);
          *flags |= ASTAR_OPEN;
        }
      } else {
        // A full pool passes the neighbour over.
        BCAStarPathNode* n = NewNode(x, z);
        if (n == nullptr) continue;
        n->m_pParent = cur;
        n->m_iG = g;
        n->m_iH = Manhattan(x, z, goalX, goalZ);
        n->m_iF = g + n->m_iH;
        m_openList.Push(n);
        *flags |= ASTAR_OPEN;
      }
    }
    m_closed.Insert(cur);
    if (uint8_t* f = Flags(cur->m_iX, cur->m_iZ)) *f |= ASTAR_CLOSED;
  }
  // The bound keeps the copy inside m_aPath even when Init was given a larger pool.
  for (BCAStarPathNode* n = m_pCurrent; n && m_iPathLength < ASTAR_GRID_POOL; n = n->m_pParent)
    m_aPath[m_iPathLength++] = PathGridStep{n->m_iX, n->m_iZ};
  return 1;
}

// Bresenham's walk with dz kept negative: (0,0) to (3,1) tests (0,0), (1,0), (2,1), (3,1). A
// diagonal move does not test the two cells beside it. The grid must be set.
int BCAStar::IsLineFree(int x0, int z0, int x1, int z1) const {
  const int dx = std::abs(x1 - x0), dz = -std::abs(z1 - z0);
  const int sx = x0 < x1 ? 1 : -1, sz = z0 < z1 ? 1 : -1;
  int err = dx + dz;
  for (;;) {
    if (m_pGrid->IsBlocked(x0, z0)) return 0;
    if (x0 == x1 && z0 == z1) return 1;
    const int e2 = 2 * err;
    if (e2 >= dz) {
      err += dz;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      z0 += sz;
    }
  }
}

int BCAStar::BuildWaypoints(float* outXZ, int max) const {
  if (m_pGrid == nullptr || m_iPathLength == 0 || max <= 0) return 0;
  const int height = m_pGrid->m_iHeight;
  int count = 0;
  auto put = [&](const PathGridStep& c) {
    outXZ[2 * count] = float(c.iX * PATH_CELL_SIZE + PATH_CELL_SIZE / 2);
    outXZ[2 * count + 1] = float(height - (c.iZ * PATH_CELL_SIZE + PATH_CELL_SIZE / 2));
    return ++count >= max;
  };
  // The path runs goal first: walk it from the start, keeping a cell only
  // where the straight line from the last kept one stops being free.
  int anchor = m_iPathLength - 1;
  if (put(m_aPath[anchor])) return count;
  for (int c = anchor - 1; c >= 0; --c) {
    // Cell c is dropped when the anchor sees the cell after it; the last cell, c == 0, is always
    // kept.
    if (c > 0 && IsLineFree(m_aPath[anchor].iX, m_aPath[anchor].iZ, m_aPath[c - 1].iX, m_aPath[c - 1].iZ)) continue;
    if (put(m_aPath[c])) return count;
    anchor = c;
  }
  return count;
}

int BCAStar::FindPathWorld(float startX, float startZ, float goalX, float goalZ, int tolerance, float* outXZ, int max) {
  if (m_pGrid == nullptr) return 0;
  const int height = m_pGrid->m_iHeight;
  // NaN fails both comparisons and gives -1 like a huge value, so neither reaches the integer
  // conversion.
  auto cell = [&](float v) { return v > -1e9f && v < 1e9f ? int(v) / PATH_CELL_SIZE : -1; };
  // Rows count down from the far edge. The extra 1 puts world z 0 at height - 1, not at height,
  // which would begin another row when height is a multiple of the cell size.
  const int sx = cell(startX), sz = cell(float(height) - startZ - 1.0f);
  const int gx = cell(goalX), gz = cell(float(height) - goalZ - 1.0f);
  if (FindPath(sx, sz, gx, gz, tolerance) != 1) return 0;
  return BuildWaypoints(outXZ, max);
}
