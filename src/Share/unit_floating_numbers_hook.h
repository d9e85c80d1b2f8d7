// The numbers a unit update's value pair shows over a unit. The event is
// the pair packed: kind (2: one value, 29: two), then two signed 64-bit
// values, little-endian.
//
// PLACEHOLDER until the unit's floating numbers are built: the update apply
// calls through this hook, which their owner installs; without one each
// call reports itself (core/util/placeholder_hooks.h) and shows nothing.
#pragma once

#include <cstdint>

class BCVoUnit;

inline constexpr int UNIT_VALUE_EVENT_SIZE = 17;

struct UnitFloatingNumberHooks {
  void (*pfnShow)(BCVoUnit* unit, const uint8_t* event) = nullptr;
};
extern UnitFloatingNumberHooks g_unitFloatingNumberHooks;

void ShowUnitFloatingNumbers(BCVoUnit* unit, const uint8_t* event);
