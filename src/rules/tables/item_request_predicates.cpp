/*
 * Tests an item id against four fixed values and folds an item's option bytes into a sum or an
 * any-set answer.
 */
#include "rules/tables/item_request_predicates.h"

bool IsNoAttackRangeItem(int id) { return id == 44285 || id == 45064 || id == 45135 || id == 47558; }

int SumOptionBytes(const uint8_t options[ITEM_OPTION_COUNT]) {
  if (!options) return 0;
  // An int is ample: 23 bytes of at most 255 give 5865.
  int sum = 0;
  for (int i = 0; i < ITEM_OPTION_COUNT; ++i) sum += options[i];
  return sum;
}

bool HasItemOptionBytes(const uint8_t options[ITEM_OPTION_COUNT]) {
  if (!options) return false;
  for (int i = 0; i < ITEM_OPTION_COUNT; ++i)
    if (options[i]) return true;
  return false;
}
