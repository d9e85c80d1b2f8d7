// The castle structure list: the siege structures (their server ids,
// structure unit ids and one value each) that stand during a siege, as the
// list being received and the list in force. The castle props are drawn
// only while the list in force holds their structure unit.
//
// PLACEHOLDER until the castle structure lists land: the record, Clear and
// FindByDefId only; nothing fills the lists yet, so every castle prop stays
// hidden.
#pragma once

#include <cstdint>

inline constexpr int CASTLE_DOOR_MAX = 10;

struct BSCastleDoorInfo {
  // Count 0, server ids -1, definition ids and values 0.
  void Clear();
  // 1 and the entry's index when a filled entry (server id not -1) holds
  // the definition id; else 0 and CASTLE_DOOR_MAX.
  int FindByDefId(int defId, int* outIndex) const;

  int32_t m_iCount = 0;
  int32_t m_aiServerIds[CASTLE_DOOR_MAX] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t m_aiDefIds[CASTLE_DOOR_MAX] = {};
  int32_t m_aiValues[CASTLE_DOOR_MAX] = {};
};

extern BSCastleDoorInfo g_castleDoorsIncoming;
extern BSCastleDoorInfo g_castleDoorsCurrent;
