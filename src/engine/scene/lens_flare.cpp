/*
 * Projects the sun to screen pixels and spaces the flare pictures along the line through the
 * screen centre. A caller needs a successful projection first, since its outputs are the sun
 * position the placement takes.
 */
#include "engine/scene/lens_flare.h"

#include <cmath>

#include "engine/scene/sky_dome.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

const LensFlareElement g_lensFlareElements[LENS_FLARE_PICTURES] = {
    {LENS_FLARE, 1.0f},   {LENS_HALO1, 0.5f},   {LENS_BURST1, 1.0f / 3.0f},  {LENS_HALO2, 0.125f},
    {LENS_BURST2, -0.5f}, {LENS_HALO3, -0.25f}, {LENS_BURST3, -1.0f / 5.5f},
};

int ProjectLensFlareSun(const Vec3& sun, const Mat4& view, const Mat4& projection, float width, float height,
                        float* screenX, float* screenY) {
  Vec4 h = Vec3Transform(sun, MatrixMultiply(view, projection));
  float x = h.x / h.w, y = h.y / h.w, z = h.z / h.w;
  // NaN makes every range comparison below false, so without this test it would be accepted.
  if (std::isnan(x) || std::isnan(y) || std::isnan(z)) return 0;
  if (z < 0.0f || z > 1.0f) return 0;
  float sx = width / 2 + width * x / 2;
  // Screen y grows downwards, hence the minus. On an 800 by 600 screen, x = y = 0.5 lands at (600,
  // 150).
  float sy = height / 2 - height * y / 2;
  if (sx < -LENS_FLARE_MARGIN || sx > width + (LENS_FLARE_MARGIN - 1) || sy < -LENS_FLARE_MARGIN ||
      sy > height + (LENS_FLARE_MARGIN - 1))
    return 0;
  *screenX = sx;
  *screenY = sy;
  return 1;
}

void LensFlareElementCentre(int i, float sunX, float sunY, float width, float height, float* x, float* y) {
  // With width 800 and the sun at 600, along 0.5 gives x = 500 and along -0.5 gives 300, mirrored
  // past the centre. The index is not range-checked.
  float k = g_lensFlareElements[i].along;
  float dx = sunX - width / 2, dy = sunY - height / 2;
  *x = width / 2 + k * dx;
  *y = height / 2 + k * dy;
}
