#include "net/world_update_queue.h"

#include <cstring>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "net/msg_ids.h"
#include "platform/system/little_endian.h"

BCWorldUpdateQueue g_bcWorldUpdateQueue;
WorldUpdateApplyHooks g_worldUpdateApplyHooks = {};

int BCWorldUpdateQueue::Init() {
  m_bEnabled.store(1, std::memory_order_release);
  return 1;
}

int BCWorldUpdateQueue::Disable() {
  m_bEnabled.store(0, std::memory_order_release);
  return 1;
}

int BCWorldUpdateQueue::Release() {
  std::deque<std::unique_ptr<BSWorldUpdateBlock>> old;
  {
    std::lock_guard<std::mutex> lock(m_csUpdate);
    old.swap(m_blocks);
    m_blockBytes.clear();
    m_iQueuedBytes = 0;
    m_iBlockCount.store(0, std::memory_order_release);
    m_iQueuedBytesSeen.store(0, std::memory_order_release);
  }
  {
    std::lock_guard<std::mutex> lock(m_csSpare);
    m_spareBlocks.clear();
  }
  delete m_pReadyBlock.exchange(nullptr, std::memory_order_acq_rel);
  {
    std::lock_guard<std::mutex> lock(m_csSkill);
    m_skills = UnitHandOff();
  }
  {
    std::lock_guard<std::mutex> lock(m_csState);
    m_states = UnitHandOff();
  }
  std::lock_guard<std::mutex> lock(m_csHotSlot);
  m_bHotSlotPending = 0;
  return 1;
}

namespace {
// The updates one worker thread read in one pass, not yet queued.
struct PushBatch {
  BCWorldUpdateQueue* pQueue = nullptr;  // the queue of the open batch, null when none is open
  std::vector<std::unique_ptr<BSWorldUpdateBlock>> blocks;
  std::vector<int> lengths;
  int64_t iBytes = 0;
};
thread_local PushBatch t_pushBatch;
}  // namespace

void BCWorldUpdateQueue::BeginPushBatch() {
  if (t_pushBatch.pQueue != nullptr && t_pushBatch.pQueue != this) t_pushBatch.pQueue->EndPushBatch();
  t_pushBatch.pQueue = this;
}

void BCWorldUpdateQueue::FlushPushBatch() {
  PushBatch& batch = t_pushBatch;
  if (batch.pQueue != this || batch.blocks.empty()) return;
  {
    std::lock_guard<std::mutex> lock(m_csUpdate);
    for (size_t i = 0; i < batch.blocks.size(); ++i) {
      m_blocks.push_back(std::move(batch.blocks[i]));
      m_blockBytes.push_back(batch.lengths[i]);
    }
    m_iQueuedBytes += batch.iBytes;
    m_iQueuedBytesSeen.store(m_iQueuedBytes, std::memory_order_release);
    m_iBlockCount.store(int(m_blocks.size()), std::memory_order_release);
  }
  batch.blocks.clear();
  batch.lengths.clear();
  batch.iBytes = 0;
}

void BCWorldUpdateQueue::EndPushBatch() {
  if (t_pushBatch.pQueue != this) return;
  FlushPushBatch();
  t_pushBatch.pQueue = nullptr;
}

BCWorldUpdateQueue::~BCWorldUpdateQueue() { delete m_pReadyBlock.exchange(nullptr); }

int BCWorldUpdateQueue::PushUpdate(const uint8_t* body, int length) {
  // The body is checked and copied before the lock, so the main thread
  // never waits for a parse; the order of arrival is kept by the worker.
  if (!m_bEnabled.load(std::memory_order_acquire)) return UPD_PUSH_OUTSIDE;
  std::unique_ptr<BSWorldUpdateBlock> block = TakeSpare();
  int result = ParseWorldUpdate(body, length, block.get()) ? UPD_PUSH_QUEUED : UPD_PUSH_REFUSED;
  PushBatch& batch = t_pushBatch;
  if (result == UPD_PUSH_QUEUED && batch.pQueue == this) {
    // The main thread only takes blocks out meanwhile, so the counts read
    // here are at least what the queue holds when the batch goes in.
    if (m_iBlockCount.load(std::memory_order_acquire) + int(batch.blocks.size()) >= UPD_QUEUE_MAX_BLOCKS ||
        m_iQueuedBytesSeen.load(std::memory_order_acquire) + batch.iBytes + length > UPD_QUEUE_MAX_BYTES) {
      // The batch may not fit: what it holds goes in first, and the queue
      // itself decides under its lock, so that a refusal that ends the
      // connection comes after every update taken before it is queued.
      FlushPushBatch();
    } else {
      batch.blocks.push_back(std::move(block));
      batch.lengths.push_back(length);
      batch.iBytes += length;
      return UPD_PUSH_QUEUED;
    }
  }
  if (result == UPD_PUSH_QUEUED) {
    std::lock_guard<std::mutex> lock(m_csUpdate);
    if (int(m_blocks.size()) >= UPD_QUEUE_MAX_BLOCKS || m_iQueuedBytes + length > UPD_QUEUE_MAX_BYTES) {
      result = UPD_PUSH_FULL;
    } else {
      m_blocks.push_back(std::move(block));
      m_blockBytes.push_back(length);
      m_iQueuedBytes += length;
      m_iQueuedBytesSeen.store(m_iQueuedBytes, std::memory_order_release);
      m_iBlockCount.store(int(m_blocks.size()), std::memory_order_release);
      return UPD_PUSH_QUEUED;
    }
  }
  GiveBackSpare(std::move(block));
  return result;
}

