/*
 * Reads the states back from the current device and passes each one to its matching Gfx setter, so
 * device and cache end up with the same value. The small readers above the entry point do the
 * fetching, one for whole-number render states, one for float ones and one for texture stages.
 * Bound textures are the exception: they are cleared, not read back.
 */
#include "support/state_cache_sync.h"

#include <cstdint>
#include <cstring>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"

namespace {
uint32_t RenderState(GfxRenderState state) {
  // Starts at 0 so that a read which stores nothing still returns a defined value.
  uint32_t value = 0;
  g_pD3DDevice->GetRenderState(state, &value);
  return value;
}

float FloatRenderState(GfxRenderState state) {
  const uint32_t bits = RenderState(state);
  float value = 0;
  // The device hands a float state over as its raw bits, so they are copied, not converted:
  // 0x3F800000 becomes 1.0, where a cast would give 1065353216.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint32_t StageState(uint32_t stage, GfxTextureStageState type) {
  uint32_t value = 0;
  g_pD3DDevice->GetTextureStageState(stage, type, &value);
  return value;
}
}  // namespace

void SyncStateCacheWithDevice() {
  // With no device there is nothing to read, and the cache stays as it was.
  if (!g_pD3DDevice) return;
  GfxSetShadeMode(RenderState(GFX_RS_SHADEMODE), 1);
  GfxSetLighting(RenderState(GFX_RS_LIGHTING), 1);
  GfxSetSpecularEnable(RenderState(GFX_RS_SPECULARENABLE), 1);
  GfxSetNormalizeNormals(RenderState(GFX_RS_NORMALIZENORMALS), 1);
  GfxSetZEnable(RenderState(GFX_RS_ZENABLE), 1);
  GfxSetZWriteEnable(RenderState(GFX_RS_ZWRITEENABLE), 1);
  GfxSetDiffuseMaterialSource(RenderState(GFX_RS_DIFFUSEMATERIALSOURCE), 1);
  GfxSetAlphaTestEnable(RenderState(GFX_RS_ALPHATESTENABLE), 1);
  GfxSetAlphaRef(RenderState(GFX_RS_ALPHAREF), 1);
  GfxSetAlphaFunc(RenderState(GFX_RS_ALPHAFUNC), 1);
  GfxSetAlphaBlendEnable(RenderState(GFX_RS_ALPHABLENDENABLE), 1);
  GfxSetSrcBlend(RenderState(GFX_RS_SRCBLEND), 1);
  GfxSetDestBlend(RenderState(GFX_RS_DESTBLEND), 1);
  GfxSetCullMode(RenderState(GFX_RS_CULLMODE), 1);
  GfxSetFogEnable(RenderState(GFX_RS_FOGENABLE), 1);
  GfxSetFogTableMode(RenderState(GFX_RS_FOGTABLEMODE), 1);
  GfxSetFogVertexMode(RenderState(GFX_RS_FOGVERTEXMODE), 1);
  // The fog distances are float states; reading them through RenderState would pass their bit
  // patterns as huge numbers.
  GfxSetFogStart(FloatRenderState(GFX_RS_FOGSTART), 1);
  GfxSetFogEnd(FloatRenderState(GFX_RS_FOGEND), 1);
  GfxSetFogColor(RenderState(GFX_RS_FOGCOLOR), 1);
  GfxSetTextureFactor(RenderState(GFX_RS_TEXTUREFACTOR), 1);
  for (uint32_t stage = 0; stage < 8; ++stage) {
    // Unbinds whatever texture the stage had, so a caller must bind its own after the sync.
    GfxSetTexture(stage, nullptr, 1);
    GfxSetColorOp(stage, StageState(stage, GFX_TSS_COLOROP), 1);
    GfxSetColorArg1(stage, StageState(stage, GFX_TSS_COLORARG1), 1);
    GfxSetColorArg2(stage, StageState(stage, GFX_TSS_COLORARG2), 1);
    GfxSetAlphaOp(stage, StageState(stage, GFX_TSS_ALPHAOP), 1);
    GfxSetAlphaArg1(stage, StageState(stage, GFX_TSS_ALPHAARG1), 1);
    GfxSetAlphaArg2(stage, StageState(stage, GFX_TSS_ALPHAARG2), 1);
    GfxSetTexCoordIndex(stage, StageState(stage, GFX_TSS_TEXCOORDINDEX), 1);
    GfxSetTextureTransformFlags(stage, StageState(stage, GFX_TSS_TEXTURETRANSFORMFLAGS), 1);
  }
}
