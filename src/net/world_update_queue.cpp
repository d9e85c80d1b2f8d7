#include "net/world_update_queue.h"

#include "core/state/app_globals.h"

BCWorldUpdateQueue g_bcWorldUpdateQueue;

int BCWorldUpdateQueue::Init() {
  std::lock_guard<std::mutex> lock(m_csList);
  m_ticks.clear();
  return 1;
}

int BCWorldUpdateQueue::Release() { return Init(); }

void BCWorldUpdateQueue::QueueUpdate(uint32_t serverTick) {
  std::lock_guard<std::mutex> lock(m_csList);
  m_ticks.push_back(serverTick);
}

int BCWorldUpdateQueue::ProcessNext() {
  uint32_t tick;
  {
    std::lock_guard<std::mutex> lock(m_csList);
    if (m_ticks.empty()) return 0;
    tick = m_ticks.front();
    m_ticks.pop_front();
  }
  if (tick > g_iServerTick) g_iServerTick = tick;
  return 1;
}

uint32_t BCWorldUpdateQueue::GetOldestTick() {
  std::lock_guard<std::mutex> lock(m_csList);
  for (uint32_t t : m_ticks)
    if (t != 0) return t;
  return 0;
}

uint32_t BCWorldUpdateQueue::GetNewestTick() {
  std::lock_guard<std::mutex> lock(m_csList);
  for (auto it = m_ticks.rbegin(); it != m_ticks.rend(); ++it)
    if (*it != 0) return *it;
  return 0;
}

int BCWorldUpdateQueue::GetCount() {
  std::lock_guard<std::mutex> lock(m_csList);
  return int(m_ticks.size());
}
