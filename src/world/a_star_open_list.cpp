#include "world/a_star_open_list.h"

#include <cstddef>
#include <new>

int BCAStarOpenList::Init(int capacity) {
  Free();
  if (capacity < 1) return 0;
  if (capacity > m_iHeapAllocated) {
    delete[] m_ppHeap;
    m_iHeapAllocated = 0;
    m_ppHeap = new (std::nothrow) BCAStarPathNode*[size_t(capacity)];
    if (m_ppHeap == nullptr) return 0;
    m_iHeapAllocated = capacity;
  }
  m_iHeapCapacity = capacity;
  m_sentinel.Clear();
  m_ppHeap[0] = &m_sentinel;
  return 1;
}

void BCAStarOpenList::Free() {
  // The nodes on the heap may be gone already (a pool freed first): the
  // whole hash is cleared without reading them.
  m_hash.Clear();
  m_iHeapSize = m_iHeapCapacity = 0;
}

void BCAStarOpenList::Reset() {
  // A node leaves the hash when it leaves the heap: the buckets of the
  // nodes still on the heap are all that hold anything.
  for (int slot = 1; slot <= m_iHeapSize; ++slot) m_hash.ClearBucketOf(m_ppHeap[slot]);
  m_iHeapSize = 0;
}

void BCAStarOpenList::Place(int slot, BCAStarPathNode* node) {
  m_ppHeap[slot] = node;
  node->m_iHeapSlot = slot;
}

void BCAStarOpenList::SiftUp(int slot) {
  BCAStarPathNode* node = m_ppHeap[slot];
  while (slot > 1 && node->m_iF < m_ppHeap[slot / 2]->m_iF) {
    Place(slot, m_ppHeap[slot / 2]);
    slot /= 2;
  }
  Place(slot, node);
}

void BCAStarOpenList::SiftDown(int slot) {
  BCAStarPathNode* node = m_ppHeap[slot];
  for (;;) {
    int child = 2 * slot;
    if (child > m_iHeapSize) break;
    if (child + 1 <= m_iHeapSize && m_ppHeap[child + 1]->m_iF < m_ppHeap[child]->m_iF) ++child;
    if (node->m_iF < m_ppHeap[child]->m_iF) break;
    Place(slot, m_ppHeap[child]);
    slot = child;
  }
  Place(slot, node);
}

int BCAStarOpenList::Push(BCAStarPathNode* node) {
  if (m_iHeapSize + 1 >= m_iHeapCapacity) return 0;
  ++m_iHeapSize;
  Place(m_iHeapSize, node);
  SiftUp(m_iHeapSize);
  m_hash.Insert(node);
  return 1;
}

BCAStarPathNode* BCAStarOpenList::PopMin() {
  if (m_iHeapSize == 0) return nullptr;
  BCAStarPathNode* top = m_ppHeap[1];
  BCAStarPathNode* last = m_ppHeap[m_iHeapSize--];
  if (m_iHeapSize > 0) {
    Place(1, last);
    SiftDown(1);
  }
  m_hash.Remove(top);
  return top;
}

void BCAStarOpenList::Update(BCAStarPathNode* node) {
  const int slot = node->m_iHeapSlot;
  if (slot < 1 || slot > m_iHeapSize || m_ppHeap[slot] != node) return;
  SiftUp(slot);
}
