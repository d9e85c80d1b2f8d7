/*
 * Keeps surfaces, textures and vertex and index buffers in ordinary memory, with locks, dirty
 * marks and a count of live default-pool resources. A texture may be built without memory for its
 * levels; copies into its top level are then queued as a list of sources and pieces. Making the
 * levels allocates them, replays the queue, filters the smaller levels if asked, drops the queue
 * and only then publishes the result. Until that point the queue can also be read directly or
 * assembled into a caller's buffer. A lock in each texture guards the queue and the change from
 * queued to made.
 */
#include "platform/gfx/gfx_resources.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/system/large_buffer.h"

uint32_t GfxResource::Release() {
  // The count is kept in a local because the object may be gone by the time it is returned.
  uint32_t left = --m_iRefCount;
  if (left == 0) delete this;
  return left;
}

namespace {
// Constructors add 1 and destructors take 1 away with the same pool, so the two must stay paired.
// A null tracker or another pool counts nothing.
void Track(GfxResourceTracker* t, GfxPool pool, int delta) {
  if (t && pool == GFX_POOL_DEFAULT) t->liveDefaultPool += delta;
}

// Levels from this size up are worth populated pages; smaller ones come
// from the heap, whose memory is often made already.
constexpr size_t kPopulatedLevelMin = size_t(128) << 10;
// Counters rather than flags, so an inner scope ending does not switch off an outer one. Being per
// thread, a scope affects just the resources created on its own thread.
thread_local int t_iWholeFillScopes = 0;
thread_local size_t t_firstLevelBytes = SIZE_MAX;
thread_local int t_iUnmadeLevelsScopes = 0;

// The top bits are repeated at the bottom so that full scale stays full scale: 31 gives 248 | 7 =
// 255, and 16 gives 128 | 4 = 132. The 4-bit and 6-bit versions do the same, 15 * 17 = 255 and 252
// | 3 = 255.
uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }
uint32_t Expand4(uint32_t v) { return v * 17; }
uint32_t Expand6(uint32_t v) { return (v << 2) | (v >> 4); }
}  // namespace

// Remembers the enclosing scope's byte count so the destructor can put it back. Scopes therefore
// have to end in reverse order on the thread that opened them.
GfxWholeFillScope::GfxWholeFillScope(size_t firstLevelBytes) : m_outerFirstLevelBytes(t_firstLevelBytes) {
  ++t_iWholeFillScopes;
  t_firstLevelBytes = firstLevelBytes;
}
GfxWholeFillScope::~GfxWholeFillScope() {
  --t_iWholeFillScopes;
  t_firstLevelBytes = m_outerFirstLevelBytes;
}
bool GfxWholeFillScope::Active() { return t_iWholeFillScopes > 0; }
size_t GfxWholeFillScope::FirstLevelBytes() { return t_firstLevelBytes; }

GfxUnmadeLevelsScope::GfxUnmadeLevelsScope() { ++t_iUnmadeLevelsScopes; }
GfxUnmadeLevelsScope::~GfxUnmadeLevelsScope() { --t_iUnmadeLevelsScopes; }
bool GfxUnmadeLevelsScope::Active() { return t_iUnmadeLevelsScopes > 0; }

// Reads part of one row and fills with zeros whatever the source does not have. With both pitches
// 16, offset 12 and 8 bytes wanted, 4 bytes are copied and 4 zeroed. A row at or past the source's
// end comes out all zero without touching its memory, so a source with no rows needs no pointer.
void GfxLevelSource::ReadRow(uint32_t y, uint32_t levelPitch, size_t offset, size_t bytes, uint8_t* out) const {
  const size_t have = y < rows ? std::min(pitch, levelPitch) : 0;
  const size_t copied = offset < have ? std::min(bytes, have - offset) : 0;
  if (copied > 0) std::memcpy(out, first + size_t(y) * pitch + offset, copied);
  if (copied < bytes) std::memset(out + copied, 0, bytes - copied);
}

// ---- surfaces

GfxMemSurface::GfxMemSurface(const GfxSurfaceDesc& desc, GfxResourceTracker* tracker)
    : m_desc(desc), m_pTracker(tracker) {
  // The pitch has to be known first, because Size() multiplies by it.
  m_uiPitch = GfxFormatPitch(desc.Format, desc.Width);
  AllocateBits(GfxWholeFillScope::Active(), Size());
  // Counted last: if the allocation throws, the destructor does not run and the count is still
  // right.
  Track(m_pTracker, m_desc.Pool, +1);
}

