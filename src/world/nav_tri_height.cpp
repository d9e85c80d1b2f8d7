/*
 * Forwards height queries to a single installed function; setting null brings back the 0 answer.
 */
#include "world/nav_tri_height.h"

namespace {
NavTriHeightFn g_pfnNavTriHeight = nullptr;
}

void SetNavTriHeightFunction(NavTriHeightFn fn) { g_pfnNavTriHeight = fn; }

float GetNavTriHeight(float x, float z, int triangle) {
  return g_pfnNavTriHeight ? g_pfnNavTriHeight(x, z, triangle) : 0.0f;
}
