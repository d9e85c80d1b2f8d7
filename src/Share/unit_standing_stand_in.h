// The unit's standing value, its second standing byte and its mark value,
// as the item-use requests read them.
//
// The standing value is the unit's rank in its guild (the three bits the
// world updates set, m_byGuildRank). No record names the second standing
// byte or the mark value, so they live in a hook table a test installs;
// without one each call reports itself (core/util/placeholder_hooks.h) and
// answers a value that lets the request through: the server makes the final
// check.
#pragma once

class BCVoUnit;

struct UnitStandingHooks {
  int (*pfnGetStandingByte2)(const BCVoUnit* unit) = nullptr;
  int (*pfnGetMarkValue)(const BCVoUnit* unit) = nullptr;
};
extern UnitStandingHooks g_unitStandingHooks;

int GetUnitStandingValue(const BCVoUnit* unit);  // 0 without a unit
int GetUnitStandingByte2(const BCVoUnit* unit);  // default 0
int GetUnitMarkValue(const BCVoUnit* unit);      // default 1