GfxMemSurface::GfxMemSurface(GfxMemTexture* owner, uint32_t level, const GfxSurfaceDesc& desc)
    : m_desc(desc), m_pOwner(owner), m_uiLevel(level) {
  m_uiPitch = GfxFormatPitch(desc.Format, desc.Width);
  // Only the top level of a texture can be filled in part.
  if (!GfxUnmadeLevelsScope::Active())
    AllocateBits(GfxWholeFillScope::Active(), level == 0 ? GfxWholeFillScope::FirstLevelBytes() : Size());
}

// Widened before multiplying so a large surface does not overflow 32 bits.
size_t GfxMemSurface::Size() const { return size_t(m_uiPitch) * GfxFormatRows(m_desc.Format, m_desc.Height); }

void GfxMemSurface::AllocateBits(bool populate, size_t madeBytes) {
  // A making cut short (no memory for a later level) keeps what it made.
  if (m_bits) return;
  const size_t size = Size();
  // Two kinds of memory can end up in m_bits, and m_populatedSize tells them apart: nonzero means
  // filled pages, 0 means heap. If the page allocation gives null, the heap is tried next.
  if (size >= kPopulatedLevelMin && populate) {
    m_bits.reset(PlatAllocFilledPages(size, madeBytes));
    if (m_bits) {
      m_populatedSize = size;
      return;
    }
  }
  // An empty surface still asks for one byte, so a null result can only mean that memory ran out.
  m_bits.reset(static_cast<uint8_t*>(std::calloc(size != 0 ? size : 1, 1)));
  if (!m_bits) throw std::bad_alloc();
}

// Tries the owning texture's queued source first, so reading a top level need not make it. The
// fallback leaves keep empty, which tells AddTopLevelCopy to take the bytes at once instead of
// holding the pointer.
GfxLevelSource GfxMemSurface::RowsForReading() const {
  GfxLevelSource rows;
  if (m_pOwner != nullptr && m_uiLevel == 0 && m_pOwner->ShareTopLevelSource(&rows)) return rows;
  rows.first = Bits();
  rows.pitch = m_uiPitch;
  rows.rows = GfxFormatRows(m_desc.Format, m_desc.Height);
  return rows;
}

// Exchanges pixels without copying them. Texture levels are refused, as are locked surfaces, whose
// callers still hold a pointer into the old bits. Both sides end up dirty because the contents of
// both changed.
bool GfxMemSurface::SwapBits(GfxMemSurface& other) {
  if (&other == this || m_pOwner || other.m_pOwner || m_iLocks != 0 || other.m_iLocks != 0 ||
      m_desc.Format != other.m_desc.Format || m_desc.Width != other.m_desc.Width ||
      m_desc.Height != other.m_desc.Height || m_uiPitch != other.m_uiPitch)
    return false;
  m_bits.swap(other.m_bits);
  // The size must travel with its bits; otherwise the destructor would free one kind of memory as
  // the other.
  std::swap(m_populatedSize, other.m_populatedSize);
  m_bDirty = other.m_bDirty = true;
  return true;
}

GfxMemSurface::~GfxMemSurface() {
  // Filled pages go back to the platform call, so they are released from the smart pointer before
  // its own deleter can run on them.
  if (m_populatedSize != 0) PlatFreeFilledPages(m_bits.release(), m_populatedSize);
  // A level was not counted on its own; its texture holds the one count for the whole chain.
  if (!m_pOwner) Track(m_pTracker, m_desc.Pool, -1);
}

// A level has no life of its own: its references are its texture's, so holding just a level keeps
// the whole texture alive.
uint32_t GfxMemSurface::AddRef() { return m_pOwner ? m_pOwner->AddRef() : GfxSurface::AddRef(); }
uint32_t GfxMemSurface::Release() { return m_pOwner ? m_pOwner->Release() : GfxSurface::Release(); }
uint32_t GfxMemSurface::GetRefCount() const { return m_pOwner ? m_pOwner->GetRefCount() : GfxSurface::GetRefCount(); }

GfxResult GfxMemSurface::GetDesc(GfxSurfaceDesc* desc) {
  if (!desc) return GFX_ERR_INVALIDCALL;
  *desc = m_desc;
  return GFX_OK;
}

// A null rect locks the whole surface. Every check comes before the lock count changes, so a
// refused lock needs no unlock.
GfxResult GfxMemSurface::LockRect(GfxLockedRect* locked, const GfxRect* rect, uint32_t flags) {
  if (!locked) return GFX_ERR_INVALIDCALL;
  size_t offset = 0;
  if (rect) {
    if (rect->left < 0 || rect->top < 0 || rect->right > int32_t(m_desc.Width) ||
        rect->bottom > int32_t(m_desc.Height) || rect->left >= rect->right || rect->top >= rect->bottom)
      return GFX_ERR_INVALIDCALL;
    if (GfxIsBlockFormat(m_desc.Format)) {
      // A lock must start on a 4x4 block corner. In an 8-byte block format, left 8 and top 4 give
      // one pitch plus 2 * 8 = 16 bytes.
      if ((rect->left | rect->top) & 3) return GFX_ERR_INVALIDCALL;
      uint32_t blockBytes = m_desc.Format == GFX_FMT_DXT1 ? 8 : 16;
      offset = size_t(rect->top / 4) * m_uiPitch + size_t(rect->left / 4) * blockBytes;
    } else {
      offset = size_t(rect->top) * m_uiPitch + size_t(rect->left) * GfxFormatBytesPerPixel(m_desc.Format);
    }
  }
  locked->pBits = Bits() + offset;
  locked->Pitch = int32_t(m_uiPitch);
  ++m_iLocks;
  m_bReadOnlyLock = (flags & GFX_LOCK_READONLY) != 0;
  return GFX_OK;
}

