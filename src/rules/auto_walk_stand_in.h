// The play control's walk orders that the map click and the tutorial's
// go-there button give.
//
// PLACEHOLDER until the play control's walking lands: each order only
// reports its call (core/util/placeholder_hooks.h) as three values in turn
// ("AutoWalkToPos" with x, then "AutoWalkToPos z" with z; the unit order
// adds "AutoWalkToUnit unit" with the unit's server id) and walks nobody.
#pragma once

class BCVoUnit;

// Walks the player to the world point; 1 when a walk step was started.
int AutoWalkToPos(float x, float z);
// Sends a controlled unit other than the player's to the world point; 0
// when both follow slots are busy.
int AutoWalkToUnit(float x, float z, BCVoUnit* unit);
