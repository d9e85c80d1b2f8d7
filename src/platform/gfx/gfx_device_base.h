// What both back ends share: the device's whole fixed-function state with
// its default values, resource creation over memory resources, targets, and
// the checks of every draw call. A back end implements presenting, resets
// and the draw itself; the OpenGL back end reads the state (and the dirty
// marks) at draw time.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/gfx/gfx_resources.h"

struct GfxDeviceState {
  std::array<uint32_t, GFX_RS_COUNT> renderStates{};
  std::array<std::array<uint32_t, GFX_TSS_COUNT>, GFX_MAX_STAGES> stageStates{};
  std::array<std::array<uint32_t, GFX_SAMP_COUNT>, GFX_MAX_STAGES> samplerStates{};
  std::array<GfxTexture*, GFX_MAX_STAGES> textures{};
  Mat4 world, view, projection;
  std::array<Mat4, GFX_MAX_STAGES> textureTransforms{};
  std::array<GfxLight, GFX_MAX_LIGHTS> lights{};
  std::array<int, GFX_MAX_LIGHTS> lightEnabled{};
  GfxMaterial material;
  GfxViewport viewport;
  GfxRect scissor;
  uint32_t fvf = 0;
  GfxVertexBuffer* streamBuffer = nullptr;
  uint32_t streamOffset = 0;
  uint32_t streamStride = 0;
  GfxIndexBuffer* indices = nullptr;
};

// Fills a state with the device's values after creation or a reset.
void GfxSetDefaultDeviceState(GfxDeviceState& s, bool autoDepth, uint32_t width, uint32_t height);

// Where the driver finds a draw's vertices or indices.
enum GfxSourceKind : uint8_t {
  GFX_SOURCE_NONE,    // no indices: a draw that is not indexed
  GFX_SOURCE_CLIENT,  // the program's memory, read by the driver at the draw
  GFX_SOURCE_BUFFER,  // the buffer's own object, after the listed uploads
  GFX_SOURCE_STREAM,  // a ring
  GFX_SOURCE_CACHE,   // the geometry cache
};

struct GfxSourcePlan {
  GfxSourceKind kind = GFX_SOURCE_NONE;
  uint32_t begin = 0, end = 0;  // the bytes the draw reads, in the buffer or the user memory
  // GFX_SOURCE_BUFFER: the buffer's byte ranges to upload before the draw.
  const std::pair<uint32_t, uint32_t>* uploads = nullptr;
  uint32_t uploadCount = 0;
  // GFX_SOURCE_STREAM, GFX_SOURCE_CACHE: where begin lies in the ring or the
  // cache; whether the bytes must be written there (an earlier draw may
  // have placed them), and whether that storage is renewed first.
  uint32_t offset = 0;
  bool write = false;
  bool renew = false;
};

// The bytes a source hands the driver for its draw.
uint64_t GfxBytesHanded(const GfxSourcePlan& plan);

// One draw as the back end sees it: vertices (first vertex already applied),
// and for indexed draws the index bytes.
struct GfxDrawCall {
  GfxPrimitiveType type = GFX_PT_TRIANGLELIST;
  uint32_t primitiveCount = 0;
  uint32_t vertexCount = 0;           // vertices read (indexed: the range minIndex .. minIndex + numVertices)
  const uint8_t* vertices = nullptr;  // vertex 0 of the draw (indexed: vertex at index 0)
  uint32_t stride = 0;
  uint32_t fvf = 0;
  bool indexed = false;
  bool userPointer = false;
  const void* indices = nullptr;  // first index of the draw
  GfxFormat indexFormat = GFX_FMT_INDEX16;
  uint32_t indexCount = 0;
  uint32_t minIndex = 0;
  // The caller's numbers as given.
  uint32_t startVertex = 0;
  int32_t baseVertexIndex = 0;
  uint32_t startIndex = 0;
  // The buffers of a buffer draw, the byte of vertex 0 of the indices in
  // the vertex source (buffer draws: may be negative with a negative base),
  // and the vertices read, [firstVertex, endVertex) counted from vertex 0.
  GfxMemVertexBuffer* vertexBuffer = nullptr;
  GfxMemIndexBuffer* indexBuffer = nullptr;
  int64_t vertexZero = 0;
  uint32_t firstVertex = 0, endVertex = 0;
  // Set by the device before the back end draws.
  GfxSourcePlan vertexSource, indexSource;
};

