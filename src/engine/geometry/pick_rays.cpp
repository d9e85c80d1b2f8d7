/*
 * Turns a screen point into a world ray by undoing first the projection, then the view. The
 * GetPickRay functions choose the point and the view and end in ComputePickRay, which reads no
 * globals. Device transforms are taken as they stand at the moment of the call.
 */
#include "engine/geometry/pick_rays.h"

#include "core/state/main_window_state.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/scene/camera.h"
#include "platform/math/matrix.h"

namespace {
Mat4 DeviceTransform(GfxTransformState state) {
  Mat4 m;
  GfxGetTransform(state, &m);
  return m;
}
}  // namespace

int ComputePickRay(float x, float y, int screenWidth, int screenHeight, const Mat4& projection, const Mat4& view,
                   Vec3* origin, Vec3* direction) {
  *origin = Vec3{};
  *direction = Vec3{};
  if (screenWidth <= 0 || screenHeight <= 0) return 0;
  if (projection.m[0][0] == 0.0f || projection.m[1][1] == 0.0f) return 0;
  Mat4 inverse;
  if (!MatrixInverse(&inverse, view)) return 0;
  // Screen x from 0 to the width becomes -1 to 1, and y is negated because it grows downwards. At
  // 800 by 600 the point (400, 300) gives 0 and 0, the view's forward axis.
  float vx = (2.0f * x / float(screenWidth) - 1.0f) / projection.m[0][0];
  float vy = -(2.0f * y / float(screenHeight) - 1.0f) / projection.m[1][1];
  // With a depth of 1, a ray parameter t measures view depth, not length along the ray.
  float vz = 1.0f;
  const float(*m)[4] = inverse.m;
  direction->x = vx * m[0][0] + vy * m[1][0] + vz * m[2][0];
  direction->y = vx * m[0][1] + vy * m[1][1] + vz * m[2][1];
  direction->z = vx * m[0][2] + vy * m[1][2] + vz * m[2][2];
  // Row 3 of the inverted view is the eye position.
  origin->x = m[3][0];
  origin->y = m[3][1];
  origin->z = m[3][2];
  return 1;
}

int GetPickRayFromCursor(Vec3* origin, Vec3* direction) {
  return GetPickRayFromPoint(origin, direction, float(g_wMouseX), float(g_wMouseY));
}

int GetPickRayFromPoint(Vec3* origin, Vec3* direction, float x, float y) {
  return ComputePickRay(x, y, g_iScreenWidth, g_iScreenHeight, DeviceTransform(GFX_TS_PROJECTION),
                        DeviceTransform(GFX_TS_VIEW), origin, direction);
}

int GetPickRayFromScreen(float x, float y, Vec3* origin, Vec3* direction) {
  // The camera's own view, as BCCamera::ApplyViewMatrix builds it.
  Mat4 view = MatrixLookAtLH(g_bcCamera.m_vEye, g_bcCamera.m_vTarget, Vec3{0, 1, 0});
  // Only the view is independent of the device; the projection still comes from it.
  return ComputePickRay(x, y, g_iScreenWidth, g_iScreenHeight, DeviceTransform(GFX_TS_PROJECTION), view, origin,
                        direction);
}
