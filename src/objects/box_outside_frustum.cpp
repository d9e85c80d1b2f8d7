/*
 * Tests a box against the frustum planes by checking one corner for each plane.
 */
#include "objects/box_outside_frustum.h"

#include "engine/geometry/frustum.h"

int BoxOutsideFrustum(const Vec3& boxMin, const Vec3& boxMax, const Plane* planes, int* outPlane) {
  for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i) {
    const Plane& p = planes[i];
    // For a positive a the least a*x lies at boxMin.x: a = 2 and x from 1 to 5 gives 2, not 10.
    const float x = p.a > 0 ? boxMin.x : boxMax.x;
    const float y = p.b > 0 ? boxMin.y : boxMax.y;
    const float z = p.c > 0 ? boxMin.z : boxMax.z;
    if (p.a * x + p.b * y + p.c * z + p.d > 0) {
      if (outPlane) *outPlane = i;
      return 1;
    }
  }
  return 0;
}

int BoxInsideFrustum(const Vec3& boxMin, const Vec3& boxMax, const Plane* planes) {
  for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i)
    if (IsBoxOutsidePlane(boxMin, boxMax, planes[i])) return 0;
  return 1;
}
