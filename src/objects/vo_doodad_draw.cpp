// How a prop draws itself: the fixed-function draw, the draws through the
// shadow-map effects, the render-batch paths, the alpha part, flowing water
// and the attached effects.
#include <cstdio>
#include <new>

#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/unit_shadow.h"
#include "engine/model/btf.h"
#include "engine/model/btf_draw_flags.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/world_light.h"
#include "objects/castle_door_info.h"
#include "objects/sfx.h"
#include "objects/vo_doodad.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_id_family.h"
#include "world/prop_batch_buffers.h"
#include "world/terrain.h"
#include "world/terrain_draw.h"

namespace {

// The flag words of the prop draws.
constexpr uint32_t kAlphaTested = BTF_DRAW_NO_CULL | BTF_DRAW_ALPHA_TEST | BTF_DRAW_ALPHA_BLEND;  // 0xD
constexpr uint32_t kAlphaPart = kAlphaTested | BTF_DRAW_NO_ZWRITE;                                // 0x10D
constexpr uint32_t kAlphaPartFaded =
    BTF_DRAW_NO_CULL | BTF_DRAW_ALPHA_TEST | BTF_DRAW_FACTOR_ALPHA | BTF_DRAW_NO_ZWRITE;  // 0x145
constexpr uint32_t kFlowing = BTF_DRAW_NO_CULL | BTF_DRAW_TEXTURE_ONLY;                   // 0x3, plus the fade

// The global alpha for the scope of one draw.
class GlobalAlphaScope {
 public:
  // The old value is read before the body overwrites it, so an early return from the draw still
  // puts it back.
  explicit GlobalAlphaScope(int alpha) : m_iSaved(GetGlobalAlpha()) { SetGlobalAlpha(alpha); }
  ~GlobalAlphaScope() { SetGlobalAlpha(m_iSaved); }
  GlobalAlphaScope(const GlobalAlphaScope&) = delete;
  GlobalAlphaScope& operator=(const GlobalAlphaScope&) = delete;

 private:
  int m_iSaved;
};

// The model texture group for the scope of one draw.
class TextureGroupScope {
 public:
  explicit TextureGroupScope(int group) : m_iSaved(GetModelTextureGroup()) { SetModelTextureGroup(group); }
  ~TextureGroupScope() {
    // A saved -1 means that no group was set, so it is restored by clearing and not by handing -1
    // to the setter.
    if (m_iSaved == -1)
      ClearModelTextureGroup();
    else
      SetModelTextureGroup(m_iSaved);
  }
  TextureGroupScope(const TextureGroupScope&) = delete;
  TextureGroupScope& operator=(const TextureGroupScope&) = delete;

 private:
  int m_iSaved;
};

// Sets a model's flag word and sets it back to 0 when the scope ends.
class FlagWord {
 public:
  // A null model is ignored. The destructor writes 0 and not the word the model held before, so
  // that word is lost once the scope ends.
  FlagWord(CBTF* model, uint32_t flags) : m_pModel(model) {
    if (m_pModel) m_pModel->m_dwDrawFlags = flags;
  }
  ~FlagWord() {
    if (m_pModel) m_pModel->m_dwDrawFlags = 0;
  }
  FlagWord(const FlagWord&) = delete;
  FlagWord& operator=(const FlagWord&) = delete;

 private:
  CBTF* m_pModel;
};

// Null is accepted so that callers can pass an optional extra model. A caller that wants to keep
// the model's own flags must read them into the argument, as Draw does.
void RenderWith(CBTF* model, uint32_t flags) {
  if (model == nullptr) return;
  FlagWord word(model, flags);
  model->Render(0, 0);
}

void RenderThroughEffect(CBTF* model, GfxEffect* effect, uint32_t flags) {
  if (model == nullptr) return;
  FlagWord word(model, flags);
  model->DrawWithEffect(effect, nullptr, nullptr);
}

void RenderToShadowMap(CBTF* model, GfxEffect* effect, uint32_t flags) {
  if (model == nullptr) return;
  FlagWord word(model, flags);
  model->DrawToShadowMap(effect, 0, nullptr, nullptr);
}

void SetStageAddressing(uint32_t stage, uint32_t mode) {
  GfxSetAddressU(stage, mode, 0);
  GfxSetAddressV(stage, mode, 0);
}

// Tiles moved per step: kind 1 needs about 400 steps for one tile (1 / 0.0025), an unlisted kind
// about 20.
float FlowStep(uint8_t flowKind) {
  switch (flowKind) {
    case 3: return 0.0005f;
    case 1: return 0.0025f;
    case 4: return 0.002f;
    default: return 0.05f;
  }
}

bool WantsMain(int parts) { return parts == DOODAD_PARTS_MAIN || parts == DOODAD_PARTS_BOTH; }
bool WantsExtra(int parts) { return parts == DOODAD_PARTS_EXTRA || parts == DOODAD_PARTS_BOTH; }

}  // namespace

