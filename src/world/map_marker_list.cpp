/*
 * Entries are appended in call order and searched from the front, so when a definition id is added
 * twice Find answers the earlier position.
 */
#include "world/map_marker_list.h"

MapMarkerList g_mapMarkerList;

void MapMarkerList::Add(float x, float y, float z, int defId) {
  if (m_iCount >= MAP_MARKER_MAX) return;
  m_entries[m_iCount++] = MapMarker{defId, x, y, z};
}

int MapMarkerList::Find(int defId, float* outPosition) const {
  for (int i = 0; i < m_iCount; ++i)
    if (m_entries[i].iDefId == defId) {
      outPosition[0] = m_entries[i].fX;
      outPosition[1] = m_entries[i].fY;
      outPosition[2] = m_entries[i].fZ;
      return 1;
    }
  return 0;
}