// The block taken off last waits in the ready slot for the next push, so
// that the steady stream (one push, one pop) passes its blocks between the
// threads without a lock; the spare list behind it takes what the slot
// cannot hold.
std::unique_ptr<BSWorldUpdateBlock> BCWorldUpdateQueue::TakeSpare() {
  std::unique_ptr<BSWorldUpdateBlock> block(m_pReadyBlock.exchange(nullptr, std::memory_order_acq_rel));
  if (block) return block;
  {
    std::lock_guard<std::mutex> lock(m_csSpare);
    if (!m_spareBlocks.empty()) {
      block = std::move(m_spareBlocks.back());
      m_spareBlocks.pop_back();
      return block;
    }
  }
  return std::make_unique<BSWorldUpdateBlock>();
}

void BCWorldUpdateQueue::GiveBackSpare(std::unique_ptr<BSWorldUpdateBlock> block) {
  BSWorldUpdateBlock* expected = nullptr;
  if (m_pReadyBlock.compare_exchange_strong(expected, block.get(), std::memory_order_acq_rel)) {
    block.release();
    return;
  }
  std::lock_guard<std::mutex> lock(m_csSpare);
  if (int(m_spareBlocks.size()) < UPD_SPARE_BLOCKS) m_spareBlocks.push_back(std::move(block));
}

int BCWorldUpdateQueue::SetUnitList(std::mutex& lock, UnitHandOff& handOff, int entrySize, const uint8_t* body,
                                    int length) {
  if (length < 6) return 0;
  int32_t unitId = int32_t(LoadU32(body));
  int count = LoadU16(body + 4);
  if (int64_t(count) * entrySize > length - 6) return 0;
  std::lock_guard<std::mutex> guard(lock);
  handOff.bPending = 1;
  handOff.iUnitId = unitId;
  handOff.iCount = count;
  handOff.entries.assign(body + 6, body + 6 + size_t(count) * size_t(entrySize));
  return 1;
}

int BCWorldUpdateQueue::SetUnitSkills(const uint8_t* body, int length) {
  return SetUnitList(m_csSkill, m_skills, UPD_SKILL_ENTRY_SIZE, body, length);
}

int BCWorldUpdateQueue::SetUnitStates(const uint8_t* body, int length) {
  return SetUnitList(m_csState, m_states, UPD_STATE_ENTRY_SIZE, body, length);
}

void BCWorldUpdateQueue::ClearUnitList(std::mutex& lock, UnitHandOff& handOff, int32_t unitServerId) {
  std::lock_guard<std::mutex> guard(lock);
  handOff.bPending = 1;
  handOff.iUnitId = unitServerId;
  handOff.iCount = 0;
  handOff.entries.clear();
  handOff.entries.shrink_to_fit();
}

void BCWorldUpdateQueue::ClearUnitStates(int32_t unitServerId) {
  ClearUnitList(m_csState, m_states, unitServerId);
  ClearUnitList(m_csSkill, m_skills, unitServerId);
}

void BCWorldUpdateQueue::ClearUnitSkills(int32_t unitServerId) { ClearUnitList(m_csSkill, m_skills, unitServerId); }

int BCWorldUpdateQueue::SetHotSlots(const uint8_t* body, int length) {
  if (length < UPD_HOT_SLOT_BLOCK_SIZE) return 0;
  std::lock_guard<std::mutex> lock(m_csHotSlot);
  m_bHotSlotPending = 1;
  std::memcpy(m_abyHotSlots, body, UPD_HOT_SLOT_BLOCK_SIZE);
  return 1;
}

