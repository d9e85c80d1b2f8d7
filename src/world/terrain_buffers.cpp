/*
 * Holds the seven global terrain buffer pointers, makes them in one chain of calls and releases
 * them with no need to know how far that chain got.
 */
#include "world/terrain_buffers.h"

#include "engine/device/render_state_cache.h"

GfxVertexBuffer* g_vbTerrain1 = nullptr;
GfxIndexBuffer* g_ibTerrain1 = nullptr;
GfxIndexBuffer* g_ibTerrain2 = nullptr;
GfxVertexBuffer* g_vbTerrain2 = nullptr;
GfxIndexBuffer* g_ibTerrain3 = nullptr;
GfxVertexBuffer* g_vbTerrain3 = nullptr;
GfxVertexBuffer* g_vbTerrain4 = nullptr;

// && runs left to right, so the pointers after a failed make keep the null they started with. At
// 20 bytes a vertex the first buffer takes 3200000 / 20 = 160000 vertices.
int CreateTerrainBuffers() {
  return GfxMakeWriteOnlyVertexBuffer(TERRAIN_VB1_BYTES, TERRAIN_FVF, &g_vbTerrain1) &&
                 GfxMakeWriteOnlyIndexBuffer(TERRAIN_IB1_BYTES, &g_ibTerrain1) &&
                 GfxMakeWriteOnlyIndexBuffer(TERRAIN_IB2_BYTES, &g_ibTerrain2) &&
                 GfxMakeWriteOnlyVertexBuffer(TERRAIN_VB2_BYTES, TERRAIN_FVF, &g_vbTerrain2) &&
                 GfxMakeWriteOnlyIndexBuffer(TERRAIN_IB3_BYTES, &g_ibTerrain3) &&
                 GfxMakeWriteOnlyVertexBuffer(TERRAIN_VB3_BYTES, TERRAIN_COLOUR_FVF, &g_vbTerrain3) &&
                 GfxMakeWriteOnlyVertexBuffer(TERRAIN_VB4_BYTES, TERRAIN_FVF, &g_vbTerrain4)
             ? 1
             : 0;
}

void ReleaseTerrainBuffers() {
  GfxSafeRelease(g_vbTerrain1);
  GfxSafeRelease(g_ibTerrain1);
  GfxSafeRelease(g_ibTerrain2);
  GfxSafeRelease(g_vbTerrain2);
  GfxSafeRelease(g_ibTerrain3);
  GfxSafeRelease(g_vbTerrain3);
  GfxSafeRelease(g_vbTerrain4);
}
