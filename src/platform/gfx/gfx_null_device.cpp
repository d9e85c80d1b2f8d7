/*
 * Stands in for a graphics driver: it keeps surfaces in memory, counts calls and, with recording
 * on, stores draw calls together with the state bound at the time, but rasterises nothing.
 * GfxNullApi answers adapter queries from one GfxNullAdapter description, and CreateDevice passes
 * that description to a new GfxNullDevice, whose Init must succeed before the device is handed
 * out. The device leaves state tracking to GfxDeviceBase and adds counters and failures ordered in
 * advance. m_lost drives the lost-device cycle: LoseDevice sets it, Present and Reset read it, and
 * a successful Reset clears it.
 */
#include "platform/gfx/gfx_null_device.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gfx/gfx_report_records.h"

// Fields not assigned here keep the initial values GfxNullAdapter gives them. The mode list
// matters beyond the queries: GfxNullDevice::Init accepts a full-screen size only if it is in it.
GfxNullAdapter GfxNullAdapter::Typical() {
  GfxNullAdapter a;
  a.modes = {{800, 600, 60, GFX_FMT_X8R8G8B8}, {1024, 768, 60, GFX_FMT_X8R8G8B8}, {1280, 1024, 60, GFX_FMT_X8R8G8B8}};
  a.desktop = {1024, 768, 60, GFX_FMT_X8R8G8B8};
  a.textureFormats = {GFX_FMT_A8R8G8B8, GFX_FMT_X8R8G8B8, GFX_FMT_A1R5G5B5, GFX_FMT_A4R4G4B4,
                      GFX_FMT_R5G6B5,   GFX_FMT_R32F,     GFX_FMT_DXT1,     GFX_FMT_DXT2,
                      GFX_FMT_DXT3,     GFX_FMT_DXT4,     GFX_FMT_DXT5};
  a.renderTargetFormats = {GFX_FMT_X8R8G8B8, GFX_FMT_A8R8G8B8, GFX_FMT_R32F};
  a.depthFormats = {GFX_FMT_D24S8, GFX_FMT_D16};
  a.caps.MaxTextureWidth = 4096;
  a.caps.MaxTextureHeight = 4096;
  a.caps.MaxTextureBlendStages = 8;
  a.caps.MaxSimultaneousTextures = 8;
  a.caps.MaxActiveLights = 11;
  a.caps.MaxPrimitiveCount = 0xFFFFF;
  a.caps.MaxVertexIndex = 0xFFFFFF;
  a.caps.MaxStreams = 1;
  a.caps.VertexShaderVersion = GfxVertexShaderVersion(2, 0);
  a.caps.PixelShaderVersion = GfxPixelShaderVersion(2, 0);
  a.caps.NumSimultaneousRTs = 1;
  a.caps.PS20DynamicFlowControlDepth = 24;
  a.caps.PS20StaticFlowControlDepth = 4;
  return a;
}

// ---- device

GfxNullDevice::GfxNullDevice(const GfxNullAdapter& adapter, const GfxPresentParams& params, void*)
    : m_adapter(adapter), m_createParams(params) {
  m_caps = adapter.caps;
  // The window is taken to be as large as the desktop until SetWindowMode says otherwise; Init
  // reads this size for a windowed back buffer given without one.
  m_uiWindowW = adapter.desktop.Width;
  m_uiWindowH = adapter.desktop.Height;
}

GfxNullDevice::~GfxNullDevice() { GfxSafeRelease(m_pFront); }

// Runs for both CreateDevice and Reset, and takes its parameters from m_createParams, so these
// must be stored first.
GfxResult GfxNullDevice::Init() {
  uint32_t w = m_createParams.BackBufferWidth, h = m_createParams.BackBufferHeight;
  // One missing dimension replaces both: 800x0 in a 1024x768 window becomes 1024x768, not 800x768.
  // Full screen gets no such default, so a zero size has to pass the mode check below.
  if (m_createParams.Windowed && (w == 0 || h == 0)) {
    w = m_uiWindowW;
    h = m_uiWindowH;
  }
  // Full screen takes only a size the adapter lists.
  if (!m_createParams.Windowed && std::none_of(m_adapter.modes.begin(), m_adapter.modes.end(),
                                               [&](const GfxDisplayMode& m) { return m.Width == w && m.Height == h; }))
    return GFX_ERR_INVALIDCALL;
  GfxResult r = InitSwapChain(m_createParams, w, h);
  if (r != GFX_OK) return r;
  // After a Reset the front surface of the previous swap chain is still held here. It is released
  // only once the new chain exists, and its successor takes the back buffer's description so that
  // Present can exchange the two.
  GfxSafeRelease(m_pFront);
  m_pFront = NewSurface(m_pBackBuffer->Desc());
  return GFX_OK;
}

