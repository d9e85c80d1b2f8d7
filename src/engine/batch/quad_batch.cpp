/*
 * Collects screen-space quads as six vertices each in a locked vertex buffer and draws them as one
 * triangle list. Begin zeroes the count and locks the buffer, the adding calls write through the
 * locked pointer and advance the count, and End unlocks before Draw submits what the count covers.
 * The locked pointer doubles as the state: while it is null, adding is refused. The atlas calls
 * look up a picture's texture rectangle and size, then go through the plain quad calls.
 */
#include "engine/batch/quad_batch.h"

#include <cmath>
#include <cstring>

#include "engine/device/render_state_cache.h"
#include "engine/image/tex_atlas.h"

void BCQuadBatch::SetBuffer(GfxVertexBuffer* buffer, uint32_t capacity, BCTexAtlas* atlas) {
  // The old buffer is unlocked before its pointer is replaced, since the batch could not reach it
  // afterwards.
  if (m_pVertices && m_pVB) m_pVB->Unlock();
  m_pVertices = nullptr;
  m_pVB = buffer;
  m_pAtlas = atlas;
  m_uCount = 0;
  m_uCapacity = 0;
  GfxBufferDesc desc{};
  if (buffer && buffer->GetDesc(&desc) == GFX_OK) {
    // Whole vertices only: a buffer of 1000 bytes holds 35 of 28 bytes, with 20 bytes left over.
    const uint32_t room = desc.Size / uint32_t(sizeof(BCQuadVertex));
    m_uCapacity = capacity < room ? capacity : room;
  }
}

int BCQuadBatch::Begin() {
  m_uCount = 0;
  // A lock left open by a missing End is closed first, so that the buffer is not locked twice.
  if (m_pVertices) End();
  if (!m_pVB || m_uCapacity == 0) return 0;
  void* data = nullptr;
  if (m_pVB->Lock(0, m_uCapacity * uint32_t(sizeof(BCQuadVertex)), &data, GFX_LOCK_NOOVERWRITE) != GFX_OK || !data)
    return 0;
  m_pVertices = static_cast<BCQuadVertex*>(data);
  return 1;
}

BCQuadVertex* BCQuadBatch::Reserve() {
  if (!m_pVertices || m_uCount + QUAD_BATCH_VERTICES_PER_QUAD > m_uCapacity) return nullptr;
  BCQuadVertex* v = m_pVertices + m_uCount;
  // The count moves on before the vertices exist, so a caller that gets a pointer has to fill all
  // six.
  m_uCount += QUAD_BATCH_VERTICES_PER_QUAD;
  return v;
}

int BCQuadBatch::AddQuad(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                         uint32_t color) {
  BCQuadVertex* v = Reserve();
  if (!v) return 0;
  // With pre-transformed vertices the half-pixel shift puts texel centres on pixel centres, so an
  // unscaled picture stays sharp.
  const float X = x - 0.5f, Y = y - 0.5f;
  const float XW = X + width, YH = Y + height;
  v[0] = {X, Y, 0.5f, 1.0f, color, u0, v0};
  v[1] = {XW, Y, 0.5f, 1.0f, color, u1, v0};
  v[2] = {X, YH, 0.5f, 1.0f, color, u0, v1};
  v[3] = {XW, Y, 1.0f, 1.0f, color, u1, v0};
  v[4] = {XW, YH, 1.0f, 1.0f, color, u1, v1};
  v[5] = {X, YH, 1.0f, 1.0f, color, u0, v1};
  return 1;
}

