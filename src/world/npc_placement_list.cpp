/*
 * Appends placements to a fixed array and scans it in insertion order, so an earlier match hides
 * later ones.
 */
#include "world/npc_placement_list.h"

#include <cmath>

void NpcPlacementList::Add(int defId, float angle, float x, float y, float z) {
  if (m_iCount >= NPC_PLACEMENT_MAX) return;
  m_entries[m_iCount++] = NpcPlacement{defId, angle, x, y, z};
}

int NpcPlacementList::FindHeight(int defId, float x, float z, float* outY) const {
  for (int i = 0; i < m_iCount; ++i) {
    const NpcPlacement& e = m_entries[i];
    // An entry at x = 10 matches from 9 to 11.
    if (e.iDefId == defId && std::fabs(e.fX - x) <= NPC_PLACEMENT_MATCH_RANGE &&
        std::fabs(e.fZ - z) <= NPC_PLACEMENT_MATCH_RANGE) {
      *outY = e.fY;
      return 1;
    }
  }
  *outY = 0.0f;
  return 0;
}
