/*
 * Holds the device state that both back ends share and turns each draw into a checked description
 * of what to read and from where. Setters validate, store into m_state and raise bits in
 * m_uiDirty, so the back end can tell what to send again. The four draw calls check their ranges,
 * fill a GfxDrawCall and go through RunDraw, which plans the source of the vertex and index bytes
 * before DoDraw. Planning updates each buffer's residency, the cache, the ring and the traffic
 * counts as if the transfer were done, so DoDraw has to carry out the plans it is given.
 */
#include "platform/gfx/gfx_device_base.h"

#include "platform/gfx/gfx_effect.h"

#include <cstring>

namespace {
// Render states are 32-bit integers, so a float state is stored as its bit pattern: 1.0f becomes
// 0x3F800000, where a plain conversion would store 1. The memcpy copies the bits without breaking
// the aliasing rules.
uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// Puts value in a slot that owns one reference; a null value just empties the slot. The new
// reference is taken before the old one is dropped: when slot and value are the same object with a
// count of 1, releasing first would delete it and leave the slot pointing at freed memory.
template <typename T>
void Rebind(T*& slot, T* value) {
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}

// SetTransform and GetTransform treat whatever is not view, projection or world as a texture
// transform and index the array with state - GFX_TS_TEXTURE0. This check has to come first, or
// another value would index outside it.
bool ValidTransform(GfxTransformState s) {
  return s == GFX_TS_VIEW || s == GFX_TS_PROJECTION || s == GFX_TS_WORLD ||
         (s >= GFX_TS_TEXTURE0 && s <= GFX_TS_TEXTURE7);
}
}  // namespace

