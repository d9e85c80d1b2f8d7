/*
 * Queues textured quads in two parallel lists, six vertices for each texture entry, and draws them
 * in the order queued. Begin records the device states, Draw only appends, and Flush sets the
 * sprite states, issues the draws and empties both lists. End flushes first and restores the
 * recorded states after. Draw, Flush and End are refused outside a Begin/End pair, and Begin is
 * refused inside one.
 */
#include "platform/gfx/gfx_sprite.h"

namespace {

// Must match the member order of Vertex: four position floats, a colour and two texture floats, 28
// bytes in all.
constexpr uint32_t kSpriteFvf = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_TEX1;

// Has to list every render state SetStates changes; one set there but missing here would stay
// changed after End.
constexpr GfxRenderState kStates[] = {GFX_RS_ZENABLE,  GFX_RS_ZWRITEENABLE, GFX_RS_CULLMODE,
                                      GFX_RS_LIGHTING, GFX_RS_FOGENABLE,    GFX_RS_ALPHABLENDENABLE,
                                      GFX_RS_SRCBLEND, GFX_RS_DESTBLEND,    GFX_RS_ALPHATESTENABLE,
                                      GFX_RS_ALPHAREF, GFX_RS_ALPHAFUNC};
constexpr GfxTextureStageState kStageStates[] = {GFX_TSS_COLOROP, GFX_TSS_COLORARG1, GFX_TSS_COLORARG2,
                                                 GFX_TSS_ALPHAOP, GFX_TSS_ALPHAARG1, GFX_TSS_ALPHAARG2};

}  // namespace

GfxSprite::GfxSprite(GfxDevice* device) : m_pDevice(device) {
  if (m_pDevice) m_pDevice->AddRef();
}

GfxSprite::~GfxSprite() {
  // Quads queued but never flushed still hold their texture references, which are given back here.
  for (GfxTexture* t : m_textures)
    if (t) t->Release();
  GfxSafeRelease(m_pSavedTexture);
  GfxSafeRelease(m_pDevice);
}

GfxResult GfxSprite::Begin(uint32_t flags) {
  if (!m_pDevice || m_bBegun) return GFX_ERR_INVALIDCALL;
  m_uiFlags = flags;
  m_bBegun = true;
  if (!(flags & GFX_SPRITE_DONOTSAVESTATE)) {
    m_savedRs.clear();
    m_savedTss.clear();
    for (GfxRenderState s : kStates) {
      uint32_t v = 0;
      m_pDevice->GetRenderState(s, &v);
      m_savedRs.push_back({s, v});
    }
    for (GfxTextureStageState s : kStageStates) {
      uint32_t v = 0;
      m_pDevice->GetTextureStageState(0, s, &v);
      m_savedTss.push_back({s, v});
    }
    // GetTexture overwrites the pointer, so a texture still held from before is released first.
    GfxSafeRelease(m_pSavedTexture);
    m_pDevice->GetTexture(0, &m_pSavedTexture);
    m_pDevice->GetFVF(&m_uiSavedFvf);
  }
  return GFX_OK;
}

GfxResult GfxSprite::Draw(GfxTexture* texture, const GfxRect* sourceRect, const Vec3* center, const Vec3* position,
                          uint32_t color) {
  if (!m_bBegun || !texture) return GFX_ERR_INVALIDCALL;
  GfxSurfaceDesc desc;
  if (GfxFailed(texture->GetLevelDesc(0, &desc)) || desc.Width == 0 || desc.Height == 0) return GFX_ERR_INVALIDCALL;
  GfxRect r{0, 0, int32_t(desc.Width), int32_t(desc.Height)};
  if (sourceRect) r = *sourceRect;
  float cx = center ? center->x : 0.0f, cy = center ? center->y : 0.0f;
  float px = position ? position->x : 0.0f, py = position ? position->y : 0.0f;
  float pz = position ? position->z : 0.0f;
  // Corners on pixel edges, as every screen quad of the engine.
  float x0 = px - cx - 0.5f, y0 = py - cy - 0.5f;
  float x1 = x0 + float(r.right - r.left), y1 = y0 + float(r.bottom - r.top);
  // Texel edges become fractions of level 0. With a 256 wide texture, a rectangle from 64 to 128
  // gives u 0.25 to 0.5; at position 100 with no center the quad runs from x 99.5 to 163.5.
  float u0 = float(r.left) / float(desc.Width), v0 = float(r.top) / float(desc.Height);
  float u1 = float(r.right) / float(desc.Width), v1 = float(r.bottom) / float(desc.Height);
  // Two triangles sharing the diagonal from top right to bottom left; Flush counts on exactly six
  // vertices per quad.
  const Vertex quad[6] = {{x0, y0, pz, 1.0f, color, u0, v0}, {x1, y0, pz, 1.0f, color, u1, v0},
                          {x0, y1, pz, 1.0f, color, u0, v1}, {x1, y0, pz, 1.0f, color, u1, v0},
                          {x1, y1, pz, 1.0f, color, u1, v1}, {x0, y1, pz, 1.0f, color, u0, v1}};
  m_vertices.insert(m_vertices.end(), quad, quad + 6);
  // The reference lets the caller release its texture before the queue is drawn.
  texture->AddRef();
  m_textures.push_back(texture);
  return GFX_OK;
}

