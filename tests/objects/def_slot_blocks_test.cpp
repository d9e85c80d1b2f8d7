#include "objects/def_slot_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {
constexpr size_t kSlot = 100;  // rounded up to the next alignment step

bool Inside(const std::vector<uint8_t*>& slots, const uint8_t* p) {
  for (const uint8_t* s : slots)
    if (p == s) return true;
  return false;
}
}  // namespace

TEST(DefSlotBlocksTest, AReservedBlockHandsOutDistinctZeroedAlignedSlotsThenTheHeap) {
  BCDefSlotBlocks blocks(kSlot);
  ASSERT_EQ(blocks.Reserve(3), 1);
  EXPECT_EQ(blocks.BlockCount(), 1u);
  EXPECT_EQ(blocks.FreeSlots(), 3u);

  std::vector<uint8_t*> slots;
  for (int i = 0; i < 3; ++i) {
    auto* p = static_cast<uint8_t*>(blocks.Take(kSlot));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u);
    for (size_t b = 0; b < kSlot; ++b) ASSERT_EQ(p[b], 0) << "slot " << i << " byte " << b;
    slots.push_back(p);
  }
  // Slots do not overlap: each written whole keeps its own bytes.
  for (int i = 0; i < 3; ++i) std::memset(slots[size_t(i)], 0x11 * (i + 1), kSlot);
  for (int i = 0; i < 3; ++i)
    for (size_t b = 0; b < kSlot; ++b) ASSERT_EQ(slots[size_t(i)][b], 0x11 * (i + 1));
  EXPECT_EQ(std::set<uint8_t*>(slots.begin(), slots.end()).size(), 3u);
  EXPECT_EQ(blocks.FreeSlots(), 0u);
  EXPECT_EQ(blocks.TakenSlots(), 3u);

  // Past the block, and for an object larger than a slot, the heap serves.
  auto* heap = static_cast<uint8_t*>(blocks.Take(kSlot));
  auto* large = static_cast<uint8_t*>(blocks.Take(4096));
  ASSERT_NE(heap, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_FALSE(Inside(slots, heap));
  std::memset(large, 0x5A, 4096);
  blocks.Give(heap);
  blocks.Give(large);
  blocks.Give(nullptr);
  EXPECT_EQ(blocks.BlockCount(), 1u);

  // Emptied, the newest block stays and the next reservation it is large
  // enough for hands out its slots again, from the first; a larger one
  // gives it back and makes its own.
  blocks.Give(slots[1]);
  blocks.Give(slots[0]);
  blocks.Give(slots[2]);
  EXPECT_EQ(blocks.BlockCount(), 1u);
  ASSERT_EQ(blocks.Reserve(2), 1);
  EXPECT_EQ(blocks.BlockCount(), 1u);
  EXPECT_EQ(blocks.FreeSlots(), 3u);
  void* again = blocks.Take(kSlot);
  EXPECT_EQ(again, slots[0]);
  blocks.Give(again);
  ASSERT_EQ(blocks.Reserve(10), 1);
  EXPECT_EQ(blocks.BlockCount(), 1u);
  EXPECT_EQ(blocks.FreeSlots(), 10u);
  auto* fresh = static_cast<uint8_t*>(blocks.Take(kSlot));
  ASSERT_NE(fresh, nullptr);
  for (size_t b = 0; b < kSlot; ++b) ASSERT_EQ(fresh[b], 0) << b;
  blocks.Give(fresh);
}

TEST(DefSlotBlocksTest, AnOlderBlockStaysWhileItsDefinitionsLiveAndAnUnusedOneIsDropped) {
  BCDefSlotBlocks blocks(kSlot);
  ASSERT_EQ(blocks.Reserve(4), 1);
  void* old = blocks.Take(kSlot);
  ASSERT_EQ(blocks.Reserve(2), 1);
  EXPECT_EQ(blocks.BlockCount(), 2u);
  EXPECT_EQ(blocks.FreeSlots(), 2u);
  void* fresh = blocks.Take(kSlot);
  EXPECT_NE(fresh, old);
  // The older block's unused slots are not handed out again.
  void* next = blocks.Take(kSlot);
  EXPECT_EQ(blocks.FreeSlots(), 0u);
  blocks.Give(old);
  EXPECT_EQ(blocks.BlockCount(), 1u);

  // The newest block stays when emptied, even handed out whole.
  blocks.Give(fresh);
  blocks.Give(next);
  EXPECT_EQ(blocks.BlockCount(), 1u);
  // Load and free cycles hold one block and make its pages once: every
  // cycle after the first takes the same slots.
  void* firstSlot = nullptr;
  for (int cycle = 0; cycle < 5; ++cycle) {
    ASSERT_EQ(blocks.Reserve(3), 1);
    std::vector<void*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(blocks.Take(kSlot));
    if (cycle == 0) firstSlot = taken[0];
    EXPECT_EQ(taken[0], firstSlot) << "cycle " << cycle;
    for (void* p : taken) blocks.Give(p);
    EXPECT_EQ(blocks.BlockCount(), 1u) << "cycle " << cycle;
  }
}

TEST(DefSlotBlocksTest, WithoutAReservationEverythingComesFromTheHeap) {
  BCDefSlotBlocks blocks(kSlot);
  EXPECT_EQ(blocks.Reserve(0), 1);
  EXPECT_EQ(blocks.BlockCount(), 0u);
  void* p = blocks.Take(kSlot);
  ASSERT_NE(p, nullptr);
  std::memset(p, 1, kSlot);
  blocks.Give(p);
  EXPECT_EQ(blocks.BlockCount(), 0u);
}
