/*
 * Queues glyph quads between Begin and End and turns them into triangles in one of two ways:
 * straight to the device through the shared quad buffer, or, while the screen batch is active,
 * into that batch with callbacks that set the same glyph states. Flush makes that choice and
 * leaves the queue empty, whether or not the draw worked. The free functions manage one global
 * sprite and a separate begun flag, so CreateTextSprite has to run before BeginTextSprite can
 * succeed.
 */
#include "engine/text/text_sprite.h"

#include <algorithm>

#include "engine/batch/screen_batch.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"

BCTextSprite* g_pTextSprite = nullptr;
GfxDevice* g_pTextSpriteDevice = nullptr;
int g_bTextSpriteBegun = 0;

namespace {

// Vertices are written as ScreenVertex while the stream is bound with this size as its stride, so
// the two must agree.
static_assert(sizeof(ScreenVertex) == QUAD_VB_VERTEX_SIZE);

// Six vertices (two triangles) per quad; as many quads as the shared
// buffer holds go out in one draw.
constexpr uint32_t kVerticesPerQuad = 6;
constexpr uint32_t kQuadsPerDraw = QUAD_VB_VERTICES / kVerticesPerQuad;

}  // namespace

// A second Begin fails before it touches anything, so the open batch keeps its flags and its
// queued quads.
GfxResult BCTextSprite::Begin(uint32_t flags) {
  if (m_bBegun) return GFX_ERR_INVALIDCALL;
  m_bBegun = true;
  m_uiFlags = flags;
  m_quads.clear();
  return GFX_OK;
}

// The batch closes even when Flush fails; the failure code is passed on and the undrawn quads are
// gone.
GfxResult BCTextSprite::End() {
  if (!m_bBegun) return GFX_ERR_INVALIDCALL;
  GfxResult r = Flush();
  m_bBegun = false;
  return r;
}

// Stores the texture pointer without taking a reference, so the texture must live, with its texels
// unchanged, at least until the next Flush.
void BCTextSprite::DrawQuad(GfxTexture* texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                            float v1, uint32_t color) {
  m_quads.push_back(Quad{texture, x0, y0, x1, y1, u0, v0, u1, v1, color});
}

namespace {

void SetGlyphStates(bool blend) {
  GfxSetLighting(0, 0);
  GfxSetZEnable(0, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetFogEnable(0, 0);
  GfxSetAlphaBlendEnable(blend ? 1 : 0, 0);
  GfxSetSrcBlend(GFX_BLEND_SRCALPHA, 0);
  GfxSetDestBlend(GFX_BLEND_INVSRCALPHA, 0);
  GfxSetAlphaTestEnable(1, 0);
  // With the greater-or-equal test, a reference of 1 drops only pixels whose alpha is 0, so the
  // faintest antialiased edge still draws.
  GfxSetAlphaRef(1, 0);
  GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE);
  GfxSetAlphaStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetTexCoordIndex(0, 0, 0);
  GfxSetTextureTransformFlags(0, GFX_TTFF_DISABLE, 0);
  // Glyphs sit on whole pixels, texel for pixel.
  GfxSetMagFilter(0, GFX_TEXF_POINT, 0);
  GfxSetMinFilter(0, GFX_TEXF_POINT, 0);
  GfxSetMipFilter(0, GFX_TEXF_NONE, 0);
}

// Undoes only the point filtering; the other states stay as the glyphs set them.
void RestoreGlyphFilters() {
  GfxSetMagFilter(0, GFX_TEXF_LINEAR, 0);
  GfxSetMinFilter(0, GFX_TEXF_LINEAR, 0);
  GfxSetMipFilter(0, GFX_TEXF_LINEAR, 0);
}

// A run of glyphs in the screen batch, drawn as the sprite draws them.
void ApplyBatchedGlyphs(const ScreenQuadState& s) {
  SetGlyphStates((s.dwOptions & TEXT_SPRITE_ALPHABLEND) != 0);
  GfxSetTexture(0, s.pTexture, 1);
}
void EndBatchedGlyphs(const ScreenQuadState&) { RestoreGlyphFilters(); }

// The two triangles of a glyph quad.
void GlyphVertices(const BCTextSprite::Quad& q, ScreenVertex* v) {
  // The half-pixel shift lines texel centres up with pixel centres at whole coordinates: a quad
  // from 10 to 18 gets the edges 9.5 and 17.5 and covers pixels 10 to 17.
  float l = q.x0 - 0.5f, t = q.y0 - 0.5f, r = q.x1 - 0.5f, b = q.y1 - 0.5f;
  *v++ = {l, t, 0.5f, 1.0f, q.color, q.u0, q.v0};
  *v++ = {r, t, 0.5f, 1.0f, q.color, q.u1, q.v0};
  *v++ = {r, b, 0.5f, 1.0f, q.color, q.u1, q.v1};
  *v++ = {l, t, 0.5f, 1.0f, q.color, q.u0, q.v0};
  *v++ = {r, b, 0.5f, 1.0f, q.color, q.u1, q.v1};
  *v++ = {l, b, 0.5f, 1.0f, q.color, q.u0, q.v1};
}

}  // namespace

