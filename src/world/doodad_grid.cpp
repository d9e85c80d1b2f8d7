/*
 * Lists props by the cells their boxes touch, so a height query walks one cell's list instead of
 * all props. Init must size the grid before Insert has any effect. The nodes hold bare pointers,
 * so props and shapes must outlive their listing.
 */
#include "world/doodad_grid.h"

#include <cstring>

#include "objects/vo_doodad.h"
#include "world/prop_shape.h"

BCDoodadGrid g_bcDoodadGrid;

namespace {
// Clamps before converting: NaN and negatives give 0, and 1300 gives cell 2.
int CellOf(float v, int count) {
  if (!(v > 0.0f)) return 0;
  const float c = v / float(DOODAD_GRID_CELL_SIZE);
  if (c >= float(count - 1)) return count - 1;
  return int(c);
}
// A size of 1025 needs 3 cells; 40000 would need 79 and is cut to 64.
int CountFor(int size) {
  const int n = size > 0 ? (size - 1) / DOODAD_GRID_CELL_SIZE + 1 : 0;
  return n > DOODAD_GRID_CELLS ? DOODAD_GRID_CELLS : n;
}
}  // namespace

int BCDoodadGrid::Init(int sizeX, int sizeZ) {
  m_iCellsX = CountFor(sizeX);
  m_iCellsZ = CountFor(sizeZ);
  std::memset(m_apHeads, 0, sizeof m_apHeads);
  m_pool.Init(DOODAD_GRID_POOL_BLOCK, DOODAD_GRID_POOL_BLOCK, 0);
  return 1;
}

void BCDoodadGrid::Clear() {
  // Heads and pool are reset together, as the heads point into the pool's nodes.
  std::memset(m_apHeads, 0, sizeof m_apHeads);
  m_pool.Init(DOODAD_GRID_POOL_BLOCK, DOODAD_GRID_POOL_BLOCK, 0);
}

int BCDoodadGrid::Insert(BCVoDoodad* prop, const PropShape* shape) {
  if (prop == nullptr) return 0;
  if (m_iCellsX <= 0 || m_iCellsZ <= 0) return 1;
  Vec3 lo, hi;
  prop->GetBoundingBox(&lo, &hi);
  const int x0 = CellOf(lo.x, m_iCellsX), x1 = CellOf(hi.x, m_iCellsX);
  const int z0 = CellOf(lo.z, m_iCellsZ), z1 = CellOf(hi.z, m_iCellsZ);
  for (int cx = x0; cx <= x1; ++cx)
    for (int cz = z0; cz <= z1; ++cz) {
      DoodadGridNode* node = m_pool.NewInstance();
      if (node == nullptr) continue;
      // The stride is always 64, whatever the map's own cell count.
      DoodadGridNode*& head = m_apHeads[cx * DOODAD_GRID_CELLS + cz];
      node->pProp = prop;
      node->pShape = shape;
      node->pNext = head;
      head = node;
    }
  return 1;
}

int BCDoodadGrid::GetTopHeight(float x, float z, float* outHeight) const {
  if (m_iCellsX <= 0 || m_iCellsZ <= 0 || !(x >= 0.0f) || !(z >= 0.0f)) return 0;
  const float fx = x / float(DOODAD_GRID_CELL_SIZE), fz = z / float(DOODAD_GRID_CELL_SIZE);
  if (fx >= float(m_iCellsX) || fz >= float(m_iCellsZ)) return 0;
  const int cx = int(fx), cz = int(fz);
  int hit = 0, walked = 0;
  float best = 0.0f;
  // Newest props come first, so the limit leaves out the oldest.
  for (const DoodadGridNode* n = m_apHeads[cx * DOODAD_GRID_CELLS + cz]; n && walked < DOODAD_GRID_WALK_MAX;
       n = n->pNext, ++walked) {
    if (!n->pProp->ContainsXZ(x, z)) continue;
    float h;
    int found;
    if (n->pShape) {
      found = n->pShape->HighestHitHeight(x, z, &h);
    } else {
      PropShape posed;
      found = posed.Build(n->pProp) && posed.HighestHitHeight(x, z, &h);
    }
    // The first hit counts whatever its sign, so a top below zero is still found.
    if (found && (!hit || h > best)) {
      best = h;
      hit = 1;
    }
  }
  if (hit) *outHeight = best;
  return hit;
}
