#include "objects/equipment.h"

#include "engine/scene/unit_draw_scale.h"
#include "objects/inst_mgr.h"

int BCEquipment::GetBoundingBox(Vec3* outMin, Vec3* outMax) {
  const float s = g_fUnitDrawScale;
  *outMin = Vec3{m_vPos.x - 5 * s, m_vPos.y, m_vPos.z - 5 * s};
  *outMax = Vec3{m_vPos.x + 5 * s, m_vPos.y + 10 * s, m_vPos.z + 5 * s};
  return 1;
}

void BCEquipment::LeaveWorld() {
  if (m_uFlags & VO_FLAG_REGISTERED) {
    g_bcInstMgr.RemoveLater(this);
    m_uFlags &= ~VO_FLAG_REGISTERED;
  }
  m_byState = VO_STATE_GONE;
  m_iServerId = 0;
}