GfxResult GfxMemSurface::UnlockRect() {
  // An unlock without a lock fails and leaves the count at 0.
  if (m_iLocks <= 0) return GFX_ERR_INVALIDCALL;
  --m_iLocks;
  if (!m_bReadOnlyLock) m_bDirty = true;
  return GFX_OK;
}

// ---- textures

GfxMemTexture::GfxMemTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, GfxFormat format,
                             GfxPool pool, GfxResourceTracker* tracker)
    : m_uiUsage(usage), m_format(format), m_pool(pool), m_pTracker(tracker) {
  // The levels built below look at the same scope to decide whether to allocate, so this flag and
  // their memory agree.
  m_bMade.store(!GfxUnmadeLevelsScope::Active(), std::memory_order_relaxed);
  uint32_t maxLevels = 1;
  // Counts halvings until both sides are 1: 256x64 has 9 levels, the short side staying at 1 for
  // the last two. A request of 0 or more than that gets the full chain, and automatic mipmaps get
  // it whatever was asked.
  for (uint32_t w = width, h = height; w > 1 || h > 1; w = std::max(1u, w / 2), h = std::max(1u, h / 2)) ++maxLevels;
  if (levels == 0 || levels > maxLevels) levels = maxLevels;
  if (usage & GFX_USAGE_AUTOGENMIPMAP) levels = maxLevels;
  uint32_t w = width, h = height;
  for (uint32_t i = 0; i < levels; ++i) {
    GfxSurfaceDesc d;
    d.Format = format;
    d.Type = GFX_RTYPE_SURFACE;
    d.Usage = usage;
    d.Pool = pool;
    d.Width = w;
    d.Height = h;
    m_levels.push_back(std::make_unique<GfxMemSurface>(this, i, d));
    w = std::max(1u, w / 2);
    h = std::max(1u, h / 2);
  }
  Track(m_pTracker, m_pool, +1);
}

GfxMemTexture::~GfxMemTexture() { Track(m_pTracker, m_pool, -1); }

// Makes the whole top level one queued copy, without moving a byte. It works just on an unmade
// texture with an empty queue, and the source must carry keep because its bytes are read later.
bool GfxMemTexture::TakeTopLevelFrom(GfxLevelSource source, bool filterChain) {
  std::lock_guard<std::recursive_mutex> hold(m_makeLock);
  if (m_bMade.load(std::memory_order_relaxed) || !m_copies.empty() || !source.keep) return false;
  const GfxMemSurface& top = *m_levels[0];
  GfxLevelCopy whole;
  // Rows the source lacks are left out and stay zero. The full pitch from row 0 and byte 0 is the
  // shape ShareTopLevelSource can hand on.
  whole.rows = std::min(source.rows, GfxFormatRows(m_format, top.Desc().Height));
  whole.fromPitch = whole.bytes = top.Pitch();
  m_sources.push_back(std::move(source));
  m_copies.push_back(whole);
  m_bFilterChain = filterChain;
  return true;
}

// Queues one piece for the top level. A source with keep is just referred to; one without is
// copied now, since its memory may change or vanish before the levels are made. False means the
// levels are made or being made, and the caller has to write into them itself.
bool GfxMemTexture::AddTopLevelCopy(const GfxLevelSource& from, GfxLevelCopy copy) {
  std::lock_guard<std::recursive_mutex> hold(m_makeLock);
  if (m_bMade.load(std::memory_order_relaxed) || m_bMaking) return false;
  if (from.keep) {
    // The pieces of one picture (its gutters) come one after another.
    const GfxLevelSource* last = m_sources.empty() ? nullptr : &m_sources.back();
    if (!last || last->first != from.first || last->keep != from.keep || last->pitch != from.pitch ||
        last->rows != from.rows)
      m_sources.push_back(from);
  } else {
    // The piece is packed tightly: 4 rows of 32 bytes take 128. Its source position is then reset
    // to 0 to match the packed copy, while its place in the level stays as given.
    uint8_t* at = Take(size_t(copy.rows) * copy.bytes);
    for (uint32_t y = 0; y < copy.rows; ++y)
      from.ReadRow(copy.fromRow + y, copy.fromPitch, copy.fromByte, copy.bytes, at + size_t(y) * copy.bytes);
    GfxLevelSource taken;
    taken.first = at;
    taken.pitch = copy.bytes;
    taken.rows = copy.rows;
    m_sources.push_back(taken);
    copy.fromPitch = copy.bytes;
    copy.fromRow = copy.fromByte = 0;
  }
  // An index, not a pointer, because m_sources may move its elements as it grows.
  copy.source = uint32_t(m_sources.size() - 1);
  m_copies.push_back(copy);
  return true;
}

