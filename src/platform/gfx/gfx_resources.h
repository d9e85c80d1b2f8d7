// Resources kept in memory, shared by both back ends: every surface, texture
// level and buffer owns its bytes, so locks are plain pointers and the null
// device can answer reads. The OpenGL back end derives from these and
// uploads what changed when a resource is used.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/gfx/gfx_buffer_residency.h"
#include "platform/gfx/gfx_device.h"

// Counts the live resources of the default pool, which must all be released
// before a device reset.
struct GfxResourceTracker {
  std::atomic<int> liveDefaultPool{0};
};

class GfxMemTexture;

// While one of these lives on a thread, the textures that thread makes are
// filled whole by their maker straight after (a texture made from a
// picture): a large level's pages are then made in one call when it is
// allocated instead of faulting one by one under the copy. The memory is
// zeroed either way. A maker that fills only the first firstLevelBytes of
// the top level (a picture smaller than its texture) says so: the pages of
// the rest of that level are left to be made when first written, and read
// as zeros until then.
class GfxWholeFillScope {
 public:
  explicit GfxWholeFillScope(size_t firstLevelBytes = SIZE_MAX);
  ~GfxWholeFillScope();
  GfxWholeFillScope(const GfxWholeFillScope&) = delete;
  GfxWholeFillScope& operator=(const GfxWholeFillScope&) = delete;
  // Whether the calling thread is inside one.
  static bool Active();
  // The bytes of a top level the innermost scope fills (SIZE_MAX: all).
  static size_t FirstLevelBytes();

 private:
  size_t m_outerFirstLevelBytes;
};

class GfxMemSurface : public GfxSurface {
 public:
  // A stand-alone surface that owns its memory.
  GfxMemSurface(const GfxSurfaceDesc& desc, GfxResourceTracker* tracker);
  // The surface of one level of a texture; shares the texture's count.
  GfxMemSurface(GfxMemTexture* owner, uint32_t level, const GfxSurfaceDesc& desc);
  ~GfxMemSurface() override;

  uint32_t AddRef() override;
  uint32_t Release() override;
  uint32_t GetRefCount() const override;

  GfxResult GetDesc(GfxSurfaceDesc* desc) override;
  GfxResult LockRect(GfxLockedRect* locked, const GfxRect* rect, uint32_t flags) override;
  GfxResult UnlockRect() override;

  const GfxSurfaceDesc& Desc() const { return m_desc; }
  // Trades memory with a stand-alone surface of the same size and format
  // (a flip of two buffers); false, and nothing traded, otherwise.
  bool SwapBits(GfxMemSurface& other);
  uint8_t* Bits() { return m_bits.get(); }
  const uint8_t* Bits() const { return m_bits.get(); }
  uint32_t Pitch() const { return m_uiPitch; }
  GfxMemTexture* OwnerTexture() const { return m_pOwner; }
  uint32_t Level() const { return m_uiLevel; }
  // Set by writes through a lock or a copy; the OpenGL back end clears it
  // after uploading.
  bool m_bDirty = true;

 private:
  GfxSurfaceDesc m_desc;
  // Zeroed memory from calloc: a large surface (a shadow map) takes fresh
  // pages from the system, so nothing is written until it is drawn into.
  // Inside a GfxWholeFillScope a large level is made of populated pages
  // instead (m_populatedSize is then their length, given back apart).
  std::unique_ptr<uint8_t, void (*)(void*)> m_bits{nullptr, std::free};
  size_t m_populatedSize = 0;
  void AllocateBits();
  uint32_t m_uiPitch = 0;
  GfxMemTexture* m_pOwner = nullptr;
  uint32_t m_uiLevel = 0;
  GfxResourceTracker* m_pTracker = nullptr;
  int m_iLocks = 0;
  bool m_bReadOnlyLock = false;
};

