/*
 * Owns the one vertex buffer that trails share and draws triangles from its start. Creating it
 * again while it exists keeps the first buffer, and a draw without a buffer or without triangles
 * does nothing.
 */
#include "objects/trail_vertex_buffer.h"

#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "platform/math/matrix.h"

GfxVertexBuffer* g_pTrailVB = nullptr;

int CreateTrailVertexBuffer() {
  if (g_pTrailVB) return 1;
  if (GfxCreateVertexBuffer(TRAIL_VERTEX_BUFFER_BYTES, GFX_USAGE_WRITEONLY, TRAIL_FVF, GFX_POOL_SYSTEMMEM,
                            &g_pTrailVB) != GFX_OK) {
    g_pTrailVB = nullptr;
    return 0;
  }
  return g_pTrailVB ? 1 : 0;
}

void ReleaseTrailVertexBuffer() { GfxSafeRelease(g_pTrailVB); }

void DrawTrailTriangles(BCImage* texture, uint32_t alpha, uint32_t primitiveCount) {
  if (g_pTrailVB == nullptr || primitiveCount == 0) return;
  // 720 vertices make 240 triangles; a larger count would read past the end of the buffer.
  if (primitiveCount > TRAIL_VERTEX_COUNT / 3) primitiveCount = TRAIL_VERTEX_COUNT / 3;
  const Mat4 identity = MatrixIdentity();
  GfxSetTransform(GFX_TS_WORLD, &identity);
  GfxSetTexture(0, texture ? texture->GetFrameTexture(0) : nullptr, 0);
  // Alpha 0x80 gives 0x80FFFFFF. Only the low eight bits count, so 0x100 becomes 0.
  GfxSetTextureFactor((alpha & 0xFFu) << 24 | 0xFFFFFFu, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetAlphaStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_TFACTOR);
  GfxSetAlphaBlendEnable(1, 0);
  GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  GfxSetStreamSource(0, g_pTrailVB, 0, sizeof(TrailVertex));
  GfxSetVertexShader(nullptr);
  GfxSetFVF(TRAIL_FVF);
  GfxDrawPrimitive(GFX_PT_TRIANGLELIST, 0, primitiveCount);
  // Depth writes go back on for later draws; the other states set above stay.
  GfxSetZWriteEnable(1, 0);
}
