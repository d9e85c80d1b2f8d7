#include "objects/def_slot_blocks.h"

#include <cstdlib>
#include <new>

#include "platform/system/large_buffer.h"

namespace {
// Slots keep the alignment that operator new gives.
constexpr size_t kSlotAlign = alignof(std::max_align_t);
}  // namespace

BCDefSlotBlocks::BCDefSlotBlocks(size_t slotSize) : m_slotSize((slotSize + kSlotAlign - 1) / kSlotAlign * kSlotAlign) {}

BCDefSlotBlocks::~BCDefSlotBlocks() {
  // Definitions still alive at exit keep their memory: the process ends.
  for (Block& block : m_blocks)
    if (block.live == 0) PlatFreeFilledPages(block.pBase, block.length);
}

int BCDefSlotBlocks::Reserve(uint32_t count) {
  if (count == 0) return 1;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_blocks.empty() && m_blocks.back().live == 0) {
      // The newest block holds no definition (all were deleted, as when
      // definitions are freed and loaded again): its pages, made already,
      // serve again when they are enough.
      Block& spare = m_blocks.back();
      if (spare.slots >= count) {
        spare.taken = 0;
        return 1;
      }
      Drop(m_blocks.size() - 1);
    }
  }
  const size_t length = m_slotSize * count;
  uint8_t* base = PlatAllocFilledPages(length);
  if (base == nullptr) return 0;
  std::lock_guard<std::mutex> guard(m_lock);
  m_blocks.push_back(Block{base, length, count, 0, 0});
  return 1;
}

void* BCDefSlotBlocks::Take(size_t size) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (size <= m_slotSize && !m_blocks.empty()) {
      Block& block = m_blocks.back();
      if (block.taken < block.slots) {
        ++block.live;
        return block.pBase + m_slotSize * block.taken++;
      }
    }
  }
  return std::malloc(size);
}

void BCDefSlotBlocks::Give(void* memory) {
  if (memory == nullptr) return;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    auto* p = static_cast<uint8_t*>(memory);
    for (size_t i = 0; i < m_blocks.size(); ++i) {
      Block& block = m_blocks[i];
      if (p < block.pBase || p >= block.pBase + block.length) continue;
      // The newest block stays for the next reservation to use again.
      if (--block.live == 0 && i + 1 < m_blocks.size()) Drop(i);
      return;
    }
  }
  std::free(memory);
}

void BCDefSlotBlocks::Drop(size_t index) {
  PlatFreeFilledPages(m_blocks[index].pBase, m_blocks[index].length);
  m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(index));
}

size_t BCDefSlotBlocks::BlockCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_blocks.size();
}

uint32_t BCDefSlotBlocks::TakenSlots() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_blocks.empty() ? 0 : m_blocks.back().taken;
}

uint32_t BCDefSlotBlocks::FreeSlots() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_blocks.empty() ? 0 : m_blocks.back().slots - m_blocks.back().taken;
}
