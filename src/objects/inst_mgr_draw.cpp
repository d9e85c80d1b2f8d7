// The registry's draw passes: the unit pass and its sorted variants, the
// item and effect passes, and the two shadow passes the engine calls
// through its hooks.
#include <algorithm>
#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/client_options.h"
#include "core/util/id_predicates.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/unit_shadow.h"
#include "engine/scene/camera.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/unit_draw_scale.h"
#include "engine/scene/world_light.h"
#include "engine/scene/zone_colour.h"
#include "objects/box_outside_frustum.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/unit_effect_layer.h"
#include "objects/unit_model.h"
#include "objects/vo_object.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/unit_id_family.h"
#include "world/view_frustums.h"

namespace {
constexpr const char* kTechDrawUnit = "techDrawUnitBySM";
constexpr const char* kTechDrawUnitCascade = "techDrawUnitByCascadeSM";
// The shadow option's value that limits shadows to the player's unit.
constexpr int kShadowOwnUnitOnly = 1;

// World coordinates as the pass's integers: truncated toward zero, and held
// inside a range whose squares add up without overflow (a stray unit far off
// or at no number is simply far away).
int64_t TruncCoord(float v) {
  constexpr float kLimit = 1.0e9f;
  if (!(v > -kLimit)) return -int64_t(kLimit);
  if (!(v < kLimit)) return int64_t(kLimit);
  return int64_t(v);
}

int64_t GroundDistanceSq(const Vec3& p, float x, float z) {
  const int64_t dx = TruncCoord(p.x - x), dz = TruncCoord(p.z - z);
  return dx * dx + dz * dz;
}

int64_t ViewDistanceSq() {
  const int index = std::clamp(int(g_clientOptions.m_iShadowRange), 0, INST_VIEW_DISTANCE_COUNT - 1);
  const int64_t distance = int64_t(float(INST_VIEW_DISTANCES[index]) * g_fUnitDrawScale);
  return distance * distance;
}

// The unit's model box in the world; its position when it has none.
void UnitBox(BCVoUnit* unit, Vec3* boxMin, Vec3* boxMax) {
  if (!unit->GetWorldBounds(boxMin, boxMax)) *boxMin = *boxMax = unit->m_vPos;
}

// The skip-draw byte: the unit's first hide flag.
bool IsHidden(BCVoUnit* unit) { return unit->GetHideFlag(0) != 0; }

bool IsTranslucent(BCVoUnit* unit) { return unit->m_pUnitDef && unit->m_pUnitDef->m_iTranslucent == 1; }

// The unit hands its draw flags to its appearance model for the draw.
void SetTranslucentFlags(BCVoUnit* unit, bool on) {
  BCUnitModel* model = unit->GetUnitModel();
  if (model == nullptr) return;
  if (on)
    model->m_dwDrawFlags |= INST_TRANSLUCENT_DRAW_FLAGS;
  else
    model->m_dwDrawFlags &= ~INST_TRANSLUCENT_DRAW_FLAGS;
}

// The model draw is the object base's slot; going through the base keeps it
// reachable beside the unit's own argument-less effect-layer Draw.
void DrawModel(BCVoObject* unit, int effect) { unit->Draw(effect, 0, 0); }

// How a unit pass draws each unit: the model draw, or the lit unit draw of
// the cascade pass followed by its second hook.
enum class UnitDraw { kModel, kCascade };

void DrawPassUnit(BCVoUnit* unit, UnitDraw how, int effect) {
  if (how == UnitDraw::kModel) {
    DrawModel(unit, effect);
    return;
  }
  unit->DrawByCascadeSM(effect);
  BCVoUnit::DrawByCascadeSMAfter(effect);
}

// The shadow-map pass's unit draw, inside the pass it began.
void DrawShadowMapCaster(BCVoUnit* unit) { unit->DrawShadowMapCaster(1, 0, 0); }

void DrawTranslucent(BCVoUnit* unit, UnitDraw how, int effect) {
  SetTranslucentFlags(unit, true);
  DrawPassUnit(unit, how, effect);
  SetTranslucentFlags(unit, false);
}

// The companion the player rides, or null. The rider is the side that has a
// companion (IsRiding answers for the mount that carries a rider).
BCVoUnit* RiddenCompanion(BCVoUnit* mine) { return mine->HasCompanion() ? mine->GetCompanionUnit() : nullptr; }

void SetZoneLinearFog() {
  GfxSetFogEnable(1, 0);
  GfxSetFogTableMode(GFX_FOG_LINEAR, 0);
  GfxSetFogVertexMode(GFX_FOG_NONE, 0);
  GfxSetFogStart(g_fFogStart, 0);
  GfxSetFogEnd(g_fFogEnd, 0);
  GfxSetFogColor(ZoneColourArgb(g_zoneColor), 0);
}

// Texture stages, addressing and fog shared by the fixed-function passes:
// stage 0 shows the texture, stage 1 is off.
void SetStageAndFogStates() {
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  for (uint32_t stage = 0; stage < 2; ++stage) {
    GfxSetAddressU(stage, GFX_TADDRESS_WRAP, 0);
    GfxSetAddressV(stage, GFX_TADDRESS_WRAP, 0);
    GfxSetTexCoordIndex(stage, 0, 0);
  }
  GfxSetTextureTransformFlags(0, GFX_TTFF_DISABLE, 0);
  GfxSetTextureTransformFlags(1, GFX_TTFF_COUNT2, 0);
  SetZoneLinearFog();
}

void SetOpaqueBlendStates() {
  GfxSetAlphaTestEnable(0, 0);
  GfxSetNoBlending();
}

enum class LitPass { kItems, kUnits };

// The fixed-function set of the unit and item passes, lit by the scene
// light; units also switch specular on.
void SetLitPassStates(LitPass pass) {
  GfxSetLighting(1, 0);
  GfxSetLight(0, &g_worldLight);
  GfxLightEnable(0, 1);
  if (pass == LitPass::kUnits) GfxSetSpecularEnable(1, 0);
  GfxSetCullMode(GFX_CULL_CCW, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);
  SetOpaqueBlendStates();
  SetStageAndFogStates();
}

// What the units draw over when they go through an effect technique.
void SetEffectUnitStates() {
  SetOpaqueBlendStates();
  SetZoneLinearFog();
  GfxSetCullMode(GFX_CULL_CCW, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);
}

void BeginTechnique(GfxEffect* effect, GfxTechnique technique) {
  effect->SetTechnique(technique);
  uint32_t passes = 0;
  effect->Begin(&passes, 0);
  effect->BeginPass(0);
}

void EndTechnique(GfxEffect* effect) {
  effect->EndPass();
  effect->End();
}

// The lock while the registry exists (the draw passes are main-thread
// callers like the searches).
std::unique_lock<std::recursive_mutex> LockIf(std::recursive_mutex* lock) {
  return lock ? std::unique_lock<std::recursive_mutex>(*lock) : std::unique_lock<std::recursive_mutex>();
}
}  // namespace

