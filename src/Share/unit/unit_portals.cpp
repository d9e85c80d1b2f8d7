/*
 * Reads portal positions from the terrain's portal list.
 */
#include "Share/unit/unit_portals.h"

#include "objects/vo_doodad.h"
#include "world/terrain.h"

int GetMapPortalCount() { return g_bcTerrain.m_pPortalDoodads.iCount; }

int GetMapPortalPos(int index, Vec3* out) {
  const auto& list = g_bcTerrain.m_pPortalDoodads;
  // The fixed maximum keeps the index inside the array even if the count reads higher.
  if (index < 0 || index >= list.iCount || index >= PORTAL_DOODAD_MAX || list.ap[index] == nullptr) return 0;
  *out = list.ap[index]->m_vPos;
  return 1;
}
