/*
 * Sets the shared render state for textured quads and draws the first of them in a vertex buffer
 * as a triangle list, leaving texture, cull mode and depth state to the caller.
 */
#include "engine/scene/particle_quad.h"

#include "engine/device/render_state_cache.h"

namespace {
// A default Mat4 is the identity.
const Mat4& IdentityMatrix() {
  static const Mat4 m;
  return m;
}
}  // namespace

void DrawParticleQuads(GfxVertexBuffer* vb, uint32_t alphaRef, int quads) {
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetAlphaTestEnable(1, 0);
  GfxSetAlphaRef(alphaRef, 0);
  GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  // Corner has already placed the vertices in world space.
  GfxSetTransform(GFX_TS_WORLD, &IdentityMatrix());
  GfxSetStreamSource(0, vb, 0, sizeof(BCParticleVertex));
  GfxSetVertexShader(nullptr);
  GfxSetFVF(PARTICLE_FVF);
  if (quads > 0) GfxDrawPrimitive(GFX_PT_TRIANGLELIST, 0, uint32_t(2 * quads));
}