class GfxMemTexture : public GfxTexture {
 public:
  GfxMemTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, GfxFormat format, GfxPool pool,
                GfxResourceTracker* tracker);
  ~GfxMemTexture() override;

  uint32_t GetLevelCount() override { return uint32_t(m_levels.size()); }
  GfxResult GetLevelDesc(uint32_t level, GfxSurfaceDesc* desc) override;
  GfxResult LockRect(uint32_t level, GfxLockedRect* locked, const GfxRect* rect, uint32_t flags) override;
  GfxResult UnlockRect(uint32_t level) override;
  GfxResult GetSurfaceLevel(uint32_t level, GfxSurface** surface) override;
  void GenerateMipSubLevels() override;
  // Whether the texture's memory was zeroed when it was made (here every
  // level's comes zeroed from calloc), so that one who fills it before
  // anything else writes it need not clear what it leaves: clearing fresh
  // memory would make every page it covers.
  virtual bool IsMadeZeroed() { return true; }

  GfxMemSurface* Level(uint32_t level) { return level < m_levels.size() ? m_levels[level].get() : nullptr; }
  uint32_t Usage() const { return m_uiUsage; }
  GfxFormat Format() const { return m_format; }
  GfxPool Pool() const { return m_pool; }
  bool AnyLevelDirty() const;

 private:
  std::vector<std::unique_ptr<GfxMemSurface>> m_levels;
  uint32_t m_uiUsage;
  GfxFormat m_format;
  GfxPool m_pool;
  GfxResourceTracker* m_pTracker;
};

// A buffer's bytes: zeroed memory from calloc, so a large buffer takes fresh
// pages from the system and costs nothing until it is written.
class GfxZeroedBytes {
 public:
  explicit GfxZeroedBytes(uint32_t size);
  uint8_t* data() { return m_bytes.get(); }
  const uint8_t* data() const { return m_bytes.get(); }
  uint32_t size() const { return m_uiSize; }

 private:
  std::unique_ptr<uint8_t, void (*)(void*)> m_bytes{nullptr, std::free};
  uint32_t m_uiSize = 0;
};

class GfxMemVertexBuffer : public GfxVertexBuffer {
 public:
  GfxMemVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool, GfxResourceTracker* tracker);
  ~GfxMemVertexBuffer() override;
  GfxResult GetDesc(GfxBufferDesc* desc) override;
  GfxResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override;
  GfxResult Unlock() override;

  const uint8_t* Data() const { return m_data.data(); }
  uint32_t Size() const { return m_data.size(); }
  // Flags of the last lock (tests check that writers use NOOVERWRITE).
  uint32_t LastLockFlags() const { return m_uiLastLockFlags; }
  bool IsLocked() const { return m_iLocks > 0; }
  GfxPool Pool() const { return m_desc.Pool; }
  // What the driver holds of the bytes (a lock that writes marks its range).
  GfxBufferResidency& Residency() { return m_residency; }

 private:
  GfxBufferDesc m_desc;
  GfxZeroedBytes m_data;
  GfxBufferResidency m_residency;
  GfxResourceTracker* m_pTracker;
  int m_iLocks = 0;
  uint32_t m_uiLastLockFlags = 0;
};

class GfxMemIndexBuffer : public GfxIndexBuffer {
 public:
  GfxMemIndexBuffer(uint32_t length, uint32_t usage, GfxFormat format, GfxPool pool, GfxResourceTracker* tracker);
  ~GfxMemIndexBuffer() override;
  GfxResult GetDesc(GfxBufferDesc* desc) override;
  GfxResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override;
  GfxResult Unlock() override;

  const uint8_t* Data() const { return m_data.data(); }
  uint32_t Size() const { return m_data.size(); }
  GfxFormat Format() const { return m_desc.Format; }
  bool IsLocked() const { return m_iLocks > 0; }
  GfxPool Pool() const { return m_desc.Pool; }
  GfxBufferResidency& Residency() { return m_residency; }

 private:
  GfxBufferDesc m_desc;
  GfxZeroedBytes m_data;
  GfxBufferResidency m_residency;
  GfxResourceTracker* m_pTracker;
  int m_iLocks = 0;
};

// Copies a rectangle between two memory surfaces of one format (no scaling);
// answers GFX_ERR_INVALIDCALL for a mismatch or a rectangle outside either.
GfxResult GfxCopySurfaceRect(const GfxMemSurface& src, const GfxRect* srcRect, GfxMemSurface& dst,
                             const GfxPoint* dstPoint);
// Reads one pixel of an uncompressed surface as A8R8G8B8.
uint32_t GfxReadPixelArgb(const GfxMemSurface& s, uint32_t x, uint32_t y);
// Writes one A8R8G8B8 colour into an uncompressed surface, converted.
void GfxWritePixelArgb(GfxMemSurface& s, uint32_t x, uint32_t y, uint32_t argb);
