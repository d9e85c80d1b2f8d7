// The vertex and index buffers that screen quads and model meshes are copied
// into before every draw. They are created after the device and recreated
// around every reset.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"

// Capacities, in vertices or indices, and the vertex sizes they assume.
inline constexpr uint32_t MODEL_VB_VERTEX_SIZE = 32;
inline constexpr uint32_t MODEL_VB_VERTICES = 50000;
inline constexpr uint32_t MODEL_VB_BYTES = MODEL_VB_VERTICES * MODEL_VB_VERTEX_SIZE;  // 1 600 000
inline constexpr uint32_t SKIN_VB_BYTES = 2600000;
inline constexpr uint32_t QUAD_VB_VERTEX_SIZE = 28;
inline constexpr uint32_t QUAD_VB_VERTICES = 3000;
inline constexpr uint32_t QUAD_VB_BYTES = QUAD_VB_VERTICES * QUAD_VB_VERTEX_SIZE;  // 84 000
inline constexpr uint32_t QUAD2_VB_BYTES = 108000;
inline constexpr uint32_t BILLBOARD_VB_BYTES = 19200;
inline constexpr uint32_t MODEL_IB_INDICES = 150000;
inline constexpr uint32_t MODEL_IB_BYTES = MODEL_IB_INDICES * 2;  // 300 000
inline constexpr uint32_t SPARE_IB_BYTES = 18;

// Declared vertex formats.
inline constexpr uint32_t MODEL_VB_FVF = GFX_FVF_XYZ | GFX_FVF_NORMAL | GFX_FVF_TEX1;      // 0x112
inline constexpr uint32_t QUAD_VB_FVF = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_TEX1;   // 0x144
inline constexpr uint32_t QUAD2_VB_FVF = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_TEX3;  // 0x344
inline constexpr uint32_t BILLBOARD_FILL_FVF = GFX_FVF_XYZ | GFX_FVF_TEX1;                 // 0x102

extern GfxVertexBuffer* g_pModelVB;
extern GfxVertexBuffer* g_pSpareModelVB1;
extern GfxVertexBuffer* g_pSpareModelVB2;
extern GfxVertexBuffer* g_pSkinVB;
extern GfxVertexBuffer* g_pQuadVB;
extern GfxVertexBuffer* g_pQuad2VB;
extern GfxVertexBuffer* g_pBillboardVB;
extern GfxIndexBuffer* g_pModelIB;
extern GfxIndexBuffer* g_pSpareIB;

// Written by the model drawing, zeroed by GfxBeginScene with its rewind flag.
struct GfxModelBufferStats {
  uint32_t vertexPosition = 0;  // of the last fill
  uint32_t indexPosition = 0;
  uint32_t verticesCopied = 0;  // during the frame
  uint32_t facesCopied = 0;
};
extern GfxModelBufferStats g_modelBufferStats;

// Creates the buffers in order; 1 when all exist, GFX_E_FAIL at the first
// failure (the later ones stay unset).
int GfxCreateSharedQuadBuffers();
void GfxReleaseSharedQuadBuffers();

// Locks room for count items of itemSize bytes at the start of a shared
// buffer. A fill that does not fit is refused, with one error-log line naming
// the caller, so no writer runs past the buffer; the caller draws less or in
// parts. Answers 1 with *data set, else 0.
int GfxLockSharedVertices(GfxVertexBuffer* buffer, uint32_t count, uint32_t itemSize, uint32_t flags, void** data,
                          const char* caller);
int GfxLockSharedIndices(GfxIndexBuffer* buffer, uint32_t count, uint32_t flags, void** data, const char* caller);