void GfxSprite::SetStates() {
  GfxDevice* d = m_pDevice;
  d->SetRenderState(GFX_RS_ZENABLE, 0);
  d->SetRenderState(GFX_RS_ZWRITEENABLE, 0);
  d->SetRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
  d->SetRenderState(GFX_RS_LIGHTING, 0);
  d->SetRenderState(GFX_RS_FOGENABLE, 0);
  bool blend = (m_uiFlags & GFX_SPRITE_ALPHABLEND) != 0;
  d->SetRenderState(GFX_RS_ALPHABLENDENABLE, blend ? 1 : 0);
  d->SetRenderState(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
  d->SetRenderState(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
  // Fully transparent texels are dropped, so they never write depth or
  // colour even without blending.
  d->SetRenderState(GFX_RS_ALPHATESTENABLE, blend ? 1 : 0);
  // With GREATER and a reference of 0, only pixels whose alpha is exactly zero, after the multiply
  // by the vertex colour, fail the test.
  d->SetRenderState(GFX_RS_ALPHAREF, 0);
  d->SetRenderState(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
  d->SetTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
  d->SetTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
  d->SetTextureStageState(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
  d->SetTextureStageState(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
  d->SetTextureStageState(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
  d->SetTextureStageState(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
  d->SetVertexShader(nullptr);
  d->SetFVF(kSpriteFvf);
}

void GfxSprite::RestoreStates() {
  for (const SavedRs& s : m_savedRs) m_pDevice->SetRenderState(s.state, s.value);
  for (const SavedTss& s : m_savedTss) m_pDevice->SetTextureStageState(0, s.state, s.value);
  // A null saved texture leaves stage 0 unbound, as it was; our reference is dropped only after
  // the device has been given the texture back.
  m_pDevice->SetTexture(0, m_pSavedTexture);
  m_pDevice->SetFVF(m_uiSavedFvf);
  GfxSafeRelease(m_pSavedTexture);
}

GfxResult GfxSprite::Flush() {
  if (!m_bBegun) return GFX_ERR_INVALIDCALL;
  // An empty queue leaves the device states untouched.
  if (m_textures.empty()) return GFX_OK;
  SetStates();
  GfxResult result = GFX_OK;
  size_t first = 0;
  while (first < m_textures.size()) {
    // Only neighbours are merged, since overlapping quads must keep their order. Textures A A B A
    // give three draws of 4, 2 and 2 triangles, starting at vertices 0, 12 and 18.
    size_t last = first + 1;
    while (last < m_textures.size() && m_textures[last] == m_textures[first]) ++last;
    m_pDevice->SetTexture(0, m_textures[first]);
    GfxResult r = m_pDevice->DrawPrimitiveUP(GFX_PT_TRIANGLELIST, uint32_t((last - first) * 2), &m_vertices[first * 6],
                                             sizeof(Vertex));
    // A failed draw does not stop the later runs; the last failure is what the caller gets.
    if (GfxFailed(r)) result = r;
    first = last;
  }
  for (GfxTexture* t : m_textures) t->Release();
  m_textures.clear();
  m_vertices.clear();
  return result;
}

GfxResult GfxSprite::End() {
  if (!m_bBegun) return GFX_ERR_INVALIDCALL;
  GfxResult r = Flush();
  if (!(m_uiFlags & GFX_SPRITE_DONOTSAVESTATE)) RestoreStates();
  // Cleared even when the flush failed, so a new Begin is possible.
  m_bBegun = false;
  return r;
}

GfxResult GfxCreateSprite(GfxDevice* device, GfxSprite** sprite) {
  if (!device || !sprite) return GFX_ERR_INVALIDCALL;
  *sprite = new GfxSprite(device);
  return GFX_OK;
}
