#include "world/view_frustums.h"

Plane g_frustumView[FRUSTUM_PLANE_COUNT];
Plane g_frustumNear[FRUSTUM_PLANE_COUNT];
Plane g_frustumMid[FRUSTUM_PLANE_COUNT];
Plane g_frustumFar[FRUSTUM_PLANE_COUNT];
