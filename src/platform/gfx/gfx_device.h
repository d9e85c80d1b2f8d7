// The graphics device the engine draws through: a fixed-function device with
// render states, texture stages, samplers, transforms, lights, material,
// fog, vertex formats, buffers, textures, render targets, clear, present,
// reset and device loss. Two back ends implement it: OpenGL
// (gfx_gl_device.h) and a recording null device for tests
// (gfx_null_device.h).
//
// Resources are reference counted: the creator holds one reference and
// gives it up with Release(); getters that hand out a surface (back buffer,
// render target, texture level) add one. A texture's level surfaces share
// the texture's count.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/gfx/gfx_types.h"

class GfxDevice;
class GfxEffect;

class GfxResource {
 public:
  virtual ~GfxResource() = default;
  virtual uint32_t AddRef() { return ++m_iRefCount; }
  // Drops one reference and deletes the resource at zero; answers the count
  // left.
  virtual uint32_t Release();
  virtual uint32_t GetRefCount() const { return m_iRefCount; }

 protected:
  std::atomic<uint32_t> m_iRefCount{1};
};

class GfxSurface : public GfxResource {
 public:
  virtual GfxResult GetDesc(GfxSurfaceDesc* desc) = 0;
  // rect null locks the whole surface.
  virtual GfxResult LockRect(GfxLockedRect* locked, const GfxRect* rect, uint32_t flags) = 0;
  virtual GfxResult UnlockRect() = 0;
};

class GfxTexture : public GfxResource {
 public:
  virtual uint32_t GetLevelCount() = 0;
  virtual GfxResult GetLevelDesc(uint32_t level, GfxSurfaceDesc* desc) = 0;
  virtual GfxResult LockRect(uint32_t level, GfxLockedRect* locked, const GfxRect* rect, uint32_t flags) = 0;
  virtual GfxResult UnlockRect(uint32_t level) = 0;
  // The surface of one level (adds a reference the caller releases).
  virtual GfxResult GetSurfaceLevel(uint32_t level, GfxSurface** surface) = 0;
  // Fills the lower levels from level 0 (box filter) for textures created
  // with GFX_USAGE_AUTOGENMIPMAP or a full chain.
  virtual void GenerateMipSubLevels() = 0;
};

class GfxVertexBuffer : public GfxResource {
 public:
  virtual GfxResult GetDesc(GfxBufferDesc* desc) = 0;
  // offset and size 0 lock the whole buffer.
  virtual GfxResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
  virtual GfxResult Unlock() = 0;
};

class GfxIndexBuffer : public GfxResource {
 public:
  virtual GfxResult GetDesc(GfxBufferDesc* desc) = 0;
  virtual GfxResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
  virtual GfxResult Unlock() = 0;
};

class GfxDevice : public GfxResource {
 public:
  // Device state and loss.
  virtual GfxResult TestCooperativeLevel() = 0;
  virtual GfxResult Reset(GfxPresentParams* params) = 0;
  virtual GfxResult Present(const GfxRect* src, const GfxRect* dst, void* overrideWindow, const void* dirtyRegion) = 0;
  virtual GfxResult GetDeviceCaps(GfxCaps* caps) = 0;
  virtual GfxResult GetDisplayMode(uint32_t swapChain, GfxDisplayMode* mode) = 0;
  virtual GfxResult GetCreationParameters(GfxPresentParams* params) = 0;
  virtual GfxResult BeginScene() = 0;
  virtual GfxResult EndScene() = 0;
  virtual GfxResult Clear(uint32_t count, const GfxRect* rects, uint32_t flags, uint32_t color, float z,
                          uint32_t stencil) = 0;

  // Window mode of the device's window: style, size and full-screen switch
  // for a mode change (the window itself belongs to the window layer; the
  // device knows how its back end puts it on screen).
  virtual GfxResult SetWindowMode(uint32_t width, uint32_t height, int windowed) = 0;
  // Client size of the device's window.
  virtual GfxResult GetWindowClientSize(uint32_t* width, uint32_t* height) = 0;

