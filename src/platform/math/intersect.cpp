#include "platform/math/intersect.h"

#include "platform/math/vector.h"

bool IntersectRayTriangle(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& origin, const Vec3& dir,
                          float* outU, float* outV, float* outT) {
  // Solves origin + t dir = p0 + u e1 + v e2 by Cramer's rule.
  Vec3 e1 = Vec3Subtract(p1, p0);
  Vec3 e2 = Vec3Subtract(p2, p0);
  Vec3 pvec = Vec3Cross(dir, e2);
  float det = Vec3Dot(e1, pvec);
  if (det == 0.0f) return false;  // the ray runs parallel to the triangle
  float invDet = 1.0f / det;
  Vec3 tvec = Vec3Subtract(origin, p0);
  float u = Vec3Dot(tvec, pvec) * invDet;
  if (u < 0.0f || u > 1.0f) return false;
  Vec3 qvec = Vec3Cross(tvec, e1);
  float v = Vec3Dot(dir, qvec) * invDet;
  if (v < 0.0f || u + v > 1.0f) return false;
  float t = Vec3Dot(e2, qvec) * invDet;
  if (t < 0.0f) return false;
  if (outU) *outU = u;
  if (outV) *outV = v;
  if (outT) *outT = t;
  return true;
}

bool RayHitsBox(const Vec3& boxMin, const Vec3& boxMax, const Vec3& origin, const Vec3& dir) {
  // Slab test: the ray's parameter range inside each pair of faces, clipped
  // to t >= 0; the box is hit when the three ranges share a point.
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {dir.x, dir.y, dir.z};
  const float lo[3] = {boxMin.x, boxMin.y, boxMin.z};
  const float hi[3] = {boxMax.x, boxMax.y, boxMax.z};
  float tNear = 0.0f;
  float tFar = 3.402823466e38f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - o[i]) / d[i];
    float t1 = (hi[i] - o[i]) / d[i];
    if (t0 > t1) {
      float s = t0;
      t0 = t1;
      t1 = s;
    }
    if (t0 > tNear) tNear = t0;
    if (t1 < tFar) tFar = t1;
    if (tNear > tFar) return false;
  }
  return true;
}
