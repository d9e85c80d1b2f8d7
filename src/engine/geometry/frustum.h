// View-frustum planes and the point and box tests against them. The planes'
// normals point out of the view volume: a point is inside when every plane
// gives a*x + b*y + c*z + d <= 0.
#pragma once

#include "platform/math/math_types.h"

inline constexpr int FRUSTUM_PLANE_COUNT = 6;

// A box given by its three full-length edge vectors and its centre.
struct OrientedBox {
  Vec3 axis[3];
  Vec3 centre;
};

// The six planes of a x b (a view and a projection), normalised, in this
// order: behind the near plane (z + w >= 0), far, left, right, bottom, top.
void ExtractFrustumPlanesFromMatrices(Plane* planes, const Mat4& a, const Mat4& b);

// 1 when a*x + b*y + c*z + d > 0.
int IsPointOutsidePlane(float x, float y, float z, const Plane& plane);
// 1 when the point is outside any of the six planes; a point on a plane is inside.
int IsPointOutsideFrustum(float x, float y, float z, const Plane* planes);
// 1 when the whole box lies on the negative side of the plane:
// N.C + d < -(|N.A1| + |N.A2| + |N.A3|) / 2.
int IsBoxBehindPlane(const OrientedBox& box, const Plane& plane);
// The same for any of six planes.
int IsBoxBehindAnyPlane(const OrientedBox& box, const Plane* planes);
// 1 when the corner of the axis-aligned box that lies furthest along the
// normal (max where the component is > 0, else min) gives a value > 0, that
// is when some of the box reaches the positive side.
int IsBoxOutsidePlane(const Vec3& boxMin, const Vec3& boxMax, const Plane& plane);
// 1 when -tolerance <= N.(point - planePoint) <= tolerance.
int IsPointNearPlane(const Vec3& planePoint, const Vec3& normal, const Vec3& point, float tolerance);
