/*
 * Tests points against pixel rectangles and draws flat coloured ones through the shared quad
 * vertex buffer. FillRectAlpha sets the render state once, then FillQuad rewrites and draws the
 * same four vertices for the body and each edge. The state is not restored afterwards.
 */
#include "windows/inventory/screen_rect.h"

#include <algorithm>

#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"

namespace {

// The field order and size must agree with QUAD_VB_FVF and QUAD_VB_VERTEX_SIZE, which tell the
// device how to read these bytes.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};

// One untextured quad over pixels left..right, top..bottom (inclusive).
void FillQuad(int left, int top, int right, int bottom, uint32_t argb) {
  if (right < left || bottom < top) return;
  void* data = nullptr;
  // Discard gives fresh memory, so quads already queued keep their vertices; a failed lock skips
  // just this quad.
  if (!GfxLockSharedVertices(g_pQuadVB, 4, QUAD_VB_VERTEX_SIZE, GFX_LOCK_DISCARD, &data, "FillRectAlpha")) return;
  // The far edges take one extra pixel because the bounds are inclusive: left 10 and right 12
  // become 9.5 and 12.5, which covers three pixel centres.
  float l = float(left) - 0.5f, t = float(top) - 0.5f, r = float(right + 1) - 0.5f, b = float(bottom + 1) - 0.5f;
  auto* v = static_cast<ScreenVertex*>(data);
  v[0] = {l, t, 0.5f, 1.0f, argb, 0, 0};
  v[1] = {r, t, 0.5f, 1.0f, argb, 1, 0};
  v[2] = {l, b, 0.5f, 1.0f, argb, 0, 1};
  v[3] = {r, b, 0.5f, 1.0f, argb, 1, 1};
  g_pQuadVB->Unlock();
  GfxDrawPrimitive(GFX_PT_TRIANGLESTRIP, 0, 2);
}

uint32_t WithAlpha(uint32_t color, float alpha) {
  // Adding 0.5 rounds to nearest: alpha 0.5 gives 127.5 + 0.5 = 128. The clamp keeps the result
  // within one byte.
  int a = int(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
  return uint32_t(a) << 24 | (color & 0x00FFFFFFu);
}

}  // namespace

int IsPointInRectInt(int left, int top, int right, int bottom, int x, int y) {
  return left <= x && x <= right && top <= y && y <= bottom ? 1 : 0;
}

void FillRectAlpha(int left, int top, int right, int bottom, uint32_t color, uint32_t borderColor, float alpha,
                   int border) {
  GfxSetLighting(0, 0);
  GfxSetZEnable(0, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetFogEnable(0, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  GfxSetTexture(0, nullptr, 0);
  GfxSetColorOp(0, GFX_TOP_SELECTARG2, 0);
  GfxSetColorArg2(0, GFX_TA_DIFFUSE, 0);
  GfxSetAlphaOp(0, GFX_TOP_SELECTARG2, 0);
  GfxSetAlphaArg2(0, GFX_TA_DIFFUSE, 0);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetVertexShader(nullptr);
  GfxSetFVF(QUAD_VB_FVF);
  GfxSetStreamSource(0, g_pQuadVB, 0, QUAD_VB_VERTEX_SIZE);
  FillQuad(left, top, right, bottom, WithAlpha(color, alpha));
  if (!border) return;
  uint32_t edge = WithAlpha(borderColor, 1.0f);
  // The edges overlap at the corners, which does not show because they are drawn fully opaque.
  FillQuad(left, top, right, top, edge);
  FillQuad(left, bottom, right, bottom, edge);
  FillQuad(left, top, left, bottom, edge);
  FillQuad(right, top, right, bottom, edge);
}
