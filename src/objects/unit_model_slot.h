// One slot of a unit's appearance model: which part definition fills it and
// which of that definition's model files to show.
#pragma once

#include <cstdint>

class BCAniKeyDef;
class BCVoObjectDef;

struct BCUnitModelSlot {
  // A BCBodyCompoDef or a BCEquipmentDef; null: the slot is empty.
  BCVoObjectDef* pDef = nullptr;
  int32_t iPart = 0;       // which of the definition's parts, 0 .. 4
  int32_t bAlternate = 0;  // use the definition's alternate model list
  int32_t iVariant = 0;    // 0 .. 2
};

// The 5-word source record of the base model, skeleton and animation: the
// animation-key definition and, for the animation, the action row, key and
// mirrored flag (the other words are not read by the model).
struct BCUnitModelSource {
  BCAniKeyDef* pDef = nullptr;
  int32_t iWord = 0;  // the base model's load flag
  int32_t iRow = 0;
  int32_t iKey = 0;
  int32_t bMirrored = 0;
};
