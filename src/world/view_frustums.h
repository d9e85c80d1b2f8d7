// The view frustums of the current frame: six outward-facing planes each,
// for the whole view and its near, middle and far slices. Every culling test
// reads them.
//
// PLACEHOLDER until the world render lands: the arrays exist and hold zero
// planes (nothing is outside) until the per-frame update fills them.
#pragma once

#include "engine/geometry/frustum.h"
#include "platform/math/math_types.h"

extern Plane g_frustumView[FRUSTUM_PLANE_COUNT];
extern Plane g_frustumNear[FRUSTUM_PLANE_COUNT];
extern Plane g_frustumMid[FRUSTUM_PLANE_COUNT];
extern Plane g_frustumFar[FRUSTUM_PLANE_COUNT];
