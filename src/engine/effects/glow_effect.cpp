/*
 * Turns the finished scene into a blurred picture of its bright parts, held in the half-size
 * target. The quads do not sample a render target directly: its pixels go to a system-memory
 * texture and from there to a default-pool one, which the quads read. RenderGlowPostEffect repeats
 * that copy before each blur direction and needs CreateGlowTargets to have succeeded. The screen
 * size fixes the texture sizes, so a new size needs the targets made again.
 */
#include "engine/effects/glow_effect.h"

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/screen_quads.h"

GfxTexture* g_pGlowSceneCopyTex = nullptr;
GfxTexture* g_pGlowSceneTex = nullptr;
GfxTexture* g_pGlowTarget = nullptr;
GfxTexture* g_pGlowHalfCopyTex = nullptr;
GfxTexture* g_pGlowHalfTex = nullptr;
// A radius of 4 means nine taps in each direction: the centre and four to either side.
int g_iGlowBlurRadius = 4;
// Two multiplications on top of the first copy give the cube: 0.9 becomes 0.729, while 0.5 falls
// to 0.125.
int g_iGlowMultiplyPasses = 2;

namespace {

bool Create(uint32_t w, uint32_t h, uint32_t usage, GfxPool pool, GfxTexture** out) {
  if (GfxCreateTexture(w, h, 1, usage, g_BackBufferFormat, pool, out) == GFX_OK && *out) return true;
  *out = nullptr;
  return false;
}

// The glow target's pixels into the half-size copy and on into its texture.
void CopyGlowTarget(GfxSurface* target, GfxSurface* halfCopy, GfxSurface* halfTex) {
  GfxGetRenderTargetData(target, halfCopy);
  if (halfTex) GfxUpdateSurface(halfCopy, nullptr, halfTex, nullptr);
}

}  // namespace

void ReleaseGlowTargets() {
  GfxSafeRelease(g_pGlowSceneCopyTex);
  GfxSafeRelease(g_pGlowSceneTex);
  GfxSafeRelease(g_pGlowTarget);
  GfxSafeRelease(g_pGlowHalfCopyTex);
  GfxSafeRelease(g_pGlowHalfTex);
}

// The render target is made last, so a failure at an earlier step leaves none and
// RenderGlowPostEffect returns at once. Textures made before the failure stay until the next
// release.
int CreateGlowTargets() {
  ReleaseGlowTargets();
  uint32_t w = uint32_t(g_iScreenWidth), h = uint32_t(g_iScreenHeight);
  uint32_t hw = uint32_t(g_iScreenWidth / 2), hh = uint32_t(g_iScreenHeight / 2);
  if (!Create(w, h, 0, GFX_POOL_SYSTEMMEM, &g_pGlowSceneCopyTex)) return 0;
  if (!Create(w, h, 0, GFX_POOL_DEFAULT, &g_pGlowSceneTex)) return 0;
  if (!Create(hw, hh, 0, GFX_POOL_SYSTEMMEM, &g_pGlowHalfCopyTex)) return 0;
  if (!Create(hw, hh, 0, GFX_POOL_DEFAULT, &g_pGlowHalfTex)) return 0;
  if (!Create(hw, hh, GFX_USAGE_RENDERTARGET, GFX_POOL_DEFAULT, &g_pGlowTarget)) return 0;
  return 1;
}

