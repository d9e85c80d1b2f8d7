/*
 * Intersects rays and lines with planes, spheres and circles, in space or on XZ. RayRoots solves
 * the sphere and circle cases in double precision, and LinePlaneXZ serves both XZ plane tests.
 * Distances are in units of the direction's length; the sphere and circle tests need that length
 * to be 1 in the components they use.
 */
#include "engine/geometry/ray_tests.h"

#include <cmath>

#include "engine/geometry/geometry_tolerances.h"

namespace {
// The roots of a ray from O along unit D against a sphere or circle, in the
// given number of components (3, or 2 for XZ). 0 on a miss.
int RayRoots(const Vec3& o, const Vec3& d, const Vec3& c, float r, bool xz, double* first, double* second) {
  double lx = double(c.x) - o.x, ly = xz ? 0.0 : double(c.y) - o.y, lz = double(c.z) - o.z;
  // Distance along the ray to the point closest to the centre; this holds only for a unit
  // direction.
  double s = lx * d.x + (xz ? 0.0 : ly * d.y) + lz * d.z;
  double l2 = lx * lx + ly * ly + lz * lz;
  double r2 = double(r) * r;
  if (s < 0 && r2 < l2) return 0;  // behind the origin, which is outside
  double m2 = l2 - s * s;
  if (r2 < m2) return 0;  // the line passes outside
  double q = std::sqrt(r2 - m2);
  // The root the ray meets going forward comes first. With radius 3, a centre 10 ahead gives 7,
  // then 13; a centre 1 ahead puts the origin inside and gives 4, then -2.
  if (r2 < l2) {
    *first = s - q;
    *second = s + q;
  } else {
    *first = s + q;
    *second = s - q;
  }
  return 1;
}

int LinePlaneXZ(const Vec3& q, const Vec3& n, const Vec3& o, const Vec3& d, float* outT, bool frontOnly) {
  float side = n.x * (o.x - q.x) + n.z * (o.z - q.z);
  // Runs before the parallel test, so an origin even slightly behind the plane is refused here.
  if (frontOnly && side < 0) {
    *outT = 0;
    return 0;
  }
  float nd = n.x * d.x + n.z * d.z;
  if (nd >= -GEOM_ZERO_EPS && nd <= GEOM_ZERO_EPS) {
    *outT = 0;
    // A parallel line hits, with t = 0, only if its origin is on the plane.
    return (side >= -GEOM_ZERO_EPS && side <= GEOM_ZERO_EPS) ? 1 : 0;
  }
  *outT = (n.x * (q.x - o.x) + n.z * (q.z - o.z)) / nd;
  return 1;
}
}  // namespace

int IntersectRayPlane(const Vec3& q, const Vec3& n, const Vec3& o, const Vec3& d, float* outT) {
  float nd = n.x * d.x + n.y * d.y + n.z * d.z;
  // Parallel is a miss here even when the origin lies in the plane, unlike in the XZ tests.
  if (nd >= -GEOM_ZERO_EPS && nd <= GEOM_ZERO_EPS) {
    *outT = 0;
    return 0;
  }
  *outT = (n.x * (q.x - o.x) + n.y * (q.y - o.y) + n.z * (q.z - o.z)) / nd;
  // The parameter may be negative, meaning the plane is behind the origin; callers that want a
  // forward hit must check the sign.
  return 1;
}

int IntersectLinePlaneXZ(const Vec3& q, const Vec3& n, const Vec3& o, const Vec3& d, float* outT) {
  return LinePlaneXZ(q, n, o, d, outT, false);
}

int IntersectLinePlaneFrontXZ(const Vec3& q, const Vec3& n, const Vec3& o, const Vec3& d, float* outT) {
  return LinePlaneXZ(q, n, o, d, outT, true);
}

int IntersectRaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, double* outT) {
  double first, second;
  // On a miss outT is left untouched, so the result must be checked first.
  if (!RayRoots(o, d, c, r, false, &first, &second)) return 0;
  *outT = first;
  return 1;
}

int IntersectRayCircleXZ(const Vec3& o, const Vec3& d, const Vec3& c, float r, double* outFirst, double* outSecond) {
  double first, second;
  if (!RayRoots(o, d, c, r, true, &first, &second)) return 0;
  *outFirst = first;
  *outSecond = second;
  return 1;
}

int RayHitsCircleXZ(const Vec3& o, const Vec3& d, const Vec3& c, float r) {
  double first, second;
  return RayRoots(o, d, c, r, true, &first, &second);
}
