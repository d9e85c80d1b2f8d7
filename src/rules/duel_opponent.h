// Whether a unit is the other side of the running one-on-one match: the
// minimap marks it, the attack rules let it be hit.
#pragma once

class BCVoUnit;

// False for no unit or the player's own; a ridden mount stands for its
// rider (false when that is missing or is the player); true when the
// unit's name equals one of the match's two names, compared without case.
bool IsDuelOpponent(BCVoUnit* unit);
// The same comparison for a bare name; an empty name is false.
bool IsDuelName(const char* name);
