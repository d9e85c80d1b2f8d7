// The culling test of the registry's passes and of the world's visibility
// queries: an axis-aligned box against six outward-facing planes.
#pragma once

#include "platform/math/math_types.h"

// 1 when the box lies wholly on the outer side (a*x + b*y + c*z + d > 0) of
// one of the six planes, tested at the box corner of least value for each
// plane; the plane's index goes to outPlane when it is given. Else 0.
int BoxOutsideFrustum(const Vec3& boxMin, const Vec3& boxMax, const Plane* planes, int* outPlane);
// 1 when the whole box lies on the inner side (a*x + b*y + c*z + d <= 0) of
// all six planes, tested at the corner of greatest value for each plane.
int BoxInsideFrustum(const Vec3& boxMin, const Vec3& boxMax, const Plane* planes);
