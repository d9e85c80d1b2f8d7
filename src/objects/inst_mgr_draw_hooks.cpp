/*
 * Forwards the effect layer's two shadow callbacks to g_bcInstMgr and drops the int results, so
 * the engine is not told when a pass drew nothing.
 */
#include "objects/inst_mgr_draw_hooks.h"

#include "engine/effects/effect_hooks.h"
#include "objects/inst_mgr.h"

namespace {
void DrawShadowMapCasters(GfxEffect* effect, GfxTechnique technique, int minDistance, int maxDistance) {
  g_bcInstMgr.DrawUnitsInBand(effect, technique, minDistance, maxDistance);
}
void DrawUnitShadowCasters() { g_bcInstMgr.DrawShadowCasters(); }
}  // namespace

void InstallInstMgrDrawHooks() {
  g_effectPassHooks.drawShadowMapCasters = &DrawShadowMapCasters;
  g_effectPassHooks.drawUnitShadowCasters = &DrawUnitShadowCasters;
}
