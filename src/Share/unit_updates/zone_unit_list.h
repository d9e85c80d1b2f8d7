// The zone-42 unit list: up to eight units the player block names with their
// server id, definition, health and place. The player block fills the
// pending entries and commits them over the current ones; the unit rules ask
// whether a server id is among the current entries. One list for the whole
// run (g_bcZoneUnitList). Main thread only.
#pragma once

#include <cstdint>

inline constexpr int ZONE_UNIT_LIST_SIZE = 8;

class BCZoneUnitList {
 public:
  BCZoneUnitList() { Clear(); }

  // Pending count 0, pending entries zeroed.
  void ResetPending();
  // Appends one pending entry; entries beyond the eighth are ignored.
  void PushPending(int32_t serverId, int32_t defId, int32_t health, int32_t x, int32_t z);
  int GetPendingCount() const { return m_iPendingCount; }
  // A pending entry's value; -1 for an index outside 0 to 7.
  int32_t GetPendingId(int index) const;
  int32_t GetPendingDef(int index) const;
  int32_t GetPendingHP(int index) const;
  int32_t GetPendingX(int index) const;
  int32_t GetPendingZ(int index) const;
  // The pending entries become the current ones.
  void Commit();
  // 1 when the server id is among the current entries.
  int Contains(int32_t serverId) const;
  // Removes the first current entry of the server id; the later ones move down.
  void Remove(int32_t serverId);
  // 1 for an index of 0 to 7.
  static int IsValidIndex(int index) { return index >= 0 && index < ZONE_UNIT_LIST_SIZE ? 1 : 0; }
  // Current count 0, current entries zeroed.
  void ResetCurrent();
  void Clear();

  int GetCurrentCount() const { return m_iCount; }

  // The record, in its order: the current entries, then the pending ones.
  int32_t m_iCount = 0;
  int32_t m_aiServerId[ZONE_UNIT_LIST_SIZE] = {};
  int32_t m_aiDefId[ZONE_UNIT_LIST_SIZE] = {};
  int32_t m_aiHealth[ZONE_UNIT_LIST_SIZE] = {};
  int32_t m_aiX[ZONE_UNIT_LIST_SIZE] = {};
  int32_t m_aiZ[ZONE_UNIT_LIST_SIZE] = {};
  int32_t m_iPendingCount = 0;
  int32_t m_aiPendingServerId[ZONE_UNIT_LIST_SIZE] = {};
  int32_t m_aiPendingDefId[ZONE_UNIT_LIST_SIZE] = {};
  int32_t m_aiPendingHealth[ZONE_UNIT_LIST_SIZE] = {};
  int32_t m_aiPendingX[ZONE_UNIT_LIST_SIZE] = {};
  int32_t m_aiPendingZ[ZONE_UNIT_LIST_SIZE] = {};
};

extern BCZoneUnitList g_bcZoneUnitList;
BCZoneUnitList* GetZoneUnitList();
