// Ray tests used for picking: a ray is an origin and a direction (not
// necessarily unit length); distances are in units of the direction.
#pragma once

#include "platform/math/math_types.h"

// Ray against the triangle p0, p1, p2 (both faces). On a hit at or in front
// of the origin answers true with the barycentrics u, v (the hit point is
// p0 + u (p1 - p0) + v (p2 - p0)) and the distance t (origin + t dir).
// u, v and t are written only on a hit; each may be null.
bool IntersectRayTriangle(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& origin, const Vec3& dir, float* u,
                          float* v, float* t);
// true when the ray (t >= 0) meets the axis-aligned box min..max (its
// surface included); an origin inside the box hits.
bool RayHitsBox(const Vec3& boxMin, const Vec3& boxMax, const Vec3& origin, const Vec3& dir);
