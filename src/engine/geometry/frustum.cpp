/*
 * Builds the six planes of a view volume from a view and a projection, and tests points and boxes
 * against planes. ExtractFrustumPlanesFromMatrices fills an array of FRUSTUM_PLANE_COUNT planes;
 * the tests over a whole array stop at the first plane that decides.
 */
#include "engine/geometry/frustum.h"

#include <cmath>

#include "platform/math/matrix.h"

namespace {
// -(s1 * column i + s2 * column j) of m (columns 0-based), normalised by
// the length of its normal.
Plane ColumnPlane(const Mat4& m, int i, float si, int j, float sj) {
  Plane p;
  p.a = -(si * m.m[0][i] + sj * m.m[0][j]);
  p.b = -(si * m.m[1][i] + sj * m.m[1][j]);
  p.c = -(si * m.m[2][i] + sj * m.m[2][j]);
  p.d = -(si * m.m[3][i] + sj * m.m[3][j]);
  float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
  // A zero normal cannot be normalised; such a plane keeps its unscaled d.
  if (len != 0.0f) {
    p.a /= len;
    p.b /= len;
    p.c /= len;
    p.d /= len;
  }
  return p;
}

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

void ExtractFrustumPlanesFromMatrices(Plane* planes, const Mat4& a, const Mat4& b) {
  // Points are row vectors, so each clip coordinate is the dot product with one column of this
  // product; the view must come first.
  Mat4 m = MatrixMultiply(a, b);
  // With depth running from 0 to w this plane lies nearer than the near distance: for 10 and 3000
  // it is crossed at a view depth of about 5.
  planes[0] = ColumnPlane(m, 2, 1.0f, 3, 1.0f);   // -(c3 + c4)
  planes[1] = ColumnPlane(m, 3, 1.0f, 2, -1.0f);  // -(c4 - c3)
  planes[2] = ColumnPlane(m, 0, 1.0f, 3, 1.0f);   // -(c1 + c4)
  planes[3] = ColumnPlane(m, 3, 1.0f, 0, -1.0f);  // -(c4 - c1)
  planes[4] = ColumnPlane(m, 1, 1.0f, 3, 1.0f);   // -(c2 + c4)
  planes[5] = ColumnPlane(m, 3, 1.0f, 1, -1.0f);  // -(c4 - c2)
}

int IsPointOutsidePlane(float x, float y, float z, const Plane& p) {
  return p.a * x + p.b * y + p.c * z + p.d > 0.0f ? 1 : 0;
}

int IsPointOutsideFrustum(float x, float y, float z, const Plane* planes) {
  for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i)
    if (IsPointOutsidePlane(x, y, z, planes[i])) return 1;
  return 0;
}

int IsBoxBehindPlane(const OrientedBox& box, const Plane& p) {
  Vec3 n{p.a, p.b, p.c};
  // Half the box's reach along the normal: upright edges of 2, 4 and 6 with normal (0, 1, 0) give
  // 4 / 2 = 2 for the edge of 4 along y.
  float extent = (std::fabs(Dot(n, box.axis[0])) + std::fabs(Dot(n, box.axis[1])) + std::fabs(Dot(n, box.axis[2]))) / 2;
  return Dot(n, box.centre) + p.d < -extent ? 1 : 0;
}

int IsBoxBehindAnyPlane(const OrientedBox& box, const Plane* planes) {
  for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i)
    if (IsBoxBehindPlane(box, planes[i])) return 1;
  return 0;
}

int IsBoxOutsidePlane(const Vec3& lo, const Vec3& hi, const Plane& p) {
  float x = p.a > 0 ? hi.x : lo.x;
  float y = p.b > 0 ? hi.y : lo.y;
  float z = p.c > 0 ? hi.z : lo.z;
  // A result of 0 means the whole box is on the negative side or touches the plane.
  return p.a * x + p.b * y + p.c * z + p.d > 0.0f ? 1 : 0;
}

int IsPointNearPlane(const Vec3& planePoint, const Vec3& n, const Vec3& point, float tolerance) {
  // This is a distance only for a unit normal; a normal of length 2 would halve the effective
  // tolerance.
  float d = n.x * (point.x - planePoint.x) + n.y * (point.y - planePoint.y) + n.z * (point.z - planePoint.z);
  return (d >= -tolerance && d <= tolerance) ? 1 : 0;
}
