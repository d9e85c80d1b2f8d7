// Point sizes become pixel heights at the screen's density, rounded as the
// font mapper rounds them.
#pragma once

#include <cmath>

#include "platform/font/font_face.h"

inline constexpr int TEXT_LOGPIXELSY = PLAT_FONT_DPI;

// a * b / c rounded half away from zero; -1 when c is 0.
inline int TextMulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  return int(std::lround(double(a) * double(b) / double(c)));
}
