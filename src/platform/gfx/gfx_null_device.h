// The recording null device: keeps every state like a real device, counts
// every call, records every draw with the states it ran under, answers
// adapter queries from a configurable fake adapter, and can be told to lose
// the device or to fail resets. Tests and benchmarks draw through it without
// a display.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/gfx/gfx_device_base.h"

// The fake adapter the null api answers from.
struct GfxNullAdapter {
  std::vector<GfxDisplayMode> modes;  // every mode, all formats
  GfxDisplayMode desktop{1024, 768, 60, GFX_FMT_X8R8G8B8};
  std::set<uint32_t> textureFormats;       // CheckDeviceFormat, usage 0
  std::set<uint32_t> renderTargetFormats;  // usage RENDERTARGET
  std::set<uint32_t> depthFormats;         // usage DEPTHSTENCIL
  bool hardwareDeviceType = true;          // CheckDeviceType answers OK
  bool depthStencilMatch = true;           // CheckDepthStencilMatch answers OK
  bool failDisplayMode = false;            // GetAdapterDisplayMode fails
  bool failIdentifier = false;             // GetAdapterIdentifier fails
  bool failCaps = false;                   // GetDeviceCaps fails
  // CreateDevice fails for these behaviour flags (tested by bit: a call
  // whose flags contain a listed value fails) with the code below.
  std::vector<uint32_t> failCreateFlags;
  GfxResult createFailure = GFX_ERR_NOTAVAILABLE;
  GfxCaps caps;

  // A typical adapter: 800x600, 1024x768 and 1280x1024 at 60 Hz in
  // X8R8G8B8, every format the engine uses, both depth formats.
  static GfxNullAdapter Typical();
};

// Calls counted by the null device.
struct GfxNullCounts {
  uint32_t setRenderState = 0;
  uint32_t setTextureStageState = 0;
  uint32_t setSamplerState = 0;
  uint32_t setTexture = 0;
  uint32_t setTransform = 0;
  uint32_t setFVF = 0;
  uint32_t setStreamSource = 0;
  uint32_t drawPrimitive = 0;
  uint32_t drawIndexedPrimitive = 0;
  uint32_t drawPrimitiveUP = 0;
  uint32_t drawIndexedPrimitiveUP = 0;
  uint32_t clear = 0;
  uint32_t beginScene = 0;
  uint32_t endScene = 0;
  uint32_t present = 0;
  uint32_t reset = 0;
  uint32_t renderStateCalls[GFX_RS_COUNT] = {};
};

struct GfxRecordedDraw {
  GfxPrimitiveType type = GFX_PT_TRIANGLELIST;
  uint32_t primitiveCount = 0;
  uint32_t vertexCount = 0;
  uint32_t fvf = 0;
  bool indexed = false;
  bool userPointer = false;
  uint32_t startVertex = 0;
  int32_t baseVertexIndex = 0;
  uint32_t minIndex = 0;
  uint32_t startIndex = 0;
  uint32_t stride = 0;
  std::array<GfxTexture*, GFX_MAX_STAGES> textures{};  // not referenced: compare only
  std::array<uint32_t, GFX_RS_COUNT> renderStates{};
  std::array<std::array<uint32_t, GFX_TSS_COUNT>, GFX_MAX_STAGES> stageStates{};
  std::array<std::array<uint32_t, GFX_SAMP_COUNT>, GFX_MAX_STAGES> samplerStates{};
  Mat4 world, view, projection;
  std::array<Mat4, GFX_MAX_STAGES> textureTransforms{};
  GfxSurface* renderTarget = nullptr;  // not referenced
  // Where the driver found the vertices and indices, and the bytes the draw
  // handed it (uploads, streamed bytes, client memory read).
  GfxSourceKind vertexSource = GFX_SOURCE_NONE;
  GfxSourceKind indexSource = GFX_SOURCE_NONE;
  uint64_t bytesHanded = 0;
  // The vertex bytes of user-pointer draws (and their indices).
  std::vector<uint8_t> vertices;
  std::vector<uint8_t> indices;
};

class GfxNullDevice : public GfxDeviceBase {
 public:
  GfxNullDevice(const GfxNullAdapter& adapter, const GfxPresentParams& params, void* window);
  ~GfxNullDevice() override;
  GfxResult Init();

  GfxResult TestCooperativeLevel() override;
  GfxResult Reset(GfxPresentParams* params) override;
  GfxResult Present(const GfxRect* src, const GfxRect* dst, void* overrideWindow, const void* dirtyRegion) override;
  GfxResult BeginScene() override;
  GfxResult EndScene() override;
  GfxResult Clear(uint32_t count, const GfxRect* rects, uint32_t flags, uint32_t color, float z,
                  uint32_t stencil) override;
  GfxResult SetWindowMode(uint32_t width, uint32_t height, int windowed) override;
  GfxResult GetWindowClientSize(uint32_t* width, uint32_t* height) override;

