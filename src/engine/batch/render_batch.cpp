/*
 * Draws models and sfx objects that share one texture and one set of state flags together, through
 * the shared model vertex and index buffers. A batch is named and filled with member items; Draw
 * then sets the states, binds the texture and has each member append its matching geometry after
 * the previous one's. Two counters carry the fill level from member to member, and when the next
 * member would not fit, the gathered run is submitted and both return to zero. Items go back to
 * the manager through RecycleItems.
 */
#include "engine/batch/render_batch.h"

#include <cstdio>
#include <cstring>

#include "core/files/error_log.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "engine/model/btf.h"
#include "engine/model/btf_frame.h"
#include "engine/model/btf_geometry.h"
#include "engine/model/btf_mesh_container.h"
#include "engine/model/btf_names.h"
#include "engine/model/model_draw_state.h"
#include "engine/scene/world_light.h"
#include "platform/gfx/gfx_effect.h"

// Until pfnWrite is filled in, Draw skips members that have no model.
RenderBatchSfxHooks g_renderBatchSfxHooks;

namespace {

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SubsetMatches(const BTFSubset& s, const char* texture) {
  return texture == nullptr || BTFNameEquals(s.m_szTexture, texture);
}

// What a model would append for one texture: every container with a
// matching subset brings all its vertices and the matching faces.
void MeasureFrame(const BTFFrame* frame, const char* texture, uint64_t* vertices, uint64_t* faces) {
  // Siblings are walked by the loop and children by recursion, adding to totals the caller has set
  // to 0. A container of 100 vertices with matching subsets of 20 and 30 faces adds 100 vertices
  // once and 50 faces.
  for (; frame; frame = frame->m_pSibling) {
    for (const BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
      if (!c->m_pMesh) continue;
      bool any = false;
      for (uint32_t k = 0; k < c->m_nSubsets; ++k)
        if (SubsetMatches(c->m_pSubsets[k], texture)) {
          any = true;
          *faces += c->m_pSubsets[k].m_nFaces;
        }
      if (any) *vertices += c->m_pMesh->m_nVertices;
    }
    MeasureFrame(frame->m_pChild, texture, vertices, faces);
  }
}

// A default Mat4 is the identity.
const Mat4& Identity() {
  static const Mat4 m;
  return m;
}

}  // namespace

uint32_t RenderBatchNameHash(const char* name) {
  // FNV-1a over the lower-case bytes.
  uint32_t h = 2166136261u;
  // Lower-casing makes names that differ only in ASCII case hash alike; null and the empty name
  // both give the starting value.
  for (const char* p = name; p && *p; ++p) h = (h ^ uint8_t(LowerAscii(*p))) * 16777619u;
  return h;
}

void BCRenderBatch::Reset() {
  // This only forgets the pointers; RecycleItems is what hands items back to the manager, so
  // members still held must go through it first.
  m_items.clear();
  m_uFlags = 0;
  m_szTexture[0] = '\0';
  m_uNameHash = RenderBatchNameHash("");
  m_iTexBucket = m_iTexType = m_bTexByName = m_iTexGroup = 0;
  m_pImage = nullptr;
}

void BCRenderBatch::SetName(const char* name) {
  std::snprintf(m_szTexture, sizeof m_szTexture, "%s", name ? name : "");
  m_uNameHash = RenderBatchNameHash(m_szTexture);
}

bool BCRenderBatch::MatchesName(uint32_t nameHash, const char* name, uint32_t flags, uint32_t value,
                                const GfxEffect* effect) const {
  return m_uNameHash == nameHash && m_uFlags == flags && m_uValue == value && m_pEffect == effect &&
         BTFNameEquals(m_szTexture, name ? name : "");
}

int BCRenderBatch::AddItem(BCRenderBatchItem* item) {
  // The pointer is kept, not a copy, so the item has to live until the batch lets it go.
  m_items.push_back(item);
  return 1;
}

void BCRenderBatch::RecycleItems(BCRenderBatchMgr* mgr) {
  for (BCRenderBatchItem* item : m_items) mgr->FreeItem(item);
  m_items.clear();
}