// A prop that maps to unit 0 is no castle gate and counts as open. Any other is open only while
// its unit is found in g_castleDoorsCurrent.
int BCVoDoodad::IsCastleGateOpen() const {
  const int unit = CastleDoodadToUnitId(m_iDefId);
  return unit == 0 || g_castleDoorsCurrent.FindByDefId(unit, nullptr);
}

// The conditional covers the whole && expression: a light-mapped definition answers 0 only in an
// active zone with shadow mode 0, and 1 in any mode when no zone is active.
int BCVoDoodad::IsLightMapped() const {
  if (m_pDef == nullptr || !m_pDef->m_byLightMapped) return 0;
  return g_bZoneActive && g_clientOptions.m_iShadowMode == 0 ? 0 : 1;
}

void BCVoDoodad::PushEffectOwnerTo(BCTerrain* terrain) {
  if (terrain && m_pDef->m_bHasEffects) terrain->PushEffectOwner(this);
}

void BCVoDoodad::PushAlphaTo(BCTerrain* terrain, int alpha) {
  if (terrain) terrain->PushAlphaPart(this, alpha);
}

// Stage 1 clamps so that the projected shadow texture does not repeat past its edges, while stage
// 0 wraps. The projector matrix and texture return to their saved values, but the addressing ends
// as wrap on both stages whatever it was before. Either model may be null.
void BCVoDoodad::DrawLightMapped(CBTF* main, CBTF* extra, uint32_t flags) {
  const Mat4* savedMatrix = GetModelProjectorMatrix();
  GfxTexture* savedTexture = GetModelProjectedTexture();
  SetStageAddressing(0, GFX_TADDRESS_WRAP);
  SetStageAddressing(1, GFX_TADDRESS_CLAMP);
  SetModelProjectorMatrix(&g_matUnitShadowTexProj);
  SetModelProjectedTexture(g_pUnitShadowTex);
  RenderWith(main, flags);
  RenderWith(extra, flags);
  SetStageAddressing(0, GFX_TADDRESS_WRAP);
  SetStageAddressing(1, GFX_TADDRESS_WRAP);
  SetModelProjectedTexture(savedTexture);
  SetModelProjectorMatrix(savedMatrix);
}

// Draws the definition's models at once; 0 means a closed gate or no main model. An alpha model is
// only queued on the terrain, with 255, which tells DrawAlphaPart that the main model has already
// been drawn.
int BCVoDoodad::Draw(BCTerrain* terrain) {
  if (!IsCastleGateOpen()) return 0;
  CBTF* main = m_pDef ? m_pDef->GetModel(0, 0) : nullptr;
  if (main == nullptr) return 0;
  PoseModel(main, m_byFrame);
  CBTF* extra = m_pDef->GetExtraModel(0);
  if (extra) {
    BuildWorldMatrix(&extra->m_matWorld);
    extra->UpdatePose();
  }
  PushEffectOwnerTo(terrain);
  const uint32_t kindBit = m_pDef->m_byKind == 0 ? BTF_DRAW_TEXTURE_ONLY : 0u;
  const bool hasAlpha = m_pDef->GetAlphaModel(0) != nullptr;
  if (m_pDef->m_byTransparent) {
    if (hasAlpha) {
      // The transparent part waits for the alpha pass.
      RenderWith(main, main->m_dwDrawFlags | kindBit);
      // The test is needed although RenderWith takes null, because the argument reads extra's flag
      // word first.
      if (extra) RenderWith(extra, extra->m_dwDrawFlags | kindBit);
      PushAlphaTo(terrain, 255);
    } else if (IsLightMapped()) {
      DrawLightMapped(main, extra, kAlphaTested | BTF_DRAW_PROJECTED | kindBit);
    } else {
      RenderWith(main, kAlphaTested | kindBit);
      RenderWith(extra, kAlphaTested | kindBit);
    }
    return 1;
  }
  if (hasAlpha) PushAlphaTo(terrain, 255);
  if (IsLightMapped()) {
    DrawLightMapped(main, extra, BTF_DRAW_PROJECTED);
  } else {
    main->Render(0, 0);
    if (extra) extra->Render(0, 0);
  }
  return 1;
}

