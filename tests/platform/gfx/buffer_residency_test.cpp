// The bookkeeping behind the device's buffers on the driver's side: byte
// range sets, the stream ring and the geometry cache.
#include "platform/gfx/gfx_buffer_residency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<uint32_t, uint32_t>>;

TEST(GfxByteRangesTest, AddKeepsTheRangesSortedAndMerged) {
  const struct {
    Ranges added;
    Ranges want;
  } cases[] = {
      {{{10, 20}, {30, 40}}, {{10, 20}, {30, 40}}},
      {{{30, 40}, {10, 20}}, {{10, 20}, {30, 40}}},
      {{{10, 20}, {20, 30}}, {{10, 30}}},                      // touching ranges join
      {{{10, 20}, {15, 25}}, {{10, 25}}},                      // overlapping
      {{{10, 20}, {30, 40}, {50, 60}, {15, 55}}, {{10, 60}}},  // one bridging three
      {{{10, 20}, {12, 18}}, {{10, 20}}},                      // inside
      {{{10, 20}, {5, 5}}, {{10, 20}}},                        // empty: nothing
      {{{10, 20}, {0, 9}}, {{0, 9}, {10, 20}}},                // one byte apart stays apart
  };
  for (const auto& c : cases) {
    GfxByteRanges r;
    for (const auto& a : c.added) r.Add(a.first, a.second);
    EXPECT_EQ(r.Ranges(), c.want);
  }
}

TEST(GfxByteRangesTest, IntersectsCountsOnlySharedBytes) {
  GfxByteRanges r;
  r.Add(10, 20);
  r.Add(30, 40);
  EXPECT_TRUE(r.Intersects(19, 21));
  EXPECT_TRUE(r.Intersects(0, 11));
  EXPECT_TRUE(r.Intersects(15, 35));
  EXPECT_FALSE(r.Intersects(20, 30));  // ends are exclusive
  EXPECT_FALSE(r.Intersects(0, 10));
  EXPECT_FALSE(r.Intersects(40, 50));
  EXPECT_FALSE(r.Intersects(15, 15));
}

TEST(GfxByteRangesTest, TakeHandsOverTheSharedPiecesAndKeepsTheRest) {
  GfxByteRanges r;
  r.Add(10, 20);
  r.Add(30, 40);
  r.Add(50, 60);
  Ranges taken;
  r.Take(15, 55, taken);
  EXPECT_EQ(taken, (Ranges{{15, 20}, {30, 40}, {50, 55}}));
  EXPECT_EQ(r.Ranges(), (Ranges{{10, 15}, {55, 60}}));
  EXPECT_EQ(r.Bytes(), 10u);

  // From inside one range: both ends stay.
  GfxByteRanges inner;
  inner.Add(0, 100);
  taken.clear();
  inner.Take(40, 60, taken);
  EXPECT_EQ(taken, (Ranges{{40, 60}}));
  EXPECT_EQ(inner.Ranges(), (Ranges{{0, 40}, {60, 100}}));
  // A gap gives nothing and changes nothing.
  taken.clear();
  inner.Take(45, 55, taken);
  EXPECT_TRUE(taken.empty());
  EXPECT_EQ(inner.Ranges(), (Ranges{{0, 40}, {60, 100}}));
}

TEST(GfxStreamRingTest, AllocationsAlignAndRenewTheStorageWhenFull) {
  GfxStreamRing ring(100);
  uint32_t at = 99;
  bool renewed = false;
  ASSERT_TRUE(ring.Allocate(10, 16, &at, &renewed));
  EXPECT_EQ(at, 0u);
  EXPECT_TRUE(renewed);  // the first allocation makes the storage
  EXPECT_EQ(ring.Generation(), 1u);
  ASSERT_TRUE(ring.Allocate(10, 16, &at, &renewed));
  EXPECT_EQ(at, 16u);
  EXPECT_FALSE(renewed);
  ASSERT_TRUE(ring.Allocate(60, 16, &at, &renewed));
  EXPECT_EQ(at, 32u);
  // 92 is past the last end; aligned to 96, four bytes do not fit.
  ASSERT_TRUE(ring.Allocate(8, 16, &at, &renewed));
  EXPECT_EQ(at, 0u);
  EXPECT_TRUE(renewed);
  EXPECT_EQ(ring.Generation(), 2u);
  EXPECT_FALSE(ring.Allocate(101, 16, &at, &renewed));
  EXPECT_FALSE(ring.Allocate(0, 16, &at, &renewed));
  EXPECT_EQ(ring.Generation(), 2u);
}

std::vector<uint8_t> Bytes(size_t n, uint8_t seed) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(seed + i * 7);
  return b;
}

