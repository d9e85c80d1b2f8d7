#include "world/map_info.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/files/error_log.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad.h"
#include "world/game_map_res_file.h"
#include "world/terrain.h"

MapAreaList<MAP_AREA_MAX> g_spawnAreaList;
MapAreaList<MAP_SPARE_AREA_MAX> g_spareAreaList;
PortalList g_portalList;

namespace {
int ClampToInt(int64_t v) {
  if (v < INT_MIN) return INT_MIN;
  if (v > INT_MAX) return INT_MAX;
  return int(v);
}

// The map information lines are traces of the zone load: standard output,
// as the loaders' other progress lines.
void Trace(const char* format, int a, int b, int c) {
  std::printf(format, a, b, c);
  std::printf("\n");
  std::fflush(stdout);
}
}  // namespace

int MapAreaCapacity(int x0, int z0, int x1, int z1) {
  const int64_t w = int64_t(x1 / MAP_TILE_SIZE) - int64_t(x0 / MAP_TILE_SIZE) + 1;
  const int64_t h = int64_t(z1 / MAP_TILE_SIZE) - int64_t(z0 / MAP_TILE_SIZE) + 1;
  // w and h lie within 2^25 each, so the product and its tenfold fit.
  const int64_t capacity = w * h * 10 / 115 * 120 / 80;
  return capacity <= 0 ? 1 : ClampToInt(capacity);
}

MapTileRect MapTileRectToWorld(int32_t a, int32_t b, int32_t c, int32_t d, int zSize) {
  const int64_t tile = MAP_TILE_SIZE;
  MapTileRect r;
  r.x0 = ClampToInt(tile * a);
  r.x1 = ClampToInt(tile * c + tile - 1);
  r.z0 = ClampToInt(int64_t(zSize) - tile * (int64_t(d) + 1));
  r.z1 = ClampToInt(int64_t(zSize) - tile * b - 1);
  return r;
}

void MapArea::Init(int index, int x0, int z0, int x1, int z1) {
  m_iIndex = index;
  m_iX0 = x0;
  m_iZ0 = z0;
  m_iX1 = x1;
  m_iZ1 = z1;
  m_iCX0 = x0 / MAP_AREA_CELL_SIZE;
  m_iCZ0 = z0 / MAP_AREA_CELL_SIZE;
  m_iCX1 = x1 / MAP_AREA_CELL_SIZE;
  m_iCZ1 = z1 / MAP_AREA_CELL_SIZE;
  m_iLiveCount = 0;
  m_iCapacity = MapAreaCapacity(x0, z0, x1, z1);
}

void MapArea::SetIds(const int32_t* ids, int count) {
  FreeIds();
  if (ids == nullptr || count <= 0) return;
  m_piIds = new int32_t[size_t(count)];
  for (int i = 0; i < count; ++i) m_piIds[i] = ids[i];
  m_iIdCount = count;
}

void MapArea::FreeIds() {
  delete[] m_piIds;
  m_piIds = nullptr;
  m_iIdCount = 0;
}

void MapArea::RandomPoint(int* x, int* z) const {
  // 64-bit spans: a rectangle may cover the whole int range.
  const int64_t w = int64_t(m_iX1) - m_iX0 + 1, h = int64_t(m_iZ1) - m_iZ0 + 1;
  *x = w > 0 ? int(m_iX0 + std::rand() % w) : m_iX0;
  *z = h > 0 ? int(m_iZ0 + std::rand() % h) : m_iZ0;
}

int MapArea::ContainsCell(int cx, int cz) const { return cx >= m_iCX0 && cx <= m_iCX1 && cz >= m_iCZ0 && cz <= m_iCZ1; }

int MapArea::RandomId() const { return m_iIdCount > 0 ? m_piIds[std::rand() % m_iIdCount] : 0; }

int PortalList::Add(const PortalRecord& portal) {
  if (m_iCount >= PORTAL_LIST_MAX) return 0;
  m_records[m_iCount++] = portal;
  return 1;
}

// Gives each portal record the portal prop nearest its point, while the
// terrain's portal list has room: it holds 10 props and the table up to 128
// records, so the rest are left unmatched with one line.
static void MatchPortalProps(BCTerrain& terrain) {
  for (int i = 0; i < g_portalList.m_iCount; ++i) {
    const PortalRecord& p = g_portalList.m_records[i];
    if (g_bcVoDefMgr.FindDoodadDef(uint32_t(p.iDefId)) == nullptr) {
      std::printf("PORTAL DEF NOT EIST[%d]\n", p.iDefId);
      continue;
    }
    BCVoDoodad* prop = terrain.FindNearestPortalDoodad(p.iX, p.iZ);
    if (prop == nullptr) {
      std::printf("MATCHED PORTAL NOT EIST[%d,%d]\n", p.iX, p.iZ);
      continue;
    }
    if (terrain.m_pPortalDoodads.Full()) {
      WriteErrorLog("LoadMapInfo Too Many Portal Doodads[%d]", g_portalList.m_iCount);
      break;
    }
    terrain.m_pPortalDoodads.Add(prop);
    prop->SetPortalIndex(i);
    prop->SetUnitWordB(p.iDestMap);
    prop->SetPortalPair(p.iDestX, p.iDestZ);
    std::printf("PORTAL SUCCESS[%d,%d]\n", p.iX, p.iZ);
  }
  std::fflush(stdout);
}

