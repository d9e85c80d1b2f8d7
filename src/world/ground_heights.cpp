// The ground under a point and under the mouse: the height query over the
// navigation mesh, the height grid and the solid props, and the ground pick
// that tries the flagged navigation triangles before the height grid.
#include <algorithm>
#include <cfloat>

#include "core/files/error_log.h"
#include "engine/device/screen_size.h"
#include "engine/geometry/ground_tests.h"
#include "engine/geometry/pick_rays.h"
#include "platform/math/vector.h"
#include "world/nav_mesh.h"
#include "world/terrain.h"
#include "world/terrain_height_grid.h"

namespace {
// Screen offsets of the key-point pick, in pixels, and the keys (W, S, A,
// D by their keyboard codes) that move it.
constexpr int kKeyStep = 20;
constexpr int kKeyUp = 17, kKeyDown = 31, kKeyLeft = 30, kKeyRight = 32;

// Float to int toward zero, far values held at a bound the grid clamps.
int WholeUnits(float v) {
  if (!(v > -1.0e9f)) return -1000000000;
  if (v > 1.0e9f) return 1000000000;
  return int(v);
}

int FlaggedTriangle(const void* mesh, int index, Vec3* out) {
  const BCNavMesh* m = static_cast<const BCNavMesh*>(mesh);
  const NavMesh& t = m->m_pNavMesh[index];
  if (t.byFlag == 0 || t.aiVertex[0] == NAV_REMOVED) return 0;
  for (int k = 0; k < 3; ++k) out[k] = m->m_pVertices[t.aiVertex[k]];
  return 1;
}
}  // namespace

void BCTerrain::BuildGroundPickIndex() {
  if (m_pNavMesh == nullptr || m_pNavMesh->m_pNavMesh == nullptr) {
    m_groundPickIndex.Free();
    return;
  }
  if (!m_groundPickIndex.Build(m_pNavMesh, m_pNavMesh->m_iNavMeshCount, FlaggedTriangle, m_iWorldSizeX, m_iWorldSizeZ))
    WriteErrorLog("BCTerrain::BuildGroundPickIndex Error[%d]", m_pNavMesh->m_iNavMeshCount);
}

float BCTerrain::GetHeight(float x, float z) {
  const int t = GetNavIndex(x, z);
  // Off the mesh the point and the height are whole units.
  if (t == -1) return float(GetGridHeight(WholeUnits(x), WholeUnits(z)));
  return GetNavTriHeight(x, z, t);
}

float BCTerrain::GetNavTriHeight(float x, float z, int triangle) {
  if (m_pNavMesh == nullptr || m_pNavMesh->m_pNavMesh == nullptr || triangle < 0 ||
      triangle >= m_pNavMesh->m_iNavMeshCount)
    return 0.0f;
  float prop = FLT_MIN;
  const int onProp = GetDoodadTopHeight(x, z, triangle, &prop);
  const float grid = GetGridHeightF(x, z);
  float ground = grid;
  const NavMesh& t = m_pNavMesh->m_pNavMesh[triangle];
  if (t.byFlag != 0 && t.aiVertex[0] != NAV_REMOVED) {
    const Vec3* v = m_pNavMesh->m_pVertices;
    ground = std::max(GetTriangleHeightAt(x, z, v[t.aiVertex[0]], v[t.aiVertex[1]], v[t.aiVertex[2]]), grid);
  }
  return onProp ? std::max(prop, ground) : ground;
}

// The flagged triangle of lowest index under the ray, else the grid pick
// through the same screen point (which stores the ray itself) and the
// triangle under its point.
static int PickGroundAlong(BCTerrain& terrain, const Vec3& origin, const Vec3& dir, int fromCursor, int screenX,
                           int screenY, Vec3* outPoint, int* outTriangle) {
  int index;
  float u, v;
  if (terrain.m_pNavMesh && terrain.m_groundPickIndex.FirstHit(origin, dir, &index, &u, &v)) {
    const NavMesh& t = terrain.m_pNavMesh->m_pNavMesh[index];
    const Vec3* p = terrain.m_pNavMesh->m_pVertices;
    const Vec3 &p0 = p[t.aiVertex[0]], &p1 = p[t.aiVertex[1]], &p2 = p[t.aiVertex[2]];
    *outPoint = Vec3Add(p0, Vec3Add(Vec3Scale(Vec3Subtract(p1, p0), u), Vec3Scale(Vec3Subtract(p2, p0), v)));
    *outTriangle = index;
    return 1;
  }
  *outPoint = Vec3{PICK_FAR_AWAY, PICK_FAR_AWAY, PICK_FAR_AWAY};
  const int grid = fromCursor ? terrain.PickHeightGridFromCursor(outPoint)
                              : terrain.PickHeightGridFromPoint(screenX, screenY, outPoint);
  if (!grid) return 0;
  *outTriangle = terrain.GetNavIndex(outPoint->x, outPoint->z);
  return *outTriangle == -1 ? 0 : 1;
}

int BCTerrain::PickGround(Vec3* outPoint, int* outTriangle) {
  Vec3 origin, dir;
  GetPickRayFromCursor(&origin, &dir);
  return PickGroundAlong(*this, origin, dir, 1, 0, 0, outPoint, outTriangle);
}

int BCTerrain::PickGroundAtKeyPoint(Vec3* outPoint, int* outTriangle, int keyY, int keyX) {
  int x = g_iScreenWidth / 2, y = g_iScreenHeight / 2;
  if (keyY == kKeyUp) y -= kKeyStep;
  if (keyY == kKeyDown) y += kKeyStep;
  if (keyX == kKeyLeft) x -= kKeyStep;
  if (keyX == kKeyRight) x += kKeyStep;
  Vec3 origin, dir;
  GetPickRayFromPoint(&origin, &dir, float(x), float(y));
  return PickGroundAlong(*this, origin, dir, 0, x, y, outPoint, outTriangle);
}