GfxResult GfxNullDevice::TestCooperativeLevel() { return m_lost; }

// A failure past the first two checks leaves the device in GFX_ERR_DEVICENOTRESET, so the caller
// may try again; null parameters leave the state as it was. The call is counted whatever the
// outcome.
GfxResult GfxNullDevice::Reset(GfxPresentParams* params) {
  ++m_counts.reset;
  if (!params) return GFX_ERR_INVALIDCALL;
  // Tested before the ordered failures, so a Reset refused here does not use one up. SetResettable
  // is what moves the device on from this state.
  if (m_lost == GFX_ERR_DEVICELOST) return GFX_ERR_DEVICELOST;
  // After FailResets(2, code) the next two calls that get this far return code, and the third goes
  // on to the real reset.
  if (m_iFailResets > 0) {
    --m_iFailResets;
    m_lost = GFX_ERR_DEVICENOTRESET;
    return m_failCode;
  }
  // As on the real device, every default-pool resource must be gone first.
  if (m_tracker.liveDefaultPool > 0) {
    m_lost = GFX_ERR_DEVICENOTRESET;
    return GFX_ERR_INVALIDCALL;
  }
  // Stored before Init, which reads them, and kept even if Init fails.
  m_createParams = *params;
  GfxResult r = Init();
  if (r != GFX_OK) {
    m_lost = GFX_ERR_DEVICENOTRESET;
    return r;
  }
  m_lost = GFX_OK;
  return GFX_OK;
}

GfxResult GfxNullDevice::Present(const GfxRect*, const GfxRect*, void*, const void*) {
  ++m_counts.present;
  EndFrame();
  // Both lost states give the same answer here; TestCooperativeLevel tells them apart. The frame
  // has already been counted and ended by now, so a lost device still moves on frame by frame. The
  // memcpy below is the way out when SwapBits refuses, and relies on Init having given both
  // surfaces the same description.
  if (m_lost != GFX_OK) return GFX_ERR_DEVICELOST;
  // The swap discards the back buffer: the buffers are flipped, not copied,
  // and the back buffer holds an older frame until it is drawn again.
  if (m_pFront && m_pBackBuffer && !m_pFront->SwapBits(*m_pBackBuffer))
    std::memcpy(m_pFront->Bits(), m_pBackBuffer->Bits(), size_t(m_pBackBuffer->Pitch()) * m_pBackBuffer->Desc().Height);
  return GFX_OK;
}

// Like the other counting overrides, this counts before the base class sees the call, so calls the
// base refuses are included.
GfxResult GfxNullDevice::BeginScene() {
  ++m_counts.beginScene;
  return GfxDeviceBase::BeginScene();
}

GfxResult GfxNullDevice::EndScene() {
  ++m_counts.endScene;
  return GfxDeviceBase::EndScene();
}

namespace {
// The formats whose pixel GfxWritePixelArgb writes whole, so that a clear
// may copy the first pixel written; any other format is left to the
// pixel-by-pixel write.
bool ClearsByCopy(GfxFormat fmt) {
  switch (fmt) {
    case GFX_FMT_A1R5G5B5:
    case GFX_FMT_X1R5G5B5:
    case GFX_FMT_A4R4G4B4:
    case GFX_FMT_R5G6B5:
    case GFX_FMT_A8:
    case GFX_FMT_R32F: return true;
    // The two 32-bit colour formats end here as well, but Clear fills those directly before it
    // asks.
    default: return false;
  }
}
}  // namespace

