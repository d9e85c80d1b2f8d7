// The props' part of the shadow map: the casters within the shadow
// renderer's distance band, then the alpha parts they queued, drawn with
// their textures and the alpha test so that their shadows follow the
// textures' alpha. Only props whose definition has the caster byte cast.
#include <cmath>

#include "engine/device/render_state_cache.h"
#include "objects/vo_doodad.h"
#include "world/prop_batch_buffers.h"
#include "world/prop_pass_common.h"
#include "world/terrain.h"

namespace {

// The square of the horizontal distance from (x, z), its integer part, in
// 64 bits; far props stay far instead of wrapping.
int64_t GroundDistanceSq(const BCVoObject* o, float x, float z) {
  const double dx = double(o->m_vPos.x) - x, dz = double(o->m_vPos.z) - z;
  const double d2 = dx * dx + dz * dz;
  return d2 < 9.0e18 ? int64_t(d2) : INT64_MAX;
}

// A fading prop casts while its fade t = (F^2 - d^2) x 255 / 65025 is 1 or
// more; computed in 64 bits, where F^2 x 255 cannot overflow.
bool FadingPropCasts(int64_t distanceSq, uint32_t fadeDistance) {
  const int64_t fadeSq = int64_t(fadeDistance) * int64_t(fadeDistance);
  if (distanceSq <= fadeSq - 65025) return true;
  if (distanceSq > fadeSq) return false;
  return (fadeSq - distanceSq) * 255 / 65025 >= 1;
}

}  // namespace

int BCTerrain::DrawDoodadsToShadowMap(float x, float y, float z, int sceneFlag, GfxEffect* effect,
                                      GfxTechnique /*unusedA*/, GfxTechnique technique, GfxTechnique /*unusedB*/,
                                      int minDistance, int maxDistance) {
  CollectVisiblePropsSorted(this, &x, &y, &z, sceneFlag);
  if (effect == nullptr) return 1;
  BCPropDrawLists& lists = GetPropDrawLists();
  effect->SetTechnique(technique);
  uint32_t passes = 0;
  effect->Begin(&passes, 0);
  effect->BeginPass(0);
  const int64_t minSq = int64_t(minDistance) * minDistance, maxSq = int64_t(maxDistance) * maxDistance;
  const bool scene = IsCharacterScene(sceneFlag);
  for (int i = 0; i < lists.m_iVisibleCount; ++i) {
    BCVoDoodad* prop = lists.m_apVisible[i]->AsDoodad();
    if (prop == nullptr || prop->m_pDef == nullptr || !prop->m_pDef->m_byShadowCaster) continue;
    const int64_t d2 = GroundDistanceSq(prop, x, z);
    if (d2 < minSq || d2 > maxSq) continue;
    const int id = prop->m_iDefId;
    if (id >= PROP_STRUCT_FIRST_ID && id <= PROP_STRUCT_LAST_ID) {
      if (prop->m_pDef->m_byStructure)
        EnterStructure(this, prop, 0);
      else
        prop->DrawCaster(this, effect);
    } else if (id >= PROP_FADING_FIRST_ID) {
      if (scene || FadingPropCasts(d2, prop->m_pDef->m_uFadeDistance)) prop->DrawCaster(this, effect);
    }
  }
  lists.ClearGrassCounts();
  const Mat4 identity;
  effect->SetMatrix("g_matLightWorld", &identity);
  effect->CommitChanges();
  DrawStructureBatches(this, StructBatchStates::kCaster, nullptr);
  effect->EndPass();
  effect->End();
  return 1;
}

int BCTerrain::DrawDoodadAlphaPartsToShadowMap(float /*x*/, float /*y*/, float /*z*/, int /*sceneFlag*/,
                                               GfxEffect* effect) {
  GfxTechnique technique = effect ? effect->GetTechniqueByName("techShadowMapAlphaBatch") : nullptr;
  if (technique == nullptr) return 1;
  BCPropDrawLists& lists = GetPropDrawLists();
  effect->SetTechnique(technique);
  GfxSetTexCoordIndex(0, 0, 0);
  GfxSetTexCoordIndex(1, 1, 0);
  uint32_t passes = 0;
  effect->Begin(&passes, 0);
  effect->BeginPass(0);
  for (int i = lists.m_iAlphaCount - 1; i >= 0; --i) lists.m_aAlphaList[i].pProp->DrawAlphaPartToShadow(this, effect);
  effect->EndPass();
  effect->End();
  return 1;
}
