/*
 * Stands between the drawing code and the global graphics device, dropping state changes that
 * would repeat the last value sent. A cached setter compares its value with a file-local table,
 * stores the new one and then calls the device. The forwarding wrappers skip that table and turn a
 * null device into an error result. Draw calls also feed three counters, and a screenshot routine
 * writes the front buffer to a file.
 */
#include "engine/device/render_state_cache.h"

#include <algorithm>
#include <cstring>

#include "engine/device/graphics_device.h"
#include "platform/file/file_system.h"
#include "platform/gfx/gfx_surface_file.h"

uint32_t g_iDrawPrimitiveCalls = 0;
uint32_t g_iDrawIndexedPrimitiveCalls = 0;
uint32_t g_iPrimitivesDrawn = 0;

namespace {
// The cache's starting values; not all of them are the device's defaults.
struct RenderStateCache {
  // Indexed directly by the state's enum value. Entries are raw 32-bit words, so fog distances sit
  // here as float bit patterns, and a state the constructor does not list starts at 0.
  uint32_t values[GFX_RS_COUNT] = {};
  RenderStateCache() {
    values[GFX_RS_SHADEMODE] = GFX_SHADE_GOURAUD;
    values[GFX_RS_LIGHTING] = 0;
    values[GFX_RS_SPECULARENABLE] = 0;
    values[GFX_RS_NORMALIZENORMALS] = 0;
    values[GFX_RS_ZENABLE] = 1;
    values[GFX_RS_ZWRITEENABLE] = 1;
    values[GFX_RS_DIFFUSEMATERIALSOURCE] = 0;
    values[GFX_RS_ALPHATESTENABLE] = 0;
    values[GFX_RS_ALPHAREF] = 0;
    values[GFX_RS_ALPHAFUNC] = 0;
    values[GFX_RS_ALPHABLENDENABLE] = 0;
    values[GFX_RS_SRCBLEND] = GFX_BLEND_ONE;
    values[GFX_RS_DESTBLEND] = GFX_BLEND_ZERO;
    values[GFX_RS_CULLMODE] = GFX_CULL_CCW;
    // Fog counts as already on: GfxSetFogEnable(1, 0) on a fresh cache finds 1 and makes no device
    // call.
    values[GFX_RS_FOGENABLE] = 1;
    values[GFX_RS_FOGTABLEMODE] = GFX_FOG_EXP;
    values[GFX_RS_FOGVERTEXMODE] = GFX_FOG_NONE;
    values[GFX_RS_FOGSTART] = 0;  // 0.0f
    values[GFX_RS_FOGEND] = 0;    // 0.0f
    values[GFX_RS_FOGCOLOR] = 0;
    values[GFX_RS_TEXTUREFACTOR] = 0;
  }
};

// One texture stage's last values. The texture pointer is only compared and passed on, never
// dereferenced here, and the cache takes no reference to it.
struct StageCache {
  GfxTexture* texture = nullptr;
  uint32_t values[GFX_TSS_COUNT] = {};
};

// Only stage 0 is given starting values; later stages stay at null and 0. So
// GfxSetTexCoordIndex(1, 0, 0) on a fresh cache sends nothing.
struct StageCaches {
  StageCache stages[GFX_MAX_STAGES];
  StageCaches() {
    auto& s0 = stages[0].values;
    s0[GFX_TSS_COLOROP] = GFX_TOP_SELECTARG1;
    s0[GFX_TSS_COLORARG1] = GFX_TA_TEXTURE;
    s0[GFX_TSS_COLORARG2] = GFX_TA_TEXTURE;
    s0[GFX_TSS_ALPHAOP] = GFX_TOP_SELECTARG1;
    s0[GFX_TSS_ALPHAARG1] = GFX_TA_TEXTURE;
    s0[GFX_TSS_ALPHAARG2] = GFX_TA_TEXTURE;
  }
};

RenderStateCache g_rsCache;
StageCaches g_stageCache;

void CachedRenderState(GfxRenderState state, uint32_t value, int force) {
  // Leaving before the table is touched matters: a value recorded without a device would cause the
  // same call to be skipped once one exists.
  if (!g_pD3DDevice) return;
  if (!force && g_rsCache.values[state] == value) return;
  // The device's result is not looked at, so the table holds the last value requested, whether or
  // not the device accepted it.
  g_rsCache.values[state] = value;
  g_pD3DDevice->SetRenderState(state, value);
}

// Fog distances compare as floats, so 0.0 and -0.0 are one value.
void CachedFloatState(GfxRenderState state, float value, int force) {
  if (!g_pD3DDevice) return;
  float cached;
  std::memcpy(&cached, &g_rsCache.values[state], 4);
  // With 0.0 cached, an unforced -0.0 is skipped, while a forced one is stored and sent as
  // 0x80000000. A NaN never equals itself, so it is sent every time.
  if (!force && cached == value) return;
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  g_rsCache.values[state] = bits;
  g_pD3DDevice->SetRenderState(state, bits);
}

void CachedStageState(uint32_t stage, GfxTextureStageState type, uint32_t value, int force) {
  if (!g_pD3DDevice) return;
  // A reference, so the comparison and the store below use the same slot. The stage must be below
  // GFX_MAX_STAGES because the index is not checked.
  uint32_t& cached = g_stageCache.stages[stage].values[type];
  if (!force && cached == value) return;
  cached = value;
  g_pD3DDevice->SetTextureStageState(stage, type, value);
}

GfxResult NoDevice() { return GFX_ERR_INVALIDCALL; }
}  // namespace

