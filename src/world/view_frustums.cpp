/*
 * Turns the device's view matrix and four far planes into four sets of culling planes. The view
 * transform has to be on the device before UpdateViewFrustum runs. Extract also sets the device's
 * projection, so the last call decides which one stays.
 */
#include "world/view_frustums.h"

#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/zone_facts.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/effects/effect_hooks.h"
#include "platform/math/matrix.h"

Plane g_viewFrustums[VIEW_FRUSTUM_COUNT][FRUSTUM_PLANE_COUNT];
float g_fFovY = 0.7853982f;
float g_fViewFar = 4250.0f;
float g_fViewMid = 3250.0f;

namespace {
void Extract(int set, float farPlane, const Mat4& view) {
  Mat4 projection = WorldProjection(farPlane);
  GfxSetTransform(GFX_TS_PROJECTION, &projection);
  ExtractFrustumPlanesFromMatrices(g_viewFrustums[set], view, projection);
}
}  // namespace

Mat4 WorldProjection(float farPlane) {
  // 1024 x 768 gives 1.333; a height of 0 gives 1 instead of a division by zero.
  float aspect = g_iScreenHeight ? float(g_iScreenWidth) / float(g_iScreenHeight) : 1.0f;
  return MatrixPerspectiveFovLH(g_fFovY, aspect, VIEW_NEAR_PLANE, farPlane);
}

void ChooseViewDistances(int viewRange, int zone, int jIsland, float* mid, float* far) {
  // Zone 31 gets its longer middle distance at the far setting alone, and not when the map is
  // j_island.
  if (viewRange == 0) {
    *mid = (zone == 31 && !jIsland) ? 7000.0f : 4250.0f;
    *far = 10000.0f;
  } else if (viewRange == 1) {
    *mid = 3250.0f;
    *far = 4250.0f;
  } else {
    *mid = 2250.0f;
    *far = 4250.0f;
  }
}

void UpdateViewFrustum() {
  Mat4 view;
  GfxGetTransform(GFX_TS_VIEW, &view);
  Extract(VIEW_FRUSTUM_VIEW, g_fViewFar, view);
  Extract(VIEW_FRUSTUM_NEAR, VIEW_NEAR_SLICE_FAR, view);
  ChooseViewDistances(g_clientOptions.m_iViewDistance, g_iCurrentZone, g_bZoneIsJIsland, &g_fViewMid, &g_fViewFar);
  Extract(VIEW_FRUSTUM_MID, g_fViewMid, view);
  Extract(VIEW_FRUSTUM_FAR, g_fViewFar, view);
  // Repeated because ChooseViewDistances may have changed g_fViewFar since the first extraction;
  // it also leaves the whole-view projection on the device.
  Extract(VIEW_FRUSTUM_VIEW, g_fViewFar, view);
}

void InstallViewFrustumHooks() { g_effectPassHooks.cullFrustums = g_viewFrustums; }
