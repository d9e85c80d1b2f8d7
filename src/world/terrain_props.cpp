// The map's props: placing them from the object file into the prop table
// and the special lists, releasing them, the top of a solid prop under a
// point and the portal prop nearest a point.
#include <cstdio>
#include <cstring>
#include <new>

#include "core/files/error_log.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad.h"
#include "objects/vo_doodad_def.h"
#include "world/doodad_grid.h"
#include "world/map_files.h"
#include "world/map_marker_list.h"
#include "world/terrain.h"

namespace {
// Null covers both an id with no definition and a definition that is not a doodad's; PlaceProps
// counts both as unknown.
BCVoDoodadDef* FindPropDef(int id) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDoodadDef(uint32_t(id));
  return def ? def->AsDoodadDef() : nullptr;
}

// The instance comes back as a general object. One that is not a doodad is offered to its pool and
// deleted only when the pool does not take it, so a null result leaves nothing for the caller to
// free.
BCVoDoodad* NewProp(BCVoDoodadDef* def) {
  BCVoObject* object = def->NewInstance();
  if (object == nullptr) return nullptr;
  BCVoDoodad* prop = object->AsDoodad();
  if (prop == nullptr && !object->ReleaseToPool()) delete object;
  return prop;
}

// A nonzero ReleaseToPool means the pool has taken the object, so deleting it as well would
// release it twice. Null is accepted.
void DestroyProp(BCVoObject* prop) {
  if (prop && !prop->ReleaseToPool()) delete prop;
}

void Place(BCVoDoodad* prop, const MapPropRecord& r) { prop->SetPlacement(r.fX, r.fY, r.fZ, r.fAngle, r.fScale); }

// Lists the prop or, when the list is full, destroys it: nothing else
// refers to it.
template <int N>
void ListOrDestroy(DoodadSlots<N>& list, BCVoDoodad* prop) {
  if (!list.Add(prop)) DestroyProp(prop);
}
}  // namespace

// Each placed prop gets one owner: the water list, an area list or the prop table. The other lists
// only borrow the pointer. The result is the number of records without a usable definition, but 0
// also comes back when the table cannot be allocated.
int BCTerrain::PlaceProps(const MapObjectFile& objects, int forInterface) {
  const size_t records = objects.props.size();
  // The table grows by the number of records of this file.
  BCVoObject** table = new (std::nothrow) BCVoObject*[size_t(m_iDoodadCount) + records + 1]();
  if (table == nullptr) return 0;
  if (m_pDoodads) std::memcpy(table, m_pDoodads, sizeof(BCVoObject*) * size_t(m_iDoodadCount));
  delete[] m_pDoodads;
  m_pDoodads = table;
  if (m_iWorldSizeX > 0 && m_iWorldSizeZ > 0) m_solidPropIndex.Init(m_iWorldSizeX, m_iWorldSizeZ);
  const char* waterFull = forInterface ? "TOO MANY WATER COUNT 0" : "TOO MANY WATER COUNT 1";

  int unknown = 0;
  for (const MapPropRecord& r : objects.props) {
    BCVoDoodadDef* def = FindPropDef(r.iDefId);
    if (def == nullptr) {
      ++unknown;
      continue;
    }
    // Flowing props never enter the prop table, so walks over the table do not meet them and
    // FreeProps destroys them through the water list.
    if (def->m_byFlowKind != 0) {
      BCVoDoodad* water = NewProp(def);
      if (water == nullptr) continue;
      if (!m_pWaterDoodads.Add(water)) {
        WriteErrorLog("%s", waterFull);
        DestroyProp(water);
        continue;
      }
      Place(water, r);
      if (forInterface) continue;
      // These lists borrow a prop that m_pWaterDoodads already owns, so a refusal by a full list
      // needs no clean-up.
      if (def->m_byKind == DOODAD_KIND_WATER3) m_pWater3Doodads.Add(water);
      if (def->m_byKind == DOODAD_KIND_WATER4) m_pWater4Doodads.Add(water);
      continue;
    }
    const int id = r.iDefId;
    const bool areaBox = id == DOODAD_SAFE_AREA_BOX || id == DOODAD_SHOP_AREA_BOX || id == DOODAD_RESTRICT_AREA_BOX;
    if (forInterface && areaBox) continue;
    BCVoDoodad* prop = NewProp(def);
    if (prop == nullptr) continue;
    Place(prop, r);
    // A marker is noted by position here and still goes on into the prop table like an ordinary
    // prop.
    if (!forInterface && def->m_byKind == DOODAD_KIND_MARKER) g_mapMarkerList.Add(r.fX, r.fY, r.fZ, id);
    // Area boxes leave the loop before the table entry is made. Entering one in both places would
    // make FreeProps destroy it twice.
    if (!forInterface && id == DOODAD_SAFE_AREA_BOX) {
      if (m_bSafeAreasAllowed) {
        ListOrDestroy(m_pSafeAreaDoodads, prop);
      } else {
        DestroyProp(prop);
      }
      continue;
    }
    if (!forInterface && id == DOODAD_SHOP_AREA_BOX) {
      ListOrDestroy(m_pShopAreaDoodads, prop);
      continue;
    }
    if (!forInterface && id == DOODAD_RESTRICT_AREA_BOX) {
      ListOrDestroy(m_pRestrictAreaDoodads, prop);
      continue;
    }
    m_pDoodads[m_iDoodadCount++] = prop;
    // The two excepted ids have height models but count as solid only when placing for the
    // interface.
    const bool solid =
        GetPropHeightModel(prop) != nullptr && (forInterface || (id != DOODAD_NOT_SOLID_A && id != DOODAD_NOT_SOLID_B));
    if (solid) {
      const PropShape* shape = nullptr;
      if (!m_pHeightDoodads.Full()) {
        // The count before the add is the slot the prop will take, so the shape and the prop share
        // one index.
        const int slot = m_pHeightDoodads.iCount;
        m_aSolidShapes[slot].Build(prop);
        shape = &m_aSolidShapes[slot];
      }
      // Once the height list is full the prop still enters the grid, but with a null shape.
      if (!forInterface && m_bKnightLand) g_bcDoodadGrid.Insert(prop, shape);
      if (shape) {
        // The index must be given the slot before Add raises iCount; the other way round it would
        // point one past this prop.
        m_solidPropIndex.Add(prop, m_pHeightDoodads.iCount);
        m_pHeightDoodads.Add(prop);
      } else {
        WriteErrorLog("TOO MANY DOODAD HEIGHT");
      }
    }
    if (!forInterface && def->m_byKind == DOODAD_KIND_CLICKABLE) m_pKind5Doodads.Add(prop);
  }
  return unknown;
}