TEST(GfxGeometryCacheTest, BytesArePlacedOnTheirSecondSightingAndHeldAfter) {
  GfxGeometryCache cache(4096, 16);
  const std::vector<uint8_t> a = Bytes(100, 1), b = Bytes(100, 2);
  uint32_t at = 0;
  bool renewed = false;
  EXPECT_EQ(cache.Look(a.data(), 100, 1, &at, &renewed), GfxGeometryCache::GFX_CACHE_FIRST);
  EXPECT_EQ(cache.Look(a.data(), 100, 1, &at, &renewed), GfxGeometryCache::GFX_CACHE_PLACED);
  EXPECT_EQ(at, 0u);
  EXPECT_TRUE(renewed);
  EXPECT_EQ(cache.Look(a.data(), 100, 2, &at, &renewed), GfxGeometryCache::GFX_CACHE_HELD);
  EXPECT_EQ(at, 0u);
  EXPECT_FALSE(renewed);
  // Other bytes of the same length are not the same mesh.
  EXPECT_EQ(cache.Look(b.data(), 100, 2, &at, &renewed), GfxGeometryCache::GFX_CACHE_FIRST);
  EXPECT_EQ(cache.Look(b.data(), 100, 2, &at, &renewed), GfxGeometryCache::GFX_CACHE_PLACED);
  EXPECT_EQ(at, 112u);  // after a, aligned
  // A prefix is other bytes too.
  EXPECT_EQ(cache.Look(a.data(), 96, 2, &at, &renewed), GfxGeometryCache::GFX_CACHE_FIRST);
  EXPECT_EQ(cache.Look(a.data(), 100, 3, &at, &renewed), GfxGeometryCache::GFX_CACHE_HELD);
  EXPECT_EQ(at, 0u);
}

TEST(GfxGeometryCacheTest, AFullArenaStartsOverAndForgetsWhatItHeld) {
  GfxGeometryCache cache(1024, 16);
  const std::vector<uint8_t> a = Bytes(200, 1), b = Bytes(200, 2), c = Bytes(200, 3), big = Bytes(300, 4);
  uint32_t at = 0;
  bool renewed = false;
  for (const auto* bytes : {&a, &b, &c}) {
    cache.Look(bytes->data(), 200, 1, &at, &renewed);
    ASSERT_EQ(cache.Look(bytes->data(), 200, 1, &at, &renewed), GfxGeometryCache::GFX_CACHE_PLACED);
  }
  EXPECT_EQ(cache.Generation(), 1u);
  // More than a quarter of the arena is never cached.
  cache.Look(big.data(), 300, 1, &at, &renewed);
  EXPECT_EQ(cache.Look(big.data(), 300, 1, &at, &renewed), GfxGeometryCache::GFX_CACHE_FIRST);
  // a, b, c end at 616: d fits after them, e starts over.
  const std::vector<uint8_t> d = Bytes(200, 5), e = Bytes(200, 6);
  for (const auto* bytes : {&d, &e, &a}) cache.Look(bytes->data(), 200, 2, &at, &renewed);
  EXPECT_EQ(cache.Look(d.data(), 200, 2, &at, &renewed), GfxGeometryCache::GFX_CACHE_PLACED);
  EXPECT_FALSE(renewed);
  EXPECT_EQ(cache.Look(e.data(), 200, 2, &at, &renewed), GfxGeometryCache::GFX_CACHE_PLACED);
  EXPECT_TRUE(renewed);
  EXPECT_EQ(at, 0u);
  EXPECT_EQ(cache.Generation(), 2u);
  // a was in the old storage: placed again, after e.
  EXPECT_EQ(cache.Look(a.data(), 200, 2, &at, &renewed), GfxGeometryCache::GFX_CACHE_PLACED);
  EXPECT_EQ(at, 208u);
  EXPECT_EQ(cache.Look(e.data(), 200, 3, &at, &renewed), GfxGeometryCache::GFX_CACHE_HELD);
}

TEST(GfxGeometryCacheTest, FirstSightingsOfEarlierFramesAreForgotten) {
  GfxGeometryCache cache(1 << 20, 16);
  uint32_t at = 0;
  bool renewed = false;
  const std::vector<uint8_t> kept = Bytes(64, 200);
  cache.Look(kept.data(), 64, 1, &at, &renewed);
  cache.Look(kept.data(), 64, 1, &at, &renewed);  // placed
  // A frame of poses seen once each, then two frames later.
  for (int i = 0; i < 600; ++i) {
    std::vector<uint8_t> pose = Bytes(64, uint8_t(i));
    pose[0] = uint8_t(i >> 8);
    pose[1] = uint8_t(i);
    cache.Look(pose.data(), 64, 2, &at, &renewed);
  }
  EXPECT_EQ(cache.Entries(), 601u);
  cache.EndFrame(3);  // the poses of frame 2 still count as the last frame's
  EXPECT_EQ(cache.Entries(), 601u);
  cache.EndFrame(4);
  EXPECT_EQ(cache.Entries(), 1u);
  EXPECT_EQ(cache.Look(kept.data(), 64, 4, &at, &renewed), GfxGeometryCache::GFX_CACHE_HELD);
}

TEST(GfxHashBytesTest, EveryByteAndTheLengthCount) {
  // Past two steps of the four lanes, a step of one lane and a tail.
  std::vector<uint8_t> b = Bytes(77, 9);
  const uint64_t h = GfxHashBytes(b.data(), 77);
  EXPECT_NE(GfxHashBytes(b.data(), 76), h);
  for (size_t i = 0; i < b.size(); ++i) {
    b[i] ^= 1;
    EXPECT_NE(GfxHashBytes(b.data(), 77), h) << "byte " << i;
    b[i] ^= 1;
  }
  EXPECT_EQ(GfxHashBytes(b.data(), 77), h);
  // Two lanes' words traded are other bytes too.
  std::vector<uint8_t> t = b;
  std::swap_ranges(t.begin(), t.begin() + 8, t.begin() + 8);
  EXPECT_NE(GfxHashBytes(t.data(), 77), h);
}

}  // namespace