// Only colour is cleared: the depth and stencil values are ignored, and a call without
// GFX_CLEAR_TARGET succeeds without touching a pixel.
GfxResult GfxNullDevice::Clear(uint32_t count, const GfxRect* rects, uint32_t flags, uint32_t color, float, uint32_t) {
  ++m_counts.clear;
  if (!(flags & GFX_CLEAR_TARGET) || !m_pRenderTarget) return GFX_OK;
  if (GfxIsBlockFormat(m_pRenderTarget->Desc().Format)) return GFX_OK;
  // A clear covers the viewport (and the scissor rectangle when the test is
  // on), intersected with each rectangle given.
  const GfxViewport& vp = m_state.viewport;
  // Right and bottom are exclusive: X 10 with Width 100 covers columns 10 to 109. The signed type
  // lets the rectangles below be compared with it directly.
  GfxRect area{int32_t(vp.X), int32_t(vp.Y), int32_t(vp.X + vp.Width), int32_t(vp.Y + vp.Height)};
  if (m_state.renderStates[GFX_RS_SCISSORTESTENABLE]) {
    area.left = std::max(area.left, m_state.scissor.left);
    area.top = std::max(area.top, m_state.scissor.top);
    area.right = std::min(area.right, m_state.scissor.right);
    area.bottom = std::min(area.bottom, m_state.scissor.bottom);
  }
  // Takes the rectangle by value, so clipping it leaves the caller's array unchanged.
  auto fill = [&](GfxRect r) {
    r.left = std::max(r.left, area.left);
    r.top = std::max(r.top, area.top);
    r.right = std::min(r.right, area.right);
    r.bottom = std::min(r.bottom, area.bottom);
    // Clipping can leave right below left. Without this exit the negative width would turn into a
    // huge size_t in the row copy further down.
    if (r.right <= r.left || r.bottom <= r.top) return;
    GfxFormat fmt = m_pRenderTarget->Desc().Format;
    if (fmt == GFX_FMT_A8R8G8B8 || fmt == GFX_FMT_X8R8G8B8) {
      for (int32_t y = r.top; y < r.bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(m_pRenderTarget->Bits() + size_t(y) * m_pRenderTarget->Pitch());
        std::fill(row + r.left, row + r.right, color);
      }
      // The pixels were written straight through Bits() and not by GfxWritePixelArgb, so the
      // surface is marked here.
      m_pRenderTarget->m_bDirty = true;
      return;
    }
    if (!ClearsByCopy(fmt)) {
      for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) GfxWritePixelArgb(*m_pRenderTarget, uint32_t(x), uint32_t(y), color);
      return;
    }
    // One pixel written, copied along the first row, the row copied down:
    // a shadow map of several million pixels is cleared every frame.
    GfxWritePixelArgb(*m_pRenderTarget, uint32_t(r.left), uint32_t(r.top), color);
    const size_t bpp = GfxFormatBytesPerPixel(fmt), pitch = m_pRenderTarget->Pitch();
    uint8_t* first = m_pRenderTarget->Bits() + size_t(r.top) * pitch + size_t(r.left) * bpp;
    const size_t rowBytes = size_t(r.right - r.left) * bpp;
    // The filled part doubles on each pass. Five 2-byte pixels make 10 bytes: done goes 2, 4, 8,
    // 10. As n never exceeds done, source and destination do not overlap, which memcpy requires.
    for (size_t done = bpp; done < rowBytes;) {
      const size_t n = std::min(done, rowBytes - done);
      std::memcpy(first + done, first, n);
      done += n;
    }
    // Copies rowBytes and not the whole pitch, so pixels to the left and right of the rectangle
    // keep their values.
    for (int32_t y = r.top + 1; y < r.bottom; ++y) std::memcpy(first + size_t(y - r.top) * pitch, first, rowBytes);
  };
  if (count == 0 || !rects) {
    fill(area);
  } else {
    for (uint32_t i = 0; i < count; ++i) fill(rects[i]);
  }
  return GFX_OK;
}

// Only stores the values; an existing back buffer keeps its size. The new size counts at the next
// windowed Reset that leaves a dimension at zero.
GfxResult GfxNullDevice::SetWindowMode(uint32_t width, uint32_t height, int windowed) {
  m_uiWindowW = width;
  m_uiWindowH = height;
  m_iWindowMode = windowed ? 1 : 0;
  return GFX_OK;
}

GfxResult GfxNullDevice::GetWindowClientSize(uint32_t* width, uint32_t* height) {
  if (!width || !height) return GFX_ERR_INVALIDCALL;
  *width = m_uiWindowW;
  *height = m_uiWindowH;
  return GFX_OK;
}