void GfxSetShadeMode(uint32_t v, int f) { CachedRenderState(GFX_RS_SHADEMODE, v, f); }
void GfxSetLighting(uint32_t v, int f) { CachedRenderState(GFX_RS_LIGHTING, v, f); }
void GfxSetSpecularEnable(uint32_t v, int f) { CachedRenderState(GFX_RS_SPECULARENABLE, v, f); }
void GfxSetNormalizeNormals(uint32_t v, int f) { CachedRenderState(GFX_RS_NORMALIZENORMALS, v, f); }
void GfxSetZEnable(uint32_t v, int f) { CachedRenderState(GFX_RS_ZENABLE, v, f); }
void GfxSetZWriteEnable(uint32_t v, int f) { CachedRenderState(GFX_RS_ZWRITEENABLE, v, f); }
void GfxSetDiffuseMaterialSource(uint32_t v, int f) { CachedRenderState(GFX_RS_DIFFUSEMATERIALSOURCE, v, f); }
void GfxSetAlphaTestEnable(uint32_t v, int f) { CachedRenderState(GFX_RS_ALPHATESTENABLE, v, f); }
void GfxSetAlphaRef(uint32_t v, int f) { CachedRenderState(GFX_RS_ALPHAREF, v, f); }
void GfxSetAlphaFunc(uint32_t v, int f) { CachedRenderState(GFX_RS_ALPHAFUNC, v, f); }
void GfxSetAlphaBlendEnable(uint32_t v, int f) { CachedRenderState(GFX_RS_ALPHABLENDENABLE, v, f); }
void GfxSetSrcBlend(uint32_t v, int f) { CachedRenderState(GFX_RS_SRCBLEND, v, f); }
void GfxSetDestBlend(uint32_t v, int f) { CachedRenderState(GFX_RS_DESTBLEND, v, f); }
void GfxSetCullMode(uint32_t v, int f) { CachedRenderState(GFX_RS_CULLMODE, v, f); }
void GfxSetFogEnable(uint32_t v, int f) { CachedRenderState(GFX_RS_FOGENABLE, v, f); }
void GfxSetFogTableMode(uint32_t v, int f) { CachedRenderState(GFX_RS_FOGTABLEMODE, v, f); }
void GfxSetFogVertexMode(uint32_t v, int f) { CachedRenderState(GFX_RS_FOGVERTEXMODE, v, f); }
// Fog distances need the float helper; CachedRenderState would convert 1.5f to the integer 1
// instead of keeping its bits.
void GfxSetFogStart(float v, int f) { CachedFloatState(GFX_RS_FOGSTART, v, f); }
void GfxSetFogEnd(float v, int f) { CachedFloatState(GFX_RS_FOGEND, v, f); }
void GfxSetFogColor(uint32_t v, int f) { CachedRenderState(GFX_RS_FOGCOLOR, v, f); }
void GfxSetTextureFactor(uint32_t v, int f) { CachedRenderState(GFX_RS_TEXTUREFACTOR, v, f); }

