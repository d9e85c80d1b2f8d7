/*
 * Passes the caches' picture calls through one replaceable table of functions. Each wrapper asks
 * Fns() for the table first and answers null or 0, or does nothing, when no table is installed,
 * the needed function is null or the picture handed in is null. A caller can therefore chain
 * create, decode, finish and destroy without testing the create result.
 */
#include "engine/cache/cache_picture.h"

#include <atomic>

#include "engine/cache/cache_picture_image.h"

namespace {
// The pictures of the engine unless a test installs others before the
// loader runs; read by both threads.
CachePictureHooks g_fns = *GetImageCachePictureHooks();
std::atomic<int> g_bInstalled{1};

const CachePictureHooks* Fns() { return g_bInstalled.load(std::memory_order_acquire) ? &g_fns : nullptr; }
}  // namespace

// The flag drops before the table is overwritten and rises, with release order, after the copy, so
// a thread that then reads 1 sees the whole table. A call already running is not waited for, which
// is why the table must be set before the loader runs.
void SetCachePictureHooks(const CachePictureHooks* fns) {
  g_bInstalled.store(0, std::memory_order_release);
  g_fns = fns ? *fns : CachePictureHooks{};
  if (fns) g_bInstalled.store(1, std::memory_order_release);
}

BCImage* CachePictureCreate() {
  const CachePictureHooks* f = Fns();
  return f && f->pfnCreate ? f->pfnCreate() : nullptr;
}

int CachePictureDecodeFile(BCImage* picture, const char* path, int how, int forceDds) {
  const CachePictureHooks* f = Fns();
  if (!picture || !path || !f || !f->pfnDecodeFile) return 0;
  return f->pfnDecodeFile(picture, path, how, forceDds);
}

int CachePictureDecodeMemory(BCImage* picture, const uint8_t* data, uint32_t size, int how) {
  const CachePictureHooks* f = Fns();
  if (!picture || !data || !f || !f->pfnDecodeMemory) return 0;
  return f->pfnDecodeMemory(picture, data, size, how);
}

int CachePictureFinish(BCImage* picture) {
  const CachePictureHooks* f = Fns();
  if (!picture || !f || !f->pfnFinish) return 0;
  return f->pfnFinish(picture);
}

void CachePictureDestroy(BCImage* picture) {
  const CachePictureHooks* f = Fns();
  if (picture && f && f->pfnDestroy) f->pfnDestroy(picture);
}

GfxTexture* CachePictureFrameTexture(BCImage* picture, int frame) {
  const CachePictureHooks* f = Fns();
  if (!picture || frame < 0 || !f || !f->pfnFrameTexture) return nullptr;
  return f->pfnFrameTexture(picture, frame);
}

int CachePictureFrameCount(BCImage* picture) {
  const CachePictureHooks* f = Fns();
  if (!picture || !f || !f->pfnFrameCount) return 0;
  return f->pfnFrameCount(picture);
}
