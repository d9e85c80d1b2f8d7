// The screen batch: while a 2-D pass runs (the UI layer), the screen quads
// of pictures, solid rectangles and text glyphs are collected here instead
// of each being drawn alone, and consecutive quads of the same texture,
// draw state and scissor go out in one draw through the shared quad buffer.
// It flushes when the texture or state changes, before anything else uses
// the shared quad buffer or draws (the engine's lock and draw wrappers call
// FlushScreenBatch), and at the end of the pass, so the picture on the
// screen is the one the single draws would give. Main thread only.
#pragma once

#include <cstdint>

#include "engine/batch/quad_batch.h"
#include "engine/image/screen_vertex.h"
#include "platform/gfx/gfx_device.h"

struct ScreenQuadState;
// Sets the device state (texture included) a run of quads is drawn with,
// and undoes what must not outlive the draw.
using ScreenQuadStateFn = void (*)(const ScreenQuadState& state);

// Everything a quad's draw depends on, taken when the quad is added; two
// quads merge only when all of it is equal.
struct ScreenQuadState {
  ScreenQuadStateFn pfnApply = nullptr;
  ScreenQuadStateFn pfnAfter = nullptr;
  GfxTexture* pTexture = nullptr;
  uint32_t dwFlags = 0;
  uint32_t dwFactor = 0;
  uint32_t dwAlphaRef = 0;
  uint32_t dwOptions = 0;  // the drawing code's own switches
  uint32_t bScissor = 0;
  GfxRect rcScissor{};
  bool operator==(const ScreenQuadState& o) const;
};

class BCScreenBatch {
 public:
  // Starts collecting; 1. A pass already begun keeps what it holds.
  int Begin();
  // Draws what is pending and stops collecting. 1.
  int End();
  bool IsActive() const { return m_bActive; }
  // Adds whole quads (6 vertices each, already placed on the screen) drawn
  // with the state; a different state first draws what is pending. 0 when
  // the batch is not collecting or the count is not whole quads.
  int Add(const ScreenVertex* vertices, uint32_t count, const ScreenQuadState& state);
  // Draws what is pending; answers the triangles drawn.
  int Flush();
  uint32_t GetPendingVertices() const { return m_uCount; }

  // Since the last ResetStats: draws issued and quads drawn.
  void ResetStats() { m_uDraws = m_uQuads = 0; }
  uint32_t m_uDraws = 0;
  uint32_t m_uQuads = 0;

 private:
  ScreenVertex m_aVertices[QUAD_BATCH_VERTICES_PER_QUAD * 500];
  uint32_t m_uCount = 0;
  ScreenQuadState m_state;
  BCQuadBatch m_batch;
  bool m_bActive = false;
  bool m_bDrawing = false;
};

extern BCScreenBatch g_screenBatch;

// Draws what the screen batch holds, if anything: every draw or shared-buffer
// fill that bypasses the batch calls it first, so the draw order is kept.
void FlushScreenBatch();
// The scissor test and rectangle now set on the device, for a state.
void ReadScreenScissor(ScreenQuadState* state);
