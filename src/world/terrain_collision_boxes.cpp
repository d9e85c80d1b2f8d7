// The map's collision boxes: invisible boxes in the unit tree that unit
// collision finds.
#include <new>

#include "objects/doodad_col_box.h"
#include "world/debug_console_hooks.h"
#include "world/terrain.h"

void BCTerrain::AddCollisionBox(const Vec3& boxMin, const Vec3& boxMax) {
  // Runs before the limit check, so the counts are cleared even when the box is then refused.
  m_pPropLists->ClearCounts();
  if (m_colBoxes.iCount >= DOODAD_COL_BOX_MAX) {
    PrintDebugConsoleLine("TOO MANY COL COUNT\n");
    return;
  }
  if (!m_colBoxes.pBoxes) {
    // Allocated once at full size: the tree is given addresses inside this array, so it must not
    // be moved or regrown.
    m_colBoxes.pBoxes.reset(new (std::nothrow) BCVoDoodadColBox[DOODAD_COL_BOX_MAX]);
    if (!m_colBoxes.pBoxes) return;
  }
  BCVoDoodadColBox& box = m_colBoxes.pBoxes[m_colBoxes.iCount];
  box.m_pQuadNode = nullptr;
  box.m_pNodePrev = box.m_pNodeNext = nullptr;
  box.SetCollisionBox(boxMin, boxMax);
  box.m_byKind = DOODAD_COL_BOX_KIND;
  m_unitTree.InsertStaticObject(&box);
  ++m_colBoxes.iCount;
}

// The pointer is borrowed, as the array keeps ownership.
BCVoDoodadColBox* BCTerrain::GetCollisionBoxAt(int index) {
  if (index < 0 || index >= m_colBoxes.iCount || !m_colBoxes.pBoxes) return nullptr;
  return &m_colBoxes.pBoxes[index];
}
