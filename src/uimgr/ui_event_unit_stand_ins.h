// What the UI events ask of the player's unit that the unit class does not
// offer yet: the state of its id/state entries, leaving its guild alliance,
// and the effect definition its unit definition names.
//
// PLACEHOLDER until the units land (BCVoUnit::SetEntryState,
// BCVoUnit::SetGuildYonhabName, the unit definition's effect reference):
// each reports its call and values (core/util/placeholder_hooks.h).
#pragma once

class BCVoUnit;
class BCVoObjectDef;

void SetUnitEntryState(BCVoUnit* unit, int id, int state);
// Alliance id 0 and an empty alliance name.
void LeaveUnitGuildYonhab(BCVoUnit* unit);
// The effect definition of the unit's definition; null (none) for now.
BCVoObjectDef* GetUnitDefEffect(BCVoUnit* unit);
