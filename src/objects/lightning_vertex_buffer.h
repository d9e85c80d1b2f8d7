// The vertex buffer every lightning bolt writes its ribbon into before it is
// drawn: 19 quads of 6 vertices fit in it. Made at start-up; main thread only.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"

// Position and one texture coordinate pair (FVF XYZ | TEX1), 20 bytes.
struct LightningVertex {
  float x, y, z;
  float u, v;
};
static_assert(sizeof(LightningVertex) == 20, "lightning vertex");

inline constexpr uint32_t LIGHTNING_FVF = 0x102;
inline constexpr uint32_t LIGHTNING_VERTEX_BUFFER_BYTES = 2400;
inline constexpr int LIGHTNING_VERTEX_ROOM = int(LIGHTNING_VERTEX_BUFFER_BYTES / sizeof(LightningVertex));  // 120

extern GfxVertexBuffer* g_pLightningVB;

// Makes the buffer (write-only, system memory); 1, or 0 when it could not.
int CreateLightningVertexBuffer();
void ReleaseLightningVertexBuffer();
