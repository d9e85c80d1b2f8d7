// The terrain's prop passes: the fixed-function pass, the passes under the
// cascade and the single shadow map, the alpha and effect passes that finish
// what the prop passes queued, and the flowing props.
//
// Grass of one definition can reach 163,840 vertices while its indices are
// 16-bit: a type is drawn in as many draws as keep every index of a draw
// within 65,535, each draw starting at its own first vertex.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/shadow_map.h"
#include "engine/effects/unit_shadow.h"
#include "engine/model/btf.h"
#include "engine/scene/camera.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/terrain_light.h"
#include "engine/scene/world_light.h"
#include "objects/box_outside_frustum.h"
#include "objects/vo_doodad.h"
#include "platform/math/matrix.h"
#include "world/prop_batch_buffers.h"
#include "world/prop_pass_common.h"
#include "world/terrain.h"
#include "world/terrain_draw.h"
#include "world/view_frustums.h"

namespace {

constexpr float kShadowMapBias = 0.01f;
// Grass geometry one draw may hold so that its 16-bit indices stay valid.
constexpr int kGrassDrawVertices = 65536;
// A draw is cut only before a prop, so a type never needs more draws than props.
constexpr int kGrassMaxDraws = PROP_GRASS_TYPE_CAPACITY + 1;

// Which of the prop loop's runs is drawn, and how.
enum class PropRun {
  kFixed,      // BCVoDoodad::Draw
  kCasters,    // the cascade pass's first run: casters, main model
  kOthers,     // its second run: the rest, and the casters' extra models
  kSingleMap,  // the single-shadow-map pass: every prop, both models
};

void SetFog() {
  GfxSetFogEnable(1, 0);
  GfxSetFogTableMode(GFX_FOG_LINEAR, 0);
  GfxSetFogStart(g_fFogStart, 0);
  GfxSetFogEnd(g_fFogEnd, 0);
  GfxSetFogColor(TerrainFogColourArgb(), 0);
}

void SetStageAddressing(uint32_t stage, uint32_t mode) {
  GfxSetAddressU(stage, mode, 0);
  GfxSetAddressV(stage, mode, 0);
}

void SetOpaque() {
  GfxSetAlphaBlendEnable(0, 0);
  GfxSetSrcBlend(GFX_BLEND_ONE, 0);
  GfxSetDestBlend(GFX_BLEND_ZERO, 0);
}

void SetZoneLight() {
  GfxSetLighting(1, 0);
  GfxSetLight(0, &g_worldLight);
  GfxLightEnable(0, 1);
  GfxSetSpecularEnable(0, 0);
}

// The lit, fogged states of the fixed-function prop pass.
void SetFixedPropStates() {
  SetZoneLight();
  GfxSetCullMode(GFX_CULL_CCW, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  SetOpaque();
  SetStageAddressing(0, GFX_TADDRESS_WRAP);
  SetStageAddressing(1, GFX_TADDRESS_WRAP);
  GfxSetTexCoordIndex(0, 0, 0);
  GfxSetTextureTransformFlags(0, GFX_TTFF_DISABLE, 0);
  GfxSetTexCoordIndex(1, 0, 0);
  GfxSetTextureTransformFlags(1, GFX_TTFF_COUNT2, 0);
  SetFog();
}

// The states under the shadow-map effects.
void SetEffectPropStates() {
  GfxSetAlphaTestEnable(0, 0);
  SetOpaque();
  SetFog();
  GfxSetLighting(0, 0);
  GfxSetCullMode(GFX_CULL_CCW, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);
  for (uint32_t stage = 0; stage < 4; ++stage) GfxSetTexCoordIndex(stage, stage, 0);
}

// The states of the alpha and effect passes.
void SetAlphaPassStates() {
  SetZoneLight();
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  SetOpaque();
  SetStageAddressing(0, GFX_TADDRESS_WRAP);
  SetStageAddressing(1, GFX_TADDRESS_WRAP);
  GfxSetTexCoordIndex(0, 0, 0);
  GfxSetTextureTransformFlags(0, GFX_TTFF_DISABLE, 0);
  GfxSetTextureTransformFlags(1, GFX_TTFF_COUNT2, 0);
  SetFog();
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

Vec4 Opaque(const ColorF& c) { return Vec4{c.r, c.g, c.b, 1.0f}; }

// The horizontal distance from (x, z), its integer part.
int64_t GroundDistance(const BCVoObject* o, float x, float z) {
  const double dx = double(o->m_vPos.x) - x, dz = double(o->m_vPos.z) - z;
  const double d = std::sqrt(dx * dx + dz * dz);
  return d < 9.0e18 ? int64_t(d) : INT64_MAX;
}

// The percentage of each grass prop's fade distance within which grass is
// collected: always all of it in the character scene, else by the grass
// option.
int GrassDistancePercent(int sceneFlag) {
  if (IsCharacterScene(sceneFlag)) return 100;
  switch (g_clientOptions.m_iPropDetail) {
    case 1: return 50;
    case 2: return 20;
    default: return 100;
  }
}

void CollectGrass(BCTerrain* terrain, float x, float y, float z, int sceneFlag) {
  BCPropDrawLists& lists = terrain->GetPropDrawLists();
  lists.m_iVisibleGrassCount = 0;
  if (g_bZoneActive && g_clientOptions.m_iPropDetail == 3) return;
  BCQuadTree& tree = terrain->m_grassTree;
  tree.SetFrustum(g_frustumNear);
  tree.m_bDrawAll = 0;
  tree.m_iViewDistancePercent = GrassDistancePercent(sceneFlag);
  tree.CollectVisibleProps(lists.m_apVisibleGrass, &lists.m_iVisibleGrassCount, PROP_LIST_CAPACITY, Vec3{x, y, z});
  if (IsCharacterScene(sceneFlag)) {
    std::stable_sort(lists.m_apVisibleGrass, lists.m_apVisibleGrass + lists.m_iVisibleGrassCount,
                     [](const BCVoObject* a, const BCVoObject* b) { return ComparePropDrawOrder(a, b) < 0; });
  }
}

// The prop loop of every pass over the sorted visible props.
void DrawVisibleProps(BCTerrain* terrain, float x, float z, int sceneFlag, PropRun run, GfxEffect* effect) {
  BCPropDrawLists& lists = terrain->GetPropDrawLists();
  const bool scene = IsCharacterScene(sceneFlag);
  for (int i = 0; i < lists.m_iVisibleCount; ++i) {
    BCVoDoodad* prop = lists.m_apVisible[i]->AsDoodad();
    if (prop == nullptr || prop->m_pDef == nullptr) continue;
    const BCVoDoodadDef* def = prop->m_pDef;
    const int id = prop->m_iDefId;
    if (scene && (id == PROP_SCENE_HIDDEN_A || id == PROP_SCENE_HIDDEN_B)) continue;
    int parts = DOODAD_PARTS_MAIN;
    switch (run) {
      case PropRun::kFixed: break;
      case PropRun::kCasters:
        if (!def->m_byShadowCaster) continue;
        break;
      case PropRun::kOthers:
        if (def->m_byShadowCaster && !def->m_bHasExtraModels) continue;
        parts = def->m_bHasExtraModels ? DOODAD_PARTS_EXTRA : DOODAD_PARTS_MAIN;
        break;
      case PropRun::kSingleMap: parts = DOODAD_PARTS_BOTH; break;
    }
    auto draw = [&] {
      if (run == PropRun::kFixed)
        prop->Draw(terrain);
      else
        prop->DrawWithEffect(terrain, effect, parts);
    };
    if (id >= PROP_STRUCT_FIRST_ID && id <= PROP_STRUCT_LAST_ID) {
      prop->NextFrame();
      if (def->m_byStructure)
        EnterStructure(terrain, prop, 1);
      else
        draw();
    } else if (id >= PROP_FADING_FIRST_ID) {
      prop->NextFrame();
      if (scene) {
        draw();
        continue;
      }
      const int64_t d = GroundDistance(prop, x, z);
      const int64_t fade = int64_t(def->m_uFadeDistance);
      if (d <= fade - 255) {
        draw();
      } else if (fade - d >= 1) {
        prop->AddToDrawList(int(fade - d), terrain);
      }
    }
  }
}

// In the character scene every visible grass prop is drawn at once;
// elsewhere it goes into the list of its type.
void DistributeGrass(BCTerrain* terrain, int sceneFlag) {
  BCPropDrawLists& lists = terrain->GetPropDrawLists();
  lists.ClearGrassCounts();
  const bool scene = IsCharacterScene(sceneFlag);
  for (int i = 0; i < lists.m_iVisibleGrassCount; ++i) {
    BCVoDoodad* prop = lists.m_apVisibleGrass[i]->AsDoodad();
    if (prop == nullptr) continue;
    prop->NextFrame();
    if (scene)
      prop->Draw(terrain);
    else
      lists.PushGrass(prop->m_iDefId - PROP_GRASS_FIRST_ID, prop);
  }
}

struct GrassDraw {
  int32_t iFirstVertex;
  int32_t iVertexCount;
  int32_t iFirstIndex;
  int32_t iIndexCount;
};

// Writes a grass type's props at the ends of the locked buffers, cutting a
// new draw wherever a prop would take the current draw's vertices past
// 65,536. Answers the draws; 0 when the type passes its limits.
int WriteGrassType(BCPropDrawLists& lists, int type, bool levels, BTFMergedVertex* vertices, uint16_t* indices,
                   GfxTexture** texture, GrassDraw* draws) {
  int vertexCount = 0, indexCount = 0, drawCount = 0;
  GrassDraw current{0, 0, 0, 0};
  for (int i = 0; i < lists.m_aiGrassCount[type]; ++i) {
    BCVoDoodad* prop = lists.m_aapGrass[type][i];
    if (prop->m_pDef == nullptr) continue;
    int level = 0;
    if (levels && g_bDoodadLevelOfDetail) {
      const Vec3& eye = g_bcCamera.m_vEye;
      const double dx = double(prop->m_vPos.x) - eye.x, dy = double(prop->m_vPos.y) - eye.y,
                   dz = double(prop->m_vPos.z) - eye.z;
      const double d2 = dx * dx + dy * dy + dz * dz;
      level = d2 >= GRASS_LEVEL2_DISTANCE_SQ ? 2 : d2 >= GRASS_LEVEL1_DISTANCE_SQ ? 1 : 0;
    }
    CBTF* model = prop->m_pDef->GetModel(level, 0);
    if (model == nullptr) continue;
    prop->UpdateModel(level);
    int modelVertices = 0;
    model->GetGeometryCounts(&modelVertices, nullptr, nullptr);
    if (current.iVertexCount > 0 && int64_t(current.iVertexCount) + modelVertices > kGrassDrawVertices) {
      draws[drawCount++] = current;
      current = GrassDraw{vertexCount, 0, indexCount, 0};
    }
    int written = 0, writtenIndices = 0;
    BTFSubset* subset =
        model->CopyGeometry(vertices + vertexCount, GRASS_VERTEX_COUNT - vertexCount, indices + indexCount,
                            GRASS_INDEX_COUNT - indexCount, current.iVertexCount, &written, &writtenIndices);
    if (GfxTexture* t = GetPropMaterialTexture(subset)) *texture = t;
    vertexCount += written;
    indexCount += writtenIndices;
    current.iVertexCount += written;
    current.iIndexCount += writtenIndices;
    if (vertexCount >= GRASS_TYPE_MAX_VERTICES || indexCount >= GRASS_TYPE_MAX_INDICES) return 0;
  }
  if (current.iIndexCount > 0) draws[drawCount++] = current;
  return drawCount;
}

// The grass batches: each type with props is written into the grass
// buffers and drawn. With an effect every prop takes level 0 and the
// texture goes to its "tex0" (left as it is until a first one is found).
void DrawGrassBatches(BCTerrain* terrain, GfxEffect* effect) {
  BCPropDrawLists& lists = terrain->GetPropDrawLists();
  static GrassDraw s_aDraws[kGrassMaxDraws];
  GfxTexture* texture = nullptr;
  const Mat4 identity;
  GfxSetTransform(GFX_TS_WORLD, &identity);
  GfxSetFVF(GRASS_FVF);
  if (g_vbGrass) GfxSetStreamSource(0, g_vbGrass, 0, sizeof(BTFMergedVertex));
  if (g_ibGrass) GfxSetIndices(g_ibGrass);
  for (int type = 0; type < PROP_GRASS_TYPE_COUNT; ++type) {
    if (lists.m_aiGrassCount[type] <= 0) continue;
    void* vertexData = nullptr;
    void* indexData = nullptr;
    if (g_vbGrass == nullptr || g_ibGrass == nullptr || g_vbGrass->Lock(0, 0, &vertexData, 0) != GFX_OK ||
        vertexData == nullptr) {
      lists.m_aiGrassCount[type] = 0;
      continue;
    }
    if (g_ibGrass->Lock(0, 0, &indexData, 0) != GFX_OK || indexData == nullptr) {
      g_vbGrass->Unlock();
      lists.m_aiGrassCount[type] = 0;
      continue;
    }
    const int drawCount = WriteGrassType(lists, type, effect == nullptr, static_cast<BTFMergedVertex*>(vertexData),
                                         static_cast<uint16_t*>(indexData), &texture, s_aDraws);
    g_ibGrass->Unlock();
    g_vbGrass->Unlock();
    lists.m_aiGrassCount[type] = 0;
    if (effect) {
      if (texture) effect->SetTexture("tex0", texture);
      effect->CommitChanges();
    } else {
      GfxSetTexture(0, texture, 0);
    }
    for (int i = 0; i < drawCount; ++i) {
      const GrassDraw& d = s_aDraws[i];
      if (d.iIndexCount < 3) continue;
      GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, d.iFirstVertex, 0, uint32_t(d.iVertexCount), uint32_t(d.iFirstIndex),
                              uint32_t(d.iIndexCount / 3));
    }
  }
}

void SetFixedGrassStates() {
  GfxSetLighting(0, 0);
  GfxLightEnable(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);
  GfxSetAlphaTestEnable(1, 0);
  GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  GfxSetTextureFactor(TerrainColourArgb(), 0);
  GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_TFACTOR);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  SetStageAddressing(0, GFX_TADDRESS_WRAP);
  SetStageAddressing(1, GFX_TADDRESS_WRAP);
  SetFog();
}

void SetEffectGrassStates() {
  GfxSetAlphaTestEnable(1, 0);
  GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);
}