// Builds the top level in the caller's buffer and leaves the texture unmade with its queue intact.
// On false the buffer is untouched and the levels must be used instead.
bool GfxMemTexture::AssembleTopLevel(std::vector<uint8_t>* out) {
  if (AreLevelsMade()) return false;
  // The first check was made without the lock, so another thread may have made the levels since;
  // it is repeated here.
  std::lock_guard<std::recursive_mutex> hold(m_makeLock);
  if (m_bMade.load(std::memory_order_relaxed) || m_bMaking) return false;
  // A filtered chain is only filtered from made levels.
  if (m_bFilterChain && m_levels.size() > 1) return false;
  // Zeroed first because the queued copies may not cover the whole level.
  out->assign(m_levels[0]->Size(), 0);
  FillTopLevel(out->data());
  return true;
}

// Hands out uninitialised bytes from the current block, and the caller holds m_makeLock. Blocks do
// not move, so earlier pieces stay valid until MakeLevels frees them all.
uint8_t* GfxMemTexture::Take(size_t bytes) {
  // Blocks of many small pieces (a picture's gutter columns), each written
  // whole by its taker.
  constexpr size_t kTakenBlock = size_t(64) << 10;
  // A request that does not fit abandons the rest of the old block. One of 100,000 bytes gets a
  // block of just that size and leaves nothing over.
  if (bytes > m_takenLeft) {
    const size_t block = std::max(bytes, kTakenBlock);
    m_takenBlocks.emplace_back(new uint8_t[block]);
    m_pTakenAt = m_takenBlocks.back().get();
    m_takenLeft = block;
  }
  uint8_t* at = m_pTakenAt;
  m_pTakenAt += bytes;
  m_takenLeft -= bytes;
  return at;
}

// Succeeds when the queue is empty, which reads as zeros, or when it is a single kept copy
// covering full rows from the top left corner. Any other mix has no single source that looks like
// the level. Bytes from Take are not shared, as MakeLevels frees them.
bool GfxMemTexture::ShareTopLevelSource(GfxLevelSource* out) {
  if (AreLevelsMade()) return false;
  std::lock_guard<std::recursive_mutex> hold(m_makeLock);
  if (m_bMade.load(std::memory_order_relaxed) || m_bMaking) return false;
  const uint32_t pitch = m_levels[0]->Pitch();
  if (m_copies.empty()) {
    *out = GfxLevelSource{};  // zeros
    return true;
  }
  const GfxLevelCopy& c = m_copies[0];
  if (m_copies.size() != 1 || !m_sources[c.source].keep || c.fromPitch != pitch || c.bytes != pitch || c.fromRow != 0 ||
      c.toRow != 0 || c.fromByte != 0 || c.toByte != 0)
    return false;
  *out = m_sources[c.source];
  // Rows past the copy would be zero in the made level, so they must not show through from a
  // longer source.
  out->rows = std::min(out->rows, c.rows);
  return true;
}

// Turns the queue into real levels, once. A second thread waits on the lock and then finds the
// work done; a nested call on the same thread gets through the recursive lock and returns at
// m_bMaking.
void GfxMemTexture::MakeLevels() {
  if (AreLevelsMade()) return;
  std::lock_guard<std::recursive_mutex> hold(m_makeLock);
  // The filter below reads the levels being made on this thread.
  if (m_bMade.load(std::memory_order_relaxed) || m_bMaking) return;
  m_bMaking = true;
  // Clears the flag even when an allocation throws. The queue is then still complete and m_bMade
  // still false, so a later call can try again.
  struct Done {
    bool& making;
    ~Done() { making = false; }
  } done{m_bMaking};
  GfxMemSurface& top = *m_levels[0];
  // The top level's rows the copies reach and a filtered chain are written
  // whole at once; the rest stays zero.
  uint32_t reached = 0;
  // Pieces at rows 0 to 63 and 128 to 159 give 160 rows. A piece with no rows does not count.
  for (const GfxLevelCopy& c : m_copies) reached = std::max(reached, c.rows > 0 ? c.toRow + c.rows : 0);
  top.AllocateBits(reached > 0, size_t(reached) * top.Pitch());
  for (size_t i = 1; i < m_levels.size(); ++i) m_levels[i]->AllocateBits(m_bFilterChain, m_levels[i]->Size());
  FillTopLevel(top.m_bits.get());
  if (m_bFilterChain) FilterChain();
  // Dropped only after filling and filtering, since the copies read from these sources until then.
  m_copies = {};
  m_sources = {};
  m_takenBlocks.clear();
  m_takenBlocks.shrink_to_fit();
  m_pTakenAt = nullptr;
  m_takenLeft = 0;
  // Last, with release order, so a thread that sees the flag through an acquiring load also sees
  // the finished pixels.
  m_bMade.store(true, std::memory_order_release);
}

