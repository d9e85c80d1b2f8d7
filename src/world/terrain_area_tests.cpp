// The map's special ground: safe, shop and restricted areas and water
// surfaces, each an invisible prop whose box covers the area, and the mouse
// pick of a water surface.
#include "core/state/app_globals.h"
#include "engine/geometry/pick_rays.h"
#include "objects/vo_doodad.h"
#include "platform/math/intersect.h"
#include "platform/math/vector.h"
#include "world/terrain.h"

namespace {
// Nation codes whose fishing reads the kind-3 water, and the one that
// reads the kind-4 water.
constexpr int kNationKindFourWater = 3;

template <int N>
const BCVoDoodad* FirstHolding(const DoodadSlots<N>& list, float x, float z) {
  for (int i = 0; i < list.iCount; ++i)
    if (list.ap[i] && list.ap[i]->ContainsXZ(x, z)) return list.ap[i];
  return nullptr;
}

template <int N>
int WaterHeightIn(const DoodadSlots<N>& list, float x, float z, float* outHeight) {
  const BCVoDoodad* water = FirstHolding(list, x, z);
  if (water == nullptr) return 0;
  *outHeight = water->GetBottomY();
  return 1;
}

// The first surface of the list in list order that the cursor ray meets.
template <int N>
int PickSurfaceIn(const DoodadSlots<N>& list, Vec3* outPoint) {
  Vec3 origin, dir;
  if (!GetPickRayFromCursor(&origin, &dir)) return 0;
  for (int i = 0; i < list.iCount; ++i) {
    if (list.ap[i] == nullptr) continue;
    Vec3 t[6];
    list.ap[i]->GetBottomTriangles(t);
    for (int k = 0; k < 6; k += 3) {
      float u, v;
      if (!IntersectRayTriangle(t[k], t[k + 1], t[k + 2], origin, dir, &u, &v, nullptr)) continue;
      *outPoint = Vec3Add(
          t[k], Vec3Add(Vec3Scale(Vec3Subtract(t[k + 1], t[k]), u), Vec3Scale(Vec3Subtract(t[k + 2], t[k]), v)));
      return 1;
    }
  }
  return 0;
}
}  // namespace

int BCTerrain::IsInSafeArea(float x, float z) const { return FirstHolding(m_pSafeAreaDoodads, x, z) != nullptr; }

int BCTerrain::IsInRestrictArea(float x, float z) const {
  return FirstHolding(m_pRestrictAreaDoodads, x, z) != nullptr;
}

int BCTerrain::IsInShopArea(float x, float z) const { return FirstHolding(m_pShopAreaDoodads, x, z) != nullptr; }

int BCTerrain::GetWaterHeight(float x, float z, float* outHeight) const {
  return WaterHeightIn(m_pWater3Doodads, x, z, outHeight);
}

int BCTerrain::GetFishingWaterHeight(float x, float z, float* outHeight) const {
  if (g_iNationCode == kNationKindFourWater) return WaterHeightIn(m_pWater4Doodads, x, z, outHeight);
  if (g_iNationCode >= 0 && g_iNationCode <= 4) return GetWaterHeight(x, z, outHeight);
  return 0;
}

int BCTerrain::PickWaterSurface(Vec3* outPoint) const { return PickSurfaceIn(m_pWater3Doodads, outPoint); }

int BCTerrain::PickWaterSurface2(Vec3* outPoint) const { return PickSurfaceIn(m_pWater4Doodads, outPoint); }
