// Where a unit's floating numbers go: the floating-number list of the
// program (installed at start-up), a recorder in tests. Without a hook the
// numbers are dropped. Main thread only.
#pragma once

#include <cstdint>

struct UnitNumberListHooks {
  // (screen x, screen y, digit set, value, size, picture kind)
  int (*pfnAdd)(int x, int y, int digitSet, int64_t value, float size, int kind) = nullptr;
};
extern UnitNumberListHooks g_unitNumberListHooks;
