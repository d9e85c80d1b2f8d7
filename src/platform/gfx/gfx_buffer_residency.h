// Where a vertex or index buffer's bytes live on the driver's side, and
// what each draw hands the driver. Both back ends share this bookkeeping,
// so the null device counts the bytes the OpenGL device sends.
//
// Every buffer has an object of its own on the card. Its bytes go there
// once, the first time a draw reads them after they were written: a mesh
// filled once is uploaded once however often it is drawn, and a write
// re-uploads only what a later draw reads of what was written.
//
// The engine also copies meshes into shared buffers before each draw (a
// model's vertices and faces, the screen quads), rewriting a buffer many
// times a frame. Such a buffer, written again after a draw of the frame
// read its object, is not written in place, which would make the driver
// wait for that draw or copy the object. The draw's bytes go to the
// geometry cache instead when the same bytes were drawn before (a prop
// copied again each frame, every instance of a model, a head-up window
// that did not change): the cache keeps them on the card, and later draws
// of the same bytes upload nothing. Bytes never seen before (a skinned
// pose, a particle) stream through a ring. A streamed or cached range is
// remembered with the buffer, so the next draws of the same write use it
// again without looking.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// Byte ranges [begin, end) kept sorted and merged.
class GfxByteRanges {
 public:
  void Add(uint32_t begin, uint32_t end);
  // Whether any byte of [begin, end) is in the set.
  bool Intersects(uint32_t begin, uint32_t end) const;
  // Removes [begin, end) from the set and appends what it held of it to out.
  void Take(uint32_t begin, uint32_t end, std::vector<std::pair<uint32_t, uint32_t>>& out);
  void Clear() { m_ranges.clear(); }
  bool Empty() const { return m_ranges.empty(); }
  uint64_t Bytes() const;
  const std::vector<std::pair<uint32_t, uint32_t>>& Ranges() const { return m_ranges; }

 private:
  std::vector<std::pair<uint32_t, uint32_t>> m_ranges;
};

// The driver's side of one buffer: the bytes its own object lacks, the
// frame its object was last drawn from, and the range last streamed for it.
struct GfxBufferResidency {
  explicit GfxBufferResidency(uint32_t size) { stale.Add(0, size); }
  // A lock that writes: its bytes are stale on the card until uploaded.
  void NoteWrite(uint32_t begin, uint32_t end) {
    stale.Add(begin, end);
    ++writeSerial;
  }

  GfxByteRanges stale;  // bytes the own object does not hold yet (all of it at first)
  uint64_t writeSerial = 0;
  uint64_t lastDrawnFrame = 0;  // the device's frame of the last draw from the own object; 0: never
  // The range last placed in a ring or the cache: valid while no write came
  // since and that storage has not been renewed.
  struct Placed {
    bool inCache = false;
    uint64_t writeSerial = 0;
    uint64_t generation = 0;      // 0: none
    uint32_t begin = 0, end = 0;  // bytes of the buffer
    uint32_t offset = 0;          // where begin went
  } placed;
};

// A ring the back end streams through: where the next bytes go, and when it
// must start new storage (the driver keeps the old storage for the draws
// that still read it).
class GfxStreamRing {
 public:
  explicit GfxStreamRing(uint32_t size) : m_uiSize(size) {}
  // Room for bytes at an offset aligned to align; false when they cannot
  // fit even an empty ring. *renewed says whether the ring starts new
  // storage first.
  bool Allocate(uint32_t bytes, uint32_t align, uint32_t* offset, bool* renewed);
  uint32_t Size() const { return m_uiSize; }
  uint64_t Generation() const { return m_uiGeneration; }

 private:
  uint32_t m_uiSize;
  uint32_t m_uiHead = 0;
  uint64_t m_uiGeneration = 0;  // 0 until the first allocation makes storage
};

// Bytes drawn more than once, kept on the card: an arena filled from its
// start and renewed whole when full, with a copy in memory so that a
// lookup compares the bytes themselves, never trusting a hash alone.
class GfxGeometryCache {
 public:
  GfxGeometryCache(uint32_t size, uint32_t align) : m_uiSize(size), m_uiAlign(align) {}
  enum Found {
    GFX_CACHE_HELD,    // the bytes are in the cache at *offset
    GFX_CACHE_PLACED,  // seen before: now given room at *offset, to be written there
    GFX_CACHE_FIRST,   // first seen (remembered), or no room: not cached
  };
  // *renewed says whether the arena started new storage for the placement.
  Found Look(const uint8_t* bytes, uint32_t size, uint64_t frame, uint32_t* offset, bool* renewed);
  // Forgets bytes seen only before the last frame (a pose, a particle),
  // keeping the table small.
  void EndFrame(uint64_t frame);
  uint64_t Generation() const { return m_uiGeneration; }
  uint32_t Size() const { return m_uiSize; }
  size_t Entries() const { return m_entries.size(); }

 private:
  struct Entry {
    uint64_t lastSeen = 0;
    uint64_t generation = 0;  // of the arena it was placed in; 0: not placed
    uint32_t offset = 0;
    uint32_t size = 0;
  };
  bool Holds(const Entry& e, const uint8_t* bytes, uint32_t size) const;
  uint32_t m_uiSize, m_uiAlign;
  uint32_t m_uiHead = 0;
  uint64_t m_uiGeneration = 0;  // 0 until the first placement makes storage
  std::unique_ptr<uint8_t, void (*)(void*)> m_copy{nullptr, std::free};
  std::unordered_map<uint64_t, Entry> m_entries;  // by hash of the bytes and their length
  size_t m_uiHeldAtLastSweep = 0;
};

// A 64-bit hash of bytes (not for security: the cache compares the bytes).
uint64_t GfxHashBytes(const uint8_t* bytes, uint32_t size);

// The bytes handed to the driver, counted since the device was made.
struct GfxDriverTraffic {
  uint64_t bufferUploadBytes = 0;  // written into buffers' own objects
  uint64_t cachedBytes = 0;        // written into the geometry caches
  uint64_t streamedBytes = 0;      // written into the rings
  uint64_t clientMemoryBytes = 0;  // read by the driver from the program's memory at a draw
  uint64_t bufferUploads = 0;      // uploads into own objects (one per range)
  uint64_t cacheHits = 0;          // draws whose bytes the cache held
  uint64_t renewals = 0;           // times a ring or a cache started new storage
  uint64_t draws = 0;
  uint64_t Total() const { return bufferUploadBytes + cachedBytes + streamedBytes + clientMemoryBytes; }
};