void RenderGlowPostEffect() {
  if (!g_pGlowSceneCopyTex || !g_pGlowTarget || !g_pGlowHalfCopyTex) return;
  GfxSurface *back = nullptr, *current = nullptr, *sceneCopy = nullptr, *scene = nullptr;
  // The surfaces start null and are declared ahead of the first goto, which may not jump over an
  // initialisation; the release label can then be reached from either an early exit or the normal
  // end.
  GfxSurface *target = nullptr, *halfCopy = nullptr, *halfTex = nullptr, *oldDepth = nullptr;
  float hw = float(g_iScreenWidth / 2), hh = float(g_iScreenHeight / 2);
  if (GfxGetBackBuffer(0, GFX_BACKBUFFER_TYPE_MONO, &back) != GFX_OK) goto release;

  // The scene as a texture.
  if (GfxGetRenderTarget(&current) == GFX_OK && g_pGlowSceneCopyTex->GetSurfaceLevel(0, &sceneCopy) == GFX_OK) {
    GfxGetRenderTargetData(current, sceneCopy);
    if (g_pGlowSceneTex && g_pGlowSceneTex->GetSurfaceLevel(0, &scene) == GFX_OK)
      GfxUpdateSurface(sceneCopy, nullptr, scene, nullptr);
  }

  if (g_pGlowTarget->GetSurfaceLevel(0, &target) != GFX_OK ||
      g_pGlowHalfCopyTex->GetSurfaceLevel(0, &halfCopy) != GFX_OK)
    goto release;
  if (g_pGlowHalfTex && g_pGlowHalfTex->GetSurfaceLevel(0, &halfTex) != GFX_OK) goto release;

  {
    GfxSetMagFilter(0, GFX_TEXF_POINT, 0);
    GfxSetMinFilter(0, GFX_TEXF_POINT, 0);
    GfxGetDepthStencilSurface(&oldDepth);
    GfxSetRenderTarget(0, target);
    GfxSetDepthStencilSurface(nullptr);
    GfxViewport vp{0, 0, uint32_t(hw), uint32_t(hh), 0.0f, 1.0f};
    GfxSetViewport(&vp);
    GfxClearEx(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFFFF0000u, 1.0f, 0);
    GfxBeginScene(1);

    // The scene cubed at half size.
    GfxTexture* source = g_pGlowSceneTex ? g_pGlowSceneTex : g_pGlowSceneCopyTex;
    DrawOpaqueQuad(source, hw, hh);
    for (int i = 0; i < g_iGlowMultiplyPasses; ++i) DrawMultiplyQuad(source, hw, hh);

    int n = g_iGlowBlurRadius;
    // With n = 4 this is 1/9. DrawWeightedQuad turns it into 28 of 255, so nine taps add up to 252
    // and white comes out a little darker, without overflow.
    float w = 1.0f / float(2 * n + 1);
    GfxTexture* taps = g_pGlowHalfTex ? g_pGlowHalfTex : g_pGlowHalfCopyTex;
    // Must come before the opaque tap, which overwrites the target that the copy is taken from.
    CopyGlowTarget(target, halfCopy, halfTex);
    DrawWeightedQuad(taps, 0, 0, hw, hh, w, 1);
    for (int i = 1; i <= n; ++i) {
      DrawWeightedQuad(taps, float(i), 0, hw, hh, w, 0);
      DrawWeightedQuad(taps, float(-i), 0, hw, hh, w, 0);
    }
    // The second copy takes the horizontal result, so the vertical taps complete a box of 9 by 9
    // pixels at radius 4.
    CopyGlowTarget(target, halfCopy, halfTex);
    DrawWeightedQuad(taps, 0, 0, hw, hh, w, 1);
    for (int i = 1; i <= n; ++i) {
      DrawWeightedQuad(taps, 0, float(i), hw, hh, w, 0);
      DrawWeightedQuad(taps, 0, float(-i), hw, hh, w, 0);
    }

    GfxEndScene();
    GfxSetMagFilter(0, GFX_TEXF_LINEAR, 0);
    GfxSetMinFilter(0, GFX_TEXF_LINEAR, 0);
    if (current) GfxSetRenderTarget(0, current);
    GfxSetDepthStencilSurface(oldDepth);
  }

release:
  GfxSafeRelease(back);
  GfxSafeRelease(current);
  GfxSafeRelease(sceneCopy);
  GfxSafeRelease(scene);
  GfxSafeRelease(target);
  GfxSafeRelease(halfCopy);
  GfxSafeRelease(halfTex);
  GfxSafeRelease(oldDepth);
}
