// A locked first-in first-out queue of pointers with a pool of 56-byte items
// to carry them, for records handed from one thread to another. Every
// operation does nothing until Init and after Release.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "core/pool/free_list_mgr.h"

inline constexpr int POOLED_QUEUE_ITEM_SIZE = 56;

// The raw bytes of one item; the queue's owner lays its record over them.
struct BCPooledQueueItem {
  uint8_t m_bytes[POOLED_QUEUE_ITEM_SIZE];
};
static_assert(sizeof(BCPooledQueueItem) == POOLED_QUEUE_ITEM_SIZE);

class BCPooledQueue {
 public:
  BCPooledQueue() = default;
  BCPooledQueue(const BCPooledQueue&) = delete;
  BCPooledQueue& operator=(const BCPooledQueue&) = delete;

  // Sets up the lock and a locked item pool, empties pool and queue and
  // makes the queue ready. Answers 1.
  int Init(int firstSize, int growthSize);
  // An uninitialised item, or null when not ready or the pool is exhausted.
  void* NewItem();
  void FreeItem(void* item);
  void Push(void* pointer);
  // The oldest pointer, removed; null when empty or not ready.
  void* Pop();
  // Answers 1.
  int Release();

  int IsReady() const { return m_bReady; }

 private:
  std::unique_ptr<std::recursive_mutex> m_pLock;
  int m_bReady = 0;
  BCFreeListMgr<BCPooledQueueItem> m_pool;
  std::deque<void*> m_queue;
};