// Replays the pieces in the order they were queued, so where two overlap the later one wins, as
// with direct copies. Nothing is checked against the level's bounds here; pieces must fit when
// they are queued.
void GfxMemTexture::FillTopLevel(uint8_t* bits) const {
  const uint32_t pitch = m_levels[0]->Pitch();
  for (const GfxLevelCopy& c : m_copies) {
    const GfxLevelSource& from = m_sources[c.source];
    for (uint32_t y = 0; y < c.rows; ++y)
      from.ReadRow(c.fromRow + y, c.fromPitch, c.fromByte, c.bytes, bits + size_t(c.toRow + y) * pitch + c.toByte);
  }
}

GfxResult GfxMemTexture::GetLevelDesc(uint32_t level, GfxSurfaceDesc* desc) {
  if (level >= m_levels.size()) return GFX_ERR_INVALIDCALL;
  return m_levels[level]->GetDesc(desc);
}

GfxResult GfxMemTexture::LockRect(uint32_t level, GfxLockedRect* locked, const GfxRect* rect, uint32_t flags) {
  if (level >= m_levels.size()) return GFX_ERR_INVALIDCALL;
  return m_levels[level]->LockRect(locked, rect, flags);
}

GfxResult GfxMemTexture::UnlockRect(uint32_t level) {
  if (level >= m_levels.size()) return GFX_ERR_INVALIDCALL;
  return m_levels[level]->UnlockRect();
}

GfxResult GfxMemTexture::GetSurfaceLevel(uint32_t level, GfxSurface** surface) {
  if (!surface || level >= m_levels.size()) return GFX_ERR_INVALIDCALL;
  *surface = m_levels[level].get();
  // The reference goes to the texture, and the caller gives it back by releasing the surface,
  // which forwards to the same count.
  AddRef();
  return GFX_OK;
}

namespace {
// The box filter of one level from the one above for the 32-bit formats,
// reading rows in place: the same texels as the general loop, which reads
// each one through the format's pixel reader. X8 texels read as opaque.
void BoxFilter32(const GfxMemSurface& src, GfxMemSurface& dst, uint32_t alphaOr) {
  const uint32_t sw = src.Desc().Width, sh = src.Desc().Height;
  for (uint32_t y = 0; y < dst.Desc().Height; ++y) {
    // A source one row high has no second row, so the clamp reads row 0 twice; the columns below
    // do likewise.
    const uint8_t* row0 = src.Bits() + size_t(std::min(y * 2, sh - 1)) * src.Pitch();
    const uint8_t* row1 = src.Bits() + size_t(std::min(y * 2 + 1, sh - 1)) * src.Pitch();
    uint8_t* out = dst.Bits() + size_t(y) * dst.Pitch();
    for (uint32_t x = 0; x < dst.Desc().Width; ++x) {
      const size_t x0 = size_t(std::min(x * 2, sw - 1)) * 4, x1 = size_t(std::min(x * 2 + 1, sw - 1)) * 4;
      uint32_t c[4];
      std::memcpy(&c[0], row0 + x0, 4);
      std::memcpy(&c[1], row0 + x1, 4);
      std::memcpy(&c[2], row1 + x0, 4);
      std::memcpy(&c[3], row1 + x1, 4);
      // Two channels a word: a sum of four texels fits a channel's 16 bits.
      uint32_t even = 0x00020002u, odd = 0x00020002u;
      // Each channel starts at 2 so that the division by 4 rounds: values 1, 1, 0, 0 sum to 2,
      // plus 2 is 4, giving 1. The largest total, 4 * 255 + 2 = 1022, cannot spill into the
      // neighbouring channel.
      for (uint32_t k = 0; k < 4; ++k) {
        even += (c[k] | alphaOr) & 0x00FF00FFu;
        odd += ((c[k] | alphaOr) >> 8) & 0x00FF00FFu;
      }
      // The shift pushes the upper channel's two low bits into the lower half, and the mask
      // removes them.
      const uint32_t v = ((even >> 2) & 0x00FF00FFu) | (((odd >> 2) & 0x00FF00FFu) << 8);
      std::memcpy(out + size_t(x) * 4, &v, 4);
    }
  }
}
}  // namespace