void BCRenderBatch::ApplyStates() {
  const uint32_t f = m_uFlags;
  GfxSetCullMode((f & RB_TWO_SIDED) ? GFX_CULL_NONE : GFX_CULL_CCW, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable((f & RB_NO_DEPTH_WRITE) ? 0 : 1, 0);
  GfxSetLighting(0, 0);
  GfxSetLight(0, &g_worldLight);
  GfxLightEnable(0, 0);
  if (f & RB_ALPHA_TEST) {
    GfxSetAlphaTestEnable(1, 0);
    GfxSetAlphaRef(uint32_t(GetAlphaTestRef()), 0);
    GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  } else {
    GfxSetAlphaTestEnable(0, 0);
  }

  // Blending and the alpha stages, by the first blend flag that is set.
  if (f & (RB_ALPHA_BLEND | RB_CONSTANT_ALPHA | RB_GLOBAL_ALPHA | RB_MULTIPLY_BLEND)) {
    GfxSetAlphaBlendEnable(1, 0);
    // Multiply blending applies only when none of the three alpha flags is set. With the usual
    // additive blend operation, source times destination is added twice, so a texture value of 0.5
    // leaves the screen as it is and 1.0 doubles it.
    const bool multiply = !(f & (RB_ALPHA_BLEND | RB_CONSTANT_ALPHA | RB_GLOBAL_ALPHA));
    GfxSetSrcBlend(multiply ? GFX_BLEND_DESTCOLOR : GFX_BLEND_SRCALPHA, 0);
    GfxSetDestBlend(multiply ? GFX_BLEND_SRCCOLOR : GFX_BLEND_INVSRCALPHA, 0);
    if (f & RB_ALPHA_BLEND) {
      GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
      GfxSetAlphaStage(1, GFX_TOP_SELECTARG1, GFX_TA_CURRENT);
    } else if (f & RB_CONSTANT_ALPHA) {
      GfxSetAlphaStage(0, GFX_TOP_BLENDFACTORALPHA, GFX_TA_TEXTURE, GFX_TA_TEMP);
    } else if (f & RB_GLOBAL_ALPHA) {
      GfxSetAlphaStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_TFACTOR);
    } else {
      GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    }
  } else {
    GfxSetNoBlending();
    GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetAlphaStage(1, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  }

  // Texture factor and global alpha.
  const uint32_t alphaFactor = (m_uValue << 24) | 0x00FFFFFFu;
  // m_uValue is a whole colour for the flat and tint flags but an alpha from 0 to 255 for the
  // other two: 128 becomes 0x80FFFFFF in the texture factor, or about 0.502 for an effect. There
  // is one texture factor, so the colour flags are tested first and win.
  if (f & (RB_FLAT_COLOR | RB_TINT)) {
    GfxSetTextureFactor(m_uValue, 0);
  } else if (f & RB_GLOBAL_ALPHA) {
    GfxSetTextureFactor(alphaFactor, 0);
  } else if (f & RB_CONSTANT_ALPHA) {
    if (m_pEffect)
      m_pEffect->SetFloat("g_fGlobalAlpha", float(m_uValue) / 255.0f);
    else
      GfxSetTextureFactor(alphaFactor, 0);
  } else if (m_pEffect) {
    // Replaces a fraction that an earlier batch may have set in the same effect.
    m_pEffect->SetFloat("g_fGlobalAlpha", -1.0f);
  }

  // Colour stages.
  if (f & RB_TEXTURE_COLOR_ONLY) {
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  } else if (f & RB_FLAT_COLOR) {
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TFACTOR);
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  } else if (f & RB_KEEP_STAGE_ONE) {
    GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE);
    GfxSetColorStage(1, GFX_TOP_MODULATE, GFX_TA_CURRENT, GFX_TA_TEXTURE);
  } else if (!(f & RB_KEEP_STAGES)) {
    GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, (f & RB_TINT) ? GFX_TA_TFACTOR : GFX_TA_DIFFUSE);
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  }

  // Without a keep flag, stage 1 is emptied so that a texture bound by earlier drawing is not left
  // there; with one, the existing setup stays.
  if (!(f & (RB_KEEP_STAGE_ONE | RB_KEEP_STAGES))) {
    for (uint32_t stage = 0; stage < 2; ++stage) {
      GfxSetTexCoordIndex(stage, 0, 0);
      GfxSetTextureTransformFlags(stage, 0, 0);
    }
    GfxSetTexture(1, nullptr, 0);
  }
}

void BCRenderBatch::BindTexture() {
  BCImage* image = m_pImage;
  if (!image) {
    // Fetched at every draw: the cache may have finished loading it since.
    ModelTextureSourceFn source = GetModelTextureSource();
    if (source) image = source(m_szTexture, m_iTexBucket, m_iTexType, m_iTexGroup);
    if (!image) return;  // the previous binding stays
  }
  GfxTexture* texture = image->GetFrameTexture(0);
  if (m_pEffect)
    m_pEffect->SetTexture("tex0", texture);
  else
    GfxSetTexture(0, texture, 0);
}