GfxResult GfxNullDevice::SetRenderState(GfxRenderState state, uint32_t value) {
  ++m_counts.setRenderState;
  // The check guards the per-state array; a state out of range still adds to the total above.
  if (state < GFX_RS_COUNT) ++m_counts.renderStateCalls[state];
  return GfxDeviceBase::SetRenderState(state, value);
}

GfxResult GfxNullDevice::SetTextureStageState(uint32_t stage, GfxTextureStageState type, uint32_t value) {
  ++m_counts.setTextureStageState;
  return GfxDeviceBase::SetTextureStageState(stage, type, value);
}

GfxResult GfxNullDevice::SetSamplerState(uint32_t sampler, GfxSamplerState type, uint32_t value) {
  ++m_counts.setSamplerState;
  return GfxDeviceBase::SetSamplerState(sampler, type, value);
}

GfxResult GfxNullDevice::SetTexture(uint32_t stage, GfxTexture* texture) {
  ++m_counts.setTexture;
  return GfxDeviceBase::SetTexture(stage, texture);
}

GfxResult GfxNullDevice::SetTransform(GfxTransformState state, const Mat4* matrix) {
  ++m_counts.setTransform;
  return GfxDeviceBase::SetTransform(state, matrix);
}

GfxResult GfxNullDevice::SetFVF(uint32_t fvf) {
  ++m_counts.setFVF;
  return GfxDeviceBase::SetFVF(fvf);
}

GfxResult GfxNullDevice::SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t offset, uint32_t stride) {
  ++m_counts.setStreamSource;
  return GfxDeviceBase::SetStreamSource(stream, buffer, offset, stride);
}

GfxResult GfxNullDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool,
                                            GfxVertexBuffer** buffer) {
  // Fails buffers of exactly this length, so one chosen allocation can be made to fail while
  // others succeed. Zero turns it off.
  if (m_uiFailVBLength != 0 && length == m_uiFailVBLength) {
    if (buffer) *buffer = nullptr;
    return GFX_E_OUTOFMEMORY;
  }
  return GfxDeviceBase::CreateVertexBuffer(length, usage, fvf, pool, buffer);
}

// Counting comes before the m_bRecord test, so the counters run even when no draws are stored.
GfxResult GfxNullDevice::DoDraw(const GfxDrawCall& c) {
  if (c.userPointer) {
    ++(c.indexed ? m_counts.drawIndexedPrimitiveUP : m_counts.drawPrimitiveUP);
  } else {
    ++(c.indexed ? m_counts.drawIndexedPrimitive : m_counts.drawPrimitive);
  }
  if (!m_bRecord) return GFX_OK;
  GfxRecordedDraw d;
  d.type = c.type;
  d.primitiveCount = c.primitiveCount;
  d.vertexCount = c.vertexCount;
  d.fvf = c.fvf;
  d.indexed = c.indexed;
  d.userPointer = c.userPointer;
  d.startVertex = c.startVertex;
  d.baseVertexIndex = c.baseVertexIndex;
  d.minIndex = c.minIndex;
  d.startIndex = c.startIndex;
  d.stride = c.stride;
  // Taken at the time of the draw, since later Set calls change m_state.
  d.textures = m_state.textures;
  d.renderStates = m_state.renderStates;
  d.stageStates = m_state.stageStates;
  d.samplerStates = m_state.samplerStates;
  d.world = m_state.world;
  d.view = m_state.view;
  d.projection = m_state.projection;
  d.textureTransforms = m_state.textureTransforms;
  d.renderTarget = m_pRenderTarget;
  d.vertexSource = c.vertexSource.kind;
  d.indexSource = c.indexSource.kind;
  d.bytesHanded = GfxBytesHanded(c.vertexSource) + GfxBytesHanded(c.indexSource);
  // Data passed by pointer belongs to the caller and may be gone after the call, so its bytes are
  // copied. Draws from buffers leave both byte arrays empty.
  if (c.userPointer) {
    // An indexed draw copies from minIndex on: with minIndex 4, stride 24 and 10 vertices, bytes
    // 96 to 335. The indices are stored unchanged, so index 4 then refers to the first recorded
    // vertex.
    size_t first = c.indexed ? c.minIndex : 0;
    const uint8_t* v = c.vertices + first * c.stride;
    d.vertices.assign(v, v + size_t(c.vertexCount) * c.stride);
    if (c.indexed) {
      const uint8_t* i = static_cast<const uint8_t*>(c.indices);
      d.indices.assign(i, i + size_t(c.indexCount) * (c.indexFormat == GFX_FMT_INDEX32 ? 4 : 2));
    }
  }
  // Records pile up until ClearRecord is called.
  m_draws.push_back(std::move(d));
  return GFX_OK;
}