// The techniques of one shadow-map prop pass.
struct ShadowPropTechniques {
  const char* props;
  const char* structures;
  const char* grass;
};

constexpr ShadowPropTechniques kCascadeTechniques{"techDrawDoodadByCascadeSM", "techDrawStructBatchByCascadeSM",
                                                  "techDrawGrassBatchByCascadeSM"};
constexpr ShadowPropTechniques kSingleMapTechniques{"techDrawDoodadBySM", "techDrawStructBatchBySM",
                                                    "techDrawGrassBatchBySM"};

void SetShadowPropParameters(GfxEffect* fx, bool cascade) {
  Mat4 view, projection;
  GfxGetTransform(GFX_TS_VIEW, &view);
  GfxGetTransform(GFX_TS_PROJECTION, &projection);
  const Mat4 viewProj = MatrixMultiply(view, projection);
  fx->SetMatrix("g_matViewProj", &viewProj);
  fx->SetMatrix("g_matLightViewProj", &g_matLightViewProj);
  if (cascade) {
    fx->SetMatrix("g_matLightViewProjTex0", &g_matShadowTexProj);
    fx->SetMatrix("g_matLightViewProjTex1", &g_matUnitShadowTexProj);
  } else {
    fx->SetMatrix("g_matLightViewProjTex", &g_matShadowTexProj);
  }
  // The zone light record carries the frame's ambient and diffuse colours.
  const Vec4 ambient = Opaque(g_worldLight.Ambient);
  const Vec4 diffuse = Opaque(g_worldLight.Diffuse);
  fx->SetVector("g_fAmbientColor", &ambient);
  fx->SetVector("g_fAmbientLightTile", &ambient);
  fx->SetVector("g_diffuseLightColor", &diffuse);
  if (cascade) {
    fx->SetFloat("g_fShadowMapBias", kShadowMapBias);
    fx->SetTexture("cascadeShadowMapTex0", g_pShadowMapTex[0]);
  } else {
    fx->SetTexture("tex1", g_pShadowMapTex[0]);
  }
}

