/*
 * Gathers screen quads in a fixed array and sends each run of equal state as one draw. Add flushes
 * when the state changes or the array is full. Flush copies the run into the quad batch, puts the
 * run's scissor on the device, draws between the two state callbacks and then restores the scissor
 * it found.
 */
#include "engine/batch/screen_batch.h"

#include <cstring>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"

// Flush passes the array on through a cast to BCQuadVertex, so the build must stop if the sizes
// differ.
static_assert(sizeof(ScreenVertex) == sizeof(BCQuadVertex), "screen and batch vertices share one layout");

BCScreenBatch g_screenBatch;

// The rectangle counts only while the scissor test is on: two states with it off are equal
// whatever their rectangles hold.
bool ScreenQuadState::operator==(const ScreenQuadState& o) const {
  return pfnApply == o.pfnApply && pfnAfter == o.pfnAfter && pTexture == o.pTexture && dwFlags == o.dwFlags &&
         dwFactor == o.dwFactor && dwAlphaRef == o.dwAlphaRef && dwOptions == o.dwOptions && bScissor == o.bScissor &&
         (!bScissor || (rcScissor.left == o.rcScissor.left && rcScissor.top == o.rcScissor.top &&
                        rcScissor.right == o.rcScissor.right && rcScissor.bottom == o.rcScissor.bottom));
}

void ReadScreenScissor(ScreenQuadState* state) {
  state->bScissor = 0;
  state->rcScissor = GfxRect{};
  GfxDevice* device = GfxGetDevice();
  if (!device) return;
  uint32_t on = 0;
  if (device->GetRenderState(GFX_RS_SCISSORTESTENABLE, &on) == GFX_OK && on) {
    state->bScissor = 1;
    device->GetScissorRect(&state->rcScissor);
  }
}

int BCScreenBatch::Begin() {
  m_bActive = true;
  return 1;
}

int BCScreenBatch::End() {
  Flush();
  m_bActive = false;
  return 1;
}

int BCScreenBatch::Add(const ScreenVertex* vertices, uint32_t count, const ScreenQuadState& state) {
  if (!m_bActive || !vertices || count == 0 || count % QUAD_BATCH_VERTICES_PER_QUAD) return 0;
  // Has to come before m_state is overwritten, because Flush draws the pending quads with m_state.
  if (m_uCount && !(state == m_state)) Flush();
  const uint32_t room = uint32_t(sizeof m_aVertices / sizeof m_aVertices[0]);
  while (count) {
    if (m_uCount == room) Flush();
    // The array holds 3000 vertices. With 2994 pending and 12 coming in, 6 are taken, the full
    // array is flushed and the other 6 start the next run. All counts are multiples of 6, so no
    // quad is split.
    const uint32_t take = count < room - m_uCount ? count : room - m_uCount;
    std::memcpy(m_aVertices + m_uCount, vertices, size_t(take) * sizeof(ScreenVertex));
    m_uCount += take;
    vertices += take;
    count -= take;
    m_state = state;
  }
  return 1;
}

int BCScreenBatch::Flush() {
  if (!m_uCount || m_bDrawing) return 0;
  m_bDrawing = true;
  const uint32_t count = m_uCount;
  // Cleared before drawing, so a FlushScreenBatch call made from within the draw finds nothing
  // pending; m_bDrawing also stops a direct call to Flush.
  m_uCount = 0;
  int drawn = 0;
  m_batch.SetBuffer(g_pQuadVB, QUAD_VB_VERTICES, nullptr);
  if (m_batch.Begin()) {
    m_batch.AddVertices(reinterpret_cast<const BCQuadVertex*>(m_aVertices), count);
    m_batch.End();
    // The pending quads keep the scissor they were added under.
    GfxDevice* device = GfxGetDevice();
    ScreenQuadState now;
    ReadScreenScissor(&now);
    const bool swap = device && (now.bScissor != m_state.bScissor ||
                                 std::memcmp(&now.rcScissor, &m_state.rcScissor, sizeof(GfxRect)) != 0);
    if (swap) {
      device->SetScissorRect(&m_state.rcScissor);
      device->SetRenderState(GFX_RS_SCISSORTESTENABLE, m_state.bScissor);
    }
    if (m_state.pfnApply) m_state.pfnApply(m_state);
    drawn = m_batch.Draw();
    if (m_state.pfnAfter) m_state.pfnAfter(m_state);
    if (swap) {
      device->SetScissorRect(&now.rcScissor);
      device->SetRenderState(GFX_RS_SCISSORTESTENABLE, now.bScissor);
    }
    ++m_uDraws;
    m_uQuads += count / QUAD_BATCH_VERTICES_PER_QUAD;
  }
  m_bDrawing = false;
  return drawn;
}

void FlushScreenBatch() {
  if (g_screenBatch.GetPendingVertices()) g_screenBatch.Flush();
}