// Unlike in Draw, a missing main model is no failure: parts may ask for the extra model alone, and
// the alpha model is still queued and 1 returned.
int BCVoDoodad::DrawWithEffect(BCTerrain* terrain, GfxEffect* effect, int parts) {
  if (!IsCastleGateOpen() || m_pDef == nullptr) return 0;
  CBTF* main = WantsMain(parts) ? m_pDef->GetModel(0, 0) : nullptr;
  CBTF* extra = WantsExtra(parts) ? m_pDef->GetExtraModel(0) : nullptr;
  if (main) PoseModel(main, m_byFrame);
  if (extra) PoseModel(extra, m_byFrame);
  PushEffectOwnerTo(terrain);
  const bool hasAlpha = m_pDef->GetAlphaModel(0) != nullptr;
  if (m_pDef->m_byTransparent && !hasAlpha) {
    RenderThroughEffect(main, effect, kAlphaTested);
    RenderThroughEffect(extra, effect, kAlphaTested);
    return 1;
  }
  for (CBTF* model : {main, extra})
    if (model) model->DrawWithEffect(effect, nullptr, nullptr);
  if (hasAlpha) PushAlphaTo(terrain, 255);
  return 1;
}

// Queues one item per subset that has a material. A null copy queues nothing, which lets
// AddToBatches pass on a copy it could not allocate.
void BCVoDoodad::AddCopyToBatch(BCRenderBatchMgr* batch, CBTF* copy, uint32_t flags, int alpha, GfxEffect* key) {
  if (batch == nullptr || copy == nullptr) return;
  int subsets = 0;
  copy->GetGeometryCounts(nullptr, nullptr, &subsets);
  for (int i = 0; i < subsets; ++i) {
    // A subset past the material table has no material and nothing to key a batch by.
    const BTFSubset* material = i < MAX_BTF_BATCHES ? copy->m_apBatchSubsets[i] : nullptr;
    if (material) batch->AddItem(this, copy, nullptr, flags, uint32_t(alpha), material, key, DOODAD_TEXTURE_GROUP);
  }
}

// Poses and queues this prop's own copies, not the definition's models that Draw poses. A copy is
// cloned on first use and kept, so later calls only pose it again. If an allocation fails, that
// part is left out, 1 is still returned and the next call tries again.
int BCVoDoodad::AddToBatches(BCRenderBatchMgr* batch, BCTerrain* terrain, GfxEffect* key, int parts) {
  if (!IsCastleGateOpen() || m_pDef == nullptr) return 0;
  CBTF* main = WantsMain(parts) ? m_pDef->GetModel(0, 0) : nullptr;
  CBTF* extra = WantsExtra(parts) ? m_pDef->GetExtraModel(0) : nullptr;
  struct Chosen {
    CBTF* source;
    CBTF** copy;
    uint32_t cloneFlags;
  } chosen[2] = {{main, &m_pMainCopy, BTF_CLONE_BIND_BONES}, {extra, &m_pExtraCopy, 0}};
  for (Chosen& c : chosen) {
    if (c.source == nullptr) continue;
    if (*c.copy == nullptr) {
      CBTF* copy = new (std::nothrow) CBTF;
      if (copy == nullptr) continue;
      c.source->CloneTo(copy, c.cloneFlags);
      *c.copy = copy;
    }
    PoseModel(*c.copy, m_byFrame);
  }
  PushEffectOwnerTo(terrain);
  const bool hasAlpha = m_pDef->GetAlphaModel(0) != nullptr;
  const uint32_t flags = m_pDef->m_byTransparent && !hasAlpha ? kAlphaTested : 0u;
  // The source is tested because a copy may remain from an earlier call: with DOODAD_PARTS_MAIN an
  // existing m_pExtraCopy is neither posed nor queued.
  for (Chosen& c : chosen)
    if (c.source) AddCopyToBatch(batch, *c.copy, flags, 255, key);
  if (hasAlpha) PushAlphaTo(terrain, 255);
  return 1;
}

