// An append-only pool for the many small texts that loaders keep until the
// process ends, so that each one does not cost an allocation of its own.
#pragma once

#include <cstdint>

inline constexpr uint32_t STRING_POOL_BLOCK_SIZE = 4096;

class BCStringPool {
 public:
  struct Block {
    uint32_t iUsed;
    char data[STRING_POOL_BLOCK_SIZE];
    Block* pNext;  // the next older block
    uint32_t reserved[2];
  };

  BCStringPool();
  // The blocks stay valid until the pool goes, which for the process-wide
  // pool is the end of the process.
  ~BCStringPool();
  BCStringPool(const BCStringPool&) = delete;
  BCStringPool& operator=(const BCStringPool&) = delete;

  // A copy of the bytes in the pool, or null when length exceeds one block
  // or no block can be allocated. A copy never spans two blocks: when it
  // does not fit behind the head block's data, a new head block is started
  // and the old block's tail stays unused.
  char* Add(const void* bytes, uint32_t length);
  // Puts a new empty block at the head; 0 when there is no memory.
  int AddBlock();
  // Frees every block: every copy handed out is gone. For a pool whose
  // texts all belong to owners that are gone too.
  void Clear();
  int BlockCount() const;

 private:
  Block* m_pHead;
  [[maybe_unused]] uint32_t m_iReserved;
};

extern BCStringPool g_bcStringPool;