void GfxSetTexture(uint32_t stage, GfxTexture* texture, int force) {
  if (!g_pD3DDevice) return;
  // Null is an ordinary value here. Since the table starts with null, GfxSetTexture(0, nullptr, 0)
  // on a fresh cache is skipped.
  GfxTexture*& cached = g_stageCache.stages[stage].texture;
  if (!force && cached == texture) return;
  cached = texture;
  g_pD3DDevice->SetTexture(stage, texture);
}

void GfxSetColorOp(uint32_t s, uint32_t v, int f) { CachedStageState(s, GFX_TSS_COLOROP, v, f); }
void GfxSetColorArg1(uint32_t s, uint32_t v, int f) { CachedStageState(s, GFX_TSS_COLORARG1, v, f); }
void GfxSetColorArg2(uint32_t s, uint32_t v, int f) { CachedStageState(s, GFX_TSS_COLORARG2, v, f); }
void GfxSetAlphaOp(uint32_t s, uint32_t v, int f) { CachedStageState(s, GFX_TSS_ALPHAOP, v, f); }
void GfxSetAlphaArg1(uint32_t s, uint32_t v, int f) { CachedStageState(s, GFX_TSS_ALPHAARG1, v, f); }
void GfxSetAlphaArg2(uint32_t s, uint32_t v, int f) { CachedStageState(s, GFX_TSS_ALPHAARG2, v, f); }
void GfxSetTexCoordIndex(uint32_t s, uint32_t v, int f) { CachedStageState(s, GFX_TSS_TEXCOORDINDEX, v, f); }
void GfxSetTextureTransformFlags(uint32_t s, uint32_t v, int f) {
  CachedStageState(s, GFX_TSS_TEXTURETRANSFORMFLAGS, v, f);
}

// These five setters drop the device's result as well as the flag, and every call reaches the
// device when there is one.
void GfxSetMagFilter(uint32_t s, uint32_t v, int) { GfxSetSamplerState(s, GFX_SAMP_MAGFILTER, v); }
void GfxSetMinFilter(uint32_t s, uint32_t v, int) { GfxSetSamplerState(s, GFX_SAMP_MINFILTER, v); }
void GfxSetMipFilter(uint32_t s, uint32_t v, int) { GfxSetSamplerState(s, GFX_SAMP_MIPFILTER, v); }
void GfxSetAddressU(uint32_t s, uint32_t v, int) { GfxSetSamplerState(s, GFX_SAMP_ADDRESSU, v); }
void GfxSetAddressV(uint32_t s, uint32_t v, int) { GfxSetSamplerState(s, GFX_SAMP_ADDRESSV, v); }

// Expands to a whole return statement, so nothing after it in a function would run. The call's
// arguments are evaluated only when the device exists.
#define GFX_FORWARD(call) return g_pD3DDevice ? g_pD3DDevice->call : NoDevice()

