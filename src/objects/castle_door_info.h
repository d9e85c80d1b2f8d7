// The castle structure list: the siege structures (their server ids,
// structure unit ids and one value each) that stand during a siege, as the
// list being received (g_castleDoorsIncoming) and the list in force
// (g_castleDoorsCurrent). The castle props are drawn only while the list in
// force holds their structure unit, a structure unit that drops out of it
// dies on the client, and some items may not be used near a listed
// structure. Both lists are emptied when a zone is entered. Main thread only.
#pragma once

#include <cstdint>

inline constexpr int CASTLE_DOOR_MAX = 10;
// A structure within this distance (in x and z) stands near a point.
inline constexpr float CASTLE_DOOR_NEAR_DISTANCE = 640.0f;

struct BSCastleDoorInfo {
  // Count 0, server ids -1, definition ids and values 0.
  void Clear();
  // Stores the server id in the first free entry and counts it; with all
  // ten taken logs and changes nothing. 1 when stored.
  int AddCastleDoorToList(int serverId);
  // Frees the entry holding the server id and counts one less; logs when
  // no entry holds it. 1 when removed.
  int RemoveCastleDoorFromList(int serverId);
  // 0 when a listed structure (found in the registry by its server id)
  // stands within 640 units of (x, z); else 1.
  int IsFarFromDoors(float x, float z) const;
  // 1 and the entry's index when a filled entry (server id not -1) holds
  // the definition id; else 0 and CASTLE_DOOR_MAX.
  int FindByDefId(int defId, int* outIndex) const;
  // Copies the count, server ids and definition ids into the target; the
  // target's values stay as they were.
  void CopyTo(BSCastleDoorInfo* target) const;

  int32_t m_iCount = 0;
  int32_t m_aiServerIds[CASTLE_DOOR_MAX] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t m_aiDefIds[CASTLE_DOOR_MAX] = {};
  int32_t m_aiValues[CASTLE_DOOR_MAX] = {};
};

extern BSCastleDoorInfo g_castleDoorsIncoming;
extern BSCastleDoorInfo g_castleDoorsCurrent;