struct BCInstMgr::UnitPassContext {
  float eyeX = 0, eyeZ = 0;
  int64_t viewDistanceSq = 0;
  int effect = 0;
  UnitDraw draw = UnitDraw::kModel;
};

void BCInstMgr::CullAndDrawUnit(BCVoUnit* unit, const UnitPassContext& pass) {
  if (unit->m_byState == VO_STATE_GONE) return;
  const int64_t t = GroundDistanceSq(unit->m_vPos, pass.eyeX, pass.eyeZ);
  const bool hidden = IsHidden(unit);
  BCInstFrameLists& lists = m_frameLists;
  if (t <= INST_NEAR_RANGE_SQ && lists.m_iNearUnitCount < INST_NEAR_UNIT_MAX && !hidden)
    lists.m_apNearUnits[lists.m_iNearUnitCount++] = unit;
  const int defId = unit->m_iDefId;
  const bool fixed = IsFixedUnitDefId(defId) != 0;
  if (t > pass.viewDistanceSq && !fixed && !IsBossMonsterId(defId)) return;
  // The box is asked only of the units within the distance.
  Vec3 boxMin, boxMax;
  UnitBox(unit, &boxMin, &boxMax);
  if (BoxOutsideFrustum(boxMin, boxMax, g_frustumView, nullptr)) return;
  ++lists.m_iDrawnUnitCount;
  if (IsTranslucent(unit)) {
    if (lists.m_iTranslucentUnitCount < INST_TRANSLUCENT_UNIT_MAX)
      lists.m_aTranslucentUnits[lists.m_iTranslucentUnitCount++] = BCUnitDistance{unit, t};
    else
      DrawTranslucent(unit, pass.draw, pass.effect);  // no room to sort it: drawn at once
  } else {
    DrawPassUnit(unit, pass.draw, pass.effect);
    if (lists.m_iOpaqueUnitCount < INST_OPAQUE_UNIT_MAX) lists.m_apOpaqueUnits[lists.m_iOpaqueUnitCount++] = unit;
  }
  if (unit->m_byState != VO_STATE_DEAD && !hidden) lists.m_nameTagUnits.push_back(unit);
  if (fixed) lists.m_fixedUnits.push_back(unit);
}

