/*
 * Renders the shadow casters as seen from the light into a float texture, and derives the matrix
 * for looking that texture up. RenderShadowMapPass snaps the light's eye to a grid, builds view
 * and projection, binds the shadow textures and lets the installed hooks draw. The textures must
 * have been made by _G_InitShadowMapTextures and both shadow effects loaded, or the pass answers
 * 0. The matrices and the snapped position keep their values between calls, while the render
 * target, depth surface and culling frustums are put back.
 */
#include "engine/effects/shadow_map.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/state/client_options.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/effect_hooks.h"
#include "engine/geometry/frustum.h"
#include "engine/scene/camera.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

uint8_t g_bShadowMap = 0;
float g_fShadowMapWidth = 1024.0f;
float g_fShadowMapHeight = 1024.0f;
GfxTexture* g_pShadowMapTex[2] = {nullptr, nullptr};
GfxTexture* g_pShadowDepthTex = nullptr;
// The last snapped eye, carried from call to call; SnapShadowEye moves it in whole steps from
// where it was.
Vec3 g_vShadowSnapPos;
Mat4 g_matLightView;
Mat4 g_matLightProj;
Mat4 g_matLightViewProj;
Mat4 g_matShadowTexProj;

namespace {
void Print(const char* line) {
  std::fputs(line, stdout);
  std::fflush(stdout);
}

// Toward zero, as the integer conversion of the light-space steps.
int Trunc(float v) { return int(v); }
}  // namespace

// Needs a float render target, a depth texture in the current depth format and shader model 2; the
// adapter, format and capability globals must be set before.
int CheckShadowMapSupport() {
  GfxApi* api = GfxGetDirect3D();
  if (!api) return 0;
  if (api->CheckDeviceFormat(g_iAdapter, g_DeviceType, g_AdapterFormat, GFX_USAGE_RENDERTARGET, GFX_RTYPE_TEXTURE,
                             GFX_FMT_R32F) != GFX_OK)
    return 0;
  if (api->CheckDeviceFormat(g_iAdapter, g_DeviceType, g_AdapterFormat, GFX_USAGE_DEPTHSTENCIL, GFX_RTYPE_TEXTURE,
                             g_DepthStencilFormat) != GFX_OK)
    return 0;
  return g_D3DCaps.VertexShaderVersion >= GfxVertexShaderVersion(2, 0) &&
                 g_D3DCaps.PixelShaderVersion >= GfxPixelShaderVersion(2, 0)
             ? 1
             : 0;
}

uint8_t IsShadowMapEnabled() { return g_bShadowMap; }
void SetShadowMapEnabled(uint8_t on) { g_bShadowMap = on; }

void ReleaseShadowMapTextures() {
  GfxSafeRelease(g_pShadowMapTex[0]);
  GfxSafeRelease(g_pShadowMapTex[1]);
  GfxSafeRelease(g_pShadowDepthTex);
}

int _G_InitShadowMapTextures() {
  Print(" _G_InitShadowMapTextures ...................1\n");
  ReleaseShadowMapTextures();
  // Both limits must reach 2048; a device allowing 4096 by 1024 gets the 1024 map.
  float size = g_D3DCaps.MaxTextureWidth >= 2048 && g_D3DCaps.MaxTextureHeight >= 2048 ? 2048.0f : 1024.0f;
  g_fShadowMapWidth = g_fShadowMapHeight = size;
  char line[96];
  std::snprintf(line, sizeof(line), " _G_InitShadowMapTextures ...................2[%.2f,%.2f]\n", g_fShadowMapWidth,
                g_fShadowMapHeight);
  Print(line);
  uint32_t w = uint32_t(g_fShadowMapWidth), h = uint32_t(g_fShadowMapHeight);
  for (GfxTexture*& slot : g_pShadowMapTex) {
    if (GfxCreateTexture(w, h, 1, GFX_USAGE_RENDERTARGET, GFX_FMT_R32F, GFX_POOL_DEFAULT, &slot) != GFX_OK) {
      slot = nullptr;
      return 0;
    }
    Print(" _G_InitShadowMapTextures ...................2-1\n");
  }
  Print(" _G_InitShadowMapTextures ...................3\n");
  if (GfxCreateTexture(w, h, 1, GFX_USAGE_DEPTHSTENCIL, g_DepthStencilFormat, GFX_POOL_DEFAULT, &g_pShadowDepthTex) !=
      GFX_OK) {
    g_pShadowDepthTex = nullptr;
    return 0;
  }
  Print(" _G_InitShadowMapTextures ...................4\n");
  return 1;
}

