/*
 * Draws one model at a time through shared buffers. GatherPropModel collects the model's vertices
 * in g_propBatchVertices and its slots in the lists, then uploads the vertices; DrawPropBatchSlots
 * copies each slot's indices into the index buffer and draws them before going on to the next. The
 * buffers must exist first, and a gathered model must be drawn before another is gathered, which
 * overwrites its vertices.
 */
#include "world/prop_batch_buffers.h"

#include <cstring>

#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/model/btf.h"
#include "engine/model/btf_subset.h"
#include "platform/gfx/gfx_effect.h"

GfxVertexBuffer* g_vbGrass = nullptr;
GfxIndexBuffer* g_ibGrass = nullptr;
GfxVertexBuffer* g_vbPropBatch = nullptr;
GfxIndexBuffer* g_ibPropBatch = nullptr;
BTFVertex g_propBatchVertices[PROP_BATCH_VERTEX_COUNT];
uint16_t g_awPropBatchSlotIndices[PROP_BATCH_SLOT_COUNT][PROP_BATCH_INDEX_COUNT];

namespace {

// The indices of one slot in g_ibPropBatch; the count copied, 0 when the
// buffer is missing or cannot be locked.
int CopySlotIndices(const BTFBatchEntry& slot) {
  if (g_ibPropBatch == nullptr || slot.pIndices == nullptr || slot.nIndices <= 0) return 0;
  int count = slot.nIndices < PROP_BATCH_INDEX_COUNT ? slot.nIndices : PROP_BATCH_INDEX_COUNT;
  // Cut to whole triangles after the clamp: 10 indices become 9, and 1 or 2 become 0, which the
  // caller skips.
  count -= count % 3;
  void* data = nullptr;
  if (g_ibPropBatch->Lock(0, 0, &data, 0) != GFX_OK || data == nullptr) return 0;
  std::memcpy(data, slot.pIndices, size_t(count) * sizeof(uint16_t));
  g_ibPropBatch->Unlock();
  return count;
}

}  // namespace

// Stops at the first failure. Buffers made before it stay in their globals until
// ReleasePropBatchBuffers.
int CreatePropBatchBuffers() {
  return GfxMakeWriteOnlyVertexBuffer(GRASS_VERTEX_BYTES, GRASS_FVF, &g_vbGrass) &&
                 GfxMakeWriteOnlyIndexBuffer(GRASS_INDEX_BYTES, &g_ibGrass) &&
                 GfxMakeWriteOnlyVertexBuffer(PROP_BATCH_VERTEX_BYTES, PROP_BATCH_FVF, &g_vbPropBatch) &&
                 GfxMakeWriteOnlyIndexBuffer(PROP_BATCH_INDEX_BYTES, &g_ibPropBatch)
             ? 1
             : 0;
}

void ReleasePropBatchBuffers() {
  GfxSafeRelease(g_vbGrass);
  GfxSafeRelease(g_ibGrass);
  GfxSafeRelease(g_vbPropBatch);
  GfxSafeRelease(g_ibPropBatch);
}

GfxTexture* GetPropMaterialTexture(const BTFSubset* subset) {
  if (subset == nullptr) return nullptr;
  BCImage* picture = subset->m_pTexture;
  // A texture given by name is looked up on each call, and a global group other than -1 overrides
  // the subset's own. Without a source the result is null and the slot isn't drawn.
  if (subset->m_bTexByName) {
    ModelTextureSourceFn source = GetModelTextureSource();
    const int group = GetModelTextureGroup() != -1 ? GetModelTextureGroup() : subset->m_iTexGroup;
    picture = source ? source(subset->m_szTexture, subset->m_iTexBucket, subset->m_iTexType, group) : nullptr;
  }
  return picture ? picture->GetFrameTexture(0) : nullptr;
}

// The result is meant for DrawPropBatchSlots, which draws nothing for -1 or 0. The lists may
// already be filled when a missing buffer or a failed lock gives -1.
int GatherPropModel(CBTF* model, BCPropDrawLists* lists) {
  if (model == nullptr || lists == nullptr) return -1;
  lists->ClearBatchSlots();
  int vertexCount = 0, slotCount = 0;
  model->AddToRenderBatch(g_propBatchVertices, PROP_BATCH_VERTEX_COUNT, &vertexCount, &slotCount, PROP_BATCH_SLOT_COUNT,
                          lists->m_aBatchSlots);
  if (g_vbPropBatch == nullptr) return -1;
  void* data = nullptr;
  if (g_vbPropBatch->Lock(0, 0, &data, 0) != GFX_OK || data == nullptr) return -1;
  std::memcpy(data, g_propBatchVertices, size_t(vertexCount) * sizeof(BTFVertex));
  g_vbPropBatch->Unlock();
  return vertexCount;
}

int DrawPropBatchSlots(BCPropDrawLists* lists, int vertexCount, GfxEffect* effect) {
  if (lists == nullptr || vertexCount <= 0) return 0;
  int drawn = 0;
  for (const BTFBatchEntry& slot : lists->m_aBatchSlots) {
    // An empty slot is passed over without ending the loop, so later slots are still drawn.
    if (slot.pFirstSubset == nullptr) continue;
    GfxTexture* texture = GetPropMaterialTexture(slot.pFirstSubset);
    if (texture == nullptr) continue;
    const int indices = CopySlotIndices(slot);
    if (indices == 0) continue;
    const Mat4 identity;
    GfxSetTransform(GFX_TS_WORLD, &identity);
    GfxSetVertexShader(nullptr);
    GfxSetFVF(PROP_BATCH_FVF);
    GfxSetStreamSource(0, g_vbPropBatch, 0, sizeof(BTFVertex));
    GfxSetIndices(g_ibPropBatch);
    if (effect) {
      effect->SetTexture("tex0", texture);
      // Commits the new texture to the effect before the draw call below.
      effect->CommitChanges();
    } else {
      GfxSetTexture(0, texture, 0);
    }
    GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, uint32_t(vertexCount), 0, uint32_t(indices / 3));
    ++drawn;
  }
  return drawn;
}
