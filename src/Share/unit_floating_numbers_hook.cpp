/*
 * Forwards a unit's value event to the installed hook; without one, it reports the event's first
 * byte, or 0 for a null event.
 */
#include "Share/unit_floating_numbers_hook.h"

#include "core/util/placeholder_hooks.h"

UnitFloatingNumberHooks g_unitFloatingNumberHooks;

void ShowUnitFloatingNumbers(BCVoUnit* unit, const uint8_t* event) {
  if (g_unitFloatingNumberHooks.pfnShow) {
    g_unitFloatingNumberHooks.pfnShow(unit, event);
    return;
  }
  NotePlaceholderCall("ShowUnitFloatingNumbers", event ? event[0] : 0);
}
