// Device state for all drawing code. The states that change most often go
// through setters taking (value, force) that remember the last value sent
// and skip the device call when it is set again unforced; the rest are plain
// wrappers that make the one device reachable without passing it around.
// The draw wrappers count the frame's draw calls and primitives.
//
// The cache is not tied to the device: it starts from its own values, a
// reset does not clear it, and it does not see state changed behind it, so
// code following such a change sets its states with force.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"

extern uint32_t g_iDrawPrimitiveCalls;
extern uint32_t g_iDrawIndexedPrimitiveCalls;
extern uint32_t g_iPrimitivesDrawn;

// Puts the cached values back to the ones a process starts with (for a new
// device that must be set as at start-up, whatever an earlier one was sent).
void GfxResetStateCache();

// Cached render states.
void GfxSetShadeMode(uint32_t value, int force);
void GfxSetLighting(uint32_t value, int force);
void GfxSetSpecularEnable(uint32_t value, int force);
void GfxSetNormalizeNormals(uint32_t value, int force);
void GfxSetZEnable(uint32_t value, int force);
void GfxSetZWriteEnable(uint32_t value, int force);
void GfxSetDiffuseMaterialSource(uint32_t value, int force);
void GfxSetAlphaTestEnable(uint32_t value, int force);
void GfxSetAlphaRef(uint32_t value, int force);
void GfxSetAlphaFunc(uint32_t value, int force);
void GfxSetAlphaBlendEnable(uint32_t value, int force);
void GfxSetSrcBlend(uint32_t value, int force);
void GfxSetDestBlend(uint32_t value, int force);
void GfxSetCullMode(uint32_t value, int force);
void GfxSetFogEnable(uint32_t value, int force);
void GfxSetFogTableMode(uint32_t value, int force);
void GfxSetFogVertexMode(uint32_t value, int force);
void GfxSetFogStart(float value, int force);
void GfxSetFogEnd(float value, int force);
void GfxSetFogColor(uint32_t value, int force);
void GfxSetTextureFactor(uint32_t value, int force);

// Cached per-stage states; stage 0 to 7 (the caller keeps to that range).
void GfxSetTexture(uint32_t stage, GfxTexture* texture, int force);
void GfxSetColorOp(uint32_t stage, uint32_t value, int force);
void GfxSetColorArg1(uint32_t stage, uint32_t value, int force);
void GfxSetColorArg2(uint32_t stage, uint32_t value, int force);
void GfxSetAlphaOp(uint32_t stage, uint32_t value, int force);
void GfxSetAlphaArg1(uint32_t stage, uint32_t value, int force);
void GfxSetAlphaArg2(uint32_t stage, uint32_t value, int force);
void GfxSetTexCoordIndex(uint32_t stage, uint32_t value, int force);
void GfxSetTextureTransformFlags(uint32_t stage, uint32_t value, int force);

// One stage's combiner in one call, through the cached setters above (not
// forced): the operation, then its first and, when given, second argument.
inline constexpr uint32_t GFX_STAGE_ARG_KEEP = 0xFFFFFFFFu;
inline void GfxSetColorStage(uint32_t stage, uint32_t op, uint32_t arg1, uint32_t arg2 = GFX_STAGE_ARG_KEEP) {
  GfxSetColorOp(stage, op, 0);
  GfxSetColorArg1(stage, arg1, 0);
  if (arg2 != GFX_STAGE_ARG_KEEP) GfxSetColorArg2(stage, arg2, 0);
}
inline void GfxSetAlphaStage(uint32_t stage, uint32_t op, uint32_t arg1, uint32_t arg2 = GFX_STAGE_ARG_KEEP) {
  GfxSetAlphaOp(stage, op, 0);
  GfxSetAlphaArg1(stage, arg1, 0);
  if (arg2 != GFX_STAGE_ARG_KEEP) GfxSetAlphaArg2(stage, arg2, 0);
}
// Alpha blending on with the two blend factors (not forced).
void GfxSetBlending(uint32_t srcBlend, uint32_t destBlend);
// Alpha blending off with the factors back to one and zero (not forced).
void GfxSetNoBlending();

// Sampler states are never cached; the third argument is ignored (callers
// pass their force flag there).
void GfxSetMagFilter(uint32_t stage, uint32_t value, int ignored);
void GfxSetMinFilter(uint32_t stage, uint32_t value, int ignored);
void GfxSetMipFilter(uint32_t stage, uint32_t value, int ignored);
void GfxSetAddressU(uint32_t stage, uint32_t value, int ignored);
void GfxSetAddressV(uint32_t stage, uint32_t value, int ignored);

