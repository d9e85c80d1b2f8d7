/*
 * Creates the shared lightning buffer once and releases it; a repeated creation answers 1 at once,
 * and a failed one leaves the pointer null.
 */
#include "objects/lightning_vertex_buffer.h"

#include "engine/device/render_state_cache.h"

GfxVertexBuffer* g_pLightningVB = nullptr;

int CreateLightningVertexBuffer() {
  if (g_pLightningVB) return 1;
  if (GfxCreateVertexBuffer(LIGHTNING_VERTEX_BUFFER_BYTES, GFX_USAGE_WRITEONLY, LIGHTNING_FVF, GFX_POOL_SYSTEMMEM,
                            &g_pLightningVB) != GFX_OK) {
    g_pLightningVB = nullptr;
    return 0;
  }
  return g_pLightningVB ? 1 : 0;
}

void ReleaseLightningVertexBuffer() { GfxSafeRelease(g_pLightningVB); }
