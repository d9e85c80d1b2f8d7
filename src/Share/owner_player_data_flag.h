// The owner flag that every bag operation of a unit passes: a byte of the
// persistent data of the player unit that owns it - itself, the rider of a
// ridden mount, or the master of a summoned creature.
#pragma once

#include <cstdint>

class BCVoUnit;

// Walks from the unit to its owning player (rider first, then a class-5
// creature's master) and answers that unit's flag byte 40, or 0 when the
// walk ends on a unit without persistent data or a handle that resolves to
// nothing.
uint8_t GetOwnerPlayerDataFlag(BCVoUnit* unit);
