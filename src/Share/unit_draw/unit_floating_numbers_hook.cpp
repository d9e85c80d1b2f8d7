/*
 * Hands an update's value event to the installed hook, nulls included, or else to the unit when
 * both pointers are set.
 */
#include "Share/unit_draw/unit_floating_numbers_hook.h"

#include "Share/unit/vo_unit.h"

UnitFloatingNumberHooks g_unitFloatingNumberHooks;

void ShowUnitFloatingNumbers(BCVoUnit* unit, const uint8_t* event) {
  if (g_unitFloatingNumberHooks.pfnShow) {
    g_unitFloatingNumberHooks.pfnShow(unit, event);
    return;
  }
  if (unit && event) unit->ShowFloatingNumbers(event);
}
