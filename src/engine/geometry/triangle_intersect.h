// Triangle against triangle, for terrain queries: the interval-overlap test
// of Moller (1997) in its form with divisions. Touching counts as
// intersecting.
#pragma once

#include "platform/math/math_types.h"

// 1 when the triangles v[0..2] and u[0..2] intersect, else 0.
int TrianglesIntersect(const Vec3* v, const Vec3* u);
// The test for two triangles in one plane with normal n (projected onto the
// two axes in which n is smallest): edges against edges, then either
// triangle's first vertex inside the other.
int CoplanarTrianglesIntersect(const Vec3& n, const Vec3* v, const Vec3* u);
// TrianglesIntersect of the triangle with (q0, q1, q2), or else with (q0,
// q2, q3), every point flattened to y = 0.
int TriangleTouchesQuad(const Vec3* triangle, const Vec3* quad);
