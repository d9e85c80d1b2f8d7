// The item tests the processing and card requests make that no other rule
// family had: the four items without an attack range, and the sum and the
// any-set test of an item's 23 option bytes. Pure functions, no lock.
#pragma once

#include <cstdint>

#include "rules/tables/item_value_set.h"

// 44285, 45064, 45135 and 47558.
bool IsNoAttackRangeItem(int id);
// The sum of the 23 bytes; 0 for null.
int SumOptionBytes(const uint8_t options[ITEM_OPTION_COUNT]);
// True when any of the 23 bytes is not 0; false for null.
bool HasItemOptionBytes(const uint8_t options[ITEM_OPTION_COUNT]);
