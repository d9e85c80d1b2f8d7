/*
 * Hands out copies from a chain of fixed-size blocks. Only the head block, the newest, is filled,
 * by moving iUsed forward; no copy is freed singly.
 */
#include "core/text/string_pool.h"

#include <cstring>
#include <new>

BCStringPool g_bcStringPool;

BCStringPool::BCStringPool() : m_pHead(nullptr), m_iReserved(0) {}

BCStringPool::~BCStringPool() { Clear(); }

void BCStringPool::Clear() {
  while (m_pHead != nullptr) {
    Block* next = m_pHead->pNext;
    delete m_pHead;
    m_pHead = next;
  }
}

int BCStringPool::BlockCount() const {
  int n = 0;
  for (const Block* b = m_pHead; b != nullptr; b = b->pNext) ++n;
  return n;
}

int BCStringPool::AddBlock() {
  Block* block = new (std::nothrow) Block();
  if (block == nullptr) return 0;
  block->pNext = m_pHead;
  m_pHead = block;
  return 1;
}

char* BCStringPool::Add(const void* bytes, uint32_t length) {
  // Too long for any block: refused before a block is spent on it.
  if (length > STRING_POOL_BLOCK_SIZE || (bytes == nullptr && length > 0)) return nullptr;
  if (m_pHead == nullptr && !AddBlock()) return nullptr;
  // With 4000 bytes used, a 100-byte text would end at 4100, over 4096, so it starts a new head
  // block at offset 0.
  if (m_pHead->iUsed + length > STRING_POOL_BLOCK_SIZE && !AddBlock()) return nullptr;
  char* copy = m_pHead->data + m_pHead->iUsed;
  // A zero length may come with a null source, which memcpy must not be given.
  if (length) std::memcpy(copy, bytes, length);
  m_pHead->iUsed += length;
  return copy;
}