  // Fixed-function state.
  virtual GfxResult SetRenderState(GfxRenderState state, uint32_t value) = 0;
  virtual GfxResult GetRenderState(GfxRenderState state, uint32_t* value) = 0;
  virtual GfxResult SetTextureStageState(uint32_t stage, GfxTextureStageState type, uint32_t value) = 0;
  virtual GfxResult GetTextureStageState(uint32_t stage, GfxTextureStageState type, uint32_t* value) = 0;
  virtual GfxResult SetSamplerState(uint32_t sampler, GfxSamplerState type, uint32_t value) = 0;
  virtual GfxResult GetSamplerState(uint32_t sampler, GfxSamplerState type, uint32_t* value) = 0;
  virtual GfxResult SetTexture(uint32_t stage, GfxTexture* texture) = 0;
  virtual GfxResult GetTexture(uint32_t stage, GfxTexture** texture) = 0;
  virtual GfxResult SetTransform(GfxTransformState state, const Mat4* matrix) = 0;
  virtual GfxResult GetTransform(GfxTransformState state, Mat4* matrix) = 0;
  virtual GfxResult SetMaterial(const GfxMaterial* material) = 0;
  virtual GfxResult GetMaterial(GfxMaterial* material) = 0;
  virtual GfxResult SetLight(uint32_t index, const GfxLight* light) = 0;
  virtual GfxResult GetLight(uint32_t index, GfxLight* light) = 0;
  virtual GfxResult LightEnable(uint32_t index, int enable) = 0;
  virtual GfxResult GetLightEnable(uint32_t index, int* enable) = 0;
  virtual GfxResult SetViewport(const GfxViewport* viewport) = 0;
  virtual GfxResult GetViewport(GfxViewport* viewport) = 0;
  virtual GfxResult SetScissorRect(const GfxRect* rect) = 0;
  virtual GfxResult GetScissorRect(GfxRect* rect) = 0;

  // Geometry input.
  virtual GfxResult SetFVF(uint32_t fvf) = 0;
  virtual GfxResult GetFVF(uint32_t* fvf) = 0;
  // Programmable vertex stages are not part of the fixed-function layer; a
  // null shader selects the fixed-function pipeline, anything else fails.
  virtual GfxResult SetVertexShader(void* shader) = 0;
  virtual GfxResult SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t offset, uint32_t stride) = 0;
  virtual GfxResult SetIndices(GfxIndexBuffer* buffer) = 0;

  // Drawing.
  virtual GfxResult DrawPrimitive(GfxPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
  virtual GfxResult DrawIndexedPrimitive(GfxPrimitiveType type, int32_t baseVertexIndex, uint32_t minIndex,
                                         uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) = 0;
  virtual GfxResult DrawPrimitiveUP(GfxPrimitiveType type, uint32_t primitiveCount, const void* vertices,
                                    uint32_t stride) = 0;
  virtual GfxResult DrawIndexedPrimitiveUP(GfxPrimitiveType type, uint32_t minIndex, uint32_t numVertices,
                                           uint32_t primitiveCount, const void* indices, GfxFormat indexFormat,
                                           const void* vertices, uint32_t stride) = 0;

  // Resources.
  virtual GfxResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, GfxFormat format,
                                  GfxPool pool, GfxTexture** texture) = 0;
  virtual GfxResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool,
                                       GfxVertexBuffer** buffer) = 0;
  virtual GfxResult CreateIndexBuffer(uint32_t length, uint32_t usage, GfxFormat format, GfxPool pool,
                                      GfxIndexBuffer** buffer) = 0;
  virtual GfxResult CreateRenderTarget(uint32_t width, uint32_t height, GfxFormat format, GfxSurface** surface) = 0;
  virtual GfxResult CreateDepthStencilSurface(uint32_t width, uint32_t height, GfxFormat format,
                                              GfxSurface** surface) = 0;
  virtual GfxResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height, GfxFormat format, GfxPool pool,
                                                GfxSurface** surface) = 0;
  // An effect from an effect file's name and bytes (gfx_effect.h): the name
  // picks a registered effect; GFX_ERR_NOTFOUND for a name without one,
  // GFX_ERR_INVALIDCALL for an empty file.
  virtual GfxResult CreateEffect(const char* name, const void* bytes, uint32_t size, GfxEffect** effect) = 0;

  // Targets.
  virtual GfxResult SetRenderTarget(uint32_t index, GfxSurface* surface) = 0;
  virtual GfxResult GetRenderTarget(uint32_t index, GfxSurface** surface) = 0;
  virtual GfxResult SetDepthStencilSurface(GfxSurface* surface) = 0;
  virtual GfxResult GetDepthStencilSurface(GfxSurface** surface) = 0;
  virtual GfxResult GetBackBuffer(uint32_t swapChain, uint32_t index, uint32_t type, GfxSurface** surface) = 0;

  // Copies: a render target's pixels into a system-memory surface of the
  // same size and format; the last presented picture into an A8R8G8B8
  // surface; a system-memory surface into another surface.
  virtual GfxResult GetRenderTargetData(GfxSurface* renderTarget, GfxSurface* destSurface) = 0;
  virtual GfxResult GetFrontBufferData(uint32_t swapChain, GfxSurface* destSurface) = 0;
  virtual GfxResult UpdateSurface(GfxSurface* source, const GfxRect* sourceRect, GfxSurface* dest,
                                  const GfxPoint* destPoint) = 0;

  // Hardware cursor and gamma (kept as state; the window layer draws the
  // cursor).
  virtual GfxResult SetCursorProperties(uint32_t hotX, uint32_t hotY, GfxSurface* surface) = 0;
  virtual int ShowCursor(int show) = 0;
  virtual void SetGammaRamp(uint32_t swapChain, uint32_t flags, const GfxGammaRamp* ramp) = 0;
  virtual void GetGammaRamp(uint32_t swapChain, GfxGammaRamp* ramp) = 0;
};

