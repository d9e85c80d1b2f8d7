/*
 * Reads one value from the unit itself and asks two independent hooks for the others, noting each
 * call whose hook is unset.
 */
#include "Share/unit_standing_stand_in.h"

#include "Share/vo_unit.h"
#include "core/util/placeholder_hooks.h"

UnitStandingHooks g_unitStandingHooks;

int GetUnitStandingValue(const BCVoUnit* unit) { return unit ? unit->m_byGuildRank : 0; }

int GetUnitStandingByte2(const BCVoUnit* unit) {
  // The unit is passed on unchecked, so the hook can receive null.
  if (g_unitStandingHooks.pfnGetStandingByte2) return g_unitStandingHooks.pfnGetStandingByte2(unit);
  NotePlaceholderCall("GetUnitStandingByte2");
  return 0;
}

int GetUnitMarkValue(const BCVoUnit* unit) {
  if (g_unitStandingHooks.pfnGetMarkValue) return g_unitStandingHooks.pfnGetMarkValue(unit);
  NotePlaceholderCall("GetUnitMarkValue");
  return 1;
}
