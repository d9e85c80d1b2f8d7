#include "windows/quest/weighted_pick_table.h"

#include "Share/random_digits.h"

int WeightedPickTable::Load(const WeightedPickEntry* source, int count) {
  m_iCount = 0;
  if (source == nullptr || count < 1 || count > WEIGHTED_PICK_MAX_ENTRIES) return 0;
  // Summed wide, so weights cannot wrap round to 10000.
  int64_t sum = 0;
  for (int i = 0; i < count; ++i) sum += source[i].iWeight;
  if (sum != WEIGHTED_PICK_TOTAL) return 0;
  for (int i = 0; i < count; ++i) m_entries[i] = {source[i].iId, source[i].iWeight, 1, source[i].iValue};
  m_iCount = count;
  return 1;
}

int64_t WeightedPickTable::EnabledSum() const {
  int64_t sum = 0;
  for (int i = 0; i < m_iCount; ++i)
    if (m_entries[i].bEnabled) sum += m_entries[i].iWeight;
  return sum;
}

WeightedPickEntry* WeightedPickTable::Pick() {
  if (EnabledSum() <= 0) return nullptr;
  const int roll = RandomDigits4();
  int64_t running = 0;
  for (int i = 0; i < m_iCount; ++i) {
    if (!m_entries[i].bEnabled) continue;
    running += m_entries[i].iWeight;
    if (running > roll) return &m_entries[i];
  }
  return nullptr;
}

int WeightedPickTable::Normalize() {
  const int64_t sum = EnabledSum();
  if (sum <= 0) return 0;
  int64_t total = 0;
  int largest = -1;
  for (int i = 0; i < m_iCount; ++i) {
    WeightedPickEntry& e = m_entries[i];
    if (!e.bEnabled) continue;
    e.iWeight = int32_t(int64_t(e.iWeight) * WEIGHTED_PICK_TOTAL / sum);
    total += e.iWeight;
    if (largest < 0 || e.iWeight >= m_entries[largest].iWeight) largest = i;
  }
  m_entries[largest].iWeight += int32_t(WEIGHTED_PICK_TOTAL - total);
  return 1;
}
