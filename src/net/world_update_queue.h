// The world updates (message 200) that the connection's worker receives and
// the main loop applies in order as the client tick reaches them, with the
// three small per-unit hand-offs that ride along: a unit's skill list
// (message 207), a unit's 40-byte state entries (209) and the player's
// hot-slot block (208), applied right after an update block.
//
// The worker copies each body under the queue's locks (PushUpdate and the
// Set/Clear operations); the main thread pops a block under the update lock
// and decodes and applies it outside the lock, and takes each pending
// hand-off out under its own lock before applying it. No path holds two of
// the four locks.
//
// Life: the locks live for the process. The queue takes updates only for a
// zone: the zone load enables it (Init) just before its enter request goes
// out, so the entering update and the ones after it wait while the zone
// finishes loading, and the zone leave disables it (Disable) before the
// zone's objects go. An update outside a zone (before the login, between
// the character list and the enter request, or still in flight after a
// zone leave) answers to no zone: it is refused, and its handler logs one
// line. Release frees what is queued and pending (zone teardown).
//
// Applying changes world objects, which belong to the game layer: the
// decoded update and the hand-offs go through g_worldUpdateApplyHooks,
// which the game installs at start-up.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "net/world_update_decoder.h"

inline constexpr int UPD_SKILL_ENTRY_SIZE = 6;
inline constexpr int UPD_STATE_ENTRY_SIZE = 40;
inline constexpr int UPD_HOT_SLOT_BLOCK_SIZE = 220;

// The most the queue holds. A real zone sends a few updates a second and the
// main loop takes one every frame, so even a long zone load stays far below
// both; a server that goes past them is faulty, and the connection ends.
inline constexpr int UPD_QUEUE_MAX_BLOCKS = 4096;
inline constexpr int64_t UPD_QUEUE_MAX_BYTES = 32 * 1024 * 1024;
// Blocks kept for reuse once taken off the queue.
inline constexpr int UPD_SPARE_BLOCKS = 64;

// What PushUpdate did with a body.
enum WorldUpdatePushResult { UPD_PUSH_REFUSED = 0, UPD_PUSH_QUEUED = 1, UPD_PUSH_FULL = 2, UPD_PUSH_OUTSIDE = 3 };

// The game's side of the queue; a null entry applies nothing.
struct WorldUpdateApplyHooks {
  // Applies one decoded update to the world.
  void (*pfnApplyUpdate)(const BSWorldUpdate& update);
  // The skill list (count entries of 6 bytes) or state entries (40 bytes)
  // of the unit with that server id; count 0 empties the list.
  void (*pfnApplySkills)(int32_t unitServerId, int count, const uint8_t* entries);
  void (*pfnApplyStates)(int32_t unitServerId, int count, const uint8_t* entries);
  // The player's 220-byte hot-slot block.
  void (*pfnApplyHotSlots)(const uint8_t* block);
};

extern WorldUpdateApplyHooks g_worldUpdateApplyHooks;

class BCWorldUpdateQueue {
 public:
  BCWorldUpdateQueue() = default;
  BCWorldUpdateQueue(const BCWorldUpdateQueue&) = delete;
  BCWorldUpdateQueue& operator=(const BCWorldUpdateQueue&) = delete;
  ~BCWorldUpdateQueue();
  // Enables the queue (a zone's enter request goes out). 1.
  int Init();
  // Refuses updates from now on (the zone leave); what is queued stays
  // until Release. 1.
  int Disable();
  // Frees every queued block and pending hand-off. 1.
  int Release();

  // Worker side (message 200): checks the body and queues a copy of it at
  // the newest end. UPD_PUSH_OUTSIDE when not enabled (no zone), nothing
  // read; UPD_PUSH_REFUSED when the body is refused; UPD_PUSH_FULL (nothing
  // queued) when the copy would take the queue past UPD_QUEUE_MAX_BLOCKS or
  // UPD_QUEUE_MAX_BYTES.
  int PushUpdate(const uint8_t* body, int length);
  // Message 207 / 209: u32 unit id, u16 count, count entries; the entries
  // replace any pending ones. 0 when the body is shorter than its count.
  int SetUnitSkills(const uint8_t* body, int length);
  int SetUnitStates(const uint8_t* body, int length);
  // Messages 265 and 281: the unit's lists pending empty (both lists, or
  // the skill list only).
  void ClearUnitStates(int32_t unitServerId);
  void ClearUnitSkills(int32_t unitServerId);
  // Message 208: 220 bytes. 0 when the body is shorter.
  int SetHotSlots(const uint8_t* body, int length);

