/*
 * Builds planes from points or a normal and evaluates them against points and directions, on top
 * of the vector functions.
 */
#include "platform/math/plane.h"

#include <cmath>

#include "platform/math/vector.h"

Plane PlaneFromPointNormal(const Vec3& point, const Vec3& normal) {
  return {normal.x, normal.y, normal.z, -Vec3Dot(point, normal)};
}

// The order of the points sets the side the normal faces; swapping p1 and p2 flips it.
Plane PlaneFromPoints(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  Vec3 n = Vec3Normalize(Vec3Cross(Vec3Subtract(p1, p0), Vec3Subtract(p2, p0)));
  return PlaneFromPointNormal(p0, n);
}

float PlaneDot(const Plane& p, const Vec4& v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d * v.w; }
float PlaneDotCoord(const Plane& p, const Vec3& v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }
float PlaneDotNormal(const Plane& p, const Vec3& v) { return p.a * v.x + p.b * v.y + p.c * v.z; }

// d is scaled along with the normal, so the plane keeps its place: (0, 0, 2, -4) becomes (0, 0, 1,
// -2), still z = 2.
Plane PlaneNormalize(const Plane& p) {
  float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
  if (len == 0.0f) return {};
  return {p.a / len, p.b / len, p.c / len, p.d / len};
}
