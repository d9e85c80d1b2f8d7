#include "platform/gfx/gfx_buffer_residency.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

void GfxByteRanges::Add(uint32_t begin, uint32_t end) {
  if (begin >= end) return;
  // The first range that ends at or after begin; everything from it that
  // starts at or before end merges into one.
  auto first = std::lower_bound(m_ranges.begin(), m_ranges.end(), begin,
                                [](const std::pair<uint32_t, uint32_t>& r, uint32_t b) { return r.second < b; });
  auto last = first;
  while (last != m_ranges.end() && last->first <= end) {
    begin = std::min(begin, last->first);
    end = std::max(end, last->second);
    ++last;
  }
  if (first == last) {
    m_ranges.insert(first, {begin, end});
    return;
  }
  *first = {begin, end};
  m_ranges.erase(first + 1, last);
}

bool GfxByteRanges::Intersects(uint32_t begin, uint32_t end) const {
  if (begin >= end) return false;
  auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), begin,
                             [](uint32_t b, const std::pair<uint32_t, uint32_t>& r) { return b < r.second; });
  return it != m_ranges.end() && it->first < end;
}

void GfxByteRanges::Take(uint32_t begin, uint32_t end, std::vector<std::pair<uint32_t, uint32_t>>& out) {
  if (begin >= end) return;
  // The first range that ends after begin.
  auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), begin,
                             [](uint32_t b, const std::pair<uint32_t, uint32_t>& r) { return b < r.second; });
  std::vector<std::pair<uint32_t, uint32_t>> keep;
  auto from = it;
  for (; it != m_ranges.end() && it->first < end; ++it) {
    out.emplace_back(std::max(it->first, begin), std::min(it->second, end));
    if (it->first < begin) keep.emplace_back(it->first, begin);
    if (it->second > end) keep.emplace_back(end, it->second);
  }
  if (from == it) return;
  const size_t at = size_t(from - m_ranges.begin());
  m_ranges.erase(from, it);
  m_ranges.insert(m_ranges.begin() + std::ptrdiff_t(at), keep.begin(), keep.end());
}

uint64_t GfxByteRanges::Bytes() const {
  uint64_t n = 0;
  for (const auto& r : m_ranges) n += r.second - r.first;
  return n;
}

bool GfxStreamRing::Allocate(uint32_t bytes, uint32_t align, uint32_t* offset, bool* renewed) {
  *renewed = false;
  if (bytes == 0 || bytes > m_uiSize) return false;
  uint64_t at = (uint64_t(m_uiHead) + align - 1) / align * align;
  if (m_uiGeneration == 0 || at + bytes > m_uiSize) {
    ++m_uiGeneration;
    *renewed = true;
    at = 0;
  }
  *offset = uint32_t(at);
  m_uiHead = uint32_t(at + bytes);
  return true;
}

uint64_t GfxHashBytes(const uint8_t* bytes, uint32_t size) {
  // Four lanes of eight bytes a step, each multiplied and folded, so the
  // steps of one lane do not wait on the others'; the lanes and the tail
  // are mixed at the end.
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull, kMul2 = 0xBF58476D1CE4E5B9ull;
  uint64_t lane[4] = {0x84222325CBF29CE4ull ^ size, 0x27D4EB2F165667C5ull, 0x165667B19E3779F9ull,
                      0x85EBCA77C2B2AE63ull};
  uint32_t i = 0;
  for (; i + 32 <= size; i += 32) {
    for (int k = 0; k < 4; ++k) {
      uint64_t w;
      std::memcpy(&w, bytes + i + 8 * k, 8);
      lane[k] = (lane[k] ^ (w * kMul)) * kMul2;
      lane[k] ^= lane[k] >> 29;
    }
  }
  uint64_t h = lane[0] ^ (lane[1] * kMul) ^ (lane[2] * kMul2) ^ ((lane[3] << 31) | (lane[3] >> 33));
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, bytes + i, 8);
    h = (h ^ (w * kMul)) * kMul2;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return h;
}

bool GfxGeometryCache::Holds(const Entry& e, const uint8_t* bytes, uint32_t size) const {
  return e.generation == m_uiGeneration && e.generation != 0 && e.size == size &&
         std::memcmp(m_copy.get() + e.offset, bytes, size) == 0;
}

GfxGeometryCache::Found GfxGeometryCache::Look(const uint8_t* bytes, uint32_t size, uint64_t frame, uint32_t* offset,
                                               bool* renewed) {
  *renewed = false;
  if (size == 0 || size > m_uiSize / 4) return GFX_CACHE_FIRST;
  auto [it, inserted] = m_entries.try_emplace(GfxHashBytes(bytes, size));
  Entry& e = it->second;
  const bool seen = !inserted;
  e.lastSeen = frame;
  if (seen && Holds(e, bytes, size)) {
    *offset = e.offset;
    return GFX_CACHE_HELD;
  }
  // Placed only when seen before: bytes drawn once (and never again) would
  // fill the arena for nothing.
  if (!seen) return GFX_CACHE_FIRST;
  if (!m_copy) {
    m_copy.reset(static_cast<uint8_t*>(std::calloc(m_uiSize, 1)));
    if (!m_copy) throw std::bad_alloc();
  }
  uint64_t at = (uint64_t(m_uiHead) + m_uiAlign - 1) / m_uiAlign * m_uiAlign;
  if (m_uiGeneration == 0 || at + size > m_uiSize) {
    // Full: new storage, and every placement before it gone.
    ++m_uiGeneration;
    *renewed = true;
    at = 0;
  }
  e.generation = m_uiGeneration;
  e.offset = uint32_t(at);
  e.size = size;
  std::memcpy(m_copy.get() + at, bytes, size);
  m_uiHead = uint32_t(at + size);
  *offset = e.offset;
  return GFX_CACHE_PLACED;
}

void GfxGeometryCache::EndFrame(uint64_t frame) {
  // Swept once the bytes not held outnumber those held (and a few hundred),
  // so a frame's cost stays in proportion to what it added.
  if (m_entries.size() < 256 + 2 * m_uiHeldAtLastSweep) return;
  size_t held = 0;
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    const Entry& e = it->second;
    const bool isHeld = e.generation == m_uiGeneration && e.generation != 0;
    held += isHeld ? 1 : 0;
    if (!isHeld && e.lastSeen + 1 < frame)
      it = m_entries.erase(it);
    else
      ++it;
  }
  m_uiHeldAtLastSweep = held;
}