  // Worker side: between Begin and End, the updates this thread pushes are
  // checked and counted against the limits at once but queued together at
  // End (or at FlushPushBatch, which the dispatcher calls before any other
  // message so that no message overtakes an update), taking the queue's
  // lock once for the whole batch the worker read. Other threads push as
  // before.
  void BeginPushBatch();
  void FlushPushBatch();
  void EndPushBatch();

  // Main thread: takes the oldest block out. 0 when empty.
  int PopUpdate(BSWorldUpdateBlock* out);
  // The first non-zero server tick from the oldest (newest) block on; 0
  // when none carries one.
  uint32_t GetOldestTick();
  uint32_t GetNewestTick();
  // Raises g_iServerTick to the block's tick, decodes the block and applies
  // it through the hooks.
  void DecodeUpdate(const BSWorldUpdateBlock& block);
  // Pops one block; 0 (nothing else applied) when there is none. Else
  // decodes and applies it, then the pending skill list, state entries and
  // hot-slot block, in that order. 1.
  int ProcessNext();
  int GetCount();
  // Body bytes the queued blocks were copied from.
  int64_t GetQueuedBytes();
  int IsEnabled();

 private:
  struct UnitHandOff {
    int bPending = 0;
    int32_t iUnitId = 0;
    int iCount = 0;
    std::vector<uint8_t> entries;
  };
  int SetUnitList(std::mutex& lock, UnitHandOff& handOff, int entrySize, const uint8_t* body, int length);
  static void ClearUnitList(std::mutex& lock, UnitHandOff& handOff, int32_t unitServerId);
  static int TakeUnitList(std::mutex& lock, UnitHandOff& handOff, UnitHandOff* out);
  std::unique_ptr<BSWorldUpdateBlock> TakeSpare();
  void GiveBackSpare(std::unique_ptr<BSWorldUpdateBlock> block);

  std::mutex m_csUpdate;
  std::mutex m_csSkill;
  std::mutex m_csState;
  std::mutex m_csHotSlot;
  std::atomic<int> m_bEnabled{0};                            // Init and Disable; read without a lock
  std::deque<std::unique_ptr<BSWorldUpdateBlock>> m_blocks;  // front: oldest
  std::deque<int> m_blockBytes;                              // body length of each block
  // m_blocks.size(), written under m_csUpdate: the main thread's poll of
  // an empty queue reads it and takes no lock, so the worker's pushes are
  // not kept waiting by the polls.
  std::atomic<int> m_iBlockCount{0};
  std::atomic<int64_t> m_iQueuedBytesSeen{0};  // m_iQueuedBytes, for the batch's limit checks
  // Blocks taken off the queue, refilled by the next updates: the last one
  // given back waits in the ready slot, the others in the spare list (a
  // lock of its own, so that a spare never waits on the queue).
  std::atomic<BSWorldUpdateBlock*> m_pReadyBlock{nullptr};
  std::mutex m_csSpare;
  std::vector<std::unique_ptr<BSWorldUpdateBlock>> m_spareBlocks;
  int64_t m_iQueuedBytes = 0;
  UnitHandOff m_skills;
  UnitHandOff m_states;
  int m_bHotSlotPending = 0;
  uint8_t m_abyHotSlots[UPD_HOT_SLOT_BLOCK_SIZE] = {};
  // The main thread's taken block and decoded update, reused for every
  // block so that their areas keep their memory; an apply that processes
  // another block meanwhile uses ones of its own.
  BSWorldUpdateBlock m_taken;
  BSWorldUpdate m_decoded;
  int m_bTakenInUse = 0;
};

extern BCWorldUpdateQueue g_bcWorldUpdateQueue;