// Flags of GfxDeviceBase::m_uiDirty.
enum : uint32_t {
  GFX_DIRTY_RENDER = 1u << 0,
  GFX_DIRTY_STAGES = 1u << 1,
  GFX_DIRTY_SAMPLERS = 1u << 2,
  GFX_DIRTY_TEXTURES = 1u << 3,
  GFX_DIRTY_TRANSFORMS = 1u << 4,
  GFX_DIRTY_LIGHTS = 1u << 5,
  GFX_DIRTY_MATERIAL = 1u << 6,
  GFX_DIRTY_VIEWPORT = 1u << 7,
  GFX_DIRTY_TARGETS = 1u << 8,
  GFX_DIRTY_ALL = 0xFFFFFFFFu,
};

class GfxDeviceBase : public GfxDevice {
 public:
  GfxDeviceBase();
  ~GfxDeviceBase() override;

  GfxResult GetDeviceCaps(GfxCaps* caps) override;
  GfxResult GetDisplayMode(uint32_t swapChain, GfxDisplayMode* mode) override;
  GfxResult GetCreationParameters(GfxPresentParams* params) override;
  GfxResult BeginScene() override;
  GfxResult EndScene() override;

  GfxResult SetRenderState(GfxRenderState state, uint32_t value) override;
  GfxResult GetRenderState(GfxRenderState state, uint32_t* value) override;
  GfxResult SetTextureStageState(uint32_t stage, GfxTextureStageState type, uint32_t value) override;
  GfxResult GetTextureStageState(uint32_t stage, GfxTextureStageState type, uint32_t* value) override;
  GfxResult SetSamplerState(uint32_t sampler, GfxSamplerState type, uint32_t value) override;
  GfxResult GetSamplerState(uint32_t sampler, GfxSamplerState type, uint32_t* value) override;
  GfxResult SetTexture(uint32_t stage, GfxTexture* texture) override;
  GfxResult GetTexture(uint32_t stage, GfxTexture** texture) override;
  GfxResult SetTransform(GfxTransformState state, const Mat4* matrix) override;
  GfxResult GetTransform(GfxTransformState state, Mat4* matrix) override;
  GfxResult SetMaterial(const GfxMaterial* material) override;
  GfxResult GetMaterial(GfxMaterial* material) override;
  GfxResult SetLight(uint32_t index, const GfxLight* light) override;
  GfxResult GetLight(uint32_t index, GfxLight* light) override;
  GfxResult LightEnable(uint32_t index, int enable) override;
  GfxResult GetLightEnable(uint32_t index, int* enable) override;
  GfxResult SetViewport(const GfxViewport* viewport) override;
  GfxResult GetViewport(GfxViewport* viewport) override;
  GfxResult SetScissorRect(const GfxRect* rect) override;
  GfxResult GetScissorRect(GfxRect* rect) override;

  GfxResult SetFVF(uint32_t fvf) override;
  GfxResult GetFVF(uint32_t* fvf) override;
  GfxResult SetVertexShader(void* shader) override;
  GfxResult SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
  GfxResult SetIndices(GfxIndexBuffer* buffer) override;

