// Planes a*x + b*y + c*z + d = 0, built and evaluated as the Direct3D
// utility library does.
#pragma once

#include "platform/math/math_types.h"

// The plane through three points: normal = normalise((p1 - p0) x (p2 - p0)),
// d = -normal . p0. Collinear points give the zero plane.
Plane PlaneFromPoints(const Vec3& p0, const Vec3& p1, const Vec3& p2);
// The plane through a point with the given normal (used as it stands, not
// normalised): d = -normal . point.
Plane PlaneFromPointNormal(const Vec3& point, const Vec3& normal);
// a*x + b*y + c*z + d*w.
float PlaneDot(const Plane& p, const Vec4& v);
// a*x + b*y + c*z + d: the signed distance for a normalised plane.
float PlaneDotCoord(const Plane& p, const Vec3& v);
// a*x + b*y + c*z.
float PlaneDotNormal(const Plane& p, const Vec3& v);
// All four components divided by |(a, b, c)|; the zero plane stays zero.
Plane PlaneNormalize(const Plane& p);
