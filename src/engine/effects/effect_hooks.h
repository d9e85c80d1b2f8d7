// What the shadow and unit-shadow passes draw and borrow from the world, the
// instance manager and the selection screen. Each of those installs its part
// when it exists; a pass leaves out whatever is not installed.
#pragma once

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gfx_effect.h"
#include "platform/math/math_types.h"

struct EffectPassHooks {
  // Props and structures around the player within the distance range.
  void (*drawShadowCasters)(float x, float y, float z, GfxEffect* effect, GfxTechnique first, GfxTechnique second,
                            GfxTechnique alpha, int minDistance, int maxDistance) = nullptr;
  // The batched alpha-tested props.
  void (*drawAlphaShadowCasters)(float x, float y, float z, GfxEffect* effect, GfxTechnique alpha) = nullptr;
  // Units into the shadow map.
  void (*drawShadowMapCasters)(GfxEffect* effect, GfxTechnique technique, int minDistance, int maxDistance) = nullptr;
  // Units into the unit shadow texture (fixed function).
  void (*drawUnitShadowCasters)() = nullptr;
  // The characters of the selection screen.
  void (*drawSelectionCharacters)() = nullptr;
  // The world's three culling frustums of six planes each, saved, replaced
  // and restored by the shadow-map pass.
  Plane (*cullFrustums)[6] = nullptr;
  // The world's batch vertex buffer (20-byte vertices), whose first six
  // vertices the unit shadow blur borrows.
  GfxVertexBuffer** batchVertexBuffer = nullptr;
};

extern EffectPassHooks g_effectPassHooks;
