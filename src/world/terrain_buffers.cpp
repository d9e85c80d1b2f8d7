#include "world/terrain_buffers.h"

#include "engine/device/render_state_cache.h"

GfxVertexBuffer* g_vbTerrain1 = nullptr;
GfxIndexBuffer* g_ibTerrain1 = nullptr;
GfxIndexBuffer* g_ibTerrain2 = nullptr;
GfxVertexBuffer* g_vbTerrain2 = nullptr;
GfxIndexBuffer* g_ibTerrain3 = nullptr;
GfxVertexBuffer* g_vbTerrain3 = nullptr;
GfxVertexBuffer* g_vbTerrain4 = nullptr;

namespace {

int MakeVertexBuffer(uint32_t bytes, uint32_t fvf, GfxVertexBuffer** out) {
  if (GfxCreateVertexBuffer(bytes, GFX_USAGE_WRITEONLY, fvf, GFX_POOL_SYSTEMMEM, out) != GFX_OK || *out == nullptr) {
    *out = nullptr;
    return 0;
  }
  return 1;
}

int MakeIndexBuffer(uint32_t bytes, GfxIndexBuffer** out) {
  if (GfxCreateIndexBuffer(bytes, GFX_USAGE_WRITEONLY, GFX_FMT_INDEX16, GFX_POOL_SYSTEMMEM, out) != GFX_OK ||
      *out == nullptr) {
    *out = nullptr;
    return 0;
  }
  return 1;
}

}  // namespace

int CreateTerrainBuffers() {
  return MakeVertexBuffer(TERRAIN_VB1_BYTES, TERRAIN_FVF, &g_vbTerrain1) &&
                 MakeIndexBuffer(TERRAIN_IB1_BYTES, &g_ibTerrain1) &&
                 MakeIndexBuffer(TERRAIN_IB2_BYTES, &g_ibTerrain2) &&
                 MakeVertexBuffer(TERRAIN_VB2_BYTES, TERRAIN_FVF, &g_vbTerrain2) &&
                 MakeIndexBuffer(TERRAIN_IB3_BYTES, &g_ibTerrain3) &&
                 MakeVertexBuffer(TERRAIN_VB3_BYTES, TERRAIN_COLOUR_FVF, &g_vbTerrain3) &&
                 MakeVertexBuffer(TERRAIN_VB4_BYTES, TERRAIN_FVF, &g_vbTerrain4)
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
