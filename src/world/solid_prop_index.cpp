/*
 * Sorts props into square x-z cells so that a point lookup reads a single list. Init sizes the
 * grid, Add files a prop in each cell its box spans, and CellAt finds its cell through the same
 * clamping.
 */
#include "world/solid_prop_index.h"

#include <cstddef>

#include "objects/vo_doodad.h"

namespace {
int Clamp(float v, int count) {
  // Written as a negated test so that NaN also lands in cell 0.
  if (!(v > 0.0f)) return 0;
  const float c = v / float(SOLID_PROP_CELL_SIZE);
  // Compared as float before the cast, so a huge coordinate cannot overflow int; 1300 / 512 = 2.54
  // gives cell 2.
  return c >= float(count - 1) ? count - 1 : int(c);
}
}  // namespace

void BCSolidPropIndex::Init(int sizeX, int sizeZ) {
  // Rounds up: 1024 units need 2 cells, 1025 need 3.
  m_iCellsX = sizeX > 0 ? (sizeX - 1) / SOLID_PROP_CELL_SIZE + 1 : 0;
  m_iCellsZ = sizeZ > 0 ? (sizeZ - 1) / SOLID_PROP_CELL_SIZE + 1 : 0;
  m_cells.assign(size_t(m_iCellsX) * size_t(m_iCellsZ), std::vector<int>());
}

void BCSolidPropIndex::Free() {
  m_cells.clear();
  m_cells.shrink_to_fit();
  m_iCellsX = m_iCellsZ = 0;
}

int BCSolidPropIndex::CellX(float x) const { return Clamp(x, m_iCellsX); }
int BCSolidPropIndex::CellZ(float z) const { return Clamp(z, m_iCellsZ); }

void BCSolidPropIndex::Add(BCVoDoodad* prop, int index) {
  if (prop == nullptr || m_cells.empty()) return;
  Vec3 lo, hi;
  prop->GetBoundingBox(&lo, &hi);
  for (int cx = CellX(lo.x); cx <= CellX(hi.x); ++cx)
    for (int cz = CellZ(lo.z); cz <= CellZ(hi.z); ++cz)
      m_cells[size_t(cz) * size_t(m_iCellsX) + size_t(cx)].push_back(index);
}

const std::vector<int>* BCSolidPropIndex::CellAt(float x, float z) const {
  if (m_cells.empty()) return nullptr;
  return &m_cells[size_t(CellZ(z)) * size_t(m_iCellsX) + size_t(CellX(x))];
}
