/*
 * Owns the vertex and index buffers behind the global pointers and hands out write access to them.
 * Creation fills the pointers one after another, and release goes through the same nine. Before a
 * fill, the two lock functions read the buffer's real size from its description and refuse a count
 * that does not fit. Locking the quad buffer also pushes out the waiting screen batch first, which
 * keeps the draw order.
 */
#include "engine/device/shared_buffers.h"

#include "core/files/error_log.h"
#include "engine/batch/screen_batch.h"
#include "engine/device/render_state_cache.h"

GfxVertexBuffer* g_pModelVB = nullptr;
GfxVertexBuffer* g_pSpareModelVB1 = nullptr;
GfxVertexBuffer* g_pSpareModelVB2 = nullptr;
GfxVertexBuffer* g_pSkinVB = nullptr;
GfxVertexBuffer* g_pQuadVB = nullptr;
GfxVertexBuffer* g_pQuad2VB = nullptr;
GfxVertexBuffer* g_pBillboardVB = nullptr;
GfxIndexBuffer* g_pModelIB = nullptr;
GfxIndexBuffer* g_pSpareIB = nullptr;
GfxModelBufferStats g_modelBufferStats;

namespace {
// A buffer still held from an earlier call is given up first, so a second
// call does not leak it.
bool MakeVB(uint32_t bytes, uint32_t fvf, GfxVertexBuffer** out) {
  GfxSafeRelease(*out);
  return GfxMakeWriteOnlyVertexBuffer(bytes, fvf, out) != 0;
}
bool MakeIB(uint32_t bytes, GfxIndexBuffer** out) {
  GfxSafeRelease(*out);
  return GfxMakeWriteOnlyIndexBuffer(bytes, out) != 0;
}

// A null buffer or a failed GetDesc gives size 0, so the lock functions below refuse the fill
// without a separate error path.
uint32_t BufferSize(GfxVertexBuffer* b) {
  GfxBufferDesc d;
  return b && b->GetDesc(&d) == GFX_OK ? d.Size : 0;
}
uint32_t BufferSize(GfxIndexBuffer* b) {
  GfxBufferDesc d;
  return b && b->GetDesc(&d) == GFX_OK ? d.Size : 0;
}
}  // namespace

// Stops at the first failure and leaves the buffers made before it in place, so a caller that
// gives up still has to call GfxReleaseSharedQuadBuffers.
int GfxCreateSharedQuadBuffers() {
  if (!MakeVB(MODEL_VB_BYTES, MODEL_VB_FVF, &g_pModelVB)) return GFX_E_FAIL;
  if (!MakeVB(MODEL_VB_BYTES, MODEL_VB_FVF, &g_pSpareModelVB1)) return GFX_E_FAIL;
  if (!MakeVB(MODEL_VB_BYTES, MODEL_VB_FVF, &g_pSpareModelVB2)) return GFX_E_FAIL;
  if (!MakeVB(SKIN_VB_BYTES, 0, &g_pSkinVB)) return GFX_E_FAIL;
  if (!MakeVB(QUAD_VB_BYTES, QUAD_VB_FVF, &g_pQuadVB)) return GFX_E_FAIL;
  if (!MakeVB(QUAD2_VB_BYTES, QUAD2_VB_FVF, &g_pQuad2VB)) return GFX_E_FAIL;
  if (!MakeVB(BILLBOARD_VB_BYTES, MODEL_VB_FVF, &g_pBillboardVB)) return GFX_E_FAIL;
  if (!MakeIB(MODEL_IB_BYTES, &g_pModelIB)) return GFX_E_FAIL;
  if (!MakeIB(SPARE_IB_BYTES, &g_pSpareIB)) return GFX_E_FAIL;
  return 1;
}

void GfxReleaseSharedQuadBuffers() {
  GfxSafeRelease(g_pModelVB);
  GfxSafeRelease(g_pSpareModelVB1);
  GfxSafeRelease(g_pSpareModelVB2);
  GfxSafeRelease(g_pSkinVB);
  GfxSafeRelease(g_pQuadVB);
  GfxSafeRelease(g_pQuad2VB);
  GfxSafeRelease(g_pBillboardVB);
  GfxSafeRelease(g_pModelIB);
  GfxSafeRelease(g_pSpareIB);
}

int GfxLockSharedVertices(GfxVertexBuffer* buffer, uint32_t count, uint32_t itemSize, uint32_t flags, void** data,
                          const char* caller) {
  if (!data) return 0;
  *data = nullptr;
  // A fill of the quad buffer would overwrite nothing the screen batch keeps
  // (it copies at its own draw), but it must not draw before quads added
  // earlier.
  if (buffer && buffer == g_pQuadVB) FlushScreenBatch();
  // Widened to 64 bits before multiplying: 134217729 vertices of 32 bytes would wrap to 32 in
  // 32-bit arithmetic and pass the size test.
  uint64_t bytes = uint64_t(count) * itemSize;
  uint32_t size = BufferSize(buffer);
  if (!buffer || bytes == 0 || bytes > size) {
    WriteErrorLog("%s Error: %u vertices of %u bytes do not fit the shared buffer (%u bytes)",
                  caller ? caller : "GfxLockSharedVertices", count, itemSize, size);
    return 0;
  }
  // Starts at offset 0, so each fill replaces the one before; the caller writes, then unlocks
  // before drawing.
  return buffer->Lock(0, uint32_t(bytes), data, flags) == GFX_OK ? 1 : 0;
}

int GfxLockSharedIndices(GfxIndexBuffer* buffer, uint32_t count, uint32_t flags, void** data, const char* caller) {
  if (!data) return 0;
  *data = nullptr;
  // Indices are 16-bit: 9 of them fill the 18 bytes of g_pSpareIB, and a tenth is refused.
  uint64_t bytes = uint64_t(count) * 2;
  uint32_t size = BufferSize(buffer);
  if (!buffer || bytes == 0 || bytes > size) {
    WriteErrorLog("%s Error: %u indices do not fit the shared buffer (%u bytes)",
                  caller ? caller : "GfxLockSharedIndices", count, size);
    return 0;
  }
  return buffer->Lock(0, uint32_t(bytes), data, flags) == GFX_OK ? 1 : 0;
}