// Moves the eye by whole shadow-map texels across the light and by half units along it, so that
// shadow edges do not shimmer as the player walks. With a texel of 0.25, a move of 0.9 gives 3.6,
// truncated to 3 steps or 0.75; the remaining 0.15 is still in the difference on the next call.
Vec3 SnapShadowEye(const Vec3& playerEye) {
  Vec3 up{0.0f, 1.0f, 0.0f};
  Vec3 l = Vec3Normalize(SHADOW_LIGHT_OFFSET);
  // The light offset must not be parallel to the up vector, or this cross product is zero and
  // gives no axis.
  Vec3 r = Vec3Normalize(Vec3Cross(up, l));
  Vec3 u = Vec3Normalize(Vec3Cross(l, r));
  float tx = SHADOW_VIEW_SIZE / g_fShadowMapWidth, ty = SHADOW_VIEW_SIZE / g_fShadowMapHeight;
  Vec3 d = Vec3Subtract(playerEye, g_vShadowSnapPos);
  int i = Trunc(Vec3Dot(d, r) / tx);
  int j = Trunc(Vec3Dot(d, u) / ty);
  int k = Trunc(2.0f * Vec3Dot(d, l));
  Vec3 s = g_vShadowSnapPos;
  s = Vec3Add(s, Vec3Scale(r, float(i) * tx));
  s = Vec3Add(s, Vec3Scale(u, float(j) * ty));
  s = Vec3Add(s, Vec3Scale(l, float(k) * 0.5f));
  g_vShadowSnapPos = s;
  return s;
}

int SetLightWorldMatrix(const Mat4* world) {
  GfxEffect* e = g_bcDxEffectMgr.m_pShadowMapEffect;
  if (!e || !world) return 0;
  return e->SetMatrix("g_matLightWorld", world) == GFX_OK ? 1 : 0;
}

void SetLightWorldMatrixCallback(const Mat4* world) { SetLightWorldMatrix(world); }

