/*
 * Component-wise arithmetic, lengths, interpolation and matrix transforms for vectors of two,
 * three and four floats. Lengths are built on the dot products, and the normalise functions on the
 * lengths. Points go through the full 4x4 product in Vec4Transform, while directions use only the
 * upper 3x3 part.
 */
#include "platform/math/vector.h"

#include <cmath>

Vec2 Vec2Add(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }
Vec2 Vec2Subtract(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
Vec2 Vec2Scale(const Vec2& v, float s) { return {v.x * s, v.y * s}; }
float Vec2Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
float Vec2Length(const Vec2& v) { return std::sqrt(Vec2Dot(v, v)); }

// Only a length of exactly zero is caught, which avoids a division by zero; the same test guards
// the three- and four-component forms.
Vec2 Vec2Normalize(const Vec2& v) {
  float len = Vec2Length(v);
  if (len == 0.0f) return {};
  return {v.x / len, v.y / len};
}

// s is not clamped, so values outside 0 to 1 extrapolate: from 2 to 6, s = 0.25 gives 3 and s =
// 1.5 gives 8.
Vec2 Vec2Lerp(const Vec2& a, const Vec2& b, float s) { return {a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)}; }

Vec3 Vec3Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Vec3Subtract(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Vec3Scale(const Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
float Vec3Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Swapping a and b negates the result, and parallel vectors give zero; x cross y is +z.
Vec3 Vec3Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vec3Length(const Vec3& v) { return std::sqrt(Vec3Dot(v, v)); }
// Skips the square root, enough for comparing distances when the other side is squared too.
float Vec3LengthSq(const Vec3& v) { return Vec3Dot(v, v); }

Vec3 Vec3Normalize(const Vec3& v) {
  float len = Vec3Length(v);
  if (len == 0.0f) return {};
  return {v.x / len, v.y / len, v.z / len};
}

Vec3 Vec3Lerp(const Vec3& a, const Vec3& b, float s) {
  return {a.x + s * (b.x - a.x), a.y + s * (b.y - a.y), a.z + s * (b.z - a.z)};
}

Vec4 Vec4Add(const Vec4& a, const Vec4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vec4 Vec4Subtract(const Vec4& a, const Vec4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
Vec4 Vec4Scale(const Vec4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
float Vec4Dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
float Vec4Length(const Vec4& v) { return std::sqrt(Vec4Dot(v, v)); }

// The length includes w, so this is not the division by w that turns a homogeneous point into a
// position.
Vec4 Vec4Normalize(const Vec4& v) {
  float len = Vec4Length(v);
  if (len == 0.0f) return {};
  return {v.x / len, v.y / len, v.z / len, v.w / len};
}

Vec4 Vec4Lerp(const Vec4& a, const Vec4& b, float s) {
  return {a.x + s * (b.x - a.x), a.y + s * (b.y - a.y), a.z + s * (b.z - a.z), a.w + s * (b.w - a.w)};
}

// Each result component is v times one column of m; the fourth row, holding the translation, is
// weighted by v.w.
Vec4 Vec4Transform(const Vec4& v, const Mat4& m) {
  Vec4 r;
  r.x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0];
  r.y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1];
  r.z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2];
  r.w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3];
  return r;
}

// The w of 1 lets the translation apply in full.
Vec4 Vec3Transform(const Vec3& v, const Mat4& m) { return Vec4Transform({v.x, v.y, v.z, 1.0f}, m); }

// The division matters for projections; for an affine matrix w is 1 and changes nothing.
Vec3 Vec3TransformCoord(const Vec3& v, const Mat4& m) {
  Vec4 r = Vec3Transform(v, m);
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

// The result is not renormalised, so scaling in m changes its length. Under non-uniform scaling a
// surface normal stays perpendicular only if m is the inverse transpose of the point matrix.
Vec3 Vec3TransformNormal(const Vec3& v, const Mat4& m) {
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}
