// Vector arithmetic on the engine's math types, with the results the
// Direct3D utility library defines (a zero vector normalises to zero).
#pragma once

#include "platform/math/math_types.h"

// Two components.
Vec2 Vec2Add(const Vec2& a, const Vec2& b);
Vec2 Vec2Subtract(const Vec2& a, const Vec2& b);
Vec2 Vec2Scale(const Vec2& v, float s);
float Vec2Dot(const Vec2& a, const Vec2& b);
float Vec2Length(const Vec2& v);
// v / |v|; the zero vector for a zero-length v.
Vec2 Vec2Normalize(const Vec2& v);
// a + (b - a) * s.
Vec2 Vec2Lerp(const Vec2& a, const Vec2& b, float s);

// Three components.
Vec3 Vec3Add(const Vec3& a, const Vec3& b);
Vec3 Vec3Subtract(const Vec3& a, const Vec3& b);
Vec3 Vec3Scale(const Vec3& v, float s);
float Vec3Dot(const Vec3& a, const Vec3& b);
// a x b, left to right: (a.y b.z - a.z b.y, a.z b.x - a.x b.z, a.x b.y - a.y b.x).
Vec3 Vec3Cross(const Vec3& a, const Vec3& b);
float Vec3Length(const Vec3& v);
float Vec3LengthSq(const Vec3& v);
// v / |v|; the zero vector for a zero-length v.
Vec3 Vec3Normalize(const Vec3& v);
// a + (b - a) * s.
Vec3 Vec3Lerp(const Vec3& a, const Vec3& b, float s);

// Four components.
Vec4 Vec4Add(const Vec4& a, const Vec4& b);
Vec4 Vec4Subtract(const Vec4& a, const Vec4& b);
Vec4 Vec4Scale(const Vec4& v, float s);
float Vec4Dot(const Vec4& a, const Vec4& b);
float Vec4Length(const Vec4& v);
Vec4 Vec4Normalize(const Vec4& v);
Vec4 Vec4Lerp(const Vec4& a, const Vec4& b, float s);

// Transforms by a row-vector matrix (p x M).
// (v.x, v.y, v.z, 1) x M, all four components.
Vec4 Vec3Transform(const Vec3& v, const Mat4& m);
// (v.x, v.y, v.z, 1) x M divided by its w (no test for w = 0: a point on the
// eye plane gives infinities, which callers test for).
Vec3 Vec3TransformCoord(const Vec3& v, const Mat4& m);
// (v.x, v.y, v.z, 0) x M: a direction, unaffected by translation.
Vec3 Vec3TransformNormal(const Vec3& v, const Mat4& m);
// v x M with all four components.
Vec4 Vec4Transform(const Vec4& v, const Mat4& m);