int RenderShadowMapPass(float x, float y, float z, int flag) {
  GfxEffect* shadow = g_bcDxEffectMgr.m_pShadowMapEffect;
  GfxEffect* draw = g_bcDxEffectMgr.m_pDrawByShadowMapEffect;
  if (flag != 0 || !shadow || !draw) return 0;

  Vec3 eye = Vec3Add(Vec3{x, y, z}, SHADOW_LIGHT_OFFSET);
  Vec3 s = SnapShadowEye(eye);
  // Subtracting the same offset keeps the light direction fixed; only the position moves, in
  // snapped steps, and distance is the length of the offset.
  Vec3 t = Vec3Subtract(s, SHADOW_LIGHT_OFFSET);
  float distance = Vec3Length(Vec3Subtract(s, t));
  g_matLightView = MatrixLookAtLH(s, t, Vec3{0.0f, 1.0f, 0.0f});

  // The targets; what was bound before comes back at the end.
  GfxSurface *target = nullptr, *depth = nullptr, *oldTarget = nullptr, *oldDepth = nullptr;
  if (!g_pShadowMapTex[0] || !g_pShadowDepthTex || g_pShadowMapTex[0]->GetSurfaceLevel(0, &target) != GFX_OK ||
      g_pShadowDepthTex->GetSurfaceLevel(0, &depth) != GFX_OK) {
    GfxSafeRelease(target);
    GfxSafeRelease(depth);
    return 0;
  }
  GfxGetRenderTarget(&oldTarget);
  GfxGetDepthStencilSurface(&oldDepth);
  GfxSetRenderTarget(0, target);
  GfxSetDepthStencilSurface(depth);
  GfxViewport vp{0, 0, uint32_t(g_fShadowMapWidth), uint32_t(g_fShadowMapHeight), 0.0f, 1.0f};
  GfxSetViewport(&vp);
  // Full red is 1.0 in the one-channel target, the same far value the depth buffer is cleared to,
  // so texels that no caster covers hold the farthest value.
  GfxClearEx(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFFFF0000u, 1.0f, 0);
  GfxBeginScene(1);

  g_matLightProj =
      MatrixOrthoLH(SHADOW_VIEW_SIZE, SHADOW_VIEW_SIZE, distance - SHADOW_NEAR_BEFORE, distance + SHADOW_FAR_BEYOND);
  g_matLightViewProj = MatrixMultiply(g_matLightView, g_matLightProj);

  Mat4 identity;
  shadow->SetMatrix("g_matLightWorld", &identity);
  shadow->SetMatrix("g_matLightView", &g_matLightView);
  if (shadow->HasParameter("g_matLightWorldView")) shadow->SetMatrix("g_matLightWorldView", &g_matLightView);
  if (shadow->HasParameter("g_matLightProj")) shadow->SetMatrix("g_matLightProj", &g_matLightProj);
  shadow->SetMatrix("g_matLightViewProj", &g_matLightViewProj);
  Vec3 l = Vec3Normalize(SHADOW_LIGHT_OFFSET);
  Vec4 lightDir{l.x, l.y, l.z, 0.0f};
  draw->SetVector("g_diffLightDir", &lightDir);
  draw->SetVector("g_diffLightDirForUnit", &SHADOW_UNIT_LIGHT_DIR);
  SetStaticShadowCallback(&SetLightWorldMatrixCallback);

  // Casters are culled against a camera pulled back behind the game camera,
  // so that objects just outside the view still cast into it.
  Plane(*frustums)[6] = g_effectPassHooks.cullFrustums;
  Plane saved[3][6];
  if (frustums) {
    // sizeof(saved) covers all 18 planes, so the hook pointer must lead to three full frustums.
    // Nothing returns between here and the copy back, on which later culling against the normal
    // view depends.
    std::memcpy(saved, frustums, sizeof(saved));
    Vec3 n = Vec3Normalize(Vec3Subtract(g_bcCamera.m_vTarget, g_bcCamera.m_vEye));
    Vec3 back = Vec3Subtract(g_bcCamera.m_vEye, Vec3Scale(n, SHADOW_CULL_PULL_BACK));
    Mat4 view = MatrixLookAtLH(back, g_bcCamera.m_vTarget, Vec3{0.0f, 1.0f, 0.0f});
    float aspect = g_iScreenHeight ? float(g_iScreenWidth) / float(g_iScreenHeight) : 1.0f;
    Mat4 proj = MatrixPerspectiveFovLH(SHADOW_CULL_FOV, aspect, SHADOW_CULL_NEAR, SHADOW_CULL_FAR);
    for (int i = 0; i < 3; ++i) ExtractFrustumPlanesFromMatrices(frustums[i], view, proj);
  }

  Mat4 bias;
  // Takes clip coordinates to texture coordinates: x from -1..1 to 0..1, and y turned over, so
  // that y = 1 lands at 0. The added half texel, 0.5/1024 on the smaller map, aims at texel
  // centres. Elements not set here keep the default of Mat4.
  bias.m[0][0] = 0.5f;
  bias.m[1][1] = -0.5f;
  bias.m[3][0] = 0.5f + 0.5f / g_fShadowMapWidth;
  bias.m[3][1] = 0.5f + 0.5f / g_fShadowMapHeight;
  g_matShadowTexProj = MatrixMultiply(g_matLightViewProj, bias);

  GfxTechnique t0 = shadow->GetTechniqueByName("techShadowMap0");
  GfxTechnique t1 = shadow->GetTechniqueByName("techShadowMap1");
  GfxTechnique tAlpha = shadow->GetTechniqueByName("techShadowMapAlpha");
  GfxTechnique tUnit = shadow->GetTechniqueByName("techUnitMakeShadowMap");
  GfxSetAlphaTestEnable(0, 0);
  GfxSetNoBlending();
  GfxSetFogEnable(0, 0);
  GfxSetLighting(0, 0);
  GfxSetCullMode(GFX_CULL_CCW, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);

  // With shadow mode 0 or a technique missing, the map has still been cleared and the pass still
  // answers 1, leaving an empty map.
  if (g_clientOptions.m_iShadowMode != 0 && t0 && t1 && tAlpha && tUnit) {
    const EffectPassHooks& h = g_effectPassHooks;
    if (h.drawShadowCasters)
      h.drawShadowCasters(x, y, z, shadow, t0, t1, tAlpha, SHADOW_TERRAIN_RANGE_MIN, SHADOW_TERRAIN_RANGE_MAX);
    if (h.drawAlphaShadowCasters) h.drawAlphaShadowCasters(x, y, z, shadow, tAlpha);
    if (h.drawShadowMapCasters) h.drawShadowMapCasters(shadow, tUnit, SHADOW_UNIT_RANGE_MIN, SHADOW_UNIT_RANGE_MAX);
  }

  GfxEndScene();
  if (oldTarget) GfxSetRenderTarget(0, oldTarget);
  GfxSetDepthStencilSurface(oldDepth);
  if (frustums) std::memcpy(frustums, saved, sizeof(saved));
  GfxSafeRelease(target);
  GfxSafeRelease(depth);
  GfxSafeRelease(oldTarget);
  GfxSafeRelease(oldDepth);
  return 1;
}
