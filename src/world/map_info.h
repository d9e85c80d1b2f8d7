// The zone's map information: the spawn and boss areas, the portal records
// and the start positions read from the map information table
// (GameMapResFile) after the terrain has loaded.
//
// A record's tile rectangle covers columns A to C and rows B to D, rows
// counted from the far edge; in world units, bounds included,
//   x0 = 128 A, x1 = 128 C + 127, z0 = Zsize - 128 (D + 1), z1 = Zsize - 128 B - 1
// with Zsize the terrain's z extent. The table's values are any i32, so the
// rectangle and the capacity are worked out in 64 bits and clamped to the
// range of their int fields.
#pragma once

#include <cstdint>

inline constexpr int MAP_AREA_MAX = 128;
inline constexpr int MAP_SPARE_AREA_MAX = 32;
inline constexpr int PORTAL_LIST_MAX = 128;
inline constexpr int MAP_AREA_CELL_SIZE = 32;

class MapArea {
 public:
  MapArea() = default;
  ~MapArea() { FreeIds(); }
  MapArea(const MapArea&) = delete;
  MapArea& operator=(const MapArea&) = delete;

  // Stores the rectangle and its 32-unit cells, a live count of 0 and the
  // capacity ((x1/128 - x0/128 + 1)(z1/128 - z0/128 + 1) 10 / 115 120 / 80,
  // truncating after each division; 1 when that is 0 or less).
  void Init(int index, int x0, int z0, int x1, int z1);
  // Takes a copy of the ids.
  void SetIds(const int32_t* ids, int count);
  void FreeIds();

  // A random point of the rectangle; whether a 32-unit cell lies inside the
  // cell bounds (bounds included); a random id (0 when there is none).
  void RandomPoint(int* x, int* z) const;
  int ContainsCell(int cx, int cz) const;
  int RandomId() const;

  int m_iIndex = 0;
  int m_iLiveCount = 0;  // units assigned to the area and still in the world
  int m_iCapacity = 0;
  int m_iIdCount = 0;
  int32_t* m_piIds = nullptr;  // owned
  int m_iX0 = 0, m_iZ0 = 0, m_iX1 = 0, m_iZ1 = 0;
  int m_iCX0 = 0, m_iCZ0 = 0, m_iCX1 = 0, m_iCZ1 = 0;
};

// The capacity rule of MapArea::Init, in 64 bits and clamped to int.
int MapAreaCapacity(int x0, int z0, int x1, int z1);

struct MapTileRect {
  int x0, z0, x1, z1;
};
// The world rectangle of a record's tile rectangle on a map zSize deep.
MapTileRect MapTileRectToWorld(int32_t a, int32_t b, int32_t c, int32_t d, int zSize);

template <int N>
class MapAreaList {
 public:
  // The new area, or null when N are listed.
  MapArea* Add(int x0, int z0, int x1, int z1) {
    if (m_iCount >= N) return nullptr;
    MapArea* area = &m_areas[m_iCount];
    area->FreeIds();
    area->Init(m_iCount, x0, z0, x1, z1);
    ++m_iCount;
    return area;
  }
  // Frees every area's ids and empties the list.
  void Clear() {
    for (MapArea& a : m_areas) a.FreeIds();
    m_iCount = 0;
  }
  // The centre of area i; 0 for an index outside the list.
  int GetCentre(int i, int* x, int* z) const {
    if (i < 0 || i >= m_iCount) return 0;
    *x = (m_areas[i].m_iX0 + m_areas[i].m_iX1) / 2;
    *z = (m_areas[i].m_iZ0 + m_areas[i].m_iZ1) / 2;
    return 1;
  }
  int GetCount() const { return m_iCount; }
  MapArea* Get(int i) { return i >= 0 && i < m_iCount ? &m_areas[i] : nullptr; }

  int m_iCount = 0;
  MapArea m_areas[N];
};

struct PortalRecord {
  int iDefId;
  int iX, iZ;          // the portal prop
  int iDestX, iDestZ;  // where it leads
  int iDestMap;
};

struct PortalList {
  // Does nothing once 128 are listed; 0 then.
  int Add(const PortalRecord& portal);
  void Clear() { m_iCount = 0; }
  int m_iCount = 0;
  PortalRecord m_records[PORTAL_LIST_MAX] = {};
};

extern MapAreaList<MAP_AREA_MAX> g_spawnAreaList;
// Cleared with the spawn areas and never filled.
extern MapAreaList<MAP_SPARE_AREA_MAX> g_spareAreaList;
extern PortalList g_portalList;

// Reads the map's table into the lists: kind 1 prints "START POS[%d,%d][%d]",
// kinds 0 and 6 add areas (a boss area's capacity is its E; E of 0 or less
// logs "INVALID BOSS MONSTER COUNT[%d]"), kind 3 adds a portal record per
// id; then "PORTAL COUNT[%d]". 0, with nothing changed, when the table
// cannot be opened. The lists are emptied by ClearMapInfoLists, not here.
int LoadMapInfo(const char* mapName);
// Empties both area lists (freeing their ids) and the portal list.
void ClearMapInfoLists();
// Empties both area lists (zone teardown).
void ClearMapAreaLists();
