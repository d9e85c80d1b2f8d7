// Memory for many definitions of one class made in one go (the item
// preload makes some thousands at start-up): one block of zeroed pages,
// made in one call, cut into slots, in place of a heap block each, whose
// fresh pages would each fault on first write. A slot is handed out once a
// reservation; an older block is given back when the last definition made
// in it is deleted, and the newest, once empty, is used again by the next
// reservation it is large enough for (definitions freed and loaded again
// reuse its pages). Outside a reserved block (or for a larger object)
// memory comes from the heap, so a definition may be made and deleted
// anywhere. A fresh block's slots are zero; a reused one's are not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class BCDefSlotBlocks {
 public:
  explicit BCDefSlotBlocks(size_t slotSize);
  ~BCDefSlotBlocks();
  BCDefSlotBlocks(const BCDefSlotBlocks&) = delete;
  BCDefSlotBlocks& operator=(const BCDefSlotBlocks&) = delete;

  // Makes a block for count more definitions (or takes the empty newest one
  // again); what the last block had not handed out is not used any more.
  // Answers 0 when no memory can be had (later definitions then come from
  // the heap).
  int Reserve(uint32_t count);
  // Memory for an object of size bytes, or null when none can be had.
  void* Take(size_t size);
  // Gives back what Take answered (null is ignored).
  void Give(void* memory);

  // The blocks held, and the slots the newest has handed out and has still
  // free (for tests).
  size_t BlockCount() const;
  uint32_t TakenSlots() const;
  uint32_t FreeSlots() const;

 private:
  struct Block {
    uint8_t* pBase;
    size_t length;
    uint32_t slots;
    uint32_t taken;
    uint32_t live;
  };
  void Drop(size_t index);

  const size_t m_slotSize;
  std::vector<Block> m_blocks;  // the newest last
  mutable std::mutex m_lock;
};