void GfxMemTexture::GenerateMipSubLevels() {
  if (!AreLevelsMade()) {
    // Levels not made yet are filtered when they are.
    std::lock_guard<std::recursive_mutex> hold(m_makeLock);
    // Only the wish is noted, so copies queued after this call still reach the smaller levels.
    if (!m_bMade.load(std::memory_order_relaxed) && !m_bMaking) {
      m_bFilterChain = true;
      return;
    }
  }
  FilterChain();
}

// Each level is filtered from the one just above it, so the order must run from large to small.
// Block formats are left as they are.
void GfxMemTexture::FilterChain() {
  if (GfxIsBlockFormat(m_format)) return;
  for (size_t i = 1; i < m_levels.size(); ++i) {
    GfxMemSurface& src = *m_levels[i - 1];
    GfxMemSurface& dst = *m_levels[i];
    if (m_format == GFX_FMT_A8R8G8B8 || m_format == GFX_FMT_X8R8G8B8) {
      BoxFilter32(src, dst, m_format == GFX_FMT_X8R8G8B8 ? 0xFF000000u : 0u);
      dst.m_bDirty = true;
      continue;
    }
    for (uint32_t y = 0; y < dst.Desc().Height; ++y) {
      for (uint32_t x = 0; x < dst.Desc().Width; ++x) {
        uint32_t sum[4] = {0, 0, 0, 0};
        for (uint32_t k = 0; k < 4; ++k) {
          // Bit 0 of k steps right and bit 1 steps down, which visits the four texels of a 2x2
          // square; the clamp repeats the edge when a side is 1.
          uint32_t sx = std::min(x * 2 + (k & 1), src.Desc().Width - 1);
          uint32_t sy = std::min(y * 2 + (k >> 1), src.Desc().Height - 1);
          uint32_t c = GfxReadPixelArgb(src, sx, sy);
          for (int ch = 0; ch < 4; ++ch) sum[ch] += (c >> (ch * 8)) & 0xFF;
        }
        uint32_t out = 0;
        for (int ch = 0; ch < 4; ++ch) out |= ((sum[ch] + 2) / 4) << (ch * 8);
        GfxWritePixelArgb(dst, x, y, out);
      }
    }
    dst.m_bDirty = true;
  }
}

bool GfxMemTexture::AnyLevelDirty() const {
  for (const auto& l : m_levels)
    if (l->m_bDirty) return true;
  return false;
}

// ---- buffers

GfxZeroedBytes::GfxZeroedBytes(uint32_t size) : m_uiSize(size) {
  m_bytes.reset(static_cast<uint8_t*>(std::calloc(size != 0 ? size : 1, 1)));
  if (!m_bytes) throw std::bad_alloc();
}

namespace {
// A lock of [offset, offset + size) (size 0: to the end); one that may
// write marks its bytes stale on the driver's side.
GfxResult LockRange(GfxZeroedBytes& data, GfxBufferResidency& residency, uint32_t offset, uint32_t size, uint32_t flags,
                    void** out) {
  if (!out) return GFX_ERR_INVALIDCALL;
  // An offset past the end gives size 0 here and is turned down by the next check; an offset
  // exactly at the end gives an empty lock.
  if (size == 0) size = data.size() - std::min<uint32_t>(offset, data.size());
  // Summed in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits and pass.
  if (uint64_t(offset) + size > data.size()) return GFX_ERR_INVALIDCALL;
  *out = data.data() + offset;
  // The range is noted at lock time, so Unlock has nothing to report.
  if (!(flags & GFX_LOCK_READONLY)) residency.NoteWrite(offset, offset + size);
  return GFX_OK;
}
}  // namespace

GfxMemVertexBuffer::GfxMemVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool,
                                       GfxResourceTracker* tracker)
    : m_data(length), m_residency(length), m_pTracker(tracker) {
  m_desc.Format = GFX_FMT_UNKNOWN;
  m_desc.Type = GFX_RTYPE_VERTEXBUFFER;
  m_desc.Usage = usage;
  m_desc.Pool = pool;
  m_desc.Size = length;
  m_desc.FVF = fvf;
  Track(m_pTracker, pool, +1);
}

GfxMemVertexBuffer::~GfxMemVertexBuffer() { Track(m_pTracker, m_desc.Pool, -1); }

GfxResult GfxMemVertexBuffer::GetDesc(GfxBufferDesc* desc) {
  if (!desc) return GFX_ERR_INVALIDCALL;
  *desc = m_desc;
  return GFX_OK;
}