GfxResult GfxNullDevice::GetRenderTargetData(GfxSurface* renderTarget, GfxSurface* destSurface) {
  if (!renderTarget || !destSurface) return GFX_ERR_INVALIDCALL;
  auto* src = static_cast<GfxMemSurface*>(renderTarget);
  auto* dst = static_cast<GfxMemSurface*>(destSurface);
  if (src->Desc().Width != dst->Desc().Width || src->Desc().Height != dst->Desc().Height) return GFX_ERR_INVALIDCALL;
  return GfxCopySurfaceRect(*src, nullptr, *dst, nullptr);
}

GfxResult GfxNullDevice::GetFrontBufferData(uint32_t, GfxSurface* destSurface) {
  auto* dst = static_cast<GfxMemSurface*>(destSurface);
  // The cast keeps a null pointer null, so testing afterwards is enough.
  if (!dst || !m_pFront || dst->Desc().Format != GFX_FMT_A8R8G8B8) return GFX_ERR_INVALIDCALL;
  // Covers the area common to both surfaces; pixels of a larger destination outside it are not
  // written. Going through ARGB lets the front buffer have another format than the destination.
  uint32_t w = std::min(dst->Desc().Width, m_pFront->Desc().Width);
  uint32_t h = std::min(dst->Desc().Height, m_pFront->Desc().Height);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) GfxWritePixelArgb(*dst, x, y, GfxReadPixelArgb(*m_pFront, x, y));
  return GFX_OK;
}

void GfxNullDevice::LoseDevice(bool resettable) { m_lost = resettable ? GFX_ERR_DEVICENOTRESET : GFX_ERR_DEVICELOST; }

// Does nothing on a device that is not lost, so it cannot cause a loss by itself.
void GfxNullDevice::SetResettable() {
  if (m_lost != GFX_OK) m_lost = GFX_ERR_DEVICENOTRESET;
}

void GfxNullDevice::FailResets(int count, GfxResult code) {
  m_iFailResets = count;
  m_failCode = code;
}

void GfxNullDevice::ClearRecord() {
  m_draws.clear();
  m_counts = GfxNullCounts{};
}

// ---- api

GfxNullApi::~GfxNullApi() {}

uint32_t GfxNullApi::GetAdapterModeCount(uint32_t adapter, GfxFormat format) {
  if (adapter != 0) return 0;
  return uint32_t(std::count_if(m_adapter.modes.begin(), m_adapter.modes.end(),
                                [&](const GfxDisplayMode& m) { return m.Format == format; }));
}

GfxResult GfxNullApi::EnumAdapterModes(uint32_t adapter, GfxFormat format, uint32_t index, GfxDisplayMode* mode) {
  if (adapter != 0 || !mode) return GFX_ERR_INVALIDCALL;
  // Counts matching modes only, so index runs from 0 to GetAdapterModeCount minus 1 for the same
  // format. With the Typical modes, index 1 of GFX_FMT_X8R8G8B8 is 1024x768 and index 3 fails.
  uint32_t n = 0;
  for (const auto& m : m_adapter.modes) {
    if (m.Format != format) continue;
    if (n++ == index) {
      *mode = m;
      return GFX_OK;
    }
  }
  return GFX_ERR_INVALIDCALL;
}

GfxResult GfxNullApi::GetAdapterDisplayMode(uint32_t adapter, GfxDisplayMode* mode) {
  if (adapter != 0 || !mode || m_adapter.failDisplayMode) return GFX_ERR_INVALIDCALL;
  *mode = m_adapter.desktop;
  return GFX_OK;
}

GfxResult GfxNullApi::CheckDeviceType(uint32_t adapter, GfxDevType, GfxFormat, GfxFormat, int) {
  if (adapter != 0) return GFX_ERR_INVALIDCALL;
  return m_adapter.hardwareDeviceType ? GFX_OK : GFX_ERR_NOTAVAILABLE;
}

