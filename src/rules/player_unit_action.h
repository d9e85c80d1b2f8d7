// The one sender of the player's unit actions (message 201) for the item
// rules and the inventory requests: the command is built at the latest
// server tick with the player's unit as the actor.
#pragma once

#include <cstdint>

class BCVoUnit;

// What a unit action carries beside its code; unnamed values stay 0.
struct UnitActionParams {
  uint32_t param1 = 0;
  uint32_t param2 = 0;
  uint32_t param3 = 0;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Sends the action; 1 when it left, 0 without a player unit or when the
// connection refused it.
int SendPlayerUnitAction(uint32_t code, uint32_t param1 = 0, uint32_t param2 = 0, uint32_t param3 = 0);
// The same with a position beside the three values.
int SendPlayerUnitAction(uint32_t code, const UnitActionParams& params);
// The same with the given unit as the actor; 0 for a null unit.
int SendUnitActionOf(const BCVoUnit* unit, uint32_t code, uint32_t param1 = 0, uint32_t param2 = 0,
                     uint32_t param3 = 0);
int SendUnitActionOf(const BCVoUnit* unit, uint32_t code, const UnitActionParams& params);