GfxResult GfxMemVertexBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
  GfxResult r = LockRange(m_data, m_residency, offset, size, flags, data);
  // A failed lock leaves the count and the last flags alone, so it must not be followed by an
  // unlock.
  if (r == GFX_OK) {
    ++m_iLocks;
    m_uiLastLockFlags = flags;
  }
  return r;
}

GfxResult GfxMemVertexBuffer::Unlock() {
  if (m_iLocks <= 0) return GFX_ERR_INVALIDCALL;
  --m_iLocks;
  return GFX_OK;
}

GfxMemIndexBuffer::GfxMemIndexBuffer(uint32_t length, uint32_t usage, GfxFormat format, GfxPool pool,
                                     GfxResourceTracker* tracker)
    : m_data(length), m_residency(length), m_pTracker(tracker) {
  m_desc.Format = format;
  m_desc.Type = GFX_RTYPE_INDEXBUFFER;
  m_desc.Usage = usage;
  m_desc.Pool = pool;
  m_desc.Size = length;
  Track(m_pTracker, pool, +1);
}

GfxMemIndexBuffer::~GfxMemIndexBuffer() { Track(m_pTracker, m_desc.Pool, -1); }

GfxResult GfxMemIndexBuffer::GetDesc(GfxBufferDesc* desc) {
  if (!desc) return GFX_ERR_INVALIDCALL;
  *desc = m_desc;
  return GFX_OK;
}

GfxResult GfxMemIndexBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
  GfxResult r = LockRange(m_data, m_residency, offset, size, flags, data);
  if (r == GFX_OK) ++m_iLocks;
  return r;
}

GfxResult GfxMemIndexBuffer::Unlock() {
  if (m_iLocks <= 0) return GFX_ERR_INVALIDCALL;
  --m_iLocks;
  return GFX_OK;
}

// ---- pixel helpers

GfxResult GfxCopySurfaceRect(const GfxMemSurface& src, const GfxRect* srcRect, GfxMemSurface& dst,
                             const GfxPoint* dstPoint) {
  // Copies pixels unchanged, with no conversion or scaling. All checks come before the first
  // write, so a refused copy leaves the destination as it was.
  if (src.Desc().Format != dst.Desc().Format) return GFX_ERR_INVALIDCALL;
  GfxRect r{0, 0, int32_t(src.Desc().Width), int32_t(src.Desc().Height)};
  if (srcRect) r = *srcRect;
  GfxPoint p{0, 0};
  if (dstPoint) p = *dstPoint;
  if (r.left < 0 || r.top < 0 || r.right > int32_t(src.Desc().Width) || r.bottom > int32_t(src.Desc().Height) ||
      r.left >= r.right || r.top >= r.bottom)
    return GFX_ERR_INVALIDCALL;
  int32_t w = r.right - r.left, h = r.bottom - r.top;
  if (p.x < 0 || p.y < 0 || p.x + w > int32_t(dst.Desc().Width) || p.y + h > int32_t(dst.Desc().Height))
    return GFX_ERR_INVALIDCALL;
  GfxFormat fmt = src.Desc().Format;
  // Corners must lie on blocks, but sizes need not: they are rounded up below. With 16-byte
  // blocks, left 8 and width 6 give fromByte 32 and 2 blocks, 32 bytes.
  if (GfxIsBlockFormat(fmt) && ((r.left | r.top | p.x | p.y) & 3)) return GFX_ERR_INVALIDCALL;
  // The copy in rows and bytes (block rows for DXT).
  GfxLevelCopy c;
  GfxLevelSource from;
  c.fromPitch = src.Pitch();
  if (GfxIsBlockFormat(fmt)) {
    const uint32_t bb = fmt == GFX_FMT_DXT1 ? 8 : 16;
    c.fromRow = uint32_t(r.top / 4), c.rows = (uint32_t(h) + 3) / 4;
    c.fromByte = uint32_t(r.left / 4) * bb, c.bytes = (uint32_t(w) + 3) / 4 * bb;
    c.toRow = uint32_t(p.y / 4), c.toByte = uint32_t(p.x / 4) * bb;
  } else {
    const uint32_t bpp = GfxFormatBytesPerPixel(fmt);
    c.fromRow = uint32_t(r.top), c.rows = uint32_t(h);
    c.fromByte = uint32_t(r.left) * bpp, c.bytes = uint32_t(w) * bpp;
    c.toRow = uint32_t(p.y), c.toByte = uint32_t(p.x) * bpp;
  }
  // A source not made yet is read where its pixels lie: copying out of a
  // picture does not make its texture's memory.
  from = src.RowsForReading();
  // Only a texture's top level can queue copies. If the queue refuses because the levels were made
  // meanwhile, the direct copy below does the work.
  GfxMemTexture* into = dst.Level() == 0 ? dst.OwnerTexture() : nullptr;
  // Into a level not made yet (an atlas page), the copy is made with it.
  if (into != nullptr && !into->AreLevelsMade() && into->AddTopLevelCopy(from, c)) {
    // Marked now although the pixels are written later, as the level's content has changed for its
    // readers.
    dst.m_bDirty = true;
    return GFX_OK;
  }
  uint8_t* to = dst.Bits();
  for (uint32_t y = 0; y < c.rows; ++y)
    from.ReadRow(c.fromRow + y, c.fromPitch, c.fromByte, c.bytes, to + size_t(c.toRow + y) * dst.Pitch() + c.toByte);
  dst.m_bDirty = true;
  return GFX_OK;
}