// Writes plain values only. The texture, stream and index pointers in the state own references and
// are not touched here, so a caller that wants them unbound must release them itself, as
// ResetState does.
void GfxSetDefaultDeviceState(GfxDeviceState& s, bool autoDepth, uint32_t width, uint32_t height) {
  // States not named below stay 0, which read as float bits is 0.0f, so float states that start at
  // zero need no line of their own.
  s.renderStates.fill(0);
  auto& rs = s.renderStates;
  // Depth testing starts on only if the device made its own depth surface; without one there is
  // nothing to test against.
  rs[GFX_RS_ZENABLE] = autoDepth ? 1 : 0;
  rs[GFX_RS_FILLMODE] = GFX_FILL_SOLID;
  rs[GFX_RS_SHADEMODE] = GFX_SHADE_GOURAUD;
  rs[GFX_RS_ZWRITEENABLE] = 1;
  rs[GFX_RS_LASTPIXEL] = 1;
  rs[GFX_RS_SRCBLEND] = GFX_BLEND_ONE;
  rs[GFX_RS_DESTBLEND] = GFX_BLEND_ZERO;
  rs[GFX_RS_CULLMODE] = GFX_CULL_CCW;
  rs[GFX_RS_ZFUNC] = GFX_CMP_LESSEQUAL;
  rs[GFX_RS_ALPHAFUNC] = GFX_CMP_ALWAYS;
  rs[GFX_RS_FOGEND] = FloatBits(1.0f);
  rs[GFX_RS_FOGDENSITY] = FloatBits(1.0f);
  rs[GFX_RS_STENCILFAIL] = GFX_STENCILOP_KEEP;
  rs[GFX_RS_STENCILZFAIL] = GFX_STENCILOP_KEEP;
  rs[GFX_RS_STENCILPASS] = GFX_STENCILOP_KEEP;
  rs[GFX_RS_STENCILFUNC] = GFX_CMP_ALWAYS;
  rs[GFX_RS_STENCILMASK] = 0xFFFFFFFFu;
  rs[GFX_RS_STENCILWRITEMASK] = 0xFFFFFFFFu;
  rs[GFX_RS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  rs[GFX_RS_CLIPPING] = 1;
  rs[GFX_RS_LIGHTING] = 1;
  rs[GFX_RS_COLORVERTEX] = 1;
  rs[GFX_RS_LOCALVIEWER] = 1;
  rs[GFX_RS_DIFFUSEMATERIALSOURCE] = GFX_MCS_COLOR1;
  rs[GFX_RS_SPECULARMATERIALSOURCE] = GFX_MCS_COLOR2;
  rs[GFX_RS_POINTSIZE] = FloatBits(1.0f);
  rs[GFX_RS_POINTSIZE_MIN] = FloatBits(1.0f);
  rs[GFX_RS_POINTSIZE_MAX] = FloatBits(64.0f);
  rs[GFX_RS_MULTISAMPLEANTIALIAS] = 1;
  rs[GFX_RS_MULTISAMPLEMASK] = 0xFFFFFFFFu;
  rs[GFX_RS_COLORWRITEENABLE] = 0xF;
  rs[GFX_RS_BLENDOP] = GFX_BLENDOP_ADD;
  rs[GFX_RS_SRCBLENDALPHA] = GFX_BLEND_ONE;
  rs[GFX_RS_DESTBLENDALPHA] = GFX_BLEND_ZERO;
  rs[GFX_RS_BLENDOPALPHA] = GFX_BLENDOP_ADD;

  for (uint32_t i = 0; i < GFX_MAX_STAGES; ++i) {
    auto& st = s.stageStates[i];
    st.fill(0);
    // Only stage 0 starts active: it multiplies the texture with the current colour and takes
    // alpha from the texture. The other stages are disabled, and each stage i reads texture
    // coordinate set i until told otherwise.
    st[GFX_TSS_COLOROP] = i == 0 ? GFX_TOP_MODULATE : GFX_TOP_DISABLE;
    st[GFX_TSS_COLORARG1] = GFX_TA_TEXTURE;
    st[GFX_TSS_COLORARG2] = GFX_TA_CURRENT;
    st[GFX_TSS_ALPHAOP] = i == 0 ? GFX_TOP_SELECTARG1 : GFX_TOP_DISABLE;
    st[GFX_TSS_ALPHAARG1] = GFX_TA_TEXTURE;
    st[GFX_TSS_ALPHAARG2] = GFX_TA_CURRENT;
    st[GFX_TSS_TEXCOORDINDEX] = i;
    st[GFX_TSS_COLORARG0] = GFX_TA_CURRENT;
    st[GFX_TSS_ALPHAARG0] = GFX_TA_CURRENT;
    st[GFX_TSS_RESULTARG] = GFX_TA_CURRENT;
    auto& sp = s.samplerStates[i];
    sp.fill(0);
    sp[GFX_SAMP_ADDRESSU] = GFX_TADDRESS_WRAP;
    sp[GFX_SAMP_ADDRESSV] = GFX_TADDRESS_WRAP;
    sp[GFX_SAMP_ADDRESSW] = GFX_TADDRESS_WRAP;
    sp[GFX_SAMP_MAGFILTER] = GFX_TEXF_POINT;
    sp[GFX_SAMP_MINFILTER] = GFX_TEXF_POINT;
    sp[GFX_SAMP_MIPFILTER] = GFX_TEXF_NONE;
    sp[GFX_SAMP_MAXANISOTROPY] = 1;
    s.textureTransforms[i] = Mat4{};
  }
  s.world = s.view = s.projection = Mat4{};
  for (auto& l : s.lights) l = GfxLight{};
  s.lightEnabled.fill(0);
  s.material = GfxMaterial{};
  s.viewport = GfxViewport{0, 0, width, height, 0.0f, 1.0f};
  s.scissor = GfxRect{0, 0, int32_t(width), int32_t(height)};
  s.fvf = 0;
}

GfxDeviceBase::GfxDeviceBase() {}

// Drops the references the bindings hold as well as the device's own surfaces. A resource the
// caller still holds a reference to outlives this.
GfxDeviceBase::~GfxDeviceBase() {
  for (auto& t : m_state.textures) GfxSafeRelease(t);
  GfxSafeRelease(m_state.streamBuffer);
  GfxSafeRelease(m_state.indices);
  GfxSafeRelease(m_pCursor);
  ReleaseSwapChain();
}

// The back buffer carries one reference from its creation and a second while it is the bound
// render target, and the automatic depth surface likewise. Both slots of each pair are released,
// so a count of 2 reaches 0 unless a caller still holds one from a getter. GfxSafeRelease nulls
// the slots, so calling this twice does no harm.
void GfxDeviceBase::ReleaseSwapChain() {
  GfxSafeRelease(m_pRenderTarget);
  GfxSafeRelease(m_pDepthStencil);
  GfxSafeRelease(m_pBackBuffer);
  GfxSafeRelease(m_pAutoDepth);
}

// Returns the state to its defaults but leaves the render target and depth surface bound. The
// bound resources are released first because the defaults do not touch those pointers. The
// viewport takes the back buffer's size, or 0 by 0 while there is none.
void GfxDeviceBase::ResetState() {
  for (auto& t : m_state.textures) GfxSafeRelease(t);
  GfxSafeRelease(m_state.streamBuffer);
  GfxSafeRelease(m_state.indices);
  uint32_t w = m_pBackBuffer ? m_pBackBuffer->Desc().Width : 0;
  uint32_t h = m_pBackBuffer ? m_pBackBuffer->Desc().Height : 0;
  GfxSetDefaultDeviceState(m_state, m_params.EnableAutoDepthStencil != 0, w, h);
  // Everything is marked, since the back end may still hold values from before the reset that no
  // longer match m_state.
  m_uiDirty = GFX_DIRTY_ALL;
}

// Drops the old surfaces, creates the new ones and binds them as the current targets. The old
// chain is released before the size is checked, so a failed call leaves the device without its
// former back buffer.
GfxResult GfxDeviceBase::InitSwapChain(const GfxPresentParams& params, uint32_t width, uint32_t height) {
  ReleaseSwapChain();
  m_params = params;
  if (width == 0 || height == 0) return GFX_ERR_INVALIDCALL;
  GfxFormat fmt = params.BackBufferFormat == GFX_FMT_UNKNOWN ? GFX_FMT_X8R8G8B8 : params.BackBufferFormat;
  GfxSurfaceDesc d;
  d.Format = fmt;
  d.Usage = GFX_USAGE_RENDERTARGET;
  // The swap chain's own surfaces are not the caller's to release before a
  // reset, so they are kept out of the default-pool count.
  d.Pool = GFX_POOL_SYSTEMMEM;
  d.Width = width;
  d.Height = height;
  m_pBackBuffer = NewSurface(d);
  if (!m_pBackBuffer) return GFX_E_OUTOFMEMORY;
  if (params.EnableAutoDepthStencil) {
    GfxSurfaceDesc z = d;
    z.Format = params.AutoDepthStencilFormat;
    z.Usage = GFX_USAGE_DEPTHSTENCIL;
    m_pAutoDepth = NewSurface(z);
    if (!m_pAutoDepth) return GFX_E_OUTOFMEMORY;
  }
  Rebind(m_pRenderTarget, m_pBackBuffer);
  // m_pAutoDepth is null here when no automatic depth was asked for, because ReleaseSwapChain
  // cleared it; the rebind then leaves no depth surface bound.
  Rebind(m_pDepthStencil, m_pAutoDepth);
  // A windowed device keeps the size the caller asked for in its stored parameters, while a
  // full-screen one records the size really used. The display mode gets the real size in both
  // cases.
  m_params.BackBufferWidth = params.Windowed ? params.BackBufferWidth : width;
  m_params.BackBufferHeight = params.Windowed ? params.BackBufferHeight : height;
  m_displayMode.Width = width;
  m_displayMode.Height = height;
  m_displayMode.Format = fmt;
  // Must come last: it reads the size of the new back buffer and the depth setting in m_params.
  ResetState();
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetDeviceCaps(GfxCaps* caps) {
  if (!caps) return GFX_ERR_INVALIDCALL;
  *caps = m_caps;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetDisplayMode(uint32_t, GfxDisplayMode* mode) {
  if (!mode) return GFX_ERR_INVALIDCALL;
  *mode = m_displayMode;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetCreationParameters(GfxPresentParams* params) {
  if (!params) return GFX_ERR_INVALIDCALL;
  *params = m_params;
  return GFX_OK;
}

// Scenes must pair strictly: a second BeginScene without an EndScene between fails, and so does an
// EndScene with no scene open. A failed call leaves the flag as it was.
GfxResult GfxDeviceBase::BeginScene() {
  if (m_bInScene) return GFX_ERR_INVALIDCALL;
  m_bInScene = true;
  return GFX_OK;
}

GfxResult GfxDeviceBase::EndScene() {
  if (!m_bInScene) return GFX_ERR_INVALIDCALL;
  m_bInScene = false;
  return GFX_OK;
}

// Stores the value and marks the groups derived from it. The bits are raised even when the value
// is unchanged.
GfxResult GfxDeviceBase::SetRenderState(GfxRenderState state, uint32_t value) {
  if (state >= GFX_RS_COUNT) return GFX_ERR_INVALIDCALL;
  m_state.renderStates[state] = value;
  m_uiDirty |= GFX_DIRTY_RENDER;
  // Some render states feed work the back end does under another group. The texture factor is an
  // input of the texture stages, the scissor switch goes with the viewport and scissor rectangle,
  // and the lighting switches decide how lights and material apply. Without these extra bits a
  // change would wait until something else in that group changed.
  if (state == GFX_RS_TEXTUREFACTOR) m_uiDirty |= GFX_DIRTY_STAGES;
  if (state == GFX_RS_SCISSORTESTENABLE) m_uiDirty |= GFX_DIRTY_VIEWPORT;
  if (state == GFX_RS_LIGHTING || state == GFX_RS_AMBIENT || state == GFX_RS_SPECULARENABLE)
    m_uiDirty |= GFX_DIRTY_LIGHTS | GFX_DIRTY_MATERIAL;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetRenderState(GfxRenderState state, uint32_t* value) {
  if (state >= GFX_RS_COUNT || !value) return GFX_ERR_INVALIDCALL;
  *value = m_state.renderStates[state];
  return GFX_OK;
}

GfxResult GfxDeviceBase::SetTextureStageState(uint32_t stage, GfxTextureStageState type, uint32_t value) {
  if (stage >= GFX_MAX_STAGES || type >= GFX_TSS_COUNT) return GFX_ERR_INVALIDCALL;
  m_state.stageStates[stage][type] = value;
  m_uiDirty |= GFX_DIRTY_STAGES;
  // These two types also decide how a stage's texture matrix is applied and to which coordinates,
  // so the transforms have to be sent again with the stages.
  if (type == GFX_TSS_TEXTURETRANSFORMFLAGS || type == GFX_TSS_TEXCOORDINDEX) m_uiDirty |= GFX_DIRTY_TRANSFORMS;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetTextureStageState(uint32_t stage, GfxTextureStageState type, uint32_t* value) {
  if (stage >= GFX_MAX_STAGES || type >= GFX_TSS_COUNT || !value) return GFX_ERR_INVALIDCALL;
  *value = m_state.stageStates[stage][type];
  return GFX_OK;
}

GfxResult GfxDeviceBase::SetSamplerState(uint32_t sampler, GfxSamplerState type, uint32_t value) {
  if (sampler >= GFX_MAX_STAGES || type >= GFX_SAMP_COUNT) return GFX_ERR_INVALIDCALL;
  m_state.samplerStates[sampler][type] = value;
  m_uiDirty |= GFX_DIRTY_SAMPLERS;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetSamplerState(uint32_t sampler, GfxSamplerState type, uint32_t* value) {
  if (sampler >= GFX_MAX_STAGES || type >= GFX_SAMP_COUNT || !value) return GFX_ERR_INVALIDCALL;
  *value = m_state.samplerStates[sampler][type];
  return GFX_OK;
}

// The slot keeps its own reference, so the caller may release the texture while it is bound; null
// unbinds the stage. The samplers are marked too, so that the stage's sampler settings are applied
// again for the new texture.
GfxResult GfxDeviceBase::SetTexture(uint32_t stage, GfxTexture* texture) {
  if (stage >= GFX_MAX_STAGES) return GFX_ERR_INVALIDCALL;
  Rebind(m_state.textures[stage], texture);
  m_uiDirty |= GFX_DIRTY_TEXTURES | GFX_DIRTY_SAMPLERS;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetTexture(uint32_t stage, GfxTexture** texture) {
  if (stage >= GFX_MAX_STAGES || !texture) return GFX_ERR_INVALIDCALL;
  *texture = m_state.textures[stage];
  // The caller owns the reference added here and must release it. An empty stage answers GFX_OK
  // with a null pointer.
  if (*texture) (*texture)->AddRef();
  return GFX_OK;
}

GfxResult GfxDeviceBase::SetTransform(GfxTransformState state, const Mat4* matrix) {
  if (!matrix || !ValidTransform(state)) return GFX_ERR_INVALIDCALL;
  if (state == GFX_TS_VIEW) {
    m_state.view = *matrix;
    // A light's position and direction relative to the eye depend on the view, so a new view makes
    // the lights sent earlier out of date.
    m_uiDirty |= GFX_DIRTY_LIGHTS;
  } else if (state == GFX_TS_PROJECTION) {
    m_state.projection = *matrix;
  } else if (state == GFX_TS_WORLD) {
    m_state.world = *matrix;
  } else {
    m_state.textureTransforms[state - GFX_TS_TEXTURE0] = *matrix;
  }
  m_uiDirty |= GFX_DIRTY_TRANSFORMS;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetTransform(GfxTransformState state, Mat4* matrix) {
  if (!matrix || !ValidTransform(state)) return GFX_ERR_INVALIDCALL;
  if (state == GFX_TS_VIEW)
    *matrix = m_state.view;
  else if (state == GFX_TS_PROJECTION)
    *matrix = m_state.projection;
  else if (state == GFX_TS_WORLD)
    *matrix = m_state.world;
  else
    *matrix = m_state.textureTransforms[state - GFX_TS_TEXTURE0];
  return GFX_OK;
}

GfxResult GfxDeviceBase::SetMaterial(const GfxMaterial* material) {
  if (!material) return GFX_ERR_INVALIDCALL;
  m_state.material = *material;
  m_uiDirty |= GFX_DIRTY_MATERIAL;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetMaterial(GfxMaterial* material) {
  if (!material) return GFX_ERR_INVALIDCALL;
  *material = m_state.material;
  return GFX_OK;
}

GfxResult GfxDeviceBase::SetLight(uint32_t index, const GfxLight* light) {
  if (index >= GFX_MAX_LIGHTS || !light) return GFX_ERR_INVALIDCALL;
  m_state.lights[index] = *light;
  m_uiDirty |= GFX_DIRTY_LIGHTS;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetLight(uint32_t index, GfxLight* light) {
  if (index >= GFX_MAX_LIGHTS || !light) return GFX_ERR_INVALIDCALL;
  *light = m_state.lights[index];
  return GFX_OK;
}

GfxResult GfxDeviceBase::LightEnable(uint32_t index, int enable) {
  if (index >= GFX_MAX_LIGHTS) return GFX_ERR_INVALIDCALL;
  // Any nonzero value is stored as 1, so enabling with 5 reads back as 1 from GetLightEnable.
  m_state.lightEnabled[index] = enable ? 1 : 0;
  m_uiDirty |= GFX_DIRTY_LIGHTS;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetLightEnable(uint32_t index, int* enable) {
  if (index >= GFX_MAX_LIGHTS || !enable) return GFX_ERR_INVALIDCALL;
  *enable = m_state.lightEnabled[index];
  return GFX_OK;
}

// The viewport must lie inside the current render target, so the target has to be set first;
// SetRenderTarget also replaces whatever viewport was set before it.
GfxResult GfxDeviceBase::SetViewport(const GfxViewport* viewport) {
  if (!viewport || !m_pRenderTarget) return GFX_ERR_INVALIDCALL;
  const GfxSurfaceDesc& d = m_pRenderTarget->Desc();
  // The sums are made in 64 bits because 32 would wrap: X = 0xFFFFFFFF with Width = 2 would come
  // to 1 and pass. A viewport that ends exactly at the target's edge is accepted.
  if (uint64_t(viewport->X) + viewport->Width > d.Width || uint64_t(viewport->Y) + viewport->Height > d.Height)
    return GFX_ERR_INVALIDCALL;
  m_state.viewport = *viewport;
  m_uiDirty |= GFX_DIRTY_VIEWPORT | GFX_DIRTY_TRANSFORMS;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetViewport(GfxViewport* viewport) {
  if (!viewport) return GFX_ERR_INVALIDCALL;
  *viewport = m_state.viewport;
  return GFX_OK;
}

GfxResult GfxDeviceBase::SetScissorRect(const GfxRect* rect) {
  if (!rect) return GFX_ERR_INVALIDCALL;
  m_state.scissor = *rect;
  m_uiDirty |= GFX_DIRTY_VIEWPORT;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetScissorRect(GfxRect* rect) {
  if (!rect) return GFX_ERR_INVALIDCALL;
  *rect = m_state.scissor;
  return GFX_OK;
}

// No dirty bit is needed: each draw copies the value into its GfxDrawCall. The stream source and
// the index buffer reach the back end the same way.
GfxResult GfxDeviceBase::SetFVF(uint32_t fvf) {
  m_state.fvf = fvf;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetFVF(uint32_t* fvf) {
  if (!fvf) return GFX_ERR_INVALIDCALL;
  *fvf = m_state.fvf;
  return GFX_OK;
}

GfxResult GfxDeviceBase::SetVertexShader(void* shader) { return shader ? GFX_ERR_INVALIDCALL : GFX_OK; }

// Only stream 0 exists. A null buffer unbinds the stream, and the offset and stride are stored
// unchecked, because whether they fit depends on the vertices a draw reads; the draw calls test
// that.
GfxResult GfxDeviceBase::SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t offset, uint32_t stride) {
  if (stream != 0) return GFX_ERR_INVALIDCALL;
  Rebind(m_state.streamBuffer, buffer);
  m_state.streamOffset = offset;
  m_state.streamStride = stride;
  return GFX_OK;
}

GfxResult GfxDeviceBase::SetIndices(GfxIndexBuffer* buffer) {
  Rebind(m_state.indices, buffer);
  return GFX_OK;
}

// Checks that the whole vertex range lies in the bound buffer, then describes it so that the
// draw's vertex 0 is startVertex. The cast holds because the device's buffers are made by
// NewVertexBuffer.
GfxResult GfxDeviceBase::DrawPrimitive(GfxPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
  auto* vb = static_cast<GfxMemVertexBuffer*>(m_state.streamBuffer);
  uint32_t count = GfxVertexCountOf(type, primitiveCount);
  if (!vb || count == 0 || m_state.streamStride == 0) return GFX_ERR_INVALIDCALL;
  // Worked in 64 bits so that large arguments cannot wrap past the check. With offset 64, stride
  // 32, startVertex 4 and 6 vertices, the end is 64 + 10 * 32 = 384, which may equal the buffer's
  // size but not pass it.
  uint64_t end = m_state.streamOffset + (uint64_t(startVertex) + count) * m_state.streamStride;
  if (end > vb->Size()) return GFX_ERR_INVALIDCALL;
  GfxDrawCall c;
  c.type = type;
  c.primitiveCount = primitiveCount;
  c.vertexCount = count;
  c.vertices = vb->Data() + m_state.streamOffset + size_t(startVertex) * m_state.streamStride;
  c.stride = m_state.streamStride;
  c.fvf = m_state.fvf;
  c.startVertex = startVertex;
  c.vertexBuffer = vb;
  // Byte position of the draw's vertex 0 in the buffer, with startVertex already included. In the
  // example above it is 64 + 4 * 32 = 192, and 6 vertices from there end at 384 again.
  c.vertexZero = int64_t(m_state.streamOffset) + int64_t(startVertex) * m_state.streamStride;
  c.endVertex = count;
  return RunDraw(c);
}

// Scans the indices to find the lowest and highest vertex really used, checks those against the
// buffer and passes them on, so that only the used vertices need to reach the card. The scan costs
// a pass over the indices on each call.
GfxResult GfxDeviceBase::DrawIndexedPrimitive(GfxPrimitiveType type, int32_t baseVertexIndex, uint32_t minIndex,
                                              uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) {
  auto* vb = static_cast<GfxMemVertexBuffer*>(m_state.streamBuffer);
  auto* ib = static_cast<GfxMemIndexBuffer*>(m_state.indices);
  uint32_t count = GfxVertexCountOf(type, primitiveCount);
  if (!vb || !ib || count == 0 || m_state.streamStride == 0) return GFX_ERR_INVALIDCALL;
  uint32_t isz = ib->Format() == GFX_FMT_INDEX32 ? 4 : 2;
  if ((uint64_t(startIndex) + count) * isz > ib->Size()) return GFX_ERR_INVALIDCALL;
  // Every index must land inside the vertex buffer; the range the caller
  // names is a hint, the indices themselves decide.
  const uint8_t* idx = ib->Data() + size_t(startIndex) * isz;
  // Start values that the first index replaces; count is not 0 here, so lo and hi are both set by
  // the loop. The indices are read with memcpy because the address need not be aligned for a
  // direct load.
  uint32_t lo = 0xFFFFFFFFu, hi = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t v;
    if (isz == 2) {
      uint16_t s;
      std::memcpy(&s, idx + i * 2, 2);
      v = s;
    } else {
      std::memcpy(&v, idx + i * 4, 4);
    }
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
  }
  // Signed 64-bit sums, since the base may be negative. With base -10 and indices 10 to 50, the
  // vertices used are 0 to 40, which is allowed.
  int64_t first = int64_t(baseVertexIndex) + lo, last = int64_t(baseVertexIndex) + hi;
  // Whole vertices between the stream offset and the end of the buffer. The min turns an offset
  // beyond the buffer into 0 vertices, where the bare subtraction would wrap to a huge count.
  uint64_t vcount = (vb->Size() - std::min<uint64_t>(m_state.streamOffset, vb->Size())) / m_state.streamStride;
  if (first < 0 || uint64_t(last) >= vcount) return GFX_ERR_INVALIDCALL;
  GfxDrawCall c;
  c.type = type;
  c.primitiveCount = primitiveCount;
  c.vertexCount = numVertices;
  c.indexed = true;
  c.stride = m_state.streamStride;
  c.fvf = m_state.fvf;
  // Vertex 0 of the indices: the base may be negative as long as every
  // indexed vertex is inside the buffer, so the pointer is formed from the
  // lowest used vertex.
  c.vertices = vb->Data() + m_state.streamOffset;
  c.baseVertexIndex = baseVertexIndex;
  c.indices = idx;
  c.indexFormat = isz == 4 ? GFX_FMT_INDEX32 : GFX_FMT_INDEX16;
  c.indexCount = count;
  c.minIndex = minIndex;
  c.startIndex = startIndex;
  c.vertexBuffer = vb;
  c.indexBuffer = ib;
  // May be negative, and means something only together with firstVertex. With base -10, stride 32
  // and offset 0 it is -320; the lowest index 10 brings the first byte read to -320 + 10 * 32 = 0.
  c.vertexZero = int64_t(m_state.streamOffset) + int64_t(baseVertexIndex) * m_state.streamStride;
  c.firstVertex = lo;
  // One past the highest index, so the used vertices form a half-open range, as the byte ranges in
  // the plans do.
  c.endVertex = hi + 1;
  return RunDraw(c);
}

// Draws from the caller's memory. No length comes with the pointer, so nothing can be checked
// against it: the caller must supply count * stride bytes, for example 6 * 24 = 144.
GfxResult GfxDeviceBase::DrawPrimitiveUP(GfxPrimitiveType type, uint32_t primitiveCount, const void* vertices,
                                         uint32_t stride) {
  uint32_t count = GfxVertexCountOf(type, primitiveCount);
  if (!vertices || count == 0 || stride == 0) return GFX_ERR_INVALIDCALL;
  GfxDrawCall c;
  c.type = type;
  c.primitiveCount = primitiveCount;
  c.vertexCount = count;
  c.vertices = static_cast<const uint8_t*>(vertices);
  c.stride = stride;
  c.fvf = m_state.fvf;
  c.userPointer = true;
  c.endVertex = count;
  // Like the device, a user-pointer draw leaves no stream source bound.
  GfxSafeRelease(m_state.streamBuffer);
  return RunDraw(c);
}

// Draws with both vertices and indices from the caller's memory. Each index must lie in the range
// the caller names: minIndex 4 with 8 vertices accepts 4 to 11. The used range lo to hi may be
// narrower, and it is what the plan works from.
GfxResult GfxDeviceBase::DrawIndexedPrimitiveUP(GfxPrimitiveType type, uint32_t minIndex, uint32_t numVertices,
                                                uint32_t primitiveCount, const void* indices, GfxFormat indexFormat,
                                                const void* vertices, uint32_t stride) {
  uint32_t count = GfxVertexCountOf(type, primitiveCount);
  if (!vertices || !indices || count == 0 || stride == 0 || numVertices == 0) return GFX_ERR_INVALIDCALL;
  uint32_t isz = indexFormat == GFX_FMT_INDEX32 ? 4 : 2;
  const uint8_t* idx = static_cast<const uint8_t*>(indices);
  uint32_t lo = 0xFFFFFFFFu, hi = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t v;
    if (isz == 2) {
      uint16_t s;
      std::memcpy(&s, idx + i * 2, 2);
      v = s;
    } else {
      std::memcpy(&v, idx + i * 4, 4);
    }
    // The caller's vertex range is all that may be read.
    if (v < minIndex || v >= uint64_t(minIndex) + numVertices) return GFX_ERR_INVALIDCALL;
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
  }
  GfxDrawCall c;
  c.type = type;
  c.primitiveCount = primitiveCount;
  c.vertexCount = numVertices;
  c.vertices = static_cast<const uint8_t*>(vertices);
  c.stride = stride;
  c.fvf = m_state.fvf;
  c.indexed = true;
  c.userPointer = true;
  c.indices = indices;
  c.indexFormat = isz == 4 ? GFX_FMT_INDEX32 : GFX_FMT_INDEX16;
  c.indexCount = count;
  c.minIndex = minIndex;
  c.firstVertex = lo;
  c.endVertex = hi + 1;
  // Both bindings are dropped, so the next buffer draw has to set its stream and indices again.
  // This happens after the checks, so a refused call leaves them bound.
  GfxSafeRelease(m_state.streamBuffer);
  GfxSafeRelease(m_state.indices);
  return RunDraw(c);
}

// The Create methods check their arguments and leave the construction to this and the three
// functions below; each new resource is given the device's m_tracker. A new resource starts with
// one reference, which passes to the caller.
GfxMemTexture* GfxDeviceBase::NewTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                         GfxFormat format, GfxPool pool) {
  return new GfxMemTexture(width, height, levels, usage, format, pool, &m_tracker);
}

GfxMemSurface* GfxDeviceBase::NewSurface(const GfxSurfaceDesc& desc) { return new GfxMemSurface(desc, &m_tracker); }

GfxMemVertexBuffer* GfxDeviceBase::NewVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool) {
  return new GfxMemVertexBuffer(length, usage, fvf, pool, &m_tracker);
}

GfxMemIndexBuffer* GfxDeviceBase::NewIndexBuffer(uint32_t length, uint32_t usage, GfxFormat format, GfxPool pool) {
  return new GfxMemIndexBuffer(length, usage, format, pool, &m_tracker);
}

// The output pointer is cleared before the other checks, so the caller finds null after any
// failure past the first test. The other Create methods do the same.
GfxResult GfxDeviceBase::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                       GfxFormat format, GfxPool pool, GfxTexture** texture) {
  if (!texture) return GFX_ERR_INVALIDCALL;
  *texture = nullptr;
  if (width == 0 || height == 0 || width > m_caps.MaxTextureWidth || height > m_caps.MaxTextureHeight)
    return GFX_ERR_INVALIDCALL;
  bool uncompressed = GfxFormatBytesPerPixel(format) != 0;
  // A format has to be either one with a size per pixel or a block-compressed one; anything else
  // has no known layout.
  if (!uncompressed && !GfxIsBlockFormat(format)) return GFX_ERR_INVALIDCALL;
  if ((usage & GFX_USAGE_RENDERTARGET) && (pool != GFX_POOL_DEFAULT || GfxIsBlockFormat(format)))
    return GFX_ERR_INVALIDCALL;
  // Depth formats only as depth-stencil textures of the default pool, which
  // serve as the depth surface of a render-to-texture pass.
  if (GfxIsDepthFormat(format) != ((usage & GFX_USAGE_DEPTHSTENCIL) != 0) ||
      ((usage & GFX_USAGE_DEPTHSTENCIL) && pool != GFX_POOL_DEFAULT))
    return GFX_ERR_INVALIDCALL;
  *texture = NewTexture(width, height, levels, usage, format, pool);
  return *texture ? GFX_OK : GFX_E_OUTOFMEMORY;
}

GfxResult GfxDeviceBase::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool,
                                            GfxVertexBuffer** buffer) {
  if (!buffer) return GFX_ERR_INVALIDCALL;
  *buffer = nullptr;
  if (length == 0) return GFX_ERR_INVALIDCALL;
  *buffer = NewVertexBuffer(length, usage, fvf, pool);
  return GFX_OK;
}

GfxResult GfxDeviceBase::CreateIndexBuffer(uint32_t length, uint32_t usage, GfxFormat format, GfxPool pool,
                                           GfxIndexBuffer** buffer) {
  if (!buffer) return GFX_ERR_INVALIDCALL;
  *buffer = nullptr;
  // With only these two formats let in, the draw calls can take an index as 4 bytes for
  // GFX_FMT_INDEX32 and 2 bytes otherwise.
  if (length == 0 || (format != GFX_FMT_INDEX16 && format != GFX_FMT_INDEX32)) return GFX_ERR_INVALIDCALL;
  *buffer = NewIndexBuffer(length, usage, format, pool);
  return GFX_OK;
}

GfxResult GfxDeviceBase::CreateRenderTarget(uint32_t width, uint32_t height, GfxFormat format, GfxSurface** surface) {
  if (!surface) return GFX_ERR_INVALIDCALL;
  *surface = nullptr;
  // A zero pixel size also rules out the block-compressed formats, which cannot be drawn into;
  // depth formats have a creator of their own below.
  if (width == 0 || height == 0 || GfxFormatBytesPerPixel(format) == 0 || GfxIsDepthFormat(format))
    return GFX_ERR_INVALIDCALL;
  GfxSurfaceDesc d;
  d.Format = format;
  d.Usage = GFX_USAGE_RENDERTARGET;
  d.Pool = GFX_POOL_DEFAULT;
  d.Width = width;
  d.Height = height;
  *surface = NewSurface(d);
  return GFX_OK;
}

GfxResult GfxDeviceBase::CreateDepthStencilSurface(uint32_t width, uint32_t height, GfxFormat format,
                                                   GfxSurface** surface) {
  if (!surface) return GFX_ERR_INVALIDCALL;
  *surface = nullptr;
  if (width == 0 || height == 0 || !GfxIsDepthFormat(format)) return GFX_ERR_INVALIDCALL;
  GfxSurfaceDesc d;
  d.Format = format;
  d.Usage = GFX_USAGE_DEPTHSTENCIL;
  d.Pool = GFX_POOL_DEFAULT;
  d.Width = width;
  d.Height = height;
  *surface = NewSurface(d);
  return GFX_OK;
}

GfxResult GfxDeviceBase::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, GfxFormat format, GfxPool pool,
                                                     GfxSurface** surface) {
  if (!surface) return GFX_ERR_INVALIDCALL;
  *surface = nullptr;
  if (width == 0 || height == 0 || (GfxFormatBytesPerPixel(format) == 0 && !GfxIsBlockFormat(format)) ||
      GfxIsDepthFormat(format))
    return GFX_ERR_INVALIDCALL;
  GfxSurfaceDesc d;
  d.Format = format;
  d.Pool = pool;
  d.Width = width;
  d.Height = height;
  *surface = new GfxMemSurface(d, &m_tracker);
  return GFX_OK;
}

// Only index 0 exists, and null is refused: there is always a colour target once the swap chain is
// made. The surface must have been created with render target usage.
GfxResult GfxDeviceBase::SetRenderTarget(uint32_t index, GfxSurface* surface) {
  if (index != 0 || !surface) return GFX_ERR_INVALIDCALL;
  auto* s = static_cast<GfxMemSurface*>(surface);
  if (!(s->Desc().Usage & GFX_USAGE_RENDERTARGET)) return GFX_ERR_INVALIDCALL;
  Rebind(m_pRenderTarget, s);
  // Setting a target resets the viewport (and scissor) to the whole target.
  m_state.viewport = GfxViewport{0, 0, s->Desc().Width, s->Desc().Height, 0.0f, 1.0f};
  m_state.scissor = GfxRect{0, 0, int32_t(s->Desc().Width), int32_t(s->Desc().Height)};
  // The transforms and render states are marked along with the target and viewport, so whatever
  // the back end derives from the target's size or kind is worked out again.
  m_uiDirty |= GFX_DIRTY_TARGETS | GFX_DIRTY_VIEWPORT | GFX_DIRTY_TRANSFORMS | GFX_DIRTY_RENDER;
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetRenderTarget(uint32_t index, GfxSurface** surface) {
  if (index != 0 || !surface || !m_pRenderTarget) return GFX_ERR_INVALIDCALL;
  *surface = m_pRenderTarget;
  m_pRenderTarget->AddRef();
  return GFX_OK;
}

// Unlike the colour target, null is accepted here and means drawing without a depth surface. The
// usage check keeps colour surfaces out of this slot.
GfxResult GfxDeviceBase::SetDepthStencilSurface(GfxSurface* surface) {
  auto* s = static_cast<GfxMemSurface*>(surface);
  if (s && !(s->Desc().Usage & GFX_USAGE_DEPTHSTENCIL)) return GFX_ERR_INVALIDCALL;
  Rebind(m_pDepthStencil, s);
  m_uiDirty |= GFX_DIRTY_TARGETS;
  return GFX_OK;
}

// With no depth surface bound the caller gets both a null pointer and GFX_ERR_NOTFOUND; otherwise
// it owns the added reference.
GfxResult GfxDeviceBase::GetDepthStencilSurface(GfxSurface** surface) {
  if (!surface) return GFX_ERR_INVALIDCALL;
  *surface = m_pDepthStencil;
  if (!m_pDepthStencil) return GFX_ERR_NOTFOUND;
  m_pDepthStencil->AddRef();
  return GFX_OK;
}

GfxResult GfxDeviceBase::GetBackBuffer(uint32_t swapChain, uint32_t index, uint32_t, GfxSurface** surface) {
  if (swapChain != 0 || index != 0 || !surface || !m_pBackBuffer) return GFX_ERR_INVALIDCALL;
  *surface = m_pBackBuffer;
  m_pBackBuffer->AddRef();
  return GFX_OK;
}

GfxResult GfxDeviceBase::UpdateSurface(GfxSurface* source, const GfxRect* sourceRect, GfxSurface* dest,
                                       const GfxPoint* destPoint) {
  if (!source || !dest) return GFX_ERR_INVALIDCALL;
  return GfxCopySurfaceRect(*static_cast<GfxMemSurface*>(source), sourceRect, *static_cast<GfxMemSurface*>(dest),
                            destPoint);
}

GfxResult GfxDeviceBase::SetCursorProperties(uint32_t, uint32_t, GfxSurface* surface) {
  if (!surface) return GFX_ERR_INVALIDCALL;
  Rebind(m_pCursor, surface);
  return GFX_OK;
}

// Answers the earlier visibility, not the new one, so a caller can restore it later.
int GfxDeviceBase::ShowCursor(int show) {
  int was = m_bCursorShown;
  m_bCursorShown = show ? 1 : 0;
  return was;
}

void GfxDeviceBase::SetGammaRamp(uint32_t, uint32_t, const GfxGammaRamp* ramp) {
  if (ramp) m_gamma = *ramp;
}

void GfxDeviceBase::GetGammaRamp(uint32_t, GfxGammaRamp* ramp) {
  if (ramp) *ramp = m_gamma;
}

GfxEffect* GfxDeviceBase::NewEffect(const GfxEffectDesc* desc) {
  auto* e = new GfxEffect(desc, this, &m_tracker);
  e->SetRecording(true);
  return e;
}

// The effect is chosen by name alone: the bytes must be present but their content is not read
// here. An empty file is reported before an unknown name.
GfxResult GfxDeviceBase::CreateEffect(const char* name, const void* bytes, uint32_t size, GfxEffect** effect) {
  if (!effect) return GFX_ERR_INVALIDCALL;
  *effect = nullptr;
  if (!bytes || size == 0) return GFX_ERR_INVALIDCALL;
  const GfxEffectDesc* desc = GfxFindRegisteredEffect(name);
  if (!desc) return GFX_ERR_NOTFOUND;
  *effect = NewEffect(desc);
  return *effect ? GFX_OK : GFX_E_OUTOFMEMORY;
}

// The one path for all four draw calls. Planning must come before DoDraw, which works from the
// sources written into the call. It must also happen once per draw, because it counts traffic and
// marks bytes as present on the card.
GfxResult GfxDeviceBase::RunDraw(GfxDrawCall& call) {
  if (m_pActiveEffect) m_pActiveEffect->NoteDraw(call.primitiveCount, call.startIndex);
  PlanSources(call);
  return DoDraw(call);
}

// The counter goes up before the sweep, so the caches see the number of the frame about to start.
// Unplaced bytes last seen in frame 7 survive a sweep at 8 (7 + 1 is not below 8) and can go at 9,
// so bytes that return each frame are recognised.
void GfxDeviceBase::EndFrame() {
  ++m_uiFrame;
  m_vertexStreams.cache.EndFrame(m_uiFrame);
  m_indexStreams.cache.EndFrame(m_uiFrame);
}

// Works out the exact bytes the draw reads and picks a source for the vertices and, if indexed,
// the indices. Vertices and indices have separate streams, so one filling its ring or cache does
// not renew the other's.
void GfxDeviceBase::PlanSources(GfxDrawCall& c) {
  ++m_traffic.draws;
  const uint32_t isz = c.indexFormat == GFX_FMT_INDEX32 ? 4 : 2;
  // The index bytes read, in the index buffer or the caller's memory.
  const uint32_t indexBegin = c.indexBuffer ? c.startIndex * isz : 0;
  const uint32_t indexEnd = indexBegin + c.indexCount * isz;
  // The vertex bytes read. A back end that cannot move vertex 0 streams
  // from vertex 0 on, and cannot draw a vertex 0 before the buffer but from
  // client memory.
  uint32_t first = c.firstVertex;
  bool client = m_bClientMemoryDraws;
  // Rebasing means drawing from a copy that starts at the first used vertex. With vertexZero 1000,
  // stride 20 and vertices 50 to 59, it needs bytes 2000 to 2200; without it the copy must start
  // at vertex 0 and runs from 1000 to 2200.
  if (c.indexed && !CanRebaseVertices()) {
    first = 0;
    client = client || c.vertexZero < 0;
  }
  const int64_t vertexBegin = c.vertexZero + int64_t(first) * c.stride;
  const int64_t vertexEnd = c.vertexZero + int64_t(c.endVertex) * c.stride;
  c.indexSource = GfxSourcePlan{};
  // Here the range starts at the first used vertex even without rebasing. The driver reads the
  // memory in place, and vertexZero may be negative, while the first used vertex was checked to
  // lie in the buffer. The indices go the same way, so a draw does not mix client and card
  // sources.
  if (client) {
    PlanClient(uint32_t(c.vertexZero + int64_t(c.firstVertex) * c.stride), uint32_t(vertexEnd), c.vertexSource);
    if (c.indexed) PlanClient(indexBegin, indexEnd, c.indexSource);
    return;
  }
  if (c.vertexBuffer)
    PlanBuffer(c.vertexBuffer->Residency(), c.vertexBuffer->Data(), uint32_t(vertexBegin), uint32_t(vertexEnd),
               m_vertexStreams, c.vertexSource);
  else
    PlanUser(c.vertices, uint32_t(vertexBegin), uint32_t(vertexEnd), m_vertexStreams, c.vertexSource);
  if (!c.indexed) return;
  if (c.indexBuffer)
    PlanBuffer(c.indexBuffer->Residency(), c.indexBuffer->Data(), indexBegin, indexEnd, m_indexStreams, c.indexSource);
  else
    PlanUser(static_cast<const uint8_t*>(c.indices), indexBegin, indexEnd, m_indexStreams, c.indexSource);
}

// Bytes that a plan moves to the driver. A stream or cache plan without write reuses bytes already
// there and counts 0; a buffer plan counts its upload ranges, so a draw from an up-to-date object
// also counts 0.
uint64_t GfxBytesHanded(const GfxSourcePlan& plan) {
  uint64_t bytes = 0;
  switch (plan.kind) {
    case GFX_SOURCE_CLIENT: bytes = plan.end - plan.begin; break;
    case GFX_SOURCE_STREAM:
    case GFX_SOURCE_CACHE: bytes = plan.write ? plan.end - plan.begin : 0; break;
    case GFX_SOURCE_BUFFER:
      for (uint32_t i = 0; i < plan.uploadCount; ++i) bytes += plan.uploads[i].second - plan.uploads[i].first;
      break;
    default: break;
  }
  return bytes;
}

// Overwrites the whole plan, so a caller that had begun filling it, as PlanBuffer does, keeps
// nothing of the earlier attempt. The bytes are counted at each draw, since nothing stays on the
// card.
void GfxDeviceBase::PlanClient(uint32_t begin, uint32_t end, GfxSourcePlan& plan) {
  plan = GfxSourcePlan{};
  plan.kind = GFX_SOURCE_CLIENT;
  plan.begin = begin;
  plan.end = end;
  m_traffic.clientMemoryBytes += end - begin;
}

// Answers false when the cache does not take the bytes, leaving the plan untouched so the caller
// can try the next source. On a hit write stays false, which relies on the callers having reset
// the plan first.
bool GfxDeviceBase::PlanCached(const uint8_t* bytes, uint32_t begin, uint32_t end, GfxStreamKind& kind,
                               GfxSourcePlan& plan) {
  uint32_t offset = 0;
  bool renew = false;
  const uint32_t size = end - begin;
  switch (kind.cache.Look(bytes + begin, size, m_uiFrame, &offset, &renew)) {
    case GfxGeometryCache::GFX_CACHE_HELD: ++m_traffic.cacheHits; break;
    case GfxGeometryCache::GFX_CACHE_PLACED:
      plan.write = true;
      plan.renew = renew;
      m_traffic.cachedBytes += size;
      m_traffic.renewals += renew ? 1 : 0;
      break;
    default: return false;
  }
  plan.kind = GFX_SOURCE_CACHE;
  plan.begin = begin;
  plan.end = end;
  plan.offset = offset;
  return true;
}

void GfxDeviceBase::PlanRing(uint32_t begin, uint32_t end, GfxStreamKind& kind, GfxSourcePlan& plan) {
  uint32_t offset = 0;
  bool renew = false;
  // Bytes larger than the whole ring cannot be streamed and are read from client memory instead.
  // The caller can tell by the plan's kind.
  if (!kind.ring.Allocate(end - begin, kind.align, &offset, &renew)) return PlanClient(begin, end, plan);
  plan.kind = GFX_SOURCE_STREAM;
  plan.begin = begin;
  plan.end = end;
  plan.offset = offset;
  plan.write = true;
  plan.renew = renew;
  m_traffic.streamedBytes += end - begin;
  m_traffic.renewals += renew ? 1 : 0;
}

// Caller memory has no residency to remember a placement in, so each such draw is looked up again.
// The first sight of some bytes streams them, the second places them in the cache, and later draws
// hit until the arena is renewed.
void GfxDeviceBase::PlanUser(const uint8_t* bytes, uint32_t begin, uint32_t end, GfxStreamKind& kind,
                             GfxSourcePlan& plan) {
  plan = GfxSourcePlan{};
  if (!PlanCached(bytes, begin, end, kind, plan)) PlanRing(begin, end, kind, plan);
}

// Tries the sources from cheapest to dearest: the buffer's own object if it is up to date, the
// last placement, the cache, an upload into the object, then the ring. Cached or streamed bytes
// stay in the stale set, because the object itself still lacks them.
void GfxDeviceBase::PlanBuffer(GfxBufferResidency& residency, const uint8_t* bytes, uint32_t begin, uint32_t end,
                               GfxStreamKind& kind, GfxSourcePlan& plan) {
  plan = GfxSourcePlan{};
  plan.begin = begin;
  plan.end = end;
  // Everything the draw reads is on the card already.
  if (!residency.stale.Intersects(begin, end)) {
    plan.kind = GFX_SOURCE_BUFFER;
    residency.lastDrawnFrame = m_uiFrame;
    return;
  }
  // An earlier draw since the last write placed these bytes.
  GfxBufferResidency::Placed& p = residency.placed;
  // The counter of the storage the placement went to. Once that storage has been renewed the
  // numbers differ, and the remembered offset no longer leads to these bytes.
  const uint64_t generation = p.inCache ? kind.cache.Generation() : kind.ring.Generation();
  // All of these must hold: a placement exists, its storage is still current, nothing was written
  // since, and the draw lies wholly inside it. If bytes 400 to 800 went to offset 4096, a draw of
  // 480 to 600 reads at 4096 + 80 = 4176 and uploads nothing.
  if (p.generation != 0 && p.generation == generation && p.writeSerial == residency.writeSerial && begin >= p.begin &&
      end <= p.end) {
    plan.kind = p.inCache ? GFX_SOURCE_CACHE : GFX_SOURCE_STREAM;
    plan.offset = p.offset + (begin - p.begin);
    return;
  }
  if (!PlanCached(bytes, begin, end, kind, plan)) {
    // Bytes not drawn before go into the buffer's own object when no draw
    // of this frame read it, so the driver never waits on (or copies for)
    // a draw still to run; else through the ring.
    if (residency.lastDrawnFrame != m_uiFrame) {
      kind.uploads.clear();
      // Takes only what this draw reads. With bytes 0 to 1000 stale and a draw of 200 to 300, 100
      // bytes are uploaded, and 0 to 200 and 300 to 1000 stay stale for a later draw.
      residency.stale.Take(begin, end, kind.uploads);
      for (const auto& r : kind.uploads) m_traffic.bufferUploadBytes += r.second - r.first;
      m_traffic.bufferUploads += kind.uploads.size();
      plan.kind = GFX_SOURCE_BUFFER;
      // Points into the list kept in kind, which the next upload planned for that kind overwrites,
      // so the plan has to be used before then. The vertex and index plans of one draw use
      // different kinds and do not disturb each other.
      plan.uploads = kind.uploads.data();
      plan.uploadCount = uint32_t(kind.uploads.size());
      // From here on the object counts as read in this frame, so another stale range drawn before
      // EndFrame goes to the cache or ring, even if it does not overlap this one.
      residency.lastDrawnFrame = m_uiFrame;
      return;
    }
    PlanRing(begin, end, kind, plan);
    // A client-memory plan put nothing on the card, so there is no placement to remember.
    if (plan.kind != GFX_SOURCE_STREAM) return;
  }
  p.inCache = plan.kind == GFX_SOURCE_CACHE;
  p.writeSerial = residency.writeSerial;
  // Read again after the placement, because placing may itself have renewed the storage and raised
  // the counter; the value fetched earlier would make the next draw reject this placement.
  p.generation = p.inCache ? kind.cache.Generation() : kind.ring.Generation();
  p.begin = begin;
  p.end = end;
  p.offset = plan.offset;
}
