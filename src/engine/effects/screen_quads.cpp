/*
 * Draws one textured rectangle per call for the glow passes. Each public function first sets the
 * stage and blend states for its way of combining source and target, then DrawQuad fills four
 * vertices at the start of the shared quad buffer and draws them. The states are not put back
 * afterwards, so the next drawing code has to set its own.
 */
#include "engine/effects/screen_quads.h"

#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"

namespace {

// Member order must follow QUAD_VB_FVF: position, colour, then one pair of coordinates, 16 + 4 + 8
// = 28 bytes.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
static_assert(sizeof(ScreenVertex) == QUAD_VB_VERTEX_SIZE, "screen vertex");

void DrawQuad(GfxTexture* texture, float x, float y, float w, float h, float uv0, float uv1) {
  void* data = nullptr;
  if (!GfxLockSharedVertices(g_pQuadVB, 4, QUAD_VB_VERTEX_SIZE, 0, &data, "DrawQuad")) return;
  auto* v = static_cast<ScreenVertex*>(data);
  // Shifting by half a pixel puts texel centres on pixel centres: a width of 512 at x = 0 runs
  // from -0.5 to 511.5.
  const float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
  v[0] = {l, t, 0.0f, 1.0f, 0xFFFFFFFFu, uv0, uv0};
  v[1] = {r, t, 0.0f, 1.0f, 0xFFFFFFFFu, uv1, uv0};
  v[2] = {l, b, 0.0f, 1.0f, 0xFFFFFFFFu, uv0, uv1};
  v[3] = {r, b, 0.0f, 1.0f, 0xFFFFFFFFu, uv1, uv1};
  g_pQuadVB->Unlock();
  GfxSetTexture(0, texture, 0);
  GfxSetStreamSource(0, g_pQuadVB, 0, QUAD_VB_VERTEX_SIZE);
  GfxSetVertexShader(nullptr);
  GfxSetFVF(QUAD_VB_FVF);
  GfxDrawPrimitive(GFX_PT_TRIANGLESTRIP, 0, 2);
}

// The states shared by the three full quads; blending as given.
void SetCopyStates(uint32_t blend, uint32_t src, uint32_t dst) {
  GfxSetZEnable(0, 1);
  GfxSetZWriteEnable(0, 1);
  GfxSetCullMode(GFX_CULL_NONE, 1);
  GfxSetColorOp(0, GFX_TOP_SELECTARG1, 1);
  GfxSetColorArg1(0, GFX_TA_TEXTURE, 1);
  GfxSetAlphaTestEnable(0, 1);
  GfxSetAlphaBlendEnable(blend, 1);
  GfxSetSrcBlend(src, 1);
  GfxSetDestBlend(dst, 1);
  GfxSetAlphaOp(0, GFX_TOP_SELECTARG1, 1);
  GfxSetAlphaArg1(0, GFX_TA_TEXTURE, 1);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 1);
}

}  // namespace

void DrawWeightedQuad(GfxTexture* texture, float x, float y, float width, float height, float weight, int opaque) {
  GfxSetZEnable(0, 1);
  GfxSetZWriteEnable(0, 1);
  GfxSetCullMode(GFX_CULL_NONE, 1);
  GfxSetColorOp(0, GFX_TOP_SELECTARG1, 1);
  GfxSetColorArg1(0, GFX_TA_TEXTURE, 1);
  GfxSetAlphaTestEnable(0, 1);
  // The weight belongs in 0 to 1, since the mask keeps the low byte only: 1/9 gives 28, but 1.01
  // gives 257 and so 1. Multiplying by 0x01010101 then copies the byte into all four channels.
  uint32_t b = uint32_t(weight * 255.0f) & 0xFFu;
  GfxSetTextureFactor(b * 0x01010101u, 0);
  if (opaque) {
    GfxSetNoBlending();
  } else {
    GfxSetBlending(GFX_BLEND_ONE, GFX_BLEND_ONE);
  }
  GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_TFACTOR);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  DrawQuad(texture, x, y, width, height, 0.0f, 1.0f);
}

void DrawMultiplyQuad(GfxTexture* texture, float width, float height) {
  // Source times target plus zero times target, so the result is the product.
  SetCopyStates(1, GFX_BLEND_DESTCOLOR, GFX_BLEND_ZERO);
  DrawQuad(texture, 0.0f, 0.0f, width, height, 0.0f, 1.0f);
}

void DrawOpaqueQuad(GfxTexture* texture, float width, float height) {
  SetCopyStates(0, GFX_BLEND_ONE, GFX_BLEND_ZERO);
  DrawQuad(texture, 0.0f, 0.0f, width, height, 0.0f, 1.0f);
}

void DrawFullScreenQuad(GfxTexture* texture, float width, float height) {
  SetCopyStates(1, GFX_BLEND_ONE, GFX_BLEND_ONE);
  DrawQuad(texture, 0.0f, 0.0f, width, height, 1.0f / 1024.0f, 1.0f - 1.0f / 1024.0f);
}