// Uncached wrappers on the program's device.
GfxResult GfxSetRenderState(GfxRenderState state, uint32_t value);
GfxResult GfxSetTextureStageState(uint32_t stage, GfxTextureStageState type, uint32_t value);
GfxResult GfxGetTextureStageState(uint32_t stage, GfxTextureStageState type, uint32_t* value);
GfxResult GfxSetSamplerState(uint32_t stage, GfxSamplerState type, uint32_t value);
GfxResult GfxSetTransform(GfxTransformState state, const Mat4* matrix);
GfxResult GfxGetTransform(GfxTransformState state, Mat4* matrix);
GfxResult GfxSetMaterial(const GfxMaterial* material);
GfxResult GfxSetLight(uint32_t index, const GfxLight* light);
GfxResult GfxLightEnable(uint32_t index, int on);
GfxResult GfxSetViewport(const GfxViewport* viewport);
GfxResult GfxClearEx(uint32_t count, const GfxRect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil);
GfxResult GfxGetRenderTarget(GfxSurface** surface);
GfxResult GfxSetRenderTarget(uint32_t index, GfxSurface* surface);
GfxResult GfxGetDepthStencilSurface(GfxSurface** surface);
GfxResult GfxSetDepthStencilSurface(GfxSurface* surface);
GfxResult GfxGetBackBuffer(uint32_t index, uint32_t type, GfxSurface** surface);
GfxResult GfxGetRenderTargetData(GfxSurface* renderTarget, GfxSurface* systemMemorySurface);
GfxResult GfxUpdateSurface(GfxSurface* source, const GfxRect* sourceRect, GfxSurface* dest, const GfxPoint* destPoint);
GfxResult GfxSetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t offset, uint32_t stride);
GfxResult GfxSetIndices(GfxIndexBuffer* buffer);
GfxResult GfxSetFVF(uint32_t fvf);
GfxResult GfxSetVertexShader(void* shader);
GfxResult GfxCreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, GfxFormat format,
                           GfxPool pool, GfxTexture** texture);
GfxResult GfxCreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool, GfxVertexBuffer** buffer);
GfxResult GfxCreateIndexBuffer(uint32_t length, uint32_t usage, GfxFormat format, GfxPool pool,
                               GfxIndexBuffer** buffer);
// A write-only buffer in system memory (16-bit indices for an index
// buffer): 1 when made, else 0 with *buffer null.
int GfxMakeWriteOnlyVertexBuffer(uint32_t bytes, uint32_t fvf, GfxVertexBuffer** buffer);
int GfxMakeWriteOnlyIndexBuffer(uint32_t bytes, GfxIndexBuffer** buffer);
int GfxShowCursor(int show);
GfxResult GfxSetCursorProperties(uint32_t x, uint32_t y, GfxSurface* surface);
void GfxSetGammaRamp(uint32_t flags, const GfxGammaRamp* ramp);
void GfxGetGammaRamp(GfxGammaRamp* ramp);
GfxResult GfxGetModeInfo(uint32_t adapter, GfxFormat format, uint32_t modeIndex, GfxDisplayMode* mode);
GfxResult GfxCheckDeviceMultiSampleType(uint32_t adapter, GfxDevType type, GfxFormat format, int windowed,
                                        uint32_t multiSampleType, uint32_t* qualityLevels);

// The same four calls on a device the caller names (the text drawing passes
// its own).
GfxResult GfxCreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, GfxFormat format,
                           GfxPool pool, GfxTexture** texture, GfxDevice* device);
GfxResult GfxSetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t offset, uint32_t stride,
                             GfxDevice* device);
GfxResult GfxSetFVF(uint32_t fvf, GfxDevice* device);
GfxResult GfxSetVertexShader(void* shader, GfxDevice* device);

// Counted drawing.
GfxResult GfxDrawPrimitive(GfxPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount);
GfxResult GfxDrawIndexedPrimitive(GfxPrimitiveType type, int32_t baseVertexIndex, uint32_t minIndex,
                                  uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount);
uint32_t GfxGetDrawPrimitiveCalls();
uint32_t GfxGetDrawIndexedPrimitiveCalls();
uint32_t GfxGetPrimitivesDrawn();

// Saves the window's picture as a BMP file (path in the game's form).
int GfxSaveScreenshot(const char* path);
