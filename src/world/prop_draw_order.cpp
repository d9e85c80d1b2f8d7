/*
 * Ranks two props by squared ground distance to the camera eye; the root is not needed for
 * ordering, so offsets 3 and 4 simply give 25.
 */
#include "world/prop_draw_order.h"

#include "engine/scene/camera.h"
#include "objects/vo_object.h"

namespace {
float EyeDistanceSq(const BCVoObject* o) {
  const float dx = o->m_vPos.x - g_bcCamera.m_vEye.x, dz = o->m_vPos.z - g_bcCamera.m_vEye.z;
  return dx * dx + dz * dz;
}
}  // namespace

int ComparePropDrawOrder(const void* a, const void* b) {
  const BCVoObject* pa = *static_cast<BCVoObject* const*>(a);
  const BCVoObject* pb = *static_cast<BCVoObject* const*>(b);
  return EyeDistanceSq(pa) < EyeDistanceSq(pb) ? -1 : 1;
}
