/*
 * Parses marker messages into stack arrays and copies them in as one step, so a reader in another
 * thread gets entries of the old list or the new one, not a half-written mix. The lock lasts for
 * one call only: the list may change between GetCount and GetX, and an index that a shorter list
 * has outdated then reads 0.
 */
#include "net/map_mark_list.h"

#include <cstdlib>
#include <cstring>

#include "net/coder.h"

BCMapMarkList g_bcMapMarkList;

namespace {
int CappedCount(CCoder& in) {
  uint16_t n = 0;
  in.GetU16(&n);
  // A count of 1500 becomes 1000; the 500 entries behind them stay unread, which does not raise
  // the overflow flag.
  return n > MAP_MARK_MAX ? MAP_MARK_MAX : n;
}

bool InRange(int index) { return index >= 0 && index < MAP_MARK_COUNTERS; }
}  // namespace

void BCMapMarkList::Clear() {
  std::lock_guard<std::mutex> lock(m_cs);
  m_iChosen = -1;
  std::memset(m_aiCounters, 0, sizeof m_aiCounters);
  m_iCount = 0;
  std::memset(m_abyGroup, 0, sizeof m_abyGroup);
  std::memset(m_awX, 0, sizeof m_awX);
  std::memset(m_awZ, 0, sizeof m_awZ);
}

int BCMapMarkList::ReadGroupList(CCoder& in) {
  int n = CappedCount(in);
  uint8_t group[MAP_MARK_MAX];
  uint16_t x[MAP_MARK_MAX], z[MAP_MARK_MAX];
  for (int i = 0; i < n; ++i) {
    in.GetU8(&group[i]);
    in.GetU16(&x[i]);
    in.GetU16(&z[i]);
  }
  if (in.m_bOverflow) return 0;
  Store(n, group, x, z);
  return 1;
}

int BCMapMarkList::ReadPairList(CCoder& in) {
  int n = CappedCount(in);
  // Zeroed because this message carries no groups, and Store copies n of them over those of the
  // list before.
  uint8_t group[MAP_MARK_MAX] = {};
  uint16_t x[MAP_MARK_MAX], z[MAP_MARK_MAX];
  for (int i = 0; i < n; ++i) {
    uint8_t bx = 0, bz = 0;
    in.GetU8(&bx);
    in.GetU8(&bz);
    x[i] = bx;
    z[i] = bz;
  }
  if (in.m_bOverflow) return 0;
  Store(n, group, x, z);
  return 1;
}

// Needs n from 0 to MAP_MARK_MAX, which CappedCount ensures. Old entries from n on stay in the
// arrays, hidden by the new count.
void BCMapMarkList::Store(int n, const uint8_t* group, const uint16_t* x, const uint16_t* z) {
  std::lock_guard<std::mutex> lock(m_cs);
  std::memcpy(m_abyGroup, group, size_t(n));
  std::memcpy(m_awX, x, size_t(n) * sizeof x[0]);
  std::memcpy(m_awZ, z, size_t(n) * sizeof z[0]);
  m_iCount = n;
}

int BCMapMarkList::SetCounter(int index, int value) {
  if (!InRange(index)) return 0;
  std::lock_guard<std::mutex> lock(m_cs);
  m_aiCounters[index] = value;
  return 1;
}

int BCMapMarkList::GetCounter(int index) const {
  if (!InRange(index)) return 0;
  std::lock_guard<std::mutex> lock(m_cs);
  return m_aiCounters[index];
}

int BCMapMarkList::AddToCounter(int index, int delta) {
  if (!InRange(index)) return 0;
  std::lock_guard<std::mutex> lock(m_cs);
  m_aiCounters[index] += delta;
  return 1;
}

// Later ties are favoured: with 7, 7, 7 in front and the rest lower, index 2 wins about half the
// time, 0 and 1 a quarter each.
int BCMapMarkList::GetChosen() {
  std::lock_guard<std::mutex> lock(m_cs);
  if (m_iChosen != -1) return m_iChosen;
  int best = 0;
  for (int i = 1; i < MAP_MARK_COUNTERS; ++i) {
    if (m_aiCounters[i] > m_aiCounters[best] || (m_aiCounters[i] == m_aiCounters[best] && (std::rand() & 1) == 0))
      best = i;
  }
  m_iChosen = best;
  return best;
}

int BCMapMarkList::GetCount() const {
  std::lock_guard<std::mutex> lock(m_cs);
  return m_iCount;
}

int BCMapMarkList::GetGroup(int i) const {
  std::lock_guard<std::mutex> lock(m_cs);
  // Has reads m_iCount, so it is called with the lock held.
  return Has(i) ? m_abyGroup[i] : 0;
}

int BCMapMarkList::GetX(int i) const {
  std::lock_guard<std::mutex> lock(m_cs);
  return Has(i) ? m_awX[i] : 0;
}

int BCMapMarkList::GetZ(int i) const {
  std::lock_guard<std::mutex> lock(m_cs);
  return Has(i) ? m_awZ[i] : 0;
}
