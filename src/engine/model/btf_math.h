// The few matrix and vector products the model code needs, in the engine's
// row-vector convention (p x M; A then B is A x B). Kept private to the
// model until the shared math functions take their place.
#pragma once

#include <cmath>

#include "platform/math/math_types.h"

namespace btf_math {

// out = a x b for affine matrices: the fourth columns of a and b are taken as
// (0, 0, 0, 1) and out's is set to it. out may be a or b.
inline void MultiplyAffine(Mat4* out, const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i) {
    float w = i == 3 ? 1.0f : 0.0f;  // a's fourth column taken as (0, 0, 0, 1)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + w * b.m[3][j];
    r.m[i][3] = w;
  }
  *out = r;
}

// (p.x, p.y, p.z, 1) x m, first three components.
inline Vec3 TransformPoint(const Vec3& p, const Mat4& m) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

inline Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Unit vector; a zero vector stays zero.
inline Vec3 Normalize(const Vec3& v) {
  float len = std::sqrt(Dot(v, v));
  if (len <= 0.0f) return {0, 0, 0};
  return {v.x / len, v.y / len, v.z / len};
}

}  // namespace btf_math
