// The world updates (message 200) that the connection's worker receives and
// the main loop applies in order as the client tick reaches them.
//
// PLACEHOLDER until the world-update queue lands: an update block carries
// only its server tick (0: none); applying one raises g_iServerTick and
// nothing else. The decoding and the three state blocks come with the queue.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

class BCWorldUpdateQueue {
 public:
  // Empties the queue and enables it (each zone load). Answers 1.
  int Init();
  // Drops every queued block (zone teardown). Answers 1.
  int Release();
  // Worker side: appends a received update carrying serverTick (0: none).
  void QueueUpdate(uint32_t serverTick);
  // Applies the oldest update on the calling thread, raising g_iServerTick
  // to its tick when that is higher. 0 (nothing done) when empty.
  int ProcessNext();
  // The tick of the oldest / newest queued update that carries one; 0 when
  // none does.
  uint32_t GetOldestTick();
  uint32_t GetNewestTick();
  int GetCount();

 private:
  std::mutex m_csList;
  std::deque<uint32_t> m_ticks;  // front: oldest
};

extern BCWorldUpdateQueue g_bcWorldUpdateQueue;
