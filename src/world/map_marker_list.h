// g_mapMarkerList: where the map's marker props (definition kind 6) stand,
// by definition id, for the unit code to place objects at a marker. Ten
// entries; an eleventh is ignored. Main thread only.
#pragma once

inline constexpr int MAP_MARKER_MAX = 10;

struct MapMarker {
  int iDefId;
  float fX, fY, fZ;
};

class MapMarkerList {
 public:
  void Add(float x, float y, float z, int defId);
  // 1 with the position (three floats) of the first entry of the id, else 0.
  int Find(int defId, float* outPosition) const;
  void Clear() { m_iCount = 0; }

  int m_iCount = 0;
  MapMarker m_entries[MAP_MARKER_MAX] = {};
};

extern MapMarkerList g_mapMarkerList;
