// Two unit operations the event notices call that the unit does not have
// yet: the change of a unit's definition and the item-gain notice of its
// bag.
//
// PLACEHOLDER until the unit's world entry (BCVoUnit::ChangeDefinition) and
// its item notice texts (BCVoUnit::AddBagItemNotice) land: each reports its
// call (core/util/placeholder_hooks.h); the definition change does the
// least the notices need of it.
#pragma once

class BCVoUnit;

// The unit takes the unit definition of defId (its id and definition); a
// null unit or an id that names no unit definition changes nothing. 1 when
// it changed.
int ChangeUnitDefinition(BCVoUnit* unit, int defId);
// The unit's notice of an item that reached its bag: reports the item id.
void NoticeUnitItemGain(BCVoUnit* unit, int itemId, int value);