int BCWorldUpdateQueue::PopUpdate(BSWorldUpdateBlock* out) {
  if (m_iBlockCount.load(std::memory_order_acquire) == 0) return 0;
  std::unique_ptr<BSWorldUpdateBlock> block;
  {
    std::lock_guard<std::mutex> lock(m_csUpdate);
    if (m_blocks.empty()) return 0;
    block = std::move(m_blocks.front());
    m_blocks.pop_front();
    m_iQueuedBytes -= m_blockBytes.front();
    m_blockBytes.pop_front();
    m_iQueuedBytesSeen.store(m_iQueuedBytes, std::memory_order_release);
    m_iBlockCount.store(int(m_blocks.size()), std::memory_order_release);
  }
  // The caller's old areas go with the block to be filled again.
  std::swap(*out, *block);
  GiveBackSpare(std::move(block));
  return 1;
}

uint32_t BCWorldUpdateQueue::GetOldestTick() {
  std::lock_guard<std::mutex> lock(m_csUpdate);
  for (const auto& b : m_blocks)
    if (b->dwServerTick != 0) return b->dwServerTick;
  return 0;
}

uint32_t BCWorldUpdateQueue::GetNewestTick() {
  std::lock_guard<std::mutex> lock(m_csUpdate);
  for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it)
    if ((*it)->dwServerTick != 0) return (*it)->dwServerTick;
  return 0;
}

void BCWorldUpdateQueue::DecodeUpdate(const BSWorldUpdateBlock& block) {
  if (block.dwServerTick >= g_iServerTick) g_iServerTick = block.dwServerTick;
  BSWorldUpdate own;
  BSWorldUpdate& update = &block == &m_taken ? m_decoded : own;
  DecodeWorldUpdate(block, &update);
  if (g_worldUpdateApplyHooks.pfnApplyUpdate) g_worldUpdateApplyHooks.pfnApplyUpdate(update);
}

int BCWorldUpdateQueue::TakeUnitList(std::mutex& lock, UnitHandOff& handOff, UnitHandOff* out) {
  std::lock_guard<std::mutex> guard(lock);
  if (!handOff.bPending) return 0;
  *out = std::move(handOff);
  handOff = UnitHandOff();
  return 1;
}

int BCWorldUpdateQueue::ProcessNext() {
  BSWorldUpdateBlock own;
  const int reused = !m_bTakenInUse;
  BSWorldUpdateBlock& block = reused ? m_taken : own;
  if (!PopUpdate(&block)) return 0;
  // What the update and its hand-offs make the world log, the server made it
  // log: those lines go through the connection's capped fault log.
  {
    BCServerCauseScope cause(MSG_WORLD_UPDATE);
    m_bTakenInUse = 1;
    DecodeUpdate(block);
    m_bTakenInUse = !reused;
  }

  UnitHandOff taken;
  if (TakeUnitList(m_csSkill, m_skills, &taken) && g_worldUpdateApplyHooks.pfnApplySkills) {
    BCServerCauseScope cause(MSG_UNIT_STATE_A);
    g_worldUpdateApplyHooks.pfnApplySkills(taken.iUnitId, taken.iCount, taken.entries.data());
  }
  if (TakeUnitList(m_csState, m_states, &taken) && g_worldUpdateApplyHooks.pfnApplyStates) {
    BCServerCauseScope cause(MSG_UNIT_STATE_B);
    g_worldUpdateApplyHooks.pfnApplyStates(taken.iUnitId, taken.iCount, taken.entries.data());
  }

  uint8_t hotSlots[UPD_HOT_SLOT_BLOCK_SIZE];
  int hotSlotPending;
  {
    std::lock_guard<std::mutex> lock(m_csHotSlot);
    hotSlotPending = m_bHotSlotPending;
    if (hotSlotPending) std::memcpy(hotSlots, m_abyHotSlots, sizeof hotSlots);
    m_bHotSlotPending = 0;
  }
  if (hotSlotPending && g_worldUpdateApplyHooks.pfnApplyHotSlots) {
    BCServerCauseScope cause(MSG_HOT_SLOT);
    g_worldUpdateApplyHooks.pfnApplyHotSlots(hotSlots);
  }
  return 1;
}

int BCWorldUpdateQueue::GetCount() {
  std::lock_guard<std::mutex> lock(m_csUpdate);
  return int(m_blocks.size());
}

int64_t BCWorldUpdateQueue::GetQueuedBytes() {
  std::lock_guard<std::mutex> lock(m_csUpdate);
  return m_iQueuedBytes;
}

int BCWorldUpdateQueue::IsEnabled() { return m_bEnabled.load(std::memory_order_acquire); }
