// The unit's standing value (three bits the world updates set), its second
// standing byte and its mark value, as the item-use requests read them.
//
// PLACEHOLDER until the unit update decoder fills them: the values live in
// a hook table that the decoder (or a test) installs; without one each call
// reports itself (core/util/placeholder_hooks.h) and answers a value that
// lets the request through, since the server makes the final check.
#pragma once

class BCVoUnit;

struct UnitStandingHooks {
  int (*pfnGetStandingValue)(const BCVoUnit* unit) = nullptr;
  int (*pfnGetStandingByte2)(const BCVoUnit* unit) = nullptr;
  int (*pfnGetMarkValue)(const BCVoUnit* unit) = nullptr;
};
extern UnitStandingHooks g_unitStandingHooks;

int GetUnitStandingValue(const BCVoUnit* unit);  // default 1
int GetUnitStandingByte2(const BCVoUnit* unit);  // default 0
int GetUnitMarkValue(const BCVoUnit* unit);      // default 1