// Goes past the table. After GfxSetRenderState(GFX_RS_ZENABLE, 0) a fresh cache still holds 1, so
// GfxSetZEnable(1, 0) is skipped and the device keeps 0 unless force is passed.
GfxResult GfxSetRenderState(GfxRenderState s, uint32_t v) { GFX_FORWARD(SetRenderState(s, v)); }
GfxResult GfxSetTextureStageState(uint32_t st, GfxTextureStageState t, uint32_t v) {
  GFX_FORWARD(SetTextureStageState(st, t, v));
}
// Without a device *v is left unwritten, so the result must be checked before the value is used.
// The same holds for the other forwarded getters below.
GfxResult GfxGetTextureStageState(uint32_t st, GfxTextureStageState t, uint32_t* v) {
  GFX_FORWARD(GetTextureStageState(st, t, v));
}
GfxResult GfxSetSamplerState(uint32_t st, GfxSamplerState t, uint32_t v) { GFX_FORWARD(SetSamplerState(st, t, v)); }
GfxResult GfxSetTransform(GfxTransformState s, const Mat4* m) { GFX_FORWARD(SetTransform(s, m)); }
GfxResult GfxGetTransform(GfxTransformState s, Mat4* m) { GFX_FORWARD(GetTransform(s, m)); }
GfxResult GfxSetMaterial(const GfxMaterial* m) { GFX_FORWARD(SetMaterial(m)); }
GfxResult GfxSetLight(uint32_t i, const GfxLight* l) { GFX_FORWARD(SetLight(i, l)); }
GfxResult GfxLightEnable(uint32_t i, int on) { GFX_FORWARD(LightEnable(i, on)); }
GfxResult GfxSetViewport(const GfxViewport* v) { GFX_FORWARD(SetViewport(v)); }
GfxResult GfxClearEx(uint32_t n, const GfxRect* r, uint32_t fl, uint32_t c, float z, uint32_t s) {
  GFX_FORWARD(Clear(n, r, fl, c, z, s));
}
GfxResult GfxGetRenderTarget(GfxSurface** s) { GFX_FORWARD(GetRenderTarget(0, s)); }
GfxResult GfxSetRenderTarget(uint32_t i, GfxSurface* s) { GFX_FORWARD(SetRenderTarget(i, s)); }
GfxResult GfxGetDepthStencilSurface(GfxSurface** s) { GFX_FORWARD(GetDepthStencilSurface(s)); }
GfxResult GfxSetDepthStencilSurface(GfxSurface* s) { GFX_FORWARD(SetDepthStencilSurface(s)); }
GfxResult GfxGetBackBuffer(uint32_t i, uint32_t t, GfxSurface** s) { GFX_FORWARD(GetBackBuffer(0, i, t, s)); }
GfxResult GfxGetRenderTargetData(GfxSurface* rt, GfxSurface* dst) { GFX_FORWARD(GetRenderTargetData(rt, dst)); }
GfxResult GfxUpdateSurface(GfxSurface* src, const GfxRect* r, GfxSurface* dst, const GfxPoint* p) {
  GFX_FORWARD(UpdateSurface(src, r, dst, p));
}
GfxResult GfxSetStreamSource(uint32_t st, GfxVertexBuffer* b, uint32_t off, uint32_t stride) {
  GFX_FORWARD(SetStreamSource(st, b, off, stride));
}
GfxResult GfxSetIndices(GfxIndexBuffer* b) { GFX_FORWARD(SetIndices(b)); }
GfxResult GfxSetFVF(uint32_t fvf) { GFX_FORWARD(SetFVF(fvf)); }
GfxResult GfxSetVertexShader(void* sh) { GFX_FORWARD(SetVertexShader(sh)); }
GfxResult GfxCreateTexture(uint32_t w, uint32_t h, uint32_t l, uint32_t u, GfxFormat f, GfxPool p, GfxTexture** t) {
  GFX_FORWARD(CreateTexture(w, h, l, u, f, p, t));
}
GfxResult GfxCreateVertexBuffer(uint32_t len, uint32_t u, uint32_t fvf, GfxPool p, GfxVertexBuffer** b) {
  GFX_FORWARD(CreateVertexBuffer(len, u, fvf, p, b));
}
GfxResult GfxCreateIndexBuffer(uint32_t len, uint32_t u, GfxFormat f, GfxPool p, GfxIndexBuffer** b) {
  GFX_FORWARD(CreateIndexBuffer(len, u, f, p, b));
}
int GfxMakeWriteOnlyVertexBuffer(uint32_t bytes, uint32_t fvf, GfxVertexBuffer** out) {
  // The result is tested first, so *out is read only after a successful create. A missing device
  // also ends in 0 with *out null; out itself must not be null.
  if (GfxCreateVertexBuffer(bytes, GFX_USAGE_WRITEONLY, fvf, GFX_POOL_SYSTEMMEM, out) != GFX_OK || *out == nullptr) {
    *out = nullptr;
    return 0;
  }
  return 1;
}
int GfxMakeWriteOnlyIndexBuffer(uint32_t bytes, GfxIndexBuffer** out) {
  // The size is in bytes, not indices: 300 indices of 16 bits need 600.
  if (GfxCreateIndexBuffer(bytes, GFX_USAGE_WRITEONLY, GFX_FMT_INDEX16, GFX_POOL_SYSTEMMEM, out) != GFX_OK ||
      *out == nullptr) {
    *out = nullptr;
    return 0;
  }
  return 1;
}
int GfxShowCursor(int show) { return g_pD3DDevice ? g_pD3DDevice->ShowCursor(show) : 0; }
GfxResult GfxSetCursorProperties(uint32_t x, uint32_t y, GfxSurface* s) { GFX_FORWARD(SetCursorProperties(x, y, s)); }
void GfxSetGammaRamp(uint32_t flags, const GfxGammaRamp* ramp) {
  if (g_pD3DDevice) g_pD3DDevice->SetGammaRamp(0, flags, ramp);
}
void GfxGetGammaRamp(GfxGammaRamp* ramp) {
  if (g_pD3DDevice) g_pD3DDevice->GetGammaRamp(0, ramp);
}
GfxResult GfxGetModeInfo(uint32_t adapter, GfxFormat format, uint32_t index, GfxDisplayMode* mode) {
  // Asks the api object rather than the device, so it does not depend on a device having been
  // created.
  return g_pDirect3D ? g_pDirect3D->EnumAdapterModes(adapter, format, index, mode) : NoDevice();
}
GfxResult GfxCheckDeviceMultiSampleType(uint32_t adapter, GfxDevType type, GfxFormat format, int windowed,
                                        uint32_t msType, uint32_t* quality) {
  return g_pDirect3D ? g_pDirect3D->CheckDeviceMultiSampleType(adapter, type, format, windowed, msType, quality)
                     : NoDevice();
}

