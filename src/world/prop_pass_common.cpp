/*
 * Collects the visible props in drawing order, sorts structures into per-type lists and turns each
 * list into merged draws. A frame runs CollectVisiblePropsSorted first, then EnterStructure for
 * each structure met, then DrawStructureBatches, which empties the lists it has drawn. The lists
 * belong to the terrain, while the gathered vertices and indices pass through shared buffers that
 * the next type overwrites, so a type must be drawn before another is gathered.
 */
#include "world/prop_pass_common.h"

#include <algorithm>
#include <cstring>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/unit_shadow.h"
#include "engine/model/btf.h"
#include "engine/scene/camera.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/world_light.h"
#include "objects/control_unit_sel.h"
#include "objects/vo_doodad.h"
#include "platform/math/matrix.h"
#include "world/prop_batch_buffers.h"
#include "world/terrain.h"
#include "world/terrain_draw.h"
#include "world/view_frustums.h"

int g_bDoodadLevelOfDetail = 1;

namespace {

// Coordinates are widened to double before subtracting, so the squares are not rounded to float;
// height is ignored.
double EyeDistanceSq(const BCVoObject* o) {
  const double dx = double(o->m_vPos.x) - g_bcCamera.m_vEye.x, dz = double(o->m_vPos.z) - g_bcCamera.m_vEye.z;
  return dx * dx + dz * dz;
}

void SetStageAddressing(uint32_t stage, uint32_t mode) {
  GfxSetAddressU(stage, mode, 0);
  GfxSetAddressV(stage, mode, 0);
}

// The lit, fogged states of the fixed-function prop pass.
void SetLitStructureStates() {
  GfxSetLighting(1, 0);
  GfxSetLight(0, &g_worldLight);
  GfxLightEnable(0, 1);
  GfxSetSpecularEnable(0, 0);
  GfxSetCullMode(GFX_CULL_CCW, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE);
  // Stage 1 is switched off here, so a caller that needs it must set it up after this call.
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetAlphaBlendEnable(0, 0);
  GfxSetSrcBlend(GFX_BLEND_ONE, 0);
  GfxSetDestBlend(GFX_BLEND_ZERO, 0);
  SetStageAddressing(0, GFX_TADDRESS_WRAP);
  SetStageAddressing(1, GFX_TADDRESS_WRAP);
  GfxSetTexCoordIndex(0, 0, 0);
  GfxSetTextureTransformFlags(0, GFX_TTFF_DISABLE, 0);
  GfxSetTexCoordIndex(1, 0, 0);
  GfxSetTextureTransformFlags(1, GFX_TTFF_COUNT2, 0);
}

// Transparency is tested first, so a transparent type never takes the shadow projection even if it
// is light-mapped. Each branch loads the full lit set before its own changes, which also wipes
// what the previous type left.
void SetFixedStructureStates(BCVoDoodad* first) {
  if (first->m_pDef->m_byTransparent) {
    SetLitStructureStates();
    GfxSetCullMode(GFX_CULL_NONE, 0);
    GfxSetAlphaTestEnable(1, 0);
    GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
    GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  } else if (first->IsLightMapped()) {
    SetLitStructureStates();
    // The projected shadow texture multiplied in through camera-space
    // positions on stage 1.
    GfxSetColorStage(1, GFX_TOP_MODULATE, GFX_TA_CURRENT, GFX_TA_TEXTURE);
    SetStageAddressing(1, GFX_TADDRESS_CLAMP);
    GfxSetTexCoordIndex(1, GFX_TCI_CAMERASPACEPOSITION, 0);
    GfxSetTextureTransformFlags(1, GFX_TTFF_COUNT4 | GFX_TTFF_PROJECTED, 0);
    GfxSetTexture(1, g_pUnitShadowTex, 0);
    // Stage 1 receives positions in camera space, but the shadow projector expects world space.
    // The inverse view therefore comes first in the product: camera to world, then world to shadow
    // texture. A view that cannot be inverted falls back to a default matrix.
    Mat4 view, inverseView;
    GfxGetTransform(GFX_TS_VIEW, &view);
    if (!MatrixInverse(&inverseView, view)) inverseView = Mat4{};
    const Mat4 projector = MatrixMultiply(inverseView, g_matUnitShadowTexProj);
    GfxSetTransform(GFX_TS_TEXTURE1, &projector);
  } else {
    SetLitStructureStates();
  }
  GfxSetFogEnable(1, 0);
  GfxSetFogTableMode(GFX_FOG_LINEAR, 0);
  GfxSetFogStart(g_fFogStart, 0);
  GfxSetFogEnd(g_fFogEnd, 0);
  GfxSetFogColor(TerrainFogColourArgb(), 0);
}

// Stage 1 back to its plain use after a light-mapped type.
void RestoreStageOne() {
  GfxSetTexture(1, nullptr, 0);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetTexCoordIndex(1, 0, 0);
  GfxSetTextureTransformFlags(1, GFX_TTFF_COUNT2, 0);
  SetStageAddressing(1, GFX_TADDRESS_WRAP);
}

// Both branches set culling, alpha test and blending, because transparent and opaque types can
// follow each other in any order within one pass.
void SetEffectStructureStates(BCVoDoodad* first) {
  if (first->m_pDef->m_byTransparent) {
    GfxSetAlphaTestEnable(1, 0);
    GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
    GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
    GfxSetCullMode(GFX_CULL_NONE, 0);
  } else {
    GfxSetAlphaTestEnable(0, 0);
    GfxSetAlphaBlendEnable(0, 0);
    GfxSetSrcBlend(GFX_BLEND_ONE, 0);
    GfxSetDestBlend(GFX_BLEND_ZERO, 0);
    GfxSetCullMode(GFX_CULL_CCW, 0);
  }
}

void SetCasterStructureStates(BCVoDoodad* first) {
  if (first->m_pDef->m_byTransparent) {
    GfxSetCullMode(GFX_CULL_NONE, 0);
    GfxSetAlphaTestEnable(1, 0);
    GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  } else {
    GfxSetCullMode(GFX_CULL_CCW, 0);
  }
}

// Every slot has its own index array, so a single material can fill up while the others are nearly
// empty.
bool AnySlotAtLeast(const BCPropDrawLists& lists, int count) {
  for (const BTFBatchEntry& slot : lists.m_aBatchSlots)
    if (slot.nIndices >= count) return true;
  return false;
}

// Gathers the type's props into g_propBatchVertices and the batch slots
// and copies the vertices into g_vbPropBatch: the vertex count, or -1 when
// the copy failed.
int GatherStructureType(BCPropDrawLists& lists, int type) {
  // The slots still hold the previous type's materials and indices, which would otherwise be drawn
  // again.
  lists.ClearBatchSlots();
  int vertexCount = 0, slotCount = 0;
  for (int i = 0; i < lists.m_aiStructureCount[type]; ++i) {
    BCVoDoodad* prop = lists.m_aapStructures[type][i];
    CBTF* model = prop->m_pDef ? prop->m_pDef->GetModel(0, 0) : nullptr;
    if (model == nullptr) continue;
    // The pose must be updated before the gather, which copies the model's vertices as they stand
    // at that moment.
    prop->UpdateModel(0);
    model->AddToRenderBatch(g_propBatchVertices, PROP_BATCH_VERTEX_COUNT, &vertexCount, &slotCount,
                            PROP_BATCH_SLOT_COUNT, lists.m_aBatchSlots);
    if (vertexCount >= PROP_BATCH_VERTEX_COUNT && !lists.m_bLoggedBatchFull) {
      // Once per map: the line would otherwise be a new error file every frame.
      lists.m_bLoggedBatchFull = 1;
      WriteErrorLog("FillTTLBuffer Full[%d]\n", prop->m_iDefId);
    }
    // Checked after a model is added, so a type at 59,990 vertices still takes one more. Stopping
    // at 60,000 leaves 5,000 vertices and 5,100 indices per slot as headroom for that last model.
    // Props after the stop are left out of this frame's draw.
    if (vertexCount >= PROP_BATCH_STOP_COUNT || AnySlotAtLeast(lists, PROP_BATCH_STOP_COUNT)) break;
  }
  // Nothing gathered gives 0 and a failed lock gives -1; the caller skips the type for both.
  if (vertexCount <= 0) return 0;
  void* data = nullptr;
  if (g_vbPropBatch->Lock(0, 0, &data, 0) != GFX_OK || data == nullptr) return -1;
  // Only the gathered part is copied: 60,000 vertices take 1,920,000 of the buffer's 2,080,000
  // bytes.
  std::memcpy(data, g_propBatchVertices, size_t(vertexCount) * sizeof(BTFVertex));
  g_vbPropBatch->Unlock();
  return vertexCount;
}

}  // namespace