// Only the main model is drawn as a caster; the extra model is left out and no effect owner is
// pushed.
int BCVoDoodad::DrawCaster(BCTerrain* terrain, GfxEffect* effect) {
  if (!IsCastleGateOpen()) return 0;
  CBTF* main = m_pDef ? m_pDef->GetModel(0, 0) : nullptr;
  if (main == nullptr) return 0;
  PoseModel(main, m_byFrame);
  const bool hasAlpha = m_pDef->GetAlphaModel(0) != nullptr;
  if (m_pDef->m_byTransparent && !hasAlpha) {
    RenderToShadowMap(main, effect, kAlphaTested);
    return 1;
  }
  // The alpha model is drawn by the shadow-map alpha pass.
  if (hasAlpha) PushAlphaTo(terrain, 255);
  main->DrawToShadowMap(effect, 0, nullptr, nullptr);
  return 1;
}

// Draws nothing itself, so with an alpha below 255 it is DrawAlphaPart that draws the main model
// too. Returns 1 even when nothing was queued.
int BCVoDoodad::AddToDrawList(int alpha, BCTerrain* terrain) {
  if (terrain && m_pDef && m_pDef->GetAlphaModel(0)) terrain->PushAlphaPart(this, alpha);
  return 1;
}

// Neither pointer may be null. With fading set, the caller must already have put the fade in the
// texture factor, which the alpha stage reads. The render states set here are not put back.
// Returns 0 when the gather answers a negative count.
int BCVoDoodad::DrawAlphaModelGathered(CBTF* alpha, BCTerrain* terrain, int fading) {
  PoseModel(alpha, GetAlphaFrame());
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZWriteEnable(0, 0);
  // The reference is the one the device already holds.
  GfxSetAlphaTestEnable(1, 0);
  GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  if (fading) {
    // The texture alpha scaled by the factor's alpha.
    GfxSetAlphaStage(0, GFX_TOP_BLENDFACTORALPHA, GFX_TA_TEXTURE, GFX_TA_TEMP);
  } else {
    GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetAlphaStage(1, GFX_TOP_SELECTARG1, GFX_TA_CURRENT);
  }
  SetStageAddressing(0, GFX_TADDRESS_WRAP);
  GfxSetTexCoordIndex(0, 0, 0);
  GfxSetTextureTransformFlags(0, GFX_TTFF_DISABLE, 0);
  BCPropDrawLists* lists = &terrain->GetPropDrawLists();
  const int vertices = GatherPropModel(alpha, lists);
  if (vertices < 0) return 0;
  DrawPropBatchSlots(lists, vertices, nullptr);
  return 1;
}

// At 255 and above only the alpha model is drawn, since the methods that queue it with 255 handle
// the main model themselves. Below that the main model is drawn first and the alpha model blends
// over it. A prop without an alpha model returns 0 even though its faded main model was drawn.
int BCVoDoodad::DrawAlphaPart(int alpha, BCTerrain* terrain) {
  // The gather goes through the terrain's batch slots.
  if (terrain == nullptr || m_pDef == nullptr) return 0;
  const uint32_t kindBit = m_pDef->m_byKind == 0 ? BTF_DRAW_TEXTURE_ONLY : 0u;
  const bool twoSidedOnly = m_iDefId == DOODAD_TWO_SIDED_ALPHA;
  if (alpha >= 255) {
    CBTF* model = m_pDef->GetAlphaModel(0);
    if (model == nullptr) return 0;
    FlagWord word(model, (twoSidedOnly ? BTF_DRAW_NO_CULL : kAlphaPart) | kindBit);
    return DrawAlphaModelGathered(model, terrain, 0);
  }
  // A fading prop: its main model and then its alpha model, both faded.
  GlobalAlphaScope fade(alpha < 0 ? 0 : alpha);
  CBTF* main = m_pDef->GetModel(0, 0);
  if (main == nullptr) return 0;
  PoseModel(main, m_byFrame);
  RenderWith(main, BTF_DRAW_FACTOR_ALPHA | kindBit);
  CBTF* model = m_pDef->GetAlphaModel(0);
  if (model == nullptr) return 0;
  FlagWord word(model, (twoSidedOnly ? BTF_DRAW_NO_CULL : kAlphaPartFaded) | kindBit);
  // The fade fills the top byte and the colour stays white: alpha 128 gives 0x80FFFFFF, a negative
  // alpha 0x00FFFFFF.
  GfxSetTextureFactor(uint32_t(alpha < 0 ? 0 : alpha) << 24 | 0xFFFFFFu, 0);
  return DrawAlphaModelGathered(model, terrain, 1);
}

