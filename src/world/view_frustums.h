// The view frustums of the current frame: six outward-facing planes each,
// for the whole view, the near slice (grass and prop batches), the middle
// and the far slice (the terrain's second and third frustums). Every
// culling test reads them; UpdateViewFrustum fills them once per frame.
// The four sets live in one array so that the shadow-map pass can save,
// replace and restore the first three (view, near, middle) as one block.
#pragma once

#include "engine/geometry/frustum.h"
#include "platform/math/math_types.h"

enum : int {
  VIEW_FRUSTUM_VIEW = 0,
  VIEW_FRUSTUM_NEAR = 1,
  VIEW_FRUSTUM_MID = 2,
  VIEW_FRUSTUM_FAR = 3,
  VIEW_FRUSTUM_COUNT = 4,
};

extern Plane g_viewFrustums[VIEW_FRUSTUM_COUNT][FRUSTUM_PLANE_COUNT];
inline Plane (&g_frustumView)[FRUSTUM_PLANE_COUNT] = g_viewFrustums[VIEW_FRUSTUM_VIEW];
inline Plane (&g_frustumNear)[FRUSTUM_PLANE_COUNT] = g_viewFrustums[VIEW_FRUSTUM_NEAR];
inline Plane (&g_frustumMid)[FRUSTUM_PLANE_COUNT] = g_viewFrustums[VIEW_FRUSTUM_MID];
inline Plane (&g_frustumFar)[FRUSTUM_PLANE_COUNT] = g_viewFrustums[VIEW_FRUSTUM_FAR];

// The world projection: vertical field of view, near plane, the far plane
// of the whole view (4250 until the first frame chooses by the view range)
// and of the middle frustum.
inline constexpr float VIEW_NEAR_PLANE = 8.0f;
inline constexpr float VIEW_NEAR_SLICE_FAR = 2900.0f;
inline constexpr float VIEW_SKY_FAR = 10000.0f;
extern float g_fFovY;
extern float g_fViewFar;
extern float g_fViewMid;

// Sets the world projection and fills the four sets from the device's
// view and the projections of each far plane; the projection to g_fViewFar
// stays on the device.
void UpdateViewFrustum();
// The far planes chosen by the option view range (0 far, 1 middle, other
// near) in the zone, with its map being j_island or not.
void ChooseViewDistances(int viewRange, int zone, int jIsland, float* mid, float* far);
// The left-handed world projection with g_fFovY at the screen's aspect.
Mat4 WorldProjection(float farPlane);
// Points the shadow-map pass at the first three sets.
void InstallViewFrustumHooks();