int ComparePropDrawOrder(const BCVoObject* a, const BCVoObject* b) {
  return EyeDistanceSq(a) < EyeDistanceSq(b) ? -1 : 1;
}

void CollectVisiblePropsSorted(BCTerrain* terrain, float* x, float* y, float* z, int sceneFlag) {
  BCPropDrawLists& lists = terrain->GetPropDrawLists();
  lists.m_iVisibleCount = 0;
  lists.m_iAlphaCount = 0;
  lists.m_iEffectOwnerCount = 0;
  SetAlphaTestRef(PROP_ALPHA_TEST_REF);
  // This overwrites the caller's coordinates and must precede the collection, which takes its
  // centre from them.
  if (g_bZoneActive) g_bcControlUnitSel.GetFocusPos(x, y, z);
  BCQuadTree& tree = terrain->m_doodadTree;
  tree.SetFrustum(g_frustumView);
  tree.m_bDrawAll = IsCharacterScene(sceneFlag) ? 1 : 0;
  tree.m_iViewDistancePercent = 100;
  tree.CollectVisibleProps(lists.m_apVisible, &lists.m_iVisibleCount, PROP_LIST_CAPACITY, Vec3{*x, *y, *z});
  // The comparator answers 1 both ways for equal distances, which a standard sort does not accept
  // as an ordering. Testing for less than zero makes such props equivalent, and the stable sort
  // keeps them in collection order.
  std::stable_sort(lists.m_apVisible, lists.m_apVisible + lists.m_iVisibleCount,
                   [](const BCVoObject* a, const BCVoObject* b) { return ComparePropDrawOrder(a, b) < 0; });
}

