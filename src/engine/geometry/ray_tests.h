// Rays and lines against planes, spheres and circles. A plane is given by a
// point Q on it and its normal N.
#pragma once

#include "platform/math/math_types.h"

// t = N.(Q - O) / N.D and 1; 0 with t = 0 when N.D is within +-2^-23.
int IntersectRayPlane(const Vec3& q, const Vec3& n, const Vec3& o, const Vec3& d, float* outT);
// The same in XZ; when parallel, 1 with t = 0 if the origin lies on the line
// (N.(O - Q) within +-2^-23), else 0.
int IntersectLinePlaneXZ(const Vec3& q, const Vec3& n, const Vec3& o, const Vec3& d, float* outT);
// As IntersectLinePlaneXZ, but 0 (t = 0) when the origin lies on the
// negative side, N.(O - Q) < 0.
int IntersectLinePlaneFrontXZ(const Vec3& q, const Vec3& n, const Vec3& o, const Vec3& d, float* outT);
// Ray from O along the unit direction D against the sphere C, r: 1 with the
// entry distance when the origin is outside, the exit distance when inside.
int IntersectRaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, double* outT);
// The same in XZ with both roots: the entry first when outside, the exit
// first when inside.
int IntersectRayCircleXZ(const Vec3& o, const Vec3& d, const Vec3& c, float r, double* outFirst, double* outSecond);
// Only whether the XZ ray hits the circle.
int RayHitsCircleXZ(const Vec3& o, const Vec3& d, const Vec3& c, float r);