#undef GFX_FORWARD

GfxResult GfxCreateTexture(uint32_t w, uint32_t h, uint32_t l, uint32_t u, GfxFormat f, GfxPool p, GfxTexture** t,
                           GfxDevice* device) {
  // Uses only the device it is given; a null one yields the error and does not fall back to
  // g_pD3DDevice.
  return device ? device->CreateTexture(w, h, l, u, f, p, t) : NoDevice();
}
GfxResult GfxSetStreamSource(uint32_t st, GfxVertexBuffer* b, uint32_t off, uint32_t stride, GfxDevice* device) {
  return device ? device->SetStreamSource(st, b, off, stride) : NoDevice();
}
GfxResult GfxSetFVF(uint32_t fvf, GfxDevice* device) { return device ? device->SetFVF(fvf) : NoDevice(); }
GfxResult GfxSetVertexShader(void* sh, GfxDevice* device) { return device ? device->SetVertexShader(sh) : NoDevice(); }

GfxResult GfxDrawPrimitive(GfxPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
  // Counted before the device check, so calls that fail or find no device are included. Two calls
  // of 100 primitives add 200 here and 2 to the call counter.
  g_iPrimitivesDrawn += primitiveCount;
  ++g_iDrawPrimitiveCalls;
  return g_pD3DDevice ? g_pD3DDevice->DrawPrimitive(type, startVertex, primitiveCount) : NoDevice();
}

