/*
 * Draws the casters as seen from a raised point beside (x, y, z) into one square texture, then
 * blurs the picture through a second texture of the same size and back. RenderUnitShadowTexture
 * returns at once unless CreateUnitShadowTextures has made both. Before the caster hooks run it
 * stores the lookup matrix in g_matUnitShadowTexProj and the cull planes in g_planesShadowCull.
 * The device's target, depth surface, view and projection are borrowed for the pass and put back
 * at its end.
 */
#include "engine/effects/unit_shadow.h"

#include <cstdio>

#include "core/state/client_options.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/effect_hooks.h"
#include "engine/geometry/frustum.h"
#include "engine/scene/unit_draw_scale.h"
#include "platform/math/matrix.h"

int32_t g_iUnitShadowTexSize = 1024;
GfxTexture* g_pUnitShadowTex = nullptr;
GfxTexture* g_pUnitShadowBlurTex = nullptr;
Mat4 g_matUnitShadowTexProj;
Plane g_planesShadowCull[6];

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kBlurFvf = GFX_FVF_XYZ | GFX_FVF_TEX1;
constexpr uint32_t kBlurStride = 20;

struct BlurVertex {
  float x, y, z, u, v;
};
static_assert(sizeof(BlurVertex) == kBlurStride, "blur vertex");

// Answers 1 with the texture in out, or 0 with out null, which is what the null tests of the pass
// rely on.
int CreateOne(GfxTexture** out) {
  uint32_t size = uint32_t(g_iUnitShadowTexSize);
  GfxResult r = GfxCreateTexture(size, size, 1, GFX_USAGE_RENDERTARGET, g_BackBufferFormat, GFX_POOL_DEFAULT, out);
  if (r == GFX_OK && *out) return 1;
  *out = nullptr;
  if (r == GFX_E_OUTOFMEMORY || r == GFX_ERR_OUTOFVIDEOMEMORY || r == GFX_ERR_INVALIDCALL) {
    std::fputs("r", stdout);
    std::fflush(stdout);
  }
  return 0;
}

// One blur pass from source into the bound target with the technique.
void BlurPass(GfxEffect* blur, const char* technique, GfxTexture* source, GfxVertexBuffer* quad) {
  GfxTechnique t = blur->GetTechniqueByName(technique);
  // Without the technique nothing is drawn and the target stays as it was cleared.
  if (!t) return;
  blur->SetTechnique(t);
  blur->SetTexture("blurSourceTex", source);
  GfxSetStreamSource(0, quad, 0, kBlurStride);
  GfxSetVertexShader(nullptr);
  GfxSetFVF(kBlurFvf);
  uint32_t passes = 0;
  blur->Begin(&passes, 0);
  blur->BeginPass(0);
  // Two triangles use the quad's six vertices; only pass 0 runs, whatever count Begin reports.
  GfxDrawPrimitive(GFX_PT_TRIANGLELIST, 0, 2);
  blur->EndPass();
  blur->End();
}

}  // namespace

void ReleaseUnitShadowTextures() {
  GfxSafeRelease(g_pUnitShadowTex);
  GfxSafeRelease(g_pUnitShadowBlurTex);
}

int CreateUnitShadowTextures() {
  // The old pair goes first, so the call can be repeated. If the second texture then fails, the
  // first stays allocated but the pass draws nothing.
  ReleaseUnitShadowTextures();
  if (!CreateOne(&g_pUnitShadowTex)) return 0;
  return CreateOne(&g_pUnitShadowBlurTex);
}

