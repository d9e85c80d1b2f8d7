// The ground under the mouse: the height-grid picks through a screen point
// or the cursor, and the pick that falls back to the map's border planes.
#include "engine/device/screen_size.h"
#include "engine/geometry/pick_rays.h"
#include "engine/geometry/ray_tests.h"
#include "platform/math/vector.h"
#include "world/terrain.h"
#include "world/terrain_height_grid.h"

namespace {
// Stores the ray for the prop picks that follow and runs the grid pick.
int PickGridAlong(const BCTerrain& terrain, const Vec3& origin, const Vec3& dir, Vec3* point) {
  g_vPickRayOrigin = origin;
  g_vPickRayDir = dir;
  return terrain.PickTerrainNode(terrain.GetRootNode(), origin, dir, point) > 0 ? 1 : 0;
}
}  // namespace

int BCTerrain::PickHeightGridFromCursor(Vec3* outPoint) {
  Vec3 origin, dir;
  GetPickRayFromCursor(&origin, &dir);
  return PickGridAlong(*this, origin, dir, outPoint);
}

int BCTerrain::PickHeightGridFromPoint(int screenX, int screenY, Vec3* outPoint) {
  Vec3 origin, dir;
  GetPickRayFromPoint(&origin, &dir, float(screenX), float(screenY));
  return PickGridAlong(*this, origin, dir, outPoint);
}

int BCTerrain::PickHeightGridFromRay(Vec3* outPoint, int screenX, int screenY) {
  Vec3 origin, dir;
  GetPickRayFromScreen(float(screenX), float(screenY), &origin, &dir);
  return PickGridAlong(*this, origin, dir, outPoint);
}

int BCTerrain::PickHeightGridOrBorder(Vec3* outPoint, int screenX, int screenY) {
  Vec3 origin, dir;
  GetPickRayFromPoint(&origin, &dir, float(screenX), float(screenY));
  if (PickGridAlong(*this, origin, dir, outPoint)) return 1;
  if (m_pHeightMap == nullptr) return 0;
  const float sx = float(m_iWorldSizeX), sz = float(m_iWorldSizeZ);
  // z = 0, z = Zs, x = 0, x = Xs; a z plane's hit must lie within the x
  // extent and an x plane's within the z extent, bounds included.
  struct Border {
    Vec3 point, normal;
    int alongX;
  };
  const Border borders[4] = {
      {{0, 0, 0}, {0, 0, 1}, 1}, {{0, 0, sz}, {0, 0, 1}, 1}, {{0, 0, 0}, {1, 0, 0}, 0}, {{sx, 0, 0}, {1, 0, 0}, 0}};
  for (const Border& b : borders) {
    float t;
    if (!IntersectRayPlane(b.point, b.normal, origin, dir, &t) || t < 0.0f) continue;
    const Vec3 hit = Vec3Add(origin, Vec3Scale(dir, t));
    const float along = b.alongX ? hit.x : hit.z;
    if (along < 0.0f || along > (b.alongX ? sx : sz)) continue;
    *outPoint = hit;
    return 1;
  }
  return 0;
}
