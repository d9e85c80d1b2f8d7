/*
 * Keeps two sets of parallel arrays, pending and current, in which one index describes one unit. A
 * new list is gathered with ResetPending and PushPending, and stays out of Contains until Commit
 * copies it over the current set. Remove edits the current set alone, so the next Commit can bring
 * a removed unit back.
 */
#include "Share/unit_updates/zone_unit_list.h"

#include <cstring>

BCZoneUnitList g_bcZoneUnitList;

BCZoneUnitList* GetZoneUnitList() { return &g_bcZoneUnitList; }

// Needed before each new batch: Commit leaves the pending count and entries standing, so further
// pushes would append to the previous batch.
void BCZoneUnitList::ResetPending() {
  m_iPendingCount = 0;
  std::memset(m_aiPendingServerId, 0, sizeof m_aiPendingServerId);
  std::memset(m_aiPendingDefId, 0, sizeof m_aiPendingDefId);
  std::memset(m_aiPendingHealth, 0, sizeof m_aiPendingHealth);
  std::memset(m_aiPendingX, 0, sizeof m_aiPendingX);
  std::memset(m_aiPendingZ, 0, sizeof m_aiPendingZ);
}

void BCZoneUnitList::PushPending(int32_t serverId, int32_t defId, int32_t health, int32_t x, int32_t z) {
  // The count is a public field, so both ends are checked before it serves as an index.
  if (m_iPendingCount < 0 || m_iPendingCount >= ZONE_UNIT_LIST_SIZE) return;
  const int i = m_iPendingCount++;
  m_aiPendingServerId[i] = serverId;
  m_aiPendingDefId[i] = defId;
  m_aiPendingHealth[i] = health;
  m_aiPendingX[i] = x;
  m_aiPendingZ[i] = z;
}

// These getters check against the array size, not the pending count: after a reset and three
// pushes, index 5 gives 0 and index 8 gives -1.
int32_t BCZoneUnitList::GetPendingId(int index) const { return IsValidIndex(index) ? m_aiPendingServerId[index] : -1; }
int32_t BCZoneUnitList::GetPendingDef(int index) const { return IsValidIndex(index) ? m_aiPendingDefId[index] : -1; }
int32_t BCZoneUnitList::GetPendingHP(int index) const { return IsValidIndex(index) ? m_aiPendingHealth[index] : -1; }
int32_t BCZoneUnitList::GetPendingX(int index) const { return IsValidIndex(index) ? m_aiPendingX[index] : -1; }
int32_t BCZoneUnitList::GetPendingZ(int index) const { return IsValidIndex(index) ? m_aiPendingZ[index] : -1; }

// Whole arrays are copied, so no old entry survives behind a shorter batch.
void BCZoneUnitList::Commit() {
  std::memcpy(m_aiServerId, m_aiPendingServerId, sizeof m_aiServerId);
  std::memcpy(m_aiDefId, m_aiPendingDefId, sizeof m_aiDefId);
  std::memcpy(m_aiHealth, m_aiPendingHealth, sizeof m_aiHealth);
  std::memcpy(m_aiX, m_aiPendingX, sizeof m_aiX);
  std::memcpy(m_aiZ, m_aiPendingZ, sizeof m_aiZ);
  m_iCount = m_iPendingCount;
}

int BCZoneUnitList::Contains(int32_t serverId) const {
  for (int i = 0; i < m_iCount && i < ZONE_UNIT_LIST_SIZE; ++i)
    if (m_aiServerId[i] == serverId) return 1;
  return 0;
}

void BCZoneUnitList::Remove(int32_t serverId) {
  const int n = m_iCount < ZONE_UNIT_LIST_SIZE ? m_iCount : ZONE_UNIT_LIST_SIZE;
  for (int i = 0; i < n; ++i) {
    if (m_aiServerId[i] != serverId) continue;
    // All five arrays shift together to keep each index on one unit. Removing index 1 of 4 moves 2
    // and 3 down, zeroes index 3 and leaves a count of 3.
    for (int j = i; j + 1 < n; ++j) {
      m_aiServerId[j] = m_aiServerId[j + 1];
      m_aiDefId[j] = m_aiDefId[j + 1];
      m_aiHealth[j] = m_aiHealth[j + 1];
      m_aiX[j] = m_aiX[j + 1];
      m_aiZ[j] = m_aiZ[j + 1];
    }
    m_aiServerId[n - 1] = m_aiDefId[n - 1] = m_aiHealth[n - 1] = m_aiX[n - 1] = m_aiZ[n - 1] = 0;
    m_iCount = n - 1;
    return;
  }
}

void BCZoneUnitList::ResetCurrent() {
  m_iCount = 0;
  std::memset(m_aiServerId, 0, sizeof m_aiServerId);
  std::memset(m_aiDefId, 0, sizeof m_aiDefId);
  std::memset(m_aiHealth, 0, sizeof m_aiHealth);
  std::memset(m_aiX, 0, sizeof m_aiX);
  std::memset(m_aiZ, 0, sizeof m_aiZ);
}

void BCZoneUnitList::Clear() {
  ResetCurrent();
  ResetPending();
}
