/*
 * Drives a BCPooledQueue through its life: Init, then NewItem, Push, Pop and FreeItem for an item,
 * then Release. The tests check first-in-first-out order, null from an empty or uninitialised
 * queue, and a hand-over between two threads. Items are raw memory, so each test writes a
 * recognisable value and reads it back.
 */
#include "core/pool/pooled_queue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

TEST(PooledQueueTest, FirstInFirstOutAndEmptyAnswersNull) {
  BCPooledQueue q;
  ASSERT_EQ(q.Init(2, 2), 1);
  EXPECT_EQ(q.Pop(), nullptr);
  std::vector<void*> items;
  for (int i = 0; i < 5; ++i) {  // more than the first block
    void* item = q.NewItem();
    ASSERT_NE(item, nullptr);
    std::memset(item, i, POOLED_QUEUE_ITEM_SIZE);
    items.push_back(item);
    q.Push(item);
  }
  for (int i = 0; i < 5; ++i) {
    void* item = q.Pop();
    // Pop hands back the very pointer that was pushed, so the queue does not copy the item's
    // bytes.
    ASSERT_EQ(item, items[i]);
    EXPECT_EQ(static_cast<uint8_t*>(item)[POOLED_QUEUE_ITEM_SIZE - 1], i);
    q.FreeItem(item);
  }
  EXPECT_EQ(q.Pop(), nullptr);
}

TEST(PooledQueueTest, DoesNothingBeforeInitAndAfterRelease) {
  BCPooledQueue q;
  int marker = 0;
  q.Push(&marker);
  EXPECT_EQ(q.NewItem(), nullptr);
  EXPECT_EQ(q.Pop(), nullptr);

  ASSERT_EQ(q.Init(4, 4), 1);
  q.Push(&marker);
  EXPECT_EQ(q.Release(), 1);
  EXPECT_EQ(q.IsReady(), 0);
  q.Push(&marker);
  EXPECT_EQ(q.Pop(), nullptr);
  EXPECT_EQ(q.NewItem(), nullptr);
  EXPECT_EQ(q.Release(), 1);

  // A new Init starts empty: nothing queued before the release comes back.
  ASSERT_EQ(q.Init(4, 4), 1);
  EXPECT_EQ(q.Pop(), nullptr);
  // The second Init must make the pool usable again, not just the queue empty.
  EXPECT_NE(q.NewItem(), nullptr);
}

// One thread produces, another consumes: everything arrives once, in order.
TEST(PooledQueueTest, HandsItemsFromOneThreadToAnother) {
  BCPooledQueue q;
  ASSERT_EQ(q.Init(8, 8), 1);
  constexpr int kCount = 5000;
  std::thread producer([&] {
    for (int i = 0; i < kCount; ++i) {
      void* item = nullptr;
      while ((item = q.NewItem()) == nullptr) std::this_thread::yield();
      std::memcpy(item, &i, sizeof i);
      q.Push(item);
    }
  });
  std::vector<int> got;
  while (int(got.size()) < kCount) {
    void* item = q.Pop();
    if (item == nullptr) {
      std::this_thread::yield();
      continue;
    }
    int v;
    std::memcpy(&v, item, sizeof v);
    got.push_back(v);
    q.FreeItem(item);
  }
  producer.join();
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(got[i], i);
  EXPECT_EQ(q.Pop(), nullptr);
}
