// The boxes around the character models of character select that a click
// must hit (BCSelCharButton): minimum and maximum corner offsets from a
// model's position, by the character's class and a second byte 0 or 1.
//
// PLACEHOLDER until the character-select screen lands: the table holds
// zeros and the screen fills it.
#pragma once

#include "platform/math/math_types.h"

inline constexpr int SEL_CHAR_PICK_CLASSES = 4;
inline constexpr int SEL_CHAR_PICK_VARIANTS = 2;

struct SelCharPickBox {
  Vec3 vMin;
  Vec3 vMax;
};

extern SelCharPickBox g_selCharPickBoxes[SEL_CHAR_PICK_CLASSES * SEL_CHAR_PICK_VARIANTS];

// The box of the class and variant, or null outside the table.
const SelCharPickBox* GetSelCharPickBox(int charClass, int variant);