// The batches hold world-space vertices: the effect's world matrices go to
// the identity, which our effect programs read (the props' own draws leave
// theirs behind).
void SetBatchWorld(GfxEffect* fx) {
  Mat4 view, projection;
  GfxGetTransform(GFX_TS_VIEW, &view);
  GfxGetTransform(GFX_TS_PROJECTION, &projection);
  const Mat4 identity;
  const Mat4 viewProj = MatrixMultiply(view, projection);
  fx->SetMatrix("g_matWorld", &identity);
  fx->SetMatrix("g_matWorldViewProj", &viewProj);
}

}  // namespace

int BCTerrain::DrawDoodads(float x, float y, float z, int sceneFlag) {
  SetModelTextureGroup(DOODAD_TEXTURE_GROUP);
  SetFixedPropStates();
  CollectVisiblePropsSorted(this, &x, &y, &z, sceneFlag);
  CollectGrass(this, x, y, z, sceneFlag);
  DrawVisibleProps(this, x, z, sceneFlag, PropRun::kFixed, nullptr);
  DistributeGrass(this, sceneFlag);
  DrawStructureBatches(this, StructBatchStates::kFixed, nullptr);
  SetFixedGrassStates();
  DrawGrassBatches(this, nullptr);
  ClearModelTextureGroup();
  return 1;
}

