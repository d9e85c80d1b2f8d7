/*
 * Maps a class code to an item id; unlisted classes share 48095.
 */
#include "Share/class_weapon_ids.h"

int MapKindToItemId(int unitClass) {
  switch (unitClass) {
    case 1: return 48096;
    case 2: return 48097;
    case 3: return 48098;
    case 4: return 49000;
    case 11: return 48099;
    default: return 48095;
  }
}