// Forgets the pointers without destroying anything, so props owned by a list must be destroyed
// first.
void BCTerrain::ClearPropLists() {
  m_pWaterDoodads.Clear();
  m_pHeightDoodads.Clear();
  m_pPortalDoodads.Clear();
  m_pKind5Doodads.Clear();
  m_pSafeAreaDoodads.Clear();
  m_pShopAreaDoodads.Clear();
  m_pWater3Doodads.Clear();
  m_pWater4Doodads.Clear();
  m_pRestrictAreaDoodads.Clear();
  m_pPickableDoodads.Clear();
}

// The order matters: props owned by lists are destroyed while the lists still name them, then the
// grid and the lists drop their pointers, and the table's props go last.
void BCTerrain::FreeProps() {
  for (int i = 0; i < m_pWaterDoodads.iCount; ++i) DestroyProp(m_pWaterDoodads.ap[i]);
  // The area boxes are owned by their lists (no table entry refers to them).
  for (int i = 0; i < m_pSafeAreaDoodads.iCount; ++i) DestroyProp(m_pSafeAreaDoodads.ap[i]);
  for (int i = 0; i < m_pShopAreaDoodads.iCount; ++i) DestroyProp(m_pShopAreaDoodads.ap[i]);
  for (int i = 0; i < m_pRestrictAreaDoodads.iCount; ++i) DestroyProp(m_pRestrictAreaDoodads.ap[i]);
  // The prop grid may still point at this map's props.
  if (m_bKnightLand) g_bcDoodadGrid.Clear();
  ClearPropLists();
  for (int i = 0; m_pDoodads && i < m_iDoodadCount; ++i) DestroyProp(m_pDoodads[i]);
  delete[] m_pDoodads;
  m_pDoodads = nullptr;
  m_iDoodadCount = 0;
  // Clearing a vector keeps its memory, so shrink_to_fit asks for that to be given back too.
  for (PropShape& s : m_aSolidShapes) {
    s.corners.clear();
    s.corners.shrink_to_fit();
  }
  m_solidPropIndex.Free();
}

// Takes the first prop in the cell's order whose shape is hit, not the highest among several.
// ContainsXZ rejects props away from the point before their shapes are tested. On the Knight land
// the doodad grid answers instead.
int BCTerrain::GetDoodadTopHeight(float x, float z, int /*triangle*/, float* outHeight) {
  if (m_bKnightLand) return g_bcDoodadGrid.GetTopHeight(x, z, outHeight);
  const std::vector<int>* cell = m_solidPropIndex.CellAt(x, z);
  if (cell == nullptr) return 0;
  for (int index : *cell) {
    BCVoDoodad* prop = m_pHeightDoodads.ap[index];
    if (prop == nullptr || !prop->ContainsXZ(x, z)) continue;
    if (m_aSolidShapes[index].FirstHitHeight(x, z, outHeight)) return 1;
  }
  return 0;
}

// Poses each candidate afresh rather than using the stored shapes and cell index, so it costs more
// per call. It does not turn to the doodad grid on the Knight land.
int BCTerrain::GetDoodadTopHeightByListWalk(float x, float z, float* outHeight) {
  for (int i = 0; i < m_pHeightDoodads.iCount; ++i) {
    BCVoDoodad* prop = m_pHeightDoodads.ap[i];
    if (prop == nullptr || !prop->ContainsXZ(x, z)) continue;
    PropShape posed;
    if (posed.Build(prop) && posed.FirstHitHeight(x, z, outHeight)) return 1;
  }
  return 0;
}

// Compares squared distances, which order the same as real ones without a square root: 300 by 400
// units gives 250000. Null means the table holds no portal.
BCVoDoodad* BCTerrain::FindNearestPortalDoodad(int x, int z) {
  BCVoDoodad* best = nullptr;
  double bestDist = 0.0;
  for (int i = 0; m_pDoodads && i < m_iDoodadCount; ++i) {
    BCVoDoodad* prop = m_pDoodads[i] ? m_pDoodads[i]->AsDoodad() : nullptr;
    if (prop == nullptr || prop->m_pDef == nullptr || prop->m_pDef->m_byKind != DOODAD_KIND_PORTAL) continue;
    const double dx = double(prop->m_vPos.x) - x, dz = double(prop->m_vPos.z) - z;
    const double d = dx * dx + dz * dz;
    // On equal distances the later table entry wins.
    if (best == nullptr || d <= bestDist) {
      best = prop;
      bestDist = d;
    }
  }
  return best;
}