void BCRenderBatch::FlushRun(uint32_t* vertices, uint32_t* triangles) {
  // Members were written from vertex 0 and index 0, so the run is drawn from there. Zeroing the
  // counters makes the next member write at the front again.
  if (*triangles > 0) GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, *vertices, 0, *triangles);
  *vertices = *triangles = 0;
}

void BCRenderBatch::Draw(int* outVertices, int* outTriangles) {
  ApplyStates();
  BindTexture();
  GfxSetMaterial(&g_defaultMaterial);
  GfxSetStreamSource(0, g_pModelVB, 0, MODEL_VB_VERTEX_SIZE);
  GfxSetIndices(g_pModelIB);
  GfxSetFVF(MODEL_VB_FVF);
  if (m_pEffect) {
    Mat4 viewProj;
    m_pEffect->GetMatrix("g_matViewProj", &viewProj);
    // The world matrix is the identity, so members have to write their vertices in world space
    // already. World-view-projection is then just the view-projection matrix, which the effect has
    // to hold by now.
    m_pEffect->SetMatrix("g_matWorld", &Identity());
    m_pEffect->SetMatrix("g_matWorldViewProj", &viewProj);
    m_pEffect->SetFloat("g_fUseDaljakEffect", 0.0f);
    m_pEffect->CommitChanges();
  } else {
    GfxSetTransform(GFX_TS_WORLD, &Identity());
  }

  uint32_t runVertices = 0, runTriangles = 0;
  int64_t totalVertices = 0, totalTriangles = 0;
  // Without both buffers there is nowhere to write: nothing is drawn.
  const bool buffers = g_pModelVB != nullptr && g_pModelIB != nullptr;
  for (BCRenderBatchItem* item : m_items) {
    if (!buffers) break;
    if (!item->m_pModel && (!item->m_pSfx || !g_renderBatchSfxHooks.pfnWrite)) continue;

    // A member is written whole from the current counters: one that would
    // run past the buffers (or past what 16-bit indices reach) starts a new
    // run, and one larger than the buffers is refused.
    uint64_t needVertices = 0, needFaces = 0;
    if (item->m_pModel) {
      MeasureFrame(item->m_pModel->m_pRootFrame, m_szTexture, &needVertices, &needFaces);
    } else if (g_renderBatchSfxHooks.pfnMeasure) {
      uint32_t v = 0, t = 0;
      g_renderBatchSfxHooks.pfnMeasure(item->m_pSfx, m_szTexture, m_pImage, &v, &t);
      needVertices = v, needFaces = t;
    }
    const uint64_t vertexRoom =
        MODEL_VB_VERTICES < BTF_MAX_INDEXED_VERTICES ? MODEL_VB_VERTICES : BTF_MAX_INDEXED_VERTICES;
    if (needVertices > vertexRoom || 3 * needFaces > MODEL_IB_INDICES) {
      WriteErrorLog(
          "BCRenderBatch::Draw: a member of %llu vertices and %llu triangles does not fit the shared "
          "buffers (%s)",
          (unsigned long long)needVertices, (unsigned long long)needFaces, m_szTexture);
      continue;
    }
    // With room for 100 vertices, 60 in the run and 50 to come, 110 is too many: the 60 are drawn
    // and the new member starts at 0. The sums are 64-bit, so large counts do not wrap past the
    // test.
    if (runVertices + needVertices > vertexRoom || 3 * (runTriangles + needFaces) > MODEL_IB_INDICES)
      FlushRun(&runVertices, &runTriangles);

    int v = 0, t = 0;
    if (item->m_pModel)
      item->m_pModel->WriteToSharedBuffers(m_szTexture, int(runVertices), int(runTriangles), &v, &t);
    else
      g_renderBatchSfxHooks.pfnWrite(item->m_pSfx, m_szTexture, m_pImage, int(runVertices), int(runTriangles), &v, &t);
    // A negative count would turn into a huge unsigned one and spoil the run's fill level.
    if (v < 0) v = 0;
    if (t < 0) t = 0;
    runVertices += uint32_t(v), runTriangles += uint32_t(t);
    totalVertices += v, totalTriangles += t;
    if (runTriangles >= RB_FLUSH_TRIANGLES || runVertices >= RB_FLUSH_VERTICES) FlushRun(&runVertices, &runTriangles);
  }
  // Draws what the last members left; without this a run below the thresholds would be lost.
  if (runTriangles > 0) FlushRun(&runVertices, &runTriangles);

  if (outVertices) *outVertices = int(totalVertices);
  if (outTriangles) *outTriangles = int(totalTriangles);
}
