// The pre-transformed vertex of every screen quad: position in pixels, z,
// rhw, ARGB colour and one texture coordinate pair.
#pragma once

#include <cstdint>

struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
static_assert(sizeof(ScreenVertex) == 28, "screen vertex is 28 bytes");