int BCQuadBatch::AddRotatedQuad(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                                uint32_t color, float angle) {
  BCQuadVertex* v = Reserve();
  if (!v) return 0;
  const float X = x - 0.5f, Y = y - 0.5f;
  const float hw = width / 2, hh = height / 2;
  const float c = std::cos(angle), s = std::sin(angle);
  const float ox[6] = {-hw, width - hw, -hw, width - hw, width - hw, -hw};
  const float oy[6] = {-hh, -hh, height - hh, -hh, height - hh, height - hh};
  const float tu[6] = {u0, u1, u0, u1, u1, u0};
  const float tv[6] = {v0, v0, v1, v0, v1, v1};
  for (int i = 0; i < 6; ++i) {
    // Corners are turned as offsets from the centre and then moved back by half the size. Screen y
    // grows downward, so a positive angle turns clockwise.
    const float rx = ox[i] * c - oy[i] * s;
    const float ry = ox[i] * s + oy[i] * c;
    v[i] = {X + rx + hw, Y + ry + hh, i < 3 ? 0.5f : 1.0f, 1.0f, color, tu[i], tv[i]};
  }
  return 1;
}

int BCQuadBatch::End() {
  if (m_pVertices && m_pVB) m_pVB->Unlock();
  m_pVertices = nullptr;
  return 1;
}

int BCQuadBatch::Draw() {
  if (m_uCount < 3 || !m_pVB) return 0;
  GfxSetStreamSource(0, m_pVB, 0, uint32_t(sizeof(BCQuadVertex)));
  GfxSetVertexShader(nullptr);
  GfxSetFVF(QUAD_BATCH_FVF);
  const uint32_t triangles = m_uCount / 3;
  GfxDrawPrimitive(GFX_PT_TRIANGLELIST, 0, triangles);
  return int(triangles);
}

int BCQuadBatch::Flush() {
  End();
  const int drawn = Draw();
  // This zeroes the count, so it has to follow the draw; the next quad starts at the front of the
  // buffer again.
  Begin();
  return drawn;
}

namespace {
struct AtlasPicture {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int width = 0, height = 0, page = 0;
};

// The look-up leaves its outputs as they were when the id is missing, so a
// miss must never reach a quad.
bool FindAtlasPicture(const BCTexAtlas* atlas, int id, AtlasPicture* p) {
  return atlas && atlas->GetUVById(&p->u0, &p->v0, &p->u1, &p->v1, &p->width, &p->height, &p->page, id);
}
constexpr uint32_t kWhite = 0xFFFFFFFFu;
}  // namespace

int BCQuadBatch::AddAtlasImage(float x, float y, int id) {
  AtlasPicture p;
  if (!FindAtlasPicture(m_pAtlas, id, &p)) return 0;
  return AddQuad(x, y, float(p.width), float(p.height), p.u0, p.v0, p.u1, p.v1, kWhite);
}

int BCQuadBatch::AddAtlasImageSized(float x, float y, float width, float height, int id) {
  AtlasPicture p;
  if (!FindAtlasPicture(m_pAtlas, id, &p)) return 0;
  return AddQuad(x, y, width, height, p.u0, p.v0, p.u1, p.v1, kWhite);
}

int BCQuadBatch::AddAtlasImagePartial(float x, float y, int id, float fraction) {
  AtlasPicture p;
  if (!FindAtlasPicture(m_pAtlas, id, &p)) return 0;
  // The width is cut to whole pixels: a picture 50 wide at 0.33 covers 16 pixels, while the right
  // texture edge keeps the exact fraction.
  const int width = int(fraction * float(p.width));
  const float right = p.u0 + (p.u1 - p.u0) * fraction;
  return AddQuad(x, y, float(width), float(p.height), p.u0, p.v0, right, p.v1, kWhite);
}

int BCQuadBatch::AddAtlasImageRotated(float x, float y, int id, float angle) {
  AtlasPicture p;
  if (!FindAtlasPicture(m_pAtlas, id, &p)) return 0;
  return AddRotatedQuad(x, y, float(p.width), float(p.height), p.u0, p.v0, p.u1, p.v1, kWhite, angle);
}

int BCQuadBatch::AddVertices(const BCQuadVertex* vertices, uint32_t count) {
  if (!vertices || !m_pVertices || count == 0 || count % QUAD_BATCH_VERTICES_PER_QUAD || m_uCount + count > m_uCapacity)
    return 0;
  std::memcpy(m_pVertices + m_uCount, vertices, size_t(count) * sizeof(BCQuadVertex));
  m_uCount += count;
  return 1;
}
