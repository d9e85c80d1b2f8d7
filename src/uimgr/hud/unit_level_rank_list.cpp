/*
 * Holds one ranking list under a lock, from the worker's SetRankList until the window's
 * TakeRankList; SetShownMode decides which kind is accepted.
 */
#include "uimgr/hud/unit_level_rank_list.h"

#include <cstring>

BCUnitLevelRankMailbox g_unitLevelRankPanel;

void BCUnitLevelRankMailbox::SetShownMode(int mode) {
  std::lock_guard<std::mutex> lock(m_cs);
  m_iMode = mode;
  if (m_iListMode != mode) m_bReady = 0;
}

void BCUnitLevelRankMailbox::SetRankList(int mode, int n, const UnitLevelRankRecord* records) {
  std::lock_guard<std::mutex> lock(m_cs);
  // A late answer for another kind leaves the stored list and flag untouched.
  if (mode != m_iMode) return;
  if (n < 0 || records == nullptr) n = 0;
  if (n > UNIT_LEVEL_RANK_MAX) n = UNIT_LEVEL_RANK_MAX;
  if (n > 0) std::memcpy(m_aRecords, records, sizeof(UnitLevelRankRecord) * size_t(n));
  m_iCount = n;
  m_iListMode = mode;
  m_bReady = 1;
}

int BCUnitLevelRankMailbox::CopyRankList(UnitLevelRankRecord* out) const {
  std::lock_guard<std::mutex> lock(m_cs);
  // The whole array is copied, so only rows below the returned count are meaningful; the ready
  // flag stays as it was.
  std::memcpy(out, m_aRecords, sizeof m_aRecords);
  return m_iCount;
}

int BCUnitLevelRankMailbox::TakeRankList(int mode, UnitLevelRankRecord* out, int max) {
  std::lock_guard<std::mutex> lock(m_cs);
  if (!m_bReady || m_iListMode != mode) return -1;
  // The flag drops even when max cuts the list: with 100 rows and max 50, the other 50 are not
  // offered again.
  m_bReady = 0;
  int n = m_iCount < max ? m_iCount : max;
  if (n < 0) n = 0;
  if (n > 0) std::memcpy(out, m_aRecords, sizeof(UnitLevelRankRecord) * size_t(n));
  return n;
}