// Whether a world point lies on this map; a map of unknown extent (0)
// takes every point.
static bool OnMap(int64_t x, int64_t z, int xSize, int zSize) {
  if (xSize <= 0 || zSize <= 0) return true;
  return x >= 0 && x < xSize && z >= 0 && z < zSize;
}

// A record's values are used as they stand, as the server uses the same
// table; what no map holds (a point off the map, a rectangle turned inside
// out, a kind without meaning) is said in one line.
static void CheckRecord(const MapInfoRecord& rec, int xSize, int zSize) {
  const int key = int(rec.uKey);
  switch (rec.byKind) {
    case MAP_INFO_SPAWN_AREA:
    case MAP_INFO_BOSS_AREA:
      if (rec.iA > rec.iC || rec.iB > rec.iD ||
          !OnMap(int64_t(rec.iA) * MAP_TILE_SIZE, int64_t(rec.iB) * MAP_TILE_SIZE, xSize, zSize) ||
          !OnMap(int64_t(rec.iC) * MAP_TILE_SIZE, int64_t(rec.iD) * MAP_TILE_SIZE, xSize, zSize))
        WriteErrorLog("LoadMapInfo Area Off The Map[%d][%d,%d,%d,%d]", key, rec.iA, rec.iB, rec.iC, rec.iD);
      break;
    case MAP_INFO_START_POS:
    case MAP_INFO_PORTAL:
      if (!OnMap(rec.iA, rec.iB, xSize, zSize))
        WriteErrorLog("LoadMapInfo Point Off The Map[%d][%d,%d]", key, rec.iA, rec.iB);
      break;
    default: break;
  }
}

int LoadMapInfo(const char* mapName) {
  // The kind-5 list goes too, though the map load has just filled it.
  g_bcTerrain.m_pPortalDoodads.Clear();
  g_bcTerrain.m_pKind5Doodads.Clear();
  GameMapResFile table;
  if (!table.Open(mapName)) return 0;
  const int zSize = g_bcTerrain.GetExtentZ();
  MapInfoRecord rec;
  for (uint32_t i = 0; i < table.GetCount(); ++i) {
    if (!table.ReadHead(i, &rec)) continue;
    if (rec.byKind == MAP_INFO_KEEP_DEFS || rec.byKind == MAP_INFO_PRELOAD_DEFS) continue;
    if (rec.byKind > MAP_INFO_BOSS_AREA) {
      WriteErrorLog("LoadMapInfo Unknown Kind[%d][%d]", int(rec.uKey), int(rec.byKind));
      continue;
    }
    // E comes before N and the ids; a record that ends before them adds
    // nothing.
    if (!table.ReadTail(&rec)) continue;
    CheckRecord(rec, g_bcTerrain.GetExtentX(), zSize);
    const int count = int(rec.ids.size());
    switch (rec.byKind) {
      case MAP_INFO_START_POS: Trace("START POS[%d,%d][%d]", rec.iA, rec.iB, rec.iE); break;
      case MAP_INFO_SPAWN_AREA:
      case MAP_INFO_BOSS_AREA: {
        const MapTileRect r = MapTileRectToWorld(rec.iA, rec.iB, rec.iC, rec.iD, zSize);
        MapArea* area = g_spawnAreaList.Add(r.x0, r.z0, r.x1, r.z1);
        if (area == nullptr) break;  // the first 128 areas are kept
        area->SetIds(rec.ids.data(), count);
        if (rec.byKind == MAP_INFO_BOSS_AREA) {
          area->m_iCapacity = rec.iE;
          if (rec.iE <= 0) WriteErrorLog("INVALID BOSS MONSTER COUNT[%d]", rec.iE);
        }
        break;
      }
      case MAP_INFO_PORTAL:
        for (int32_t id : rec.ids)
          if (!g_portalList.Add(PortalRecord{id, rec.iA, rec.iB, rec.iC, rec.iD, rec.iE})) break;
        break;
      default: break;
    }
  }
  table.Close();
  std::printf("PORTAL COUNT[%d]\n", g_portalList.m_iCount);
  std::fflush(stdout);
  MatchPortalProps(g_bcTerrain);
  return 1;
}

void ClearMapAreaLists() {
  g_spawnAreaList.Clear();
  g_spareAreaList.Clear();
}

void ClearMapInfoLists() {
  ClearMapAreaLists();
  g_portalList.Clear();
}
