/*
 * Draws one terrain and then its props, taking the eye position from the current view matrix;
 * without a terrain it does nothing.
 */
#include "world/front_end_world_pass.h"

#include "engine/device/render_state_cache.h"
#include "platform/math/matrix.h"
#include "world/terrain.h"

namespace {
// The character scene's scene flag for the prop passes.
constexpr int kCharacterScene = 1;
}  // namespace

void DrawFrontEndWorldPass(BCTerrain* terrain, int, int) {
  if (terrain == nullptr) return;
  terrain->DrawFixedFunction(1);
  Mat4 view, inverse;
  GfxGetTransform(GFX_TS_VIEW, &view);
  // The translation row of the inverted view matrix is the eye's world position.
  MatrixInverse(&inverse, view);
  terrain->DrawDoodadsByShadowMap(inverse.m[3][0], inverse.m[3][1], inverse.m[3][2], kCharacterScene);
}
