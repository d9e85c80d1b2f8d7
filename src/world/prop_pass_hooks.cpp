/*
 * Forwards the engine's shadow caster callbacks to the global terrain, adding the scene flag that
 * the callbacks do not carry.
 */
#include "world/prop_pass_hooks.h"

#include "core/state/app_globals.h"
#include "engine/effects/effect_hooks.h"
#include "world/prop_batch_buffers.h"
#include "world/terrain.h"

namespace {

// Outside a zone the terrain is the character scene, which does not fade.
int SceneFlag() { return g_bZoneActive ? 0 : 1; }

void DrawPropShadowCasters(float x, float y, float z, GfxEffect* effect, GfxTechnique first, GfxTechnique second,
                           GfxTechnique alpha, int minDistance, int maxDistance) {
  g_bcTerrain.DrawDoodadsToShadowMap(x, y, z, SceneFlag(), effect, first, second, alpha, minDistance, maxDistance);
}

// The technique is accepted to fit the hook's signature but is not passed on.
void DrawPropAlphaShadowCasters(float x, float y, float z, GfxEffect* effect, GfxTechnique /*alpha*/) {
  g_bcTerrain.DrawDoodadAlphaPartsToShadowMap(x, y, z, SceneFlag(), effect);
}

}  // namespace

void InstallPropPassHooks() {
  g_effectPassHooks.drawShadowCasters = DrawPropShadowCasters;
  g_effectPassHooks.drawAlphaShadowCasters = DrawPropAlphaShadowCasters;
  // The address of the pointer is stored, so the hook sees whichever buffer g_vbGrass holds when
  // it is read, even one made later.
  g_effectPassHooks.batchVertexBuffer = &g_vbGrass;
}