void EnterStructure(BCTerrain* terrain, BCVoDoodad* prop, int logInvalid) {
  BCPropDrawLists& lists = terrain->GetPropDrawLists();
  // Definition 50245 becomes type 245. An id below 50000 gives a negative type, which passes the
  // upper check and is refused by PushStructure without an error line.
  const int type = prop->m_iDefId - PROP_STRUCT_FIRST_ID;
  if (type >= PROP_STRUCT_TYPE_COUNT) {
    if (logInvalid && !lists.m_bLoggedStructType) {
      lists.m_bLoggedStructType = 1;
      WriteErrorLog("INVALID MAX_DRAW_STRUCT_TYPE_COUNT\n");
    }
    return;
  }
  lists.PushStructure(type, prop);
}

int DrawStructureBatches(BCTerrain* terrain, StructBatchStates states, GfxEffect* effect) {
  BCPropDrawLists& lists = terrain->GetPropDrawLists();
  int draws = 0;
  const Mat4 identity;
  // The gathered vertices are already in world space, so any other world matrix would move them
  // twice.
  GfxSetTransform(GFX_TS_WORLD, &identity);
  GfxSetVertexShader(nullptr);
  GfxSetFVF(PROP_BATCH_FVF);
  for (int type = 0; type < PROP_STRUCT_TYPE_COUNT; ++type) {
    if (lists.m_aiStructureCount[type] <= 0) continue;
    // The list is emptied even when nothing can be drawn, so its props do not carry over into the
    // next frame.
    if (g_vbPropBatch == nullptr || g_ibPropBatch == nullptr) {
      lists.m_aiStructureCount[type] = 0;
      continue;
    }
    const int vertices = GatherStructureType(lists, type);
    // Clearing the count leaves the pointers in place, but the gather loops up to that count, so
    // it is zeroed only afterwards. The first prop sets the states for the whole type, even if it
    // had no model to add.
    BCVoDoodad* first = lists.m_aapStructures[type][0];
    lists.m_aiStructureCount[type] = 0;
    if (vertices <= 0 || first->m_pDef == nullptr) continue;
    // Mirrors the branch order of SetFixedStructureStates, so stage 1 is restored exactly when
    // that function put the shadow texture there.
    const bool lightMapped =
        states == StructBatchStates::kFixed && !first->m_pDef->m_byTransparent && first->IsLightMapped();
    switch (states) {
      case StructBatchStates::kFixed: SetFixedStructureStates(first); break;
      case StructBatchStates::kEffect: SetEffectStructureStates(first); break;
      case StructBatchStates::kCaster: SetCasterStructureStates(first); break;
    }
    GfxSetStreamSource(0, g_vbPropBatch, 0, sizeof(BTFVertex));
    GfxSetIndices(g_ibPropBatch);
    draws += DrawPropBatchSlots(&lists, vertices, effect);
    if (lightMapped) RestoreStageOne();
  }
  return draws;
}