void BCTextSprite::SetStates() {
  SetGlyphStates((m_uiFlags & TEXT_SPRITE_ALPHABLEND) != 0);
  GfxSetVertexShader(nullptr, m_pDevice);
  GfxSetFVF(QUAD_VB_FVF, m_pDevice);
  GfxSetStreamSource(0, g_pQuadVB, 0, QUAD_VB_VERTEX_SIZE, m_pDevice);
}

// The quads share one state apart from the texture; ApplyBatchedGlyphs takes both the blend flag
// and the texture from it. The scissor is read once, at flush time, and goes with each quad.
int BCTextSprite::FlushIntoScreenBatch() {
  ScreenQuadState state;
  state.pfnApply = ApplyBatchedGlyphs;
  state.pfnAfter = EndBatchedGlyphs;
  state.dwOptions = m_uiFlags & TEXT_SPRITE_ALPHABLEND;
  ReadScreenScissor(&state);
  for (const Quad& q : m_quads) {
    ScreenVertex v[kVerticesPerQuad];
    GlyphVertices(q, v);
    state.pTexture = q.texture;
    g_screenBatch.Add(v, kVerticesPerQuad, state);
  }
  m_quads.clear();
  return 1;
}

// Quads are grouped but never sorted, so a letter stays above its own shadow. Textures A A B A,
// for example, make three draws.
GfxResult BCTextSprite::Flush() {
  if (m_quads.empty()) return GFX_OK;
  if (g_screenBatch.IsActive()) {
    FlushIntoScreenBatch();
    return GFX_OK;
  }
  SetStates();
  GfxResult result = GFX_OK;
  size_t first = 0;
  while (first < m_quads.size()) {
    // A run of quads on one texture, at most one buffer's worth.
    GfxTexture* texture = m_quads[first].texture;
    size_t last = first + 1;
    while (last < m_quads.size() && last - first < kQuadsPerDraw && m_quads[last].texture == texture) ++last;
    uint32_t count = uint32_t(last - first);
    void* data = nullptr;
    // Discarding gives fresh memory, so vertices of the previous run that the device may still be
    // reading are not overwritten. When the lock fails, runs already drawn stay and the rest are
    // dropped by the clear below.
    if (!GfxLockSharedVertices(g_pQuadVB, count * kVerticesPerQuad, QUAD_VB_VERTEX_SIZE, GFX_LOCK_DISCARD, &data,
                               "BCTextSprite::Flush")) {
      result = GFX_E_FAIL;
      break;
    }
    auto* v = static_cast<ScreenVertex*>(data);
    for (size_t i = first; i < last; ++i, v += kVerticesPerQuad) GlyphVertices(m_quads[i], v);
    g_pQuadVB->Unlock();
    GfxSetTexture(0, texture, 1);
    GfxDrawPrimitive(GFX_PT_TRIANGLELIST, 0, count * 2);
    first = last;
  }
  RestoreGlyphFilters();
  m_quads.clear();
  return result;
}

// A null device is recorded but leaves the existing sprite in place. Otherwise the old sprite is
// replaced, and quads still queued in it are lost.
int CreateTextSprite(GfxDevice* device) {
  g_pTextSpriteDevice = device;
  if (!device) return 0;
  delete g_pTextSprite;
  g_pTextSprite = new BCTextSprite(device);
  g_bTextSpriteBegun = 0;
  return 1;
}

GfxResult TextSpriteOnLostDevice() { return g_pTextSprite ? g_pTextSprite->OnLostDevice() : GFX_OK; }
GfxResult TextSpriteOnResetDevice() { return g_pTextSprite ? g_pTextSprite->OnResetDevice() : GFX_OK; }

GfxResult BeginTextSprite() {
  GfxResult r = g_pTextSprite ? g_pTextSprite->Begin(TEXT_SPRITE_ALPHABLEND) : GFX_E_FAIL;
  g_bTextSpriteBegun = 1;
  return r;
}

GfxResult EndTextSprite() {
  GfxResult r = g_pTextSprite ? g_pTextSprite->End() : GFX_E_FAIL;
  g_bTextSpriteBegun = 0;
  return r;
}

// Queued quads are dropped, not drawn. Calling this twice is harmless, since deleting null does
// nothing.
void ReleaseTextSprite() {
  delete g_pTextSprite;
  g_pTextSprite = nullptr;
  g_bTextSpriteBegun = 0;
}
