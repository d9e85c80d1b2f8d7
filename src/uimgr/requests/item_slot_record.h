// The record an item-processing window keeps per input slot, and what its
// requests are built from: the item's definition id, a second value (the
// creature's id for a creature item), the bag cell (row x 8 + column) or
// equipment slot, and where the item lies (0 main bag, 1 the character's
// equipment, 2 the companion's).
#pragma once

#include <cstdint>

struct ItemSlotRecord {
  int32_t iItemId = 0;
  int32_t iSecond = 0;
  int32_t iCell = 0;
  uint8_t bySource = 0;
};