// The stand-in for the system's graphics object: adapter queries and device
// creation.
struct GfxAdapterIdentifier;

class GfxApi : public GfxResource {
 public:
  virtual uint32_t GetAdapterCount() = 0;
  virtual uint32_t GetAdapterModeCount(uint32_t adapter, GfxFormat format) = 0;
  virtual GfxResult EnumAdapterModes(uint32_t adapter, GfxFormat format, uint32_t index, GfxDisplayMode* mode) = 0;
  virtual GfxResult GetAdapterDisplayMode(uint32_t adapter, GfxDisplayMode* mode) = 0;
  virtual GfxResult CheckDeviceType(uint32_t adapter, GfxDevType type, GfxFormat displayFormat,
                                    GfxFormat backBufferFormat, int windowed) = 0;
  virtual GfxResult CheckDeviceFormat(uint32_t adapter, GfxDevType type, GfxFormat adapterFormat, uint32_t usage,
                                      GfxResourceType resourceType, GfxFormat checkFormat) = 0;
  virtual GfxResult CheckDepthStencilMatch(uint32_t adapter, GfxDevType type, GfxFormat adapterFormat,
                                           GfxFormat renderTargetFormat, GfxFormat depthStencilFormat) = 0;
  virtual GfxResult CheckDeviceMultiSampleType(uint32_t adapter, GfxDevType type, GfxFormat surfaceFormat, int windowed,
                                               uint32_t multiSampleType, uint32_t* qualityLevels) = 0;
  virtual GfxResult GetDeviceCaps(uint32_t adapter, GfxDevType type, GfxCaps* caps) = 0;
  // The adapter's identification (names, versions, ids); flags 0.
  virtual GfxResult GetAdapterIdentifier(uint32_t adapter, uint32_t flags, GfxAdapterIdentifier* identifier) = 0;
  virtual GfxResult CreateDevice(uint32_t adapter, GfxDevType type, void* focusWindow, uint32_t behaviorFlags,
                                 GfxPresentParams* params, GfxDevice** device) = 0;
};

// Releases a resource and clears the pointer; a null pointer is left alone.
template <typename T>
inline void GfxSafeRelease(T*& p) {
  if (p) {
    p->Release();
    p = nullptr;
  }
}