int BCInstMgr::DrawUnitPass(UnitOrder order, int effect, const char* technique, bool cascadeDraw) {
  auto guard = LockIf(m_pLock.get());
  if (m_ppUnits == nullptr) return 0;
  GfxEffect* fx = effect ? g_bcDxEffectMgr.m_pDrawByShadowMapEffect : nullptr;
  GfxTechnique tech = fx ? fx->GetTechniqueByName(technique) : nullptr;
  if (tech == nullptr) fx = nullptr;
  UnitPassContext pass;
  pass.effect = fx ? 1 : 0;
  pass.draw = cascadeDraw ? UnitDraw::kCascade : UnitDraw::kModel;
  if (fx) {
    SetEffectUnitStates();
    BeginTechnique(fx, tech);
  } else {
    SetLitPassStates(LitPass::kUnits);
  }
  m_frameLists.Clear();
  pass.eyeX = g_bcCamera.m_vEye.x;
  pass.eyeZ = g_bcCamera.m_vEye.z;
  pass.viewDistanceSq = ViewDistanceSq();

  if (order == UnitOrder::kRegistry) {
    for (int i = 0, seen = 0; i < INST_UNIT_TABLE_SIZE && seen < m_iUnitCount; ++i) {
      BCVoObject* object = m_ppUnits[i];
      if (object == nullptr) continue;
      ++seen;
      if (BCVoUnit* unit = object->AsUnit()) CullAndDrawUnit(unit, pass);
    }
  } else {
    m_sortedUnits.clear();
    for (int i = 0, seen = 0; i < INST_UNIT_TABLE_SIZE && seen < m_iUnitCount; ++i) {
      BCVoObject* object = m_ppUnits[i];
      if (object == nullptr) continue;
      ++seen;
      if (BCVoUnit* unit = object->AsUnit())
        m_sortedUnits.push_back(BCUnitDistance{unit, GroundDistanceSq(unit->m_vPos, pass.eyeX, pass.eyeZ)});
    }
    const bool farthestFirst = order == UnitOrder::kByDefThenFarthest;
    std::stable_sort(m_sortedUnits.begin(), m_sortedUnits.end(),
                     [farthestFirst](const BCUnitDistance& a, const BCUnitDistance& b) {
                       if (a.m_pUnit->m_iDefId != b.m_pUnit->m_iDefId) return a.m_pUnit->m_iDefId < b.m_pUnit->m_iDefId;
                       return farthestFirst && a.m_iDistanceSq > b.m_iDistanceSq;
                     });
    for (const BCUnitDistance& entry : m_sortedUnits) CullAndDrawUnit(entry.m_pUnit, pass);
  }

  BCUnitDistance* translucent = m_frameLists.m_aTranslucentUnits;
  const int translucentCount = m_frameLists.m_iTranslucentUnitCount;
  std::sort(translucent, translucent + translucentCount,
            [](const BCUnitDistance& a, const BCUnitDistance& b) { return a.m_iDistanceSq > b.m_iDistanceSq; });
  for (int i = 0; i < translucentCount; ++i) DrawTranslucent(translucent[i].m_pUnit, pass.draw, pass.effect);

  if (fx)
    EndTechnique(fx);
  else
    GfxSetLight(0, &g_worldLight);
  return 1;
}

int BCInstMgr::DrawUnits(int effect) { return DrawUnitPass(UnitOrder::kRegistry, effect, kTechDrawUnit); }

int BCInstMgr::DrawUnitsByDef(int effect) { return DrawUnitPass(UnitOrder::kByDef, effect, kTechDrawUnitCascade); }

int BCInstMgr::DrawUnitsCascade() { return DrawUnitPass(UnitOrder::kByDef, 1, kTechDrawUnitCascade, true); }

int BCInstMgr::DrawUnitsByDefAndDistance(int effect) {
  return DrawUnitPass(UnitOrder::kByDefThenFarthest, effect, kTechDrawUnitCascade);
}

int BCInstMgr::DrawItems() {
  auto guard = LockIf(m_pLock.get());
  if (m_ppObjects == nullptr) return 0;
  SetLitPassStates(LitPass::kItems);
  BCInstFrameLists& lists = m_frameLists;
  for (int i = 0, seen = 0; i < INST_OBJECT_TABLE_SIZE && seen < m_iObjectCount; ++i) {
    BCVoObject* object = m_ppObjects[i];
    if (object == nullptr) continue;
    ++seen;
    if (lists.m_iPlacedItemCount >= INST_PLACED_ITEM_MAX) break;
    if (object->m_byState == VO_STATE_GONE || (!object->AsEquipment() && !object->AsBodyCompo())) continue;
    object->Draw(0, 0, 0);
    if (object->IsItem() && object->IsPlaced()) lists.m_apPlacedItems[lists.m_iPlacedItemCount++] = object;
  }
  return 1;
}

