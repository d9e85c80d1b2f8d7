/*
 * Turns the cursor's pixel into a world-space ray by undoing the projection and then the view, and
 * keeps a default ray when that cannot be done.
 */
#include "rules/pick_rays.h"

#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "platform/math/matrix.h"

void GetPickRayFromCursor(Vec3* origin, Vec3* direction) {
  *origin = Vec3{0, 0, 0};
  *direction = Vec3{0, 0, 1};
  if (g_pD3DDevice == nullptr || g_iScreenWidth <= 0 || g_iScreenHeight <= 0) return;
  Mat4 view, projection, inverse;
  g_pD3DDevice->GetTransform(GFX_TS_VIEW, &view);
  g_pD3DDevice->GetTransform(GFX_TS_PROJECTION, &projection);
  // Both scales are divisors below, so a zero must leave here.
  if (projection.m[0][0] == 0 || projection.m[1][1] == 0 || !MatrixInverse(&inverse, view)) return;
  // The cursor in view space on the plane z = 1.
  const float vx = (2.0f * float(g_wMouseX) / float(g_iScreenWidth) - 1.0f) / projection.m[0][0];
  // Negated because screen y grows downward and view y grows upward.
  const float vy = -(2.0f * float(g_wMouseY) / float(g_iScreenHeight) - 1.0f) / projection.m[1][1];
  // Rows 0 to 2 rotate the view direction into the world; row 3 is the eye position.
  const auto& m = inverse.m;
  *direction = Vec3{vx * m[0][0] + vy * m[1][0] + m[2][0], vx * m[0][1] + vy * m[1][1] + m[2][1],
                    vx * m[0][2] + vy * m[1][2] + m[2][2]};
  *origin = Vec3{m[3][0], m[3][1], m[3][2]};
}