GfxResult GfxNullApi::CheckDeviceFormat(uint32_t adapter, GfxDevType, GfxFormat, uint32_t usage, GfxResourceType,
                                        GfxFormat checkFormat) {
  if (adapter != 0) return GFX_ERR_INVALIDCALL;
  const std::set<uint32_t>* set = &m_adapter.textureFormats;
  // Depth is tested first, so a usage with both bits set is looked up among the depth formats.
  if (usage & GFX_USAGE_DEPTHSTENCIL)
    set = &m_adapter.depthFormats;
  else if (usage & GFX_USAGE_RENDERTARGET)
    set = &m_adapter.renderTargetFormats;
  return set->count(checkFormat) ? GFX_OK : GFX_ERR_NOTAVAILABLE;
}

GfxResult GfxNullApi::CheckDepthStencilMatch(uint32_t adapter, GfxDevType, GfxFormat, GfxFormat,
                                             GfxFormat depthStencilFormat) {
  if (adapter != 0) return GFX_ERR_INVALIDCALL;
  return m_adapter.depthStencilMatch && m_adapter.depthFormats.count(depthStencilFormat) ? GFX_OK
                                                                                         : GFX_ERR_NOTAVAILABLE;
}

GfxResult GfxNullApi::CheckDeviceMultiSampleType(uint32_t, GfxDevType, GfxFormat, int, uint32_t multiSampleType,
                                                 uint32_t* qualityLevels) {
  // Written on failure too: type 0 reports one quality level, others none.
  if (qualityLevels) *qualityLevels = multiSampleType == 0 ? 1 : 0;
  return multiSampleType == 0 ? GFX_OK : GFX_ERR_NOTAVAILABLE;
}

GfxResult GfxNullApi::GetDeviceCaps(uint32_t adapter, GfxDevType, GfxCaps* caps) {
  if (adapter != 0 || !caps) return GFX_ERR_INVALIDCALL;
  if (m_adapter.failCaps) return GFX_ERR_NOTAVAILABLE;
  *caps = m_adapter.caps;
  return GFX_OK;
}

GfxResult GfxNullApi::GetAdapterIdentifier(uint32_t adapter, uint32_t, GfxAdapterIdentifier* identifier) {
  if (adapter != 0 || !identifier) return GFX_ERR_INVALIDCALL;
  if (m_adapter.failIdentifier) return GFX_ERR_NOTAVAILABLE;
  // Fields not set below read as zero.
  std::memset(identifier, 0, sizeof *identifier);
  std::snprintf(identifier->Driver, sizeof identifier->Driver, "%s", "null");
  std::snprintf(identifier->Description, sizeof identifier->Description, "%s", "Null graphics adapter");
  std::snprintf(identifier->DeviceName, sizeof identifier->DeviceName, "%s", "null0");
  identifier->DriverVersionLow = 1;
  identifier->VendorId = 0xFFFF;
  return GFX_OK;
}

GfxResult GfxNullApi::CreateDevice(uint32_t adapter, GfxDevType, void* focusWindow, uint32_t behaviorFlags,
                                   GfxPresentParams* params, GfxDevice** device) {
  // Counted and noted before any check, so refused calls show up as well.
  ++m_uiCreateCalls;
  m_uiLastFlags = behaviorFlags;
  if (!device || !params || adapter != 0) return GFX_ERR_INVALIDCALL;
  *device = nullptr;
  // An entry matches only when all its bits are set: an entry of 0x6 refuses flags 0x7 but not
  // 0x2. An entry of 0 would refuse every call.
  for (uint32_t f : m_adapter.failCreateFlags)
    if ((behaviorFlags & f) == f) return m_adapter.createFailure;
  auto* d = new GfxNullDevice(m_adapter, *params, focusWindow);
  // A constructor cannot return a result, so the part that can fail is a separate step. On failure
  // the device is released and the caller's pointer stays null.
  GfxResult r = d->Init();
  if (r != GFX_OK) {
    d->Release();
    return r;
  }
  // Reached only on success; a failed call leaves the earlier value in place.
  m_pLastDevice = d;
  *device = d;
  return GFX_OK;
}
