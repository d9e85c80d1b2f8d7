// The props the cursor can point at (portals, the clickable kind-5 props,
// the pickable list) and the nearness of a portal, which the play rules ask
// before attacks and item use.
#include "engine/geometry/pick_rays.h"
#include "engine/model/btf.h"
#include "objects/box_outside_frustum.h"
#include "objects/vo_doodad.h"
#include "world/terrain.h"
#include "world/terrain_height_grid.h"
#include "world/view_frustums.h"

namespace {
// The first slot whose prop's posed level-0 model the stored cursor ray
// meets inside the view frustum, or -1.
template <int N>
int PickSlot(DoodadSlots<N>& list, Vec3* outPoint) {
  Vec3 origin, dir;
  if (!GetPickRayFromCursor(&origin, &dir)) return -1;
  g_vPickRayOrigin = origin;
  g_vPickRayDir = dir;
  for (int i = 0; i < list.iCount; ++i) {
    BCVoDoodad* prop = list.ap[i];
    if (prop == nullptr) continue;
    Vec3 lo, hi;
    prop->GetBoundingBox(&lo, &hi);
    if (BoxOutsideFrustum(lo, hi, g_frustumView, nullptr)) continue;
    CBTF* model = prop->m_pDef ? prop->m_pDef->GetModel(0, 0) : nullptr;
    if (model == nullptr) continue;
    g_bPickHit = 0;
    Mat4 world;
    prop->BuildWorldMatrix(&world);
    model->EnumTriangles(BCTerrain::PickTriangleCallback, nullptr, world);
    if (g_bPickHit) {
      *outPoint = g_vPickHitPoint;
      return i;
    }
  }
  return -1;
}
}  // namespace

int BCTerrain::IsNearPortal(float x, float z) const {
  for (int i = 0; i < m_pPortalDoodads.iCount; ++i) {
    const BCVoDoodad* p = m_pPortalDoodads.ap[i];
    if (p == nullptr) continue;
    const float dx = p->m_vPos.x - x, dz = p->m_vPos.z - z;
    if (dx * dx + dz * dz <= PORTAL_NEAR_DIST_SQ) return 1;
  }
  return 0;
}

int BCTerrain::PickPortal(Vec3* outPoint, int* outPortalIndex, int* outLink) {
  const int slot = PickSlot(m_pPortalDoodads, outPoint);
  if (slot < 0) return 0;
  if (outPortalIndex) *outPortalIndex = slot;
  if (outLink) *outLink = m_pPortalDoodads.ap[slot]->GetUnitWordB();
  return 1;
}

int BCTerrain::PickKind5Doodad(Vec3* outPoint) { return PickSlot(m_pKind5Doodads, outPoint) >= 0; }

int BCTerrain::PickPickableDoodad(Vec3* outPoint) { return PickSlot(m_pPickableDoodads, outPoint) >= 0; }
