// The shared vertex buffer of swing trails and afterimages: the items'
// swing trails and the effects' afterimages write their quads into it and
// draw them at once. Made at start-up; main thread only.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"

class BCImage;

// Position and one texture coordinate pair (FVF XYZ | TEX1), 20 bytes.
struct TrailVertex {
  float x, y, z;
  float u, v;
};
static_assert(sizeof(TrailVertex) == 20, "trail vertex");

inline constexpr uint32_t TRAIL_FVF = 0x102;
inline constexpr int TRAIL_VERTEX_COUNT = 720;
inline constexpr uint32_t TRAIL_VERTEX_BUFFER_BYTES = TRAIL_VERTEX_COUNT * sizeof(TrailVertex);  // 14,400

extern GfxVertexBuffer* g_pTrailVB;

// Makes the buffer (write-only, system memory); 1, or 0 when it could not.
int CreateTrailVertexBuffer();
void ReleaseTrailVertexBuffer();

// Draws the first primitiveCount triangles of the buffer with the picture,
// identity world, the texture factor's alpha = alpha, no culling, depth
// test without depth writes, colour from the texture, alpha = texture x
// factor, blended source alpha over inverse source alpha.
void DrawTrailTriangles(BCImage* texture, uint32_t alpha, uint32_t primitiveCount);
