/*
 * Turns a unit, or the one it rides, into a position at ground height; both sky getters pass their
 * unit through it.
 */
#include "Share/unit_draw/unit_sky_position.h"

#include "Share/unit/vo_unit.h"
#include "objects/control_unit_sel.h"
#include "objects/my_unit_holder.h"

int GetUnitSkyPosition(BCVoUnit* unit, Vec3* out) {
  // No unit leaves out untouched, so callers must test the result.
  if (unit == nullptr) return 0;
  if (unit->IsRiding())
    if (BCVoUnit* ridden = unit->m_hMount.GetUnit()) unit = ridden;
  *out = Vec3{unit->m_vPos.x, unit->m_fGroundY, unit->m_vPos.z};
  return 1;
}

int GetSkyPlayerPosition(Vec3* out) { return GetUnitSkyPosition(g_bcMyUnit.GetUnit(), out); }

int GetSkyFocusPosition(Vec3* out) { return GetUnitSkyPosition(g_bcControlUnitSel.GetFocusUnit(), out); }