// Queues what DrawAlphaPart would draw, with the same split at 255, but from copies cloned on
// first use and kept. Returns 0, with nothing queued, when a needed model is missing or a copy
// cannot be allocated.
int BCVoDoodad::AddAlphaPartToBatch(int alpha, BCTerrain* /*terrain*/, BCRenderBatchMgr* batch) {
  if (m_pDef == nullptr) return 0;
  CBTF* model = m_pDef->GetAlphaModel(0);
  if (model == nullptr) return 0;
  if (m_pAlphaCopy == nullptr) {
    m_pAlphaCopy = new (std::nothrow) CBTF;
    if (m_pAlphaCopy == nullptr) return 0;
    model->CloneTo(m_pAlphaCopy, 0);
  }
  PoseModel(m_pAlphaCopy, GetAlphaFrame());
  const bool grass = m_pDef->m_byKind == 0;
  const bool twoSidedOnly = m_iDefId == DOODAD_TWO_SIDED_ALPHA;
  if (alpha >= 255) {
    // For kind 0 BTF_DRAW_TEXTURE_ONLY is the whole word and wins over the two-sided case, whereas
    // DrawAlphaPart adds that bit to the other flags.
    AddCopyToBatch(batch, m_pAlphaCopy,
                   grass          ? BTF_DRAW_TEXTURE_ONLY
                   : twoSidedOnly ? BTF_DRAW_NO_CULL
                                  : kAlphaPart,
                   255, nullptr);
    return 1;
  }
  CBTF* main = m_pDef->GetModel(0, 0);
  if (main == nullptr) return 0;
  if (m_pMainCopy == nullptr) {
    m_pMainCopy = new (std::nothrow) CBTF;
    if (m_pMainCopy == nullptr) return 0;
    main->CloneTo(m_pMainCopy, BTF_CLONE_BIND_BONES);
  }
  PoseModel(m_pMainCopy, m_byFrame);
  // AddCopyToBatch converts the alpha to unsigned, where -1 would become 0xFFFFFFFF.
  if (alpha < 0) alpha = 0;
  AddCopyToBatch(batch, m_pMainCopy, grass ? BTF_DRAW_TEXTURE_ONLY : BTF_DRAW_FACTOR_ALPHA, alpha, nullptr);
  AddCopyToBatch(batch, m_pAlphaCopy,
                 grass          ? BTF_DRAW_TEXTURE_ONLY
                 : twoSidedOnly ? BTF_DRAW_NO_CULL
                                : kAlphaPartFaded,
                 alpha, nullptr);
  return 1;
}

int BCVoDoodad::DrawAlphaPartToShadow(BCTerrain* terrain, GfxEffect* effect) {
  if (terrain == nullptr || m_pDef == nullptr) return 0;
  CBTF* model = m_pDef->GetAlphaModel(0);
  if (model == nullptr) return 0;
  // The model keeps its own word during the draw; the scope serves to set it to 0 afterwards.
  FlagWord word(model, model->m_dwDrawFlags);
  PoseModel(model, GetAlphaFrame());
  TextureGroupScope group(DOODAD_TEXTURE_GROUP);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  // Depth writes are on here, unlike in DrawAlphaModelGathered. Texels below the alpha reference
  // fail the test and write nothing, so the cut-out parts cast no shadow.
  GfxSetZWriteEnable(1, 0);
  GfxSetAlphaTestEnable(1, 0);
  GfxSetAlphaRef(uint32_t(GetAlphaTestRef()), 0);
  GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  BCPropDrawLists* lists = &terrain->GetPropDrawLists();
  const int vertices = GatherPropModel(model, lists);
  if (vertices < 0) return 0;
  DrawPropBatchSlots(lists, vertices, effect);
  return 1;
}

