// A fixed-size object pool: a row of up to 200 blocks (BCFreeList). Records
// made and dropped at a high rate come from here instead of the heap. A
// block is added when every element is taken; a block is given back when
// two blocks besides the first are wholly free. A locked pool guards
// NewInstance and FreeInstance with its own lock so two threads may share it.
#pragma once

#include <memory>
#include <mutex>

#include "core/files/error_log.h"
#include "core/pool/free_list.h"

inline constexpr int MAX_FREE_LIST_BLOCKS = 200;

template <typename FLDataType>
class BCFreeListMgr {
 public:
  BCFreeListMgr() = default;
  ~BCFreeListMgr() {
    for (auto& block : m_blocks) block.Flush();
  }
  BCFreeListMgr(const BCFreeListMgr&) = delete;
  BCFreeListMgr& operator=(const BCFreeListMgr&) = delete;

  // Makes block 0 with firstSize elements and keeps growthSize for later
  // blocks. The lock is set up when asked for even if block 0 fails.
  int Init(int firstSize, int growthSize, int locked) {
    // A second Init starts over rather than leaking the blocks it held.
    for (auto& block : m_blocks) block.Flush();
    m_iUsedBlocks = 0;
    m_bLocked = locked;
    if (m_bLocked && !m_pLock) m_pLock = std::make_unique<std::recursive_mutex>();
    m_iFirstBlockSize = firstSize;
    m_iGrowthSize = growthSize;
    if (!m_blocks[0].Init(firstSize)) {
      WriteErrorLog("BCFreeListMgr::Init #1");
      return 0;
    }
    m_iUsedBlocks = 1;
    return 1;
  }

  FLDataType* NewInstance() {
    Guard guard(m_pLock.get());
    int exhausted = 0;
    for (int i = 0; i < MAX_FREE_LIST_BLOCKS; ++i) {
      BCFreeList<FLDataType>& block = m_blocks[i];
      if (!block.IsUsed()) continue;
      if (!block.IsExhausted()) {
        FLDataType* element = block.Take();
        if (element == nullptr) WriteErrorLog("BCFreeListMgr::NewInstance Error #0");
        return element;
      }
      if (++exhausted >= m_iUsedBlocks) break;
    }
    for (int i = 0; i < MAX_FREE_LIST_BLOCKS; ++i) {
      BCFreeList<FLDataType>& block = m_blocks[i];
      if (block.IsUsed()) continue;
      if (!block.Init(m_iGrowthSize)) {
        WriteErrorLog("BCFreeListMgr::NewInstance Error #2[%d,%d]", i, m_iGrowthSize);
        return nullptr;
      }
      ++m_iUsedBlocks;
      return block.Take();
    }
    WriteErrorLog("BCFreeListMgr::NewInstance Error #1");
    return nullptr;
  }

  // 1 when the element lies in one of the blocks (even when its block found
  // it already free), else 0 with a log line.
  int FreeInstance(FLDataType* element) {
    Guard guard(m_pLock.get());
    BCFreeList<FLDataType>* owner = nullptr;
    int seen = 0;
    for (int i = 0; i < MAX_FREE_LIST_BLOCKS && seen < m_iUsedBlocks; ++i) {
      if (!m_blocks[i].IsUsed()) continue;
      ++seen;
      if (m_blocks[i].Contains(element)) {
        owner = &m_blocks[i];
        break;
      }
    }
    if (owner == nullptr) {
      WriteErrorLog("BCFreeListMgr::FreeInstance Error #1");
      return 0;
    }
    owner->FreeInstance(element);
    if (owner->IsWhollyFree()) ShrinkOneBlock();
    return 1;
  }

  // Every element of every block is free again; no memory is released.
  void ResetAll() {
    for (auto& block : m_blocks) block.Refill();
  }

  // Frees every block and the lock.
  void Release() {
    for (auto& block : m_blocks) block.Flush();
    m_iUsedBlocks = 0;
    m_pLock.reset();
  }

  int GetUsedBlockCount() const { return m_iUsedBlocks; }
  const BCFreeList<FLDataType>& GetBlock(int i) const { return m_blocks[i]; }
  BCFreeList<FLDataType>& GetBlock(int i) { return m_blocks[i]; }

 private:
  // The pool's lock when it has one; an unlocked pool takes none.
  class Guard {
   public:
    explicit Guard(std::recursive_mutex* lock) : m_pLock(lock) {
      if (m_pLock) m_pLock->lock();
    }
    ~Guard() {
      if (m_pLock) m_pLock->unlock();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    std::recursive_mutex* m_pLock;
  };

  // One wholly free block beyond block 0 is kept as a reserve so that a
  // pool hovering at a block boundary does not allocate and free on every
  // call; the second one found is given back.
  void ShrinkOneBlock() {
    int counted = 1;
    bool reserveFound = false;
    for (int i = 1; i < MAX_FREE_LIST_BLOCKS && counted < m_iUsedBlocks; ++i) {
      BCFreeList<FLDataType>& block = m_blocks[i];
      if (!block.IsUsed()) continue;
      ++counted;
      if (!block.IsWhollyFree()) continue;
      if (!reserveFound) {
        reserveFound = true;
        continue;
      }
      block.Flush();
      --m_iUsedBlocks;
      return;
    }
  }

  int m_bLocked = 0;
  std::unique_ptr<std::recursive_mutex> m_pLock;
  int m_iUsedBlocks = 0;
  BCFreeList<FLDataType> m_blocks[MAX_FREE_LIST_BLOCKS];
  int m_iFirstBlockSize = 0;
  int m_iGrowthSize = 0;
};
