// The numbers a unit update's value pair shows over a unit. The event is
// the pair packed: kind (2: one value, 29: two), then two signed 64-bit
// values, little-endian.
//
// The update apply calls ShowUnitFloatingNumbers, which hands the event to
// the unit's own floating numbers; a test may install pfnShow to see the
// events instead.
#pragma once

#include <cstdint>

class BCVoUnit;

inline constexpr int UNIT_VALUE_EVENT_SIZE = 17;

struct UnitFloatingNumberHooks {
  void (*pfnShow)(BCVoUnit* unit, const uint8_t* event) = nullptr;
};
extern UnitFloatingNumberHooks g_unitFloatingNumberHooks;

void ShowUnitFloatingNumbers(BCVoUnit* unit, const uint8_t* event);
