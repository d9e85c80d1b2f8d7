// Screen rectangles the windows test points against and fill: bounds are
// inclusive on every side.
#pragma once

#include <cstdint>

// 1 when left <= x <= right and top <= y <= bottom.
int IsPointInRectInt(int left, int top, int right, int bottom, int x, int y);

// Fills the rectangle with the colour at the given alpha (0.0 to 1.0);
// with the border flag set, then draws its four 1-pixel edges in the
// border colour at full alpha.
void FillRectAlpha(int left, int top, int right, int bottom, uint32_t color, uint32_t borderColor, float alpha,
                   int border);