// Returns the texel as 8-bit channels with alpha on top. A position outside the surface, or a
// format not listed, block formats included, gives 0.
uint32_t GfxReadPixelArgb(const GfxMemSurface& s, uint32_t x, uint32_t y) {
  if (x >= s.Desc().Width || y >= s.Desc().Height) return 0;
  const uint8_t* p = s.Bits() + size_t(y) * s.Pitch() + size_t(x) * GfxFormatBytesPerPixel(s.Desc().Format);
  uint32_t v32 = 0;
  uint16_t v16 = 0;
  switch (s.Desc().Format) {
    case GFX_FMT_A8R8G8B8: std::memcpy(&v32, p, 4); return v32;
    case GFX_FMT_X8R8G8B8: std::memcpy(&v32, p, 4); return v32 | 0xFF000000u;
    case GFX_FMT_A1R5G5B5:
    case GFX_FMT_X1R5G5B5:
      std::memcpy(&v16, p, 2);
      // The single alpha bit becomes 0 or 255, and the format without alpha reads as opaque:
      // 0xFC00 gives 0xFFFF0000.
      return ((s.Desc().Format == GFX_FMT_X1R5G5B5 || (v16 & 0x8000)) ? 0xFF000000u : 0) |
             Expand5((v16 >> 10) & 31) << 16 | Expand5((v16 >> 5) & 31) << 8 | Expand5(v16 & 31);
    case GFX_FMT_A4R4G4B4:
      std::memcpy(&v16, p, 2);
      return Expand4(v16 >> 12) << 24 | Expand4((v16 >> 8) & 15) << 16 | Expand4((v16 >> 4) & 15) << 8 |
             Expand4(v16 & 15);
    case GFX_FMT_R5G6B5:
      std::memcpy(&v16, p, 2);
      return 0xFF000000u | Expand5(v16 >> 11) << 16 | Expand6((v16 >> 5) & 63) << 8 | Expand5(v16 & 31);
    case GFX_FMT_A8: return uint32_t(*p) << 24;
    case GFX_FMT_R32F: {
      float f;
      std::memcpy(&f, p, 4);
      // Limited to 0..1 and rounded: 0.5 gives 127.5 + 0.5 = 128.
      uint32_t r = uint32_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
      // The missing channels read as one, as a sampled R32F texel does.
      return 0xFF000000u | r << 16 | 0xFFFFu;
    }
    default: return 0;
  }
}

// The reverse of GfxReadPixelArgb, cutting low bits off without rounding, so a round trip can
// change a value: 200 is stored in 5 bits as 25 and reads back as 206. A position outside the
// surface is ignored and leaves the dirty mark alone.
void GfxWritePixelArgb(GfxMemSurface& s, uint32_t x, uint32_t y, uint32_t c) {
  if (x >= s.Desc().Width || y >= s.Desc().Height) return;
  uint8_t* p = s.Bits() + size_t(y) * s.Pitch() + size_t(x) * GfxFormatBytesPerPixel(s.Desc().Format);
  uint32_t a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  uint16_t v16;
  switch (s.Desc().Format) {
    case GFX_FMT_A8R8G8B8:
    case GFX_FMT_X8R8G8B8: std::memcpy(p, &c, 4); break;
    case GFX_FMT_A1R5G5B5:
    case GFX_FMT_X1R5G5B5:
      // One bit of alpha is left, set from 128 upwards.
      v16 = uint16_t((a >= 128 ? 0x8000 : 0) | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
      std::memcpy(p, &v16, 2);
      break;
    case GFX_FMT_A4R4G4B4:
      v16 = uint16_t((a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
      std::memcpy(p, &v16, 2);
      break;
    case GFX_FMT_R5G6B5:
      v16 = uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
      std::memcpy(p, &v16, 2);
      break;
    case GFX_FMT_A8: *p = uint8_t(a); break;
    case GFX_FMT_R32F: {
      // Only red is stored; the other three channels are lost.
      float f = float(r) / 255.0f;
      std::memcpy(p, &f, 4);
      break;
    }
    default: break;
  }
  s.m_bDirty = true;
}
