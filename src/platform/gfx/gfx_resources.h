// Resources kept in memory, shared by both back ends: every surface, texture
// level and buffer owns its bytes, so locks are plain pointers and the null
// device can answer reads (a texture made from a picture file's bytes it
// keeps takes them from there when a level is first touched). The OpenGL
// back end derives from these and uploads what changed when a resource is
// used.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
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

// While one of these lives on a thread, the textures that thread makes take
// no memory for their levels until a level is first read or written; their
// maker then says what the top level holds (GfxMemTexture::TakeTopLevelFrom).
// A level touched before that is made zeroed, as any new level.
class GfxUnmadeLevelsScope {
 public:
  GfxUnmadeLevelsScope();
  ~GfxUnmadeLevelsScope();
  GfxUnmadeLevelsScope(const GfxUnmadeLevelsScope&) = delete;
  GfxUnmadeLevelsScope& operator=(const GfxUnmadeLevelsScope&) = delete;
  static bool Active();
};

// Pixels a texture's top level holds in memory it shares and nobody writes
// (a picture file read whole), kept alive by keep: row y (a block row for DXT)
// begins with the first min(pitch, the level's pitch) bytes at
// first + y * pitch for y < rows; the rest of the level is zeros.
struct GfxLevelSource {
  std::shared_ptr<const void> keep;
  const uint8_t* first = nullptr;
  uint32_t pitch = 0;
  uint32_t rows = 0;
  // Copies bytes from offset of row y of a level whose rows are levelPitch
  // bytes long, as above.
  void ReadRow(uint32_t y, uint32_t levelPitch, size_t offset, size_t bytes, uint8_t* out) const;
};

// A copy of rows between levels: rows from fromRow of a level fromPitch
// bytes a row, bytes from fromByte of each, to row toRow and byte toByte
// on.
struct GfxLevelCopy {
  uint32_t fromPitch = 0;
  uint32_t fromRow = 0, rows = 0;
  uint32_t fromByte = 0, bytes = 0;
  uint32_t toRow = 0, toByte = 0;
  uint32_t source = 0;  // within a texture's held copies: the index of its source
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
  // The level's memory; a level of a texture made without it is made here
  // (with the texture's other levels, from what they hold).
  inline uint8_t* Bits();
  const uint8_t* Bits() const { return const_cast<GfxMemSurface*>(this)->Bits(); }
  // Where the level's rows can be read: its memory, or for a top level not
  // made yet the memory its pixels lie in (held while the answer lives), so
  // that a copy out of it need not make it.
  GfxLevelSource RowsForReading() const;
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
  // The level of a texture made in a GfxUnmadeLevelsScope has none until
  // the texture makes its levels.
  std::unique_ptr<uint8_t, void (*)(void*)> m_bits{nullptr, std::free};
  size_t m_populatedSize = 0;
  friend class GfxMemTexture;
  size_t Size() const;
  // populate: the maker writes the first madeBytes at once (see above).
  void AllocateBits(bool populate, size_t madeBytes);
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
  // For a texture made in a GfxUnmadeLevelsScope and not touched since:
  // its top level holds source's pixels, and its lower levels the box
  // filter of the chain when filterChain is set; they are made from there
  // when a level is first read or written, and the source is let go then.
  // False, and nothing taken, for a texture whose levels are made or
  // touched, or a source that keeps nothing.
  bool TakeTopLevelFrom(GfxLevelSource source, bool filterChain);
  // For a texture whose levels are not made: the copy joins what the top
  // level holds, after what it holds already (a picture placed in an atlas
  // page). False, and nothing taken, once made.
  // Rows whose source keeps its memory (a kept file) are read from there
  // when made; others are taken into the texture now, as their owner may
  // change them.
  bool AddTopLevelCopy(const GfxLevelSource& from, GfxLevelCopy copy);
  // Whether the levels hold memory of their own yet.
  bool AreLevelsMade() const { return m_bMade.load(std::memory_order_acquire); }
  // Makes the levels from what they hold (nothing when made). Thread-safe.
  void MakeLevels();
  // For levels not made yet: writes what the top level holds into out
  // (resized to the level, reusing its memory) without making it. False,
  // and nothing written, once made.
  bool AssembleTopLevel(std::vector<uint8_t>* out);
  // A share of where the top level's pixels lie, while they lie in one
  // place (nothing copied into it but its own source); false once made or
  // for a level put together from several copies.
  bool ShareTopLevelSource(GfxLevelSource* out);
  uint32_t Usage() const { return m_uiUsage; }
  GfxFormat Format() const { return m_format; }
  GfxPool Pool() const { return m_pool; }
  bool AnyLevelDirty() const;

 private:
  std::vector<std::unique_ptr<GfxMemSurface>> m_levels;
  // Levels made without memory: what the top one holds, whether the chain
  // is filtered from it, and the lock of their making.
  std::atomic<bool> m_bMade{true};
  std::vector<GfxLevelCopy> m_copies;
  std::vector<GfxLevelSource> m_sources;  // of the copies, each once
  // Rows taken from memory others own, in blocks that never move.
  std::vector<std::unique_ptr<uint8_t[]>> m_takenBlocks;
  uint8_t* m_pTakenAt = nullptr;
  size_t m_takenLeft = 0;
  uint8_t* Take(size_t bytes);
  bool m_bFilterChain = false;
  bool m_bMaking = false;
  std::recursive_mutex m_makeLock;
  // The box filter of every level from the one above, over made levels.
  void FilterChain();
  // Writes the copies the top level holds into zeroed memory of its size.
  void FillTopLevel(uint8_t* bits) const;
  uint32_t m_uiUsage;
  GfxFormat m_format;
  GfxPool m_pool;
  GfxResourceTracker* m_pTracker;
};

inline uint8_t* GfxMemSurface::Bits() {
  if (m_pOwner != nullptr && !m_pOwner->AreLevelsMade()) m_pOwner->MakeLevels();
  return m_bits.get();
}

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