  GfxResult DrawPrimitive(GfxPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
  GfxResult DrawIndexedPrimitive(GfxPrimitiveType type, int32_t baseVertexIndex, uint32_t minIndex,
                                 uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) override;
  GfxResult DrawPrimitiveUP(GfxPrimitiveType type, uint32_t primitiveCount, const void* vertices,
                            uint32_t stride) override;
  GfxResult DrawIndexedPrimitiveUP(GfxPrimitiveType type, uint32_t minIndex, uint32_t numVertices,
                                   uint32_t primitiveCount, const void* indices, GfxFormat indexFormat,
                                   const void* vertices, uint32_t stride) override;

  GfxResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, GfxFormat format,
                          GfxPool pool, GfxTexture** texture) override;
  GfxResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool,
                               GfxVertexBuffer** buffer) override;
  GfxResult CreateIndexBuffer(uint32_t length, uint32_t usage, GfxFormat format, GfxPool pool,
                              GfxIndexBuffer** buffer) override;
  GfxResult CreateRenderTarget(uint32_t width, uint32_t height, GfxFormat format, GfxSurface** surface) override;
  GfxResult CreateDepthStencilSurface(uint32_t width, uint32_t height, GfxFormat format, GfxSurface** surface) override;
  GfxResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height, GfxFormat format, GfxPool pool,
                                        GfxSurface** surface) override;
  GfxResult CreateEffect(const char* name, const void* bytes, uint32_t size, GfxEffect** effect) override;

  GfxResult SetRenderTarget(uint32_t index, GfxSurface* surface) override;
  GfxResult GetRenderTarget(uint32_t index, GfxSurface** surface) override;
  GfxResult SetDepthStencilSurface(GfxSurface* surface) override;
  GfxResult GetDepthStencilSurface(GfxSurface** surface) override;
  GfxResult GetBackBuffer(uint32_t swapChain, uint32_t index, uint32_t type, GfxSurface** surface) override;
  GfxResult UpdateSurface(GfxSurface* source, const GfxRect* sourceRect, GfxSurface* dest,
                          const GfxPoint* destPoint) override;

  GfxResult SetCursorProperties(uint32_t hotX, uint32_t hotY, GfxSurface* surface) override;
  int ShowCursor(int show) override;
  void SetGammaRamp(uint32_t swapChain, uint32_t flags, const GfxGammaRamp* ramp) override;
  void GetGammaRamp(uint32_t swapChain, GfxGammaRamp* ramp) override;

  const GfxDeviceState& State() const { return m_state; }
  // The bytes handed to the driver since the device was made.
  const GfxDriverTraffic& Traffic() const { return m_traffic; }
  // Draws every draw from client memory, the driver reading the vertices
  // and indices at each draw, as the device did before its buffers had
  // objects on the card; only for measuring that path against the
  // buffers. Buffers written meanwhile are uploaded when the setting is
  // cleared and a draw reads them.
  void SetClientMemoryDraws(bool on) { m_bClientMemoryDraws = on; }
  bool ClientMemoryDraws() const { return m_bClientMemoryDraws; }
  GfxResourceTracker& Tracker() { return m_tracker; }
  // The surface drawn into now (the back buffer unless a target is set).
  GfxMemSurface* CurrentTarget() const { return m_pRenderTarget; }
  GfxMemSurface* CurrentDepth() const { return m_pDepthStencil; }
  bool InScene() const { return m_bInScene; }
  // The effect whose pass the draws run through now (null: fixed function).
  void SetActiveEffect(GfxEffect* effect) {
    m_pActiveEffect = effect;
    m_uiDirty = GFX_DIRTY_ALL;
  }
  GfxEffect* ActiveEffect() const { return m_pActiveEffect; }

 protected:
  // Back-end resource factories (the OpenGL back end adds GL objects).
  virtual GfxMemTexture* NewTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, GfxFormat format,
                                    GfxPool pool);
  virtual GfxMemSurface* NewSurface(const GfxSurfaceDesc& desc);
  virtual GfxMemVertexBuffer* NewVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool);
  virtual GfxMemIndexBuffer* NewIndexBuffer(uint32_t length, uint32_t usage, GfxFormat format, GfxPool pool);
  // The draw itself, after the checks.
  virtual GfxResult DoDraw(const GfxDrawCall& call) = 0;
  // The back end's effect for a built-in description (recording by default).
  virtual GfxEffect* NewEffect(const struct GfxEffectDesc* desc);
  // Tells the active effect of the draw, decides where the driver finds its
  // bytes (counting them), then draws.
  GfxResult RunDraw(GfxDrawCall& call);
  // Whether the back end can draw indexed vertices whose vertex 0 lies
  // before its source's first byte (a base vertex); without it a stream
  // starts at vertex 0 and a negative base draws from client memory.
  virtual bool CanRebaseVertices() const { return true; }
  // A presented frame ends (Present calls it).
  void EndFrame();
  // Bytes the back end hands the driver beyond the plan: conversions it
  // streams, or converted arrays a client-memory draw reads.
  void CountStreamed(uint64_t bytes) { m_traffic.streamedBytes += bytes; }
  void CountClientMemory(uint64_t bytes) { m_traffic.clientMemoryBytes += bytes; }

  // Sets up the swap chain for the parameters (back buffer, automatic depth
  // buffer, default state, viewport); used by creation and Reset.
  GfxResult InitSwapChain(const GfxPresentParams& params, uint32_t width, uint32_t height);
  void ReleaseSwapChain();
  void ResetState();

  GfxDeviceState m_state;
  GfxResourceTracker m_tracker;
  GfxPresentParams m_params;
  GfxCaps m_caps;
  GfxDisplayMode m_displayMode;
  GfxMemSurface* m_pBackBuffer = nullptr;
  GfxMemSurface* m_pAutoDepth = nullptr;
  GfxMemSurface* m_pRenderTarget = nullptr;  // referenced
  GfxMemSurface* m_pDepthStencil = nullptr;  // referenced
  GfxSurface* m_pCursor = nullptr;
  int m_bCursorShown = 0;
  GfxGammaRamp m_gamma{};
  bool m_bInScene = false;
  GfxEffect* m_pActiveEffect = nullptr;
  uint32_t m_uiDirty = GFX_DIRTY_ALL;
  GfxDriverTraffic m_traffic;
  // Where vertices and indices go that are not in a buffer's own object:
  // for each kind a ring and a geometry cache.
  struct GfxStreamKind {
    GfxStreamKind(uint32_t ringBytes, uint32_t cacheBytes, uint32_t align)
        : ring(ringBytes), cache(cacheBytes, align), align(align) {}
    GfxStreamRing ring;
    GfxGeometryCache cache;
    uint32_t align;
    std::vector<std::pair<uint32_t, uint32_t>> uploads;  // of the draw being planned
  };
  static constexpr uint32_t kVertexRingBytes = 8u << 20;
  static constexpr uint32_t kVertexCacheBytes = 16u << 20;
  static constexpr uint32_t kIndexRingBytes = 2u << 20;
  static constexpr uint32_t kIndexCacheBytes = 4u << 20;
  GfxStreamKind m_vertexStreams{kVertexRingBytes, kVertexCacheBytes, 16};
  GfxStreamKind m_indexStreams{kIndexRingBytes, kIndexCacheBytes, 4};

 private:
  void PlanSources(GfxDrawCall& call);
  // bytes: the source's memory, begin and end counted from it.
  void PlanBuffer(GfxBufferResidency& residency, const uint8_t* bytes, uint32_t begin, uint32_t end,
                  GfxStreamKind& kind, GfxSourcePlan& plan);
  void PlanUser(const uint8_t* bytes, uint32_t begin, uint32_t end, GfxStreamKind& kind, GfxSourcePlan& plan);
  // Answers whether the cache holds the bytes or takes them now.
  bool PlanCached(const uint8_t* bytes, uint32_t begin, uint32_t end, GfxStreamKind& kind, GfxSourcePlan& plan);
  void PlanRing(uint32_t begin, uint32_t end, GfxStreamKind& kind, GfxSourcePlan& plan);
  void PlanClient(uint32_t begin, uint32_t end, GfxSourcePlan& plan);
  bool m_bClientMemoryDraws = false;
  uint64_t m_uiFrame = 1;  // frames presented, from 1; a buffer drawn from in this one is not written in place
};
