/*
 * Answers containment, overlap, distance and height questions by arithmetic on the arguments
 * alone, with no shared state. The triangle test compares signed distances to its edges, and the
 * quad test runs it on two halves. The sphere and circle tests measure to the nearest point of the
 * box or rectangle.
 */
#include "engine/geometry/ground_tests.h"

#include <cmath>

#include "engine/geometry/geometry_tolerances.h"
#include "platform/math/plane.h"

int RectsOverlap(float minX1, float maxX1, float minZ1, float maxZ1, float minX2, float maxX2, float minZ2,
                 float maxZ2) {
  if (maxX2 < minX1 || minX2 > maxX1 || maxZ2 < minZ1 || minZ2 > maxZ1) return 0;
  return 1;
}

int IsPointInRectXZ(const Vec3& min, const Vec3& max, const Vec3& p) {
  if (p.x < min.x || p.x > max.x || p.z < min.z || p.z > max.z) return 0;
  return 1;
}

int IsPointInRectStrictXZ(const Vec3& min, const Vec3& max, const Vec3& p) {
  if (p.x <= min.x || p.x >= max.x || p.z <= min.z || p.z >= max.z) return 0;
  return 1;
}

int PointInTriangleXZ(float x, float z, const Vec3& v0, const Vec3& v1, const Vec3& v2, int inclusive) {
  const Vec3* v[3] = {&v0, &v1, &v2};
  float limit = inclusive ? -GEOM_TRIANGLE_MARGIN : GEOM_TRIANGLE_MARGIN;
  for (int k = 0; k < 3; ++k) {
    const Vec3& a = *v[k];
    const Vec3& b = *v[(k + 1) % 3];
    float ex = b.x - a.x, ez = b.z - a.z;
    float len = std::sqrt(ex * ex + ez * ez);
    // A zero-length edge has no inner side; nothing lies inside it.
    if (len == 0.0f) return 0;
    // Signed distance from the edge, positive inside. For (x, z) corners (0, 0), (0, 10), (10, 0)
    // the point (-0.0005, 5) gets -0.0005 on the first edge: in when inclusive, out otherwise.
    // Opposite winding flips the sign and rejects inner points.
    float u = (x - a.x) * (ez / len) + (z - a.z) * (-ex / len);
    if (u < limit) return 0;
  }
  return 1;
}

int PointInQuadXZ(float x, float z, const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3) {
  // Both halves share the diagonal c0 to c2 and are inclusive, so a point on it is not lost. The
  // corners must run round the quad in the triangles' winding.
  if (PointInTriangleXZ(x, z, c0, c1, c2, 1)) return 1;
  return PointInTriangleXZ(x, z, c0, c2, c3, 1);
}

float DistanceToLineXZ(float x, float z, const Vec3& s, const Vec3& t) {
  float ex = t.x - s.x, ez = t.z - s.z;
  // S and T must differ in x or z, since their distance divides. From (0, 0) to (0, 10) the point
  // (3, 5) gives 30 / 10 = 3.
  return ((x - s.x) * ez - (z - s.z) * ex) / std::sqrt(ex * ex + ez * ez);
}

float GetTriangleHeightAt(float x, float z, const Vec3& v0, const Vec3& v1, const Vec3& v2) {
  Plane p = PlaneFromPoints(v0, v1, v2);
  if (p.b >= -GEOM_PARALLEL_EPS && p.b <= GEOM_PARALLEL_EPS) return (v0.y + v1.y + v2.y) / 3;
  // Solves the plane equation for y. Nothing checks that (x, z) is within the triangle; outside it
  // the plane is simply extended.
  return (-p.a * x - p.c * z - p.d) / p.b;
}

void GetTriangleCentreXZ(const int* triangle, const Vec3* vertices, float* outX, float* outZ) {
  const Vec3& a = vertices[triangle[0]];
  const Vec3& b = vertices[triangle[1]];
  const Vec3& c = vertices[triangle[2]];
  *outX = (b.x + a.x + c.x) / 3;
  *outZ = (b.z + a.z + c.z) / 3;
}

namespace {
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

int SphereTouchesBox(const Vec3& lo, const Vec3& hi, const Vec3& c, float r) {
  // Zero when the centre is within the box's range on this axis, else the gap to the nearer face.
  float dx = Clamp(c.x, lo.x, hi.x) - c.x;
  float dy = Clamp(c.y, lo.y, hi.y) - c.y;
  float dz = Clamp(c.z, lo.z, hi.z) - c.z;
  return dx * dx + dy * dy + dz * dz <= r * r ? 1 : 0;
}

int CircleTouchesRectXZ(const Vec3& lo, const Vec3& hi, const Vec3& c, float r) {
  float dx = Clamp(c.x, lo.x, hi.x) - c.x;
  float dz = Clamp(c.z, lo.z, hi.z) - c.z;
  // Mere contact does not count here, unlike in SphereTouchesBox: a gap of 3 with radius 3 gives 0
  // here and 1 there.
  return dx * dx + dz * dz < r * r ? 1 : 0;
}

// Order matters: (1, 2) and (2, 1) differ.
int IsSameIntPair(int a, int b, int c, int d) { return (a == c && b == d) ? 1 : 0; }
