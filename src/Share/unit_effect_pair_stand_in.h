// The visual effects of a status bit, made at a unit and bound to it.
//
// PLACEHOLDER until the unit rule functions land with the real one: it
// makes nothing and reports its call with the bit.
#pragma once

#include <cstdint>

class BCVoUnit;

// Creates the bit's (up to two) effect objects at the unit and links them to
// it. 0.
int SpawnUnitEffectPair(BCVoUnit* unit, uint32_t bit);
