/*
 * Keeps one fixed-size ranking list behind a mutex. A new list is taken in only if its mode equals
 * the shown one at that moment, and readers get a copy rather than a pointer into it.
 */
#include "uimgr/unit_level_rank_list.h"

#include <cstring>

BCGetUnitLevelRankPanel g_unitLevelRankPanel;

void BCGetUnitLevelRankPanel::SetShownMode(int mode) {
  std::lock_guard<std::mutex> lock(m_cs);
  m_iMode = mode;
}

void BCGetUnitLevelRankPanel::SetRankList(int mode, int n, const UnitLevelRankRecord* records) {
  std::lock_guard<std::mutex> lock(m_cs);
  if (mode != m_iMode) return;
  if (n < 0) n = 0;
  if (n > UNIT_LEVEL_RANK_MAX) n = UNIT_LEVEL_RANK_MAX;
  if (n > 0) std::memcpy(m_aRecords, records, sizeof(UnitLevelRankRecord) * size_t(n));
  m_iCount = n;
}

int BCGetUnitLevelRankPanel::CopyRankList(UnitLevelRankRecord* out) const {
  std::lock_guard<std::mutex> lock(m_cs);
  // The whole array is copied, so entries past the returned count can be left over from a longer
  // earlier list.
  std::memcpy(out, m_aRecords, sizeof m_aRecords);
  return m_iCount;
}