GfxResult GfxDrawIndexedPrimitive(GfxPrimitiveType type, int32_t baseVertexIndex, uint32_t minIndex,
                                  uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) {
  g_iPrimitivesDrawn += primitiveCount;
  ++g_iDrawIndexedPrimitiveCalls;
  return g_pD3DDevice ? g_pD3DDevice->DrawIndexedPrimitive(type, baseVertexIndex, minIndex, numVertices, startIndex,
                                                           primitiveCount)
                      : NoDevice();
}

uint32_t GfxGetDrawPrimitiveCalls() { return g_iDrawPrimitiveCalls; }
uint32_t GfxGetDrawIndexedPrimitiveCalls() { return g_iDrawIndexedPrimitiveCalls; }
uint32_t GfxGetPrimitivesDrawn() { return g_iPrimitivesDrawn; }

int GfxSaveScreenshot(const char* path) {
  if (!g_pD3DDevice || !path) return 0;
  // Our device's front buffer holds the window's picture (not the whole
  // desktop), so the client rectangle starts at its origin.
  GfxSurface* back = nullptr;
  // The back buffer is fetched only for its dimensions. GetDesc puts them in desc, so the surface
  // can be released at once, before the next early return.
  if (g_pD3DDevice->GetBackBuffer(0, 0, GFX_BACKBUFFER_TYPE_MONO, &back) != GFX_OK) return 0;
  GfxSurfaceDesc desc;
  back->GetDesc(&desc);
  back->Release();
  GfxSurface* shot = nullptr;
  // Made as large as the back buffer, not the client area; the crop happens when saving.
  if (g_pD3DDevice->CreateOffscreenPlainSurface(desc.Width, desc.Height, GFX_FMT_A8R8G8B8, GFX_POOL_SCRATCH, &shot) !=
      GFX_OK)
    return 0;
  g_pD3DDevice->GetFrontBufferData(0, shot);
  // Preset to the full size, which stands if the size query leaves them alone.
  uint32_t cw = desc.Width, ch = desc.Height;
  g_pD3DDevice->GetWindowClientSize(&cw, &ch);
  // Clamped so the rectangle never exceeds the surface: an 800 by 600 back buffer with a 1024 by
  // 500 client area gives 0, 0, 800, 500.
  GfxRect rect{0, 0, int32_t(std::min(cw, desc.Width)), int32_t(std::min(ch, desc.Height))};
  // A file that could not be written is a failed screenshot, not a taken
  // one.
  GfxResult saved = GfxSaveSurfaceToBmpFile(PlatResolvePath(path).c_str(), shot, &rect);
  shot->Release();
  return saved == GFX_OK ? 1 : 0;
}

void GfxSetBlending(uint32_t srcBlend, uint32_t destBlend) {
  // Each of the three states is compared on its own. On a fresh cache
  // GfxSetBlending(GFX_BLEND_ONE, GFX_BLEND_ONE) sends the enable and the destination factor but
  // skips the source factor, which is already one.
  GfxSetAlphaBlendEnable(1, 0);
  GfxSetSrcBlend(srcBlend, 0);
  GfxSetDestBlend(destBlend, 0);
}

void GfxSetNoBlending() {
  GfxSetAlphaBlendEnable(0, 0);
  GfxSetSrcBlend(GFX_BLEND_ONE, 0);
  GfxSetDestBlend(GFX_BLEND_ZERO, 0);
}

void GfxResetStateCache() {
  // Only the tables change; no device call is made. If a device with lighting on stays in use, the
  // table now says 0 and GfxSetLighting(0, 0) is skipped, so force is needed there.
  g_rsCache = RenderStateCache();
  g_stageCache = StageCaches();
}
