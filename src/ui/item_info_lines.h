// The two text lines of the market register box's item description: the
// values line (required level, defence, the kind part, the attack or
// defence level, durability) and the grade-and-options line. Each is
// bounded by its buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rules/tables/item_value_set.h"

class BCVoObjectDef;

// A bag cell's values as the description reads them.
struct ItemInfoValues {
  int defId = 0;
  int attackPlus = 0, defencePlus = 0, levelReduction = 0;
  uint8_t options[ITEM_OPTION_COUNT] = {};
  int wear = 0, timeValue = 0, grade = 0;
  int attackLevel = 0, defenceLevel = 0;
};

void FormatItemValuesLine(BCVoObjectDef* def, const ItemInfoValues& v, char* out, size_t size);
void FormatItemGradeLine(BCVoObjectDef* def, const ItemInfoValues& v, char* out, size_t size);
