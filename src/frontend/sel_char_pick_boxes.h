// The boxes around the character models of the character view that a
// click must hit (BCSelCharButton and the view's own pick): minimum and
// maximum corner offsets from a model's place on the ground, by the
// character's class and variant, made from each class's unit definition.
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
// Fills the table from the view bodies' unit definitions: half width
// 5 x 0.25 x the footprint width, height 5 x 0.5 x the footprint height.
// A class whose definition is not loaded gets an empty box (no hit).
void FillSelCharPickBoxes();