namespace {

// The two shadow-map prop passes: the cascade pass draws its props in two
// bias runs, the single-map pass in one.
int DrawDoodadsByEffect(BCTerrain* terrain, float x, float y, float z, int sceneFlag, bool cascade) {
  GfxEffect* fx = g_bcDxEffectMgr.m_pDrawByShadowMapEffect;
  const ShadowPropTechniques& names = cascade ? kCascadeTechniques : kSingleMapTechniques;
  GfxTechnique props = fx ? fx->GetTechniqueByName(names.props) : nullptr;
  GfxTechnique structures = fx ? fx->GetTechniqueByName(names.structures) : nullptr;
  GfxTechnique grass = fx ? fx->GetTechniqueByName(names.grass) : nullptr;
  if (props == nullptr || structures == nullptr || grass == nullptr) return 0;
  SetModelTextureGroup(DOODAD_TEXTURE_GROUP);
  SetShadowPropParameters(fx, cascade);
  SetEffectPropStates();
  UpdateTerrainViewFrustum();
  CollectVisiblePropsSorted(terrain, &x, &y, &z, sceneFlag);
  CollectGrass(terrain, x, y, z, sceneFlag);
  if (cascade) {
    BeginTechnique(fx, props);
    DrawVisibleProps(terrain, x, z, sceneFlag, PropRun::kCasters, fx);
    EndTechnique(fx);
    fx->SetFloat("g_fShadowMapBias", 0.0f);
    BeginTechnique(fx, props);
    DrawVisibleProps(terrain, x, z, sceneFlag, PropRun::kOthers, fx);
    EndTechnique(fx);
    fx->SetFloat("g_fShadowMapBias", kShadowMapBias);
  } else {
    BeginTechnique(fx, props);
    DrawVisibleProps(terrain, x, z, sceneFlag, PropRun::kSingleMap, fx);
    EndTechnique(fx);
  }
  DistributeGrass(terrain, sceneFlag);
  SetBatchWorld(fx);
  BeginTechnique(fx, structures);
  DrawStructureBatches(terrain, StructBatchStates::kEffect, fx);
  EndTechnique(fx);
  BeginTechnique(fx, grass);
  SetEffectGrassStates();
  DrawGrassBatches(terrain, fx);
  EndTechnique(fx);
  ClearModelTextureGroup();
  return 1;
}

}  // namespace

