// The seven shared buffers of the terrain drawing, made once at start-up
// (write-only, system memory) and kept to process end.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"

inline constexpr uint32_t TERRAIN_FVF = GFX_FVF_XYZ | GFX_FVF_TEX1;            // 20-byte vertices
inline constexpr uint32_t TERRAIN_COLOUR_FVF = GFX_FVF_XYZ | GFX_FVF_DIFFUSE;  // 16-byte vertices

inline constexpr uint32_t TERRAIN_VB1_BYTES = 3200000;
inline constexpr uint32_t TERRAIN_IB1_BYTES = 480000;
inline constexpr uint32_t TERRAIN_IB2_BYTES = 6000;
inline constexpr uint32_t TERRAIN_VB2_BYTES = 3200000;
inline constexpr uint32_t TERRAIN_IB3_BYTES = 480000;
inline constexpr uint32_t TERRAIN_VB3_BYTES = 64;
inline constexpr uint32_t TERRAIN_VB4_BYTES = 6000;

extern GfxVertexBuffer* g_vbTerrain1;
extern GfxIndexBuffer* g_ibTerrain1;
extern GfxIndexBuffer* g_ibTerrain2;
extern GfxVertexBuffer* g_vbTerrain2;
extern GfxIndexBuffer* g_ibTerrain3;
extern GfxVertexBuffer* g_vbTerrain3;
extern GfxVertexBuffer* g_vbTerrain4;

// Makes the buffers in the order above and stops at the first failure:
// 1 with all seven, else 0 (those made stay until released).
int CreateTerrainBuffers();
// Releases whichever exist.
void ReleaseTerrainBuffers();