  GfxResult SetRenderState(GfxRenderState state, uint32_t value) override;
  GfxResult SetTextureStageState(uint32_t stage, GfxTextureStageState type, uint32_t value) override;
  GfxResult SetSamplerState(uint32_t sampler, GfxSamplerState type, uint32_t value) override;
  GfxResult SetTexture(uint32_t stage, GfxTexture* texture) override;
  GfxResult SetTransform(GfxTransformState state, const Mat4* matrix) override;
  GfxResult SetFVF(uint32_t fvf) override;
  GfxResult SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
  GfxResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool,
                               GfxVertexBuffer** buffer) override;

  GfxResult GetRenderTargetData(GfxSurface* renderTarget, GfxSurface* destSurface) override;
  GfxResult GetFrontBufferData(uint32_t swapChain, GfxSurface* destSurface) override;

  // Test controls.
  // Loses the device: Present fails; TestCooperativeLevel answers
  // DEVICELOST, or DEVICENOTRESET when resettable.
  void LoseDevice(bool resettable);
  void SetResettable();
  // The next count resets fail with code (the device stays lost).
  void FailResets(int count, GfxResult code);
  bool IsLost() const { return m_lost != GFX_OK; }
  // Vertex-buffer creation of exactly this length fails (0: none).
  void FailVertexBuffersOfLength(uint32_t length) { m_uiFailVBLength = length; }
  // Recording draws can be switched off for long runs.
  void SetRecordDraws(bool on) { m_bRecord = on; }
  void ClearRecord();
  const std::vector<GfxRecordedDraw>& Draws() const { return m_draws; }
  GfxNullCounts& Counts() { return m_counts; }
  const GfxPresentParams& LastResetParams() const { return m_params; }
  uint32_t WindowWidth() const { return m_uiWindowW; }
  uint32_t WindowHeight() const { return m_uiWindowH; }
  int WindowedMode() const { return m_iWindowMode; }

 protected:
  GfxResult DoDraw(const GfxDrawCall& call) override;

 private:
  GfxNullAdapter m_adapter;
  GfxPresentParams m_createParams;
  GfxMemSurface* m_pFront = nullptr;
  GfxResult m_lost = GFX_OK;
  int m_iFailResets = 0;
  GfxResult m_failCode = GFX_OK;
  bool m_bRecord = true;
  std::vector<GfxRecordedDraw> m_draws;
  GfxNullCounts m_counts;
  uint32_t m_uiWindowW = 1024, m_uiWindowH = 768;
  int m_iWindowMode = -1;
  uint32_t m_uiFailVBLength = 0;
};

class GfxNullApi : public GfxApi {
 public:
  explicit GfxNullApi(const GfxNullAdapter& adapter) : m_adapter(adapter) {}
  ~GfxNullApi() override;

  GfxNullAdapter& Adapter() { return m_adapter; }
  // The device made by the last successful CreateDevice (not referenced).
  GfxNullDevice* LastDevice() const { return m_pLastDevice; }
  uint32_t CreateDeviceCalls() const { return m_uiCreateCalls; }
  uint32_t LastBehaviorFlags() const { return m_uiLastFlags; }

  uint32_t GetAdapterCount() override { return 1; }
  uint32_t GetAdapterModeCount(uint32_t adapter, GfxFormat format) override;
  GfxResult EnumAdapterModes(uint32_t adapter, GfxFormat format, uint32_t index, GfxDisplayMode* mode) override;
  GfxResult GetAdapterDisplayMode(uint32_t adapter, GfxDisplayMode* mode) override;
  GfxResult CheckDeviceType(uint32_t adapter, GfxDevType type, GfxFormat displayFormat, GfxFormat backBufferFormat,
                            int windowed) override;
  GfxResult CheckDeviceFormat(uint32_t adapter, GfxDevType type, GfxFormat adapterFormat, uint32_t usage,
                              GfxResourceType resourceType, GfxFormat checkFormat) override;
  GfxResult CheckDepthStencilMatch(uint32_t adapter, GfxDevType type, GfxFormat adapterFormat,
                                   GfxFormat renderTargetFormat, GfxFormat depthStencilFormat) override;
  GfxResult CheckDeviceMultiSampleType(uint32_t adapter, GfxDevType type, GfxFormat surfaceFormat, int windowed,
                                       uint32_t multiSampleType, uint32_t* qualityLevels) override;
  GfxResult GetDeviceCaps(uint32_t adapter, GfxDevType type, GfxCaps* caps) override;
  // Fixed texts and ids of a null adapter.
  GfxResult GetAdapterIdentifier(uint32_t adapter, uint32_t flags, GfxAdapterIdentifier* identifier) override;
  GfxResult CreateDevice(uint32_t adapter, GfxDevType type, void* focusWindow, uint32_t behaviorFlags,
                         GfxPresentParams* params, GfxDevice** device) override;

 private:
  GfxNullAdapter m_adapter;
  GfxNullDevice* m_pLastDevice = nullptr;
  uint32_t m_uiCreateCalls = 0;
  uint32_t m_uiLastFlags = 0;
};
