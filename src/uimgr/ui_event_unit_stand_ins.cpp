/*
 * Reports three unit requests through NotePlaceholderCall without using the unit argument, so a
 * null unit works too and no unit state changes.
 */
#include "uimgr/ui_event_unit_stand_ins.h"

#include "core/util/placeholder_hooks.h"

void SetUnitEntryState(BCVoUnit*, int id, int state) {
  NotePlaceholderCall("BCVoUnit::SetEntryState", id);
  NotePlaceholderCall("BCVoUnit::SetEntryState.state", state);
}
void LeaveUnitGuildYonhab(BCVoUnit*) { NotePlaceholderCall("BCVoUnit::SetGuildYonhabName"); }
BCVoObjectDef* GetUnitDefEffect(BCVoUnit*) {
  NotePlaceholderCall("BCVoUnitDef::GetEffectDef");
  return nullptr;
}
