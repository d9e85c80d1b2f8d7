#include "engine/geometry/triangle_intersect.h"

#include <cmath>
#include <utility>

#include "engine/geometry/geometry_tolerances.h"
#include "platform/math/vector.h"

namespace {
float Axis(const Vec3& p, int i) { return i == 0 ? p.x : (i == 1 ? p.y : p.z); }

// Signed distances of the three points from the plane n.x + d, with
// magnitudes below 2^-23 set to 0.
void PlaneDistances(const Vec3& n, float d, const Vec3* p, float* out) {
  for (int i = 0; i < 3; ++i) {
    out[i] = Vec3Dot(n, p[i]) + d;
    if (std::fabs(out[i]) < GEOM_ZERO_EPS) out[i] = 0.0f;
  }
}

// The interval in which the line of the two planes crosses one triangle,
// measured from the vertex that lies alone on its side. False when all three
// distances are 0 (the triangles share their plane).
bool ComputeInterval(const float* p, const float* dist, float* lo, float* hi) {
  float d0 = dist[0], d1 = dist[1], d2 = dist[2];
  int a, b, c;  // a is alone on its side
  if (d0 * d1 > 0) {
    a = 2, b = 0, c = 1;
  } else if (d0 * d2 > 0) {
    a = 1, b = 0, c = 2;
  } else if (d1 * d2 > 0 || d0 != 0) {
    a = 0, b = 1, c = 2;
  } else if (d1 != 0) {
    a = 1, b = 0, c = 2;
  } else if (d2 != 0) {
    a = 2, b = 0, c = 1;
  } else {
    return false;
  }
  float i0 = p[a] + (p[b] - p[a]) * dist[a] / (dist[a] - dist[b]);
  float i1 = p[a] + (p[c] - p[a]) * dist[a] / (dist[a] - dist[c]);
  if (i0 > i1) std::swap(i0, i1);
  *lo = i0;
  *hi = i1;
  return true;
}

// Edge v0 -> v1 (its direction ax, ay in the kept axes) against edge u0 -> u1.
bool EdgeEdge(float ax, float ay, const Vec3& v0, const Vec3& u0, const Vec3& u1, int i0, int i1) {
  float bx = Axis(u0, i0) - Axis(u1, i0);
  float by = Axis(u0, i1) - Axis(u1, i1);
  float cx = Axis(v0, i0) - Axis(u0, i0);
  float cy = Axis(v0, i1) - Axis(u0, i1);
  float f = ay * bx - ax * by;
  float d = by * cx - bx * cy;
  if ((f > 0 && d >= 0 && d <= f) || (f < 0 && d <= 0 && d >= f)) {
    float e = ax * cy - ay * cx;
    if (f > 0) {
      if (e >= 0 && e <= f) return true;
    } else {
      if (e <= 0 && e >= f) return true;
    }
  }
  return false;
}

bool EdgeAgainstTriangle(const Vec3& v0, const Vec3& v1, const Vec3* u, int i0, int i1) {
  float ax = Axis(v1, i0) - Axis(v0, i0);
  float ay = Axis(v1, i1) - Axis(v0, i1);
  return EdgeEdge(ax, ay, v0, u[0], u[1], i0, i1) || EdgeEdge(ax, ay, v0, u[1], u[2], i0, i1) ||
         EdgeEdge(ax, ay, v0, u[2], u[0], i0, i1);
}

// p strictly inside triangle u: its values against the three edge lines
// share a strictly positive product.
bool PointInTriangle(const Vec3& p, const Vec3* u, int i0, int i1) {
  float d[3];
  for (int k = 0; k < 3; ++k) {
    const Vec3& s = u[k];
    const Vec3& t = u[(k + 1) % 3];
    float a = Axis(t, i1) - Axis(s, i1);
    float b = -(Axis(t, i0) - Axis(s, i0));
    float c = -a * Axis(s, i0) - b * Axis(s, i1);
    d[k] = a * Axis(p, i0) + b * Axis(p, i1) + c;
  }
  return d[0] * d[1] > 0 && d[0] * d[2] > 0;
}
}  // namespace

int CoplanarTrianglesIntersect(const Vec3& n, const Vec3* v, const Vec3* u) {
  float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  int i0, i1;
  if (ax > ay) {
    if (ax > az)
      i0 = 1, i1 = 2;
    else
      i0 = 0, i1 = 1;
  } else {
    if (az > ay)
      i0 = 0, i1 = 1;
    else
      i0 = 0, i1 = 2;
  }
  for (int k = 0; k < 3; ++k)
    if (EdgeAgainstTriangle(v[k], v[(k + 1) % 3], u, i0, i1)) return 1;
  if (PointInTriangle(v[0], u, i0, i1)) return 1;
  if (PointInTriangle(u[0], v, i0, i1)) return 1;
  return 0;
}

int TrianglesIntersect(const Vec3* v, const Vec3* u) {
  Vec3 n1 = Vec3Cross(Vec3Subtract(v[1], v[0]), Vec3Subtract(v[2], v[0]));
  float d1 = -Vec3Dot(n1, v[0]);
  float du[3];
  PlaneDistances(n1, d1, u, du);
  if (du[0] * du[1] > 0 && du[0] * du[2] > 0) return 0;  // u wholly on one side of v's plane

  Vec3 n2 = Vec3Cross(Vec3Subtract(u[1], u[0]), Vec3Subtract(u[2], u[0]));
  float d2 = -Vec3Dot(n2, u[0]);
  float dv[3];
  PlaneDistances(n2, d2, v, dv);
  if (dv[0] * dv[1] > 0 && dv[0] * dv[2] > 0) return 0;

  // Project onto the axis where the planes' common line is longest.
  Vec3 dir = Vec3Cross(n1, n2);
  int axis = 0;
  float best = std::fabs(dir.x);
  if (std::fabs(dir.y) > best) axis = 1, best = std::fabs(dir.y);
  if (std::fabs(dir.z) > best) axis = 2;
  float vp[3] = {Axis(v[0], axis), Axis(v[1], axis), Axis(v[2], axis)};
  float up[3] = {Axis(u[0], axis), Axis(u[1], axis), Axis(u[2], axis)};

  float vLo, vHi, uLo, uHi;
  if (!ComputeInterval(vp, dv, &vLo, &vHi)) return CoplanarTrianglesIntersect(n1, v, u);
  if (!ComputeInterval(up, du, &uLo, &uHi)) return CoplanarTrianglesIntersect(n1, v, u);
  if (vHi < uLo || uHi < vLo) return 0;
  return 1;
}

int TriangleTouchesQuad(const Vec3* triangle, const Vec3* quad) {
  Vec3 t[3], q[4];
  for (int i = 0; i < 3; ++i) t[i] = {triangle[i].x, 0.0f, triangle[i].z};
  for (int i = 0; i < 4; ++i) q[i] = {quad[i].x, 0.0f, quad[i].z};
  const Vec3 first[3] = {q[0], q[1], q[2]};
  const Vec3 second[3] = {q[0], q[2], q[3]};
  if (TrianglesIntersect(t, first)) return 1;
  return TrianglesIntersect(t, second);
}