void RenderUnitShadowTexture(float x, float y, float z, int mode) {
  if (mode == 0 && g_clientOptions.m_iShadowMode == 0) return;
  if (!g_pUnitShadowTex || !g_pUnitShadowBlurTex) return;
  GfxSurface *shadow = nullptr, *blurTarget = nullptr;
  if (g_pUnitShadowTex->GetSurfaceLevel(0, &shadow) != GFX_OK ||
      g_pUnitShadowBlurTex->GetSurfaceLevel(0, &blurTarget) != GFX_OK) {
    GfxSafeRelease(shadow);
    GfxSafeRelease(blurTarget);
    return;
  }
  const uint32_t size = uint32_t(g_iUnitShadowTexSize);
  GfxSurface *oldTarget = nullptr, *oldDepth = nullptr;
  GfxGetRenderTarget(&oldTarget);
  GfxGetDepthStencilSurface(&oldDepth);
  GfxSetRenderTarget(0, shadow);
  GfxSetDepthStencilSurface(nullptr);
  GfxViewport whole{0, 0, size, size, 0.0f, 1.0f};
  GfxSetViewport(&whole);
  GfxClearEx(0, nullptr, GFX_CLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
  // Drawing stays one texel inside the edge so the border stays white: no
  // shadow at the rim of the projected area.
  GfxViewport inner{1, 1, size - 2, size - 2, 0.0f, 1.0f};
  GfxSetViewport(&inner);

  Mat4 identity;
  GfxSetTransform(GFX_TS_WORLD, &identity);
  // 45 degrees for the world, 5.625 for mode 1 and 7.5 for modes 2 and 3: a narrower angle spends
  // the same texels on a smaller area.
  float fov = mode == 1 ? kPi / 32.0f : mode == 2 || mode == 3 ? kPi / 24.0f : kPi / 4.0f;
  Mat4 proj = MatrixPerspectiveFovLH(fov, 1.0f, 10.0f, 3000.0f);
  // Mirrors the picture vertically. The lookup matrix and the cull planes are both built from this
  // matrix and follow the flip; planes 4 and 5 merely trade places around the same volume.
  proj.m[1][1] = -proj.m[1][1];
  Mat4 oldProj, oldView;
  GfxGetTransform(GFX_TS_PROJECTION, &oldProj);
  GfxSetTransform(GFX_TS_PROJECTION, &proj);
  float s = g_fUnitDrawScale;
  // At a draw scale of 1 the eye is about 2207 units from its target, within the depth range of 10
  // to 3000. The sideways offset keeps the view direction off the up vector, which would otherwise
  // leave the view without a side axis.
  Mat4 view = MatrixLookAtLH(Vec3{x - 1000.0f * s, y + 2000.0f * s, z}, Vec3{x, y + 32.0f, z}, Vec3{0.0f, 1.0f, 0.0f});
  GfxGetTransform(GFX_TS_VIEW, &oldView);
  GfxSetTransform(GFX_TS_VIEW, &view);

  Mat4 texProj = proj;
  // Maps clip space to texture space: u = 0.5 * x/w + 0.5 and v = 0.5 - 0.5 * y/w, so x/w = -1
  // gives u = 0 and x/w = 1 gives u = 1. The offsets sit in row 2 because w is the view depth, and
  // the divide turns them into constants.
  texProj.m[0][0] *= 0.5f;
  texProj.m[1][1] *= -0.5f;
  texProj.m[2][0] = 0.5f;
  texProj.m[2][1] = 0.5f;
  g_matUnitShadowTexProj = MatrixMultiply(view, texProj);
  ExtractFrustumPlanesFromMatrices(g_planesShadowCull, view, proj);

  GfxBeginScene(1);
  if (mode == 0) {
    if (g_effectPassHooks.drawUnitShadowCasters) g_effectPassHooks.drawUnitShadowCasters();
  } else if (g_effectPassHooks.drawSelectionCharacters) {
    g_effectPassHooks.drawSelectionCharacters();
  }
  GfxEndScene();
  GfxSetTexture(0, nullptr, 0);
  GfxSetTexture(1, nullptr, 0);

  // A screen-covering quad in the world's batch buffer.
  GfxVertexBuffer* quad = g_effectPassHooks.batchVertexBuffer ? *g_effectPassHooks.batchVertexBuffer : nullptr;
  void* data = nullptr;
  bool haveQuad = quad && quad->Lock(0, 6 * kBlurStride, &data, 0) == GFX_OK;
  if (haveQuad) {
    // The centres of the first and last texels: for 1024 texels h is about 0.00049 and e about
    // 0.99951.
    float h = 0.5f / float(size), e = 1.0f - h;
    auto* v = static_cast<BlurVertex*>(data);
    v[0] = {-1, 1, 0.5f, h, h};
    v[1] = {1, 1, 0.5f, e, h};
    v[2] = {-1, -1, 0.5f, h, e};
    v[3] = {1, 1, 0.5f, e, h};
    v[4] = {1, -1, 0.5f, e, e};
    v[5] = {-1, -1, 0.5f, h, e};
    quad->Unlock();
  }
  GfxEffect* blur = g_bcDxEffectMgr.m_pBlurEffect;
  // Without the quad or the effect the shadow texture simply keeps its unblurred picture.
  if (haveQuad && blur) {
    blur->SetFloat("g_blurSourceWidthStep", 1.0f / float(size));
    blur->SetFloat("g_blurSourceHeightStep", 1.0f / float(size));
    // Vertical into the blur texture.
    GfxSetRenderTarget(0, blurTarget);
    GfxClearEx(0, nullptr, GFX_CLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
    GfxSetViewport(&inner);
    blur->SetTexture("blurSourceTex", nullptr);
    GfxBeginScene(1);
    BlurPass(blur, "techSimpleBlurVertical5", g_pUnitShadowTex, quad);
    GfxEndScene();
    // Unbinds the shadow texture before it becomes the target again; Direct3D does not allow
    // reading a texture while drawing into it.
    blur->SetTexture("blurSourceTex", nullptr);
    // Horizontal back into the shadow texture, inside its border.
    GfxSetRenderTarget(0, shadow);
    GfxSetViewport(&inner);
    // The picture is in the blur texture by now, so this clear loses nothing.
    GfxClearEx(0, nullptr, GFX_CLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
    GfxBeginScene(1);
    BlurPass(blur, "techSimpleBlurHorizontal5", g_pUnitShadowBlurTex, quad);
    GfxEndScene();
    blur->SetTexture("blurSourceTex", nullptr);
  }

  GfxSetTransform(GFX_TS_VIEW, &oldView);
  GfxSetTransform(GFX_TS_PROJECTION, &oldProj);
  // Under Direct3D target 0 cannot be set to null, while a null depth surface is a valid state to
  // restore.
  if (oldTarget) GfxSetRenderTarget(0, oldTarget);
  GfxSetDepthStencilSurface(oldDepth);
  GfxSafeRelease(oldTarget);
  GfxSafeRelease(oldDepth);
  GfxSafeRelease(shadow);
  GfxSafeRelease(blurTarget);
}
