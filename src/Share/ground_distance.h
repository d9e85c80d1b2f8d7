// The squared distance of two points over the ground (x and z, height
// left out), for the unit commands' reach checks.
#pragma once

#include "platform/math/math_types.h"

inline float DistSqXZ(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}