int BCInstMgr::DrawEffects() {
  auto guard = LockIf(m_pLock.get());
  if (m_ppObjects == nullptr) return 0;
  GfxSetLighting(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(0, 0);
  SetStageAndFogStates();
  for (int i = 0, seen = 0; i < INST_OBJECT_TABLE_SIZE && seen < m_iObjectCount; ++i) {
    BCVoObject* object = m_ppObjects[i];
    if (object == nullptr) continue;
    ++seen;
    if (object->m_byState == VO_STATE_GONE || object->AsEquipment() || object->AsBodyCompo()) continue;
    object->Draw(0, 0, 0);
  }
  const BCInstFrameLists& lists = m_frameLists;
  for (int i = 0; i < lists.m_iTranslucentUnitCount; ++i) DrawUnitEffectLayer(lists.m_aTranslucentUnits[i].m_pUnit);
  for (int i = 0; i < lists.m_iOpaqueUnitCount; ++i) DrawUnitEffectLayer(lists.m_apOpaqueUnits[i]);
  return 1;
}

int BCInstMgr::DrawShadowCasters() {
  auto guard = LockIf(m_pLock.get());
  if (m_ppUnits == nullptr) return 0;
  GfxSetShadeMode(GFX_SHADE_FLAT, 0);
  GfxSetNormalizeNormals(0, 0);
  SetLitPassStates(LitPass::kUnits);
  GfxSetZEnable(0, 0);
  GfxSetFogEnable(0, 0);
  if (g_clientOptions.m_iShadowMode == kShadowOwnUnitOnly) {
    if (BCVoUnit* mine = g_bcMyUnit.GetUnit()) {
      mine->DrawExtra();
      if (BCVoUnit* companion = RiddenCompanion(mine)) companion->DrawExtra();
    }
  } else {
    for (int i = 0, seen = 0; i < INST_UNIT_TABLE_SIZE && seen < m_iUnitCount; ++i) {
      BCVoObject* object = m_ppUnits[i];
      if (object == nullptr) continue;
      ++seen;
      BCVoUnit* unit = object->AsUnit();
      if (unit == nullptr || unit->m_byState == VO_STATE_GONE || IsHidden(unit)) continue;
      Vec3 boxMin, boxMax;
      UnitBox(unit, &boxMin, &boxMax);
      if (BoxInsideFrustum(boxMin, boxMax, g_planesShadowCull)) unit->DrawExtra();
    }
  }
  GfxSetShadeMode(GFX_SHADE_GOURAUD, 0);
  GfxSetNormalizeNormals(1, 0);
  return 1;
}

int BCInstMgr::DrawUnitsInBand(GfxEffect* effect, GfxTechnique technique, int nearDistance, int farDistance) {
  auto guard = LockIf(m_pLock.get());
  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  if (m_ppUnits == nullptr || mine == nullptr || effect == nullptr || technique == nullptr) return 0;
  BeginTechnique(effect, technique);
  if (g_clientOptions.m_iShadowMode == kShadowOwnUnitOnly) {
    if (nearDistance == 0) {
      if (BCVoUnit* companion = RiddenCompanion(mine)) {
        if (!IsMecaDriverKind(mine->m_iDefId)) DrawShadowMapCaster(mine);
        DrawShadowMapCaster(companion);
      } else {
        DrawShadowMapCaster(mine);
      }
    }
  } else {
    const int64_t nearSq = int64_t(nearDistance) * nearDistance;
    const int64_t farSq = int64_t(farDistance) * farDistance;
    for (int i = 0, seen = 0; i < INST_UNIT_TABLE_SIZE && seen < m_iUnitCount; ++i) {
      BCVoObject* object = m_ppUnits[i];
      if (object == nullptr) continue;
      ++seen;
      BCVoUnit* unit = object->AsUnit();
      if (unit == nullptr || unit->m_byState == VO_STATE_GONE || IsHidden(unit)) continue;
      Vec3 boxMin, boxMax;
      UnitBox(unit, &boxMin, &boxMax);
      if (!BoxInsideFrustum(boxMin, boxMax, g_frustumView)) continue;
      const int64_t t = GroundDistanceSq(unit->m_vPos, mine->m_vPos.x, mine->m_vPos.z);
      if (t >= nearSq && t <= farSq) DrawShadowMapCaster(unit);
    }
  }
  EndTechnique(effect);
  return 1;
}