// The scroll moves at most one step per call however much time has passed. It moves even when
// there is no main model, in which case 0 is returned.
int BCVoDoodad::DrawFlowing(BCTerrain* terrain) {
  if (m_pDef == nullptr) return 0;
  const uint32_t now = timeGetTime();
  // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFFF0 to 0x10
  // it is 32.
  if (now - GetScrollTime() > DOODAD_FLOW_STEP_MS) {
    SetScrollTime(now);
    float scroll = GetScroll() - FlowStep(m_pDef->m_byFlowKind);
    // One tile back, which looks the same.
    if (scroll < -1.0f) scroll = 0.0f;
    SetScroll(scroll);
  }
  PushEffectOwnerTo(terrain);
  GlobalAlphaScope fade(DOODAD_FLOW_ALPHA);
  CBTF* main = m_pDef->GetModel(0, 0);
  if (main == nullptr) return 0;
  PoseModel(main, m_byFrame);

  GfxSetLighting(1, 0);
  GfxSetLight(0, &g_worldLight);
  GfxLightEnable(0, 1);
  GfxSetCullMode(GFX_CULL_CCW, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetNoBlending();
  // The scroll runs from 0 down to -1, so v leaves the range 0 to 1 and has to wrap.
  SetStageAddressing(0, GFX_TADDRESS_WRAP);
  SetStageAddressing(1, GFX_TADDRESS_WRAP);
  GfxSetTextureTransformFlags(0, GFX_TTFF_COUNT2, 0);
  GfxSetFogEnable(1, 0);
  GfxSetFogTableMode(GFX_FOG_LINEAR, 0);
  GfxSetFogStart(g_fFogStart, 0);
  GfxSetFogEnd(g_fFogEnd, 0);
  GfxSetFogColor(TerrainFogColourArgb(), 0);

  // The texture's v slides by the scroll.
  Mat4 saved, slide;
  GfxGetTransform(GFX_TS_TEXTURE0, &saved);
  // Two-component coordinates meet the matrix with 1 in third place, so the third row holds the
  // offset: a scroll of -0.25 moves a v of 0.75 to 0.5.
  slide.m[2][1] = GetScroll();
  GfxSetTransform(GFX_TS_TEXTURE0, &slide);
  RenderWith(main, m_iDefId == DOODAD_FLOW_UNFADED ? kFlowing : kFlowing | BTF_DRAW_FACTOR_ALPHA);
  GfxSetTransform(GFX_TS_TEXTURE0, &saved);
  return 1;
}

// Advances each attached effect and then draws or queues it, so running both wrappers below in one
// frame would advance them twice. For the two follow ids the main model is posed first, so that
// m_matCombined holds the current frame's position.
int BCVoDoodad::RunAttachedEffects(BCRenderBatchMgr* batch) {
  const bool follow = m_iDefId == DOODAD_EFFECTS_FOLLOW_A || m_iDefId == DOODAD_EFFECTS_FOLLOW_B;
  CBTF* main = follow && m_pDef ? m_pDef->GetModel(0, 0) : nullptr;
  if (main) PoseModel(main, m_byFrame);
  for (int slot = 0; slot < DOODAD_EFFECT_COUNT; ++slot) {
    BCSfx* effect = GetAttachedEffect(slot);
    if (effect == nullptr) continue;
    if (main) {
      char name[8];
      // Slots count from 0 and frame names from 1, so slot 0 looks for sfx1. An effect without
      // such a frame keeps its position.
      std::snprintf(name, sizeof name, "sfx%d", slot + 1);
      if (BTFFrame* frame = main->FindFrame(name)) {
        const Mat4& m = frame->m_matCombined;
        effect->SetPosNow(m.m[3][0], m.m[3][1], m.m[3][2]);
      }
    }
    // Drawn without depth writes.
    effect->m_bPlainDraw = 0;
    effect->AdvanceLooping();
    if (batch)
      effect->QueueDraw(batch);
    else
      effect->Draw(0, 0, 0);
  }
  return 1;
}

int BCVoDoodad::DrawAttachedEffects() { return RunAttachedEffects(nullptr); }

// Null has to be caught here because RunAttachedEffects takes it as the order to draw at once. The
// effects are then not advanced either.
int BCVoDoodad::BatchAttachedEffects(BCRenderBatchMgr* batch) {
  // Without a batch manager there is nothing to hand the effects to.
  return batch ? RunAttachedEffects(batch) : 1;
}