int BCTerrain::DrawDoodadsByCascadeShadowMap(float x, float y, float z, int sceneFlag) {
  return DrawDoodadsByEffect(this, x, y, z, sceneFlag, true);
}

int BCTerrain::DrawDoodadsByShadowMap(float x, float y, float z, int sceneFlag) {
  return DrawDoodadsByEffect(this, x, y, z, sceneFlag, false);
}

int BCTerrain::DrawDoodadAlphaPass() {
  BCPropDrawLists& lists = GetPropDrawLists();
  SetAlphaPassStates();
  for (int i = lists.m_iAlphaCount - 1; i >= 0; --i)
    lists.m_aAlphaList[i].pProp->DrawAlphaPart(lists.m_aAlphaList[i].byAlpha, this);
  GfxSetFogEnable(0, 0);
  if (!g_bZoneActive || g_clientOptions.m_iNoSecondPropPass == 0) {
    for (int i = lists.m_iEffectOwnerCount - 1; i >= 0; --i) lists.m_apEffectOwners[i]->DrawAttachedEffects();
  }
  return 1;
}

int BCTerrain::DrawDoodadAlphaPassBatched() {
  BCPropDrawLists& lists = GetPropDrawLists();
  BCRenderBatchMgr* batch = g_pRenderBatchMgr;
  SetAlphaPassStates();
  if (batch) {
    batch->Clear();
    for (int i = lists.m_iAlphaCount - 1; i >= 0; --i)
      lists.m_aAlphaList[i].pProp->AddAlphaPartToBatch(lists.m_aAlphaList[i].byAlpha, this, batch);
    batch->DrawAll(nullptr, nullptr);
  }
  GfxSetFogEnable(0, 0);
  const int savedRef = GetAlphaTestRef();
  SetAlphaTestRef(10);
  if (g_clientOptions.m_iNoSecondPropPass == 0 && batch) {
    GfxSetVertexShader(nullptr);
    batch->Clear();
    for (int i = lists.m_iEffectOwnerCount - 1; i >= 0; --i) lists.m_apEffectOwners[i]->BatchAttachedEffects(batch);
    batch->DrawAll(nullptr, nullptr);
  }
  SetAlphaTestRef(savedRef);
  return 1;
}

namespace {

// The flowing props (the map's water list) that `early` selects: 50193
// alone, or all the others.
void DrawFlowingList(BCTerrain* terrain, bool early) {
  const auto& flowing = terrain->m_pWaterDoodads;
  for (int i = 0; i < flowing.iCount; ++i) {
    BCVoDoodad* prop = flowing.ap[i];
    if (prop == nullptr || (prop->m_iDefId == PROP_FLOWING_EARLY) != early) continue;
    Vec3 boxMin, boxMax;
    prop->GetBoundingBox(&boxMin, &boxMax);
    prop->NextFrame();
    if (!BoxOutsideFrustum(boxMin, boxMax, g_frustumView, nullptr)) prop->DrawFlowing(terrain);
  }
}

}  // namespace

int BCTerrain::DrawFlowingDoodadsEarly() {
  DrawFlowingList(this, true);
  return 1;
}

int BCTerrain::DrawFlowingDoodads() {
  BCPropDrawLists& lists = GetPropDrawLists();
  lists.m_iEffectOwnerCount = 0;
  lists.m_iAlphaCount = 0;
  DrawFlowingList(this, false);
  return 1;
}
