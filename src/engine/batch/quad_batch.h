// Screen-space textured quads collected into one locked vertex buffer and
// drawn with one call. The owner gives the buffer, its capacity and the
// texture atlas whose page the quads use, then each frame calls Begin, adds
// quads, calls End, sets its own states and binds the atlas page, and calls
// Draw. Main thread only.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"

class BCTexAtlas;

// Pre-transformed screen vertex (FVF 0x144), 28 bytes.
struct BCQuadVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
static_assert(sizeof(BCQuadVertex) == 28, "quad vertex");

inline constexpr uint32_t QUAD_BATCH_FVF = 0x144;
inline constexpr uint32_t QUAD_BATCH_VERTICES_PER_QUAD = 6;

class BCQuadBatch {
 public:
  BCQuadBatch() = default;
  BCQuadBatch(const BCQuadBatch&) = delete;
  BCQuadBatch& operator=(const BCQuadBatch&) = delete;

  // The owner's buffer (not referenced), its capacity in vertices and the
  // atlas. A capacity larger than the buffer holds is cut to the buffer.
  void SetBuffer(GfxVertexBuffer* buffer, uint32_t capacity, BCTexAtlas* atlas);

  // Count 0; locks the whole buffer without discarding. 1 when locked.
  int Begin();
  // One quad as two triangles, corners moved by -0.5 pixel. 0 (nothing
  // written) when fewer than 6 vertices are free or the buffer is not
  // locked.
  int AddQuad(float x, float y, float width, float height, float u0, float v0, float u1, float v1, uint32_t color);
  int AddRotatedQuad(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                     uint32_t color, float angle);
  // Pictures of the atlas by id, in white: at their own size, stretched,
  // the left fraction (0 to 1) of the picture, and turned by angle radians
  // about the centre. An id the atlas does not hold adds nothing and
  // answers 0.
  int AddAtlasImage(float x, float y, int id);
  int AddAtlasImageSized(float x, float y, float width, float height, int id);
  int AddAtlasImagePartial(float x, float y, int id, float fraction);
  int AddAtlasImageRotated(float x, float y, int id, float angle);
  // Copies vertices already placed on the screen (whole quads: a multiple
  // of 6). 0 when they do not fit or the buffer is not locked.
  int AddVertices(const BCQuadVertex* vertices, uint32_t count);
  // Unlocks the buffer. 1.
  int End();
  // A triangle list of the quads written; the triangles drawn, 0 below one
  // triangle. Sets only the stream, the shader and the format.
  int Draw();
  // For an owner whose quads outgrow the buffer: End, Draw with the states
  // already set, and Begin again, so the frame's quads go out whole in
  // several draws. Answers the triangles drawn.
  int Flush();

  GfxVertexBuffer* GetBuffer() const { return m_pVB; }
  BCTexAtlas* GetAtlas() const { return m_pAtlas; }
  uint32_t GetCapacity() const { return m_uCapacity; }
  uint32_t GetCount() const { return m_uCount; }
  bool IsLocked() const { return m_pVertices != nullptr; }

 private:
  BCQuadVertex* Reserve();

  GfxVertexBuffer* m_pVB = nullptr;
  BCTexAtlas* m_pAtlas = nullptr;
  BCQuadVertex* m_pVertices = nullptr;
  uint32_t m_uCapacity = 0;
  uint32_t m_uCount = 0;
};
