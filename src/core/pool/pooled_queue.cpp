/*
 * Passes pointers between threads: a producer takes an item from the pool, fills it and pushes it;
 * a consumer pops it and hands it back through FreeItem. Pop removes only the pointer and does not
 * return the item to the pool. Pool and deque have separate locks, so NewItem does not wait for a
 * Push.
 */
#include "core/pool/pooled_queue.h"

int BCPooledQueue::Init(int firstSize, int growthSize) {
  if (!m_pLock) m_pLock = std::make_unique<std::recursive_mutex>();
  m_pool.Init(firstSize, growthSize, 1);
  m_pool.ResetAll();
  {
    std::lock_guard<std::recursive_mutex> lock(*m_pLock);
    // Drops the pointers only; the deque does not own what they point to.
    m_queue.clear();
  }
  m_bReady = 1;
  return 1;
}

void* BCPooledQueue::NewItem() {
  if (!m_bReady) return nullptr;
  return m_pool.NewInstance();
}

void BCPooledQueue::FreeItem(void* item) {
  if (!m_bReady) return;
  m_pool.FreeInstance(static_cast<BCPooledQueueItem*>(item));
}

void BCPooledQueue::Push(void* pointer) {
  if (!m_bReady) return;
  std::lock_guard<std::recursive_mutex> lock(*m_pLock);
  m_queue.push_back(pointer);
}

void* BCPooledQueue::Pop() {
  if (!m_bReady) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(*m_pLock);
  if (m_queue.empty()) return nullptr;
  void* pointer = m_queue.front();
  m_queue.pop_front();
  return pointer;
}

int BCPooledQueue::Release() {
  if (m_bReady) {
    m_bReady = 0;
    m_pLock.reset();
    m_pool.Release();
    m_queue.clear();
  }
  return 1;
}
