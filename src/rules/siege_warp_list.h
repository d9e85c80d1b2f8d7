// The siege warp gates of a castle siege: ten slots of (warp object id,
// siege unit id) and the number in use. A free slot holds the object id -1
// and the unit id 0. The siege units come in pairs (19012 with 19013, up to
// 19018 with 19019); a unit's gate is the one stored with its partner. The
// list lives for the process and belongs to the rule set shared with the
// server; main thread only.
#pragma once

#include <cstdint>

inline constexpr int SIEGE_WARP_SLOT_COUNT = 10;

struct SiegeWarpSlot {
  int32_t iWarpObjId;
  int32_t iUnitId;
};

struct SiegeWarpList {
  SiegeWarpSlot aSlots[SIEGE_WARP_SLOT_COUNT];
  int32_t iCount;
};

extern SiegeWarpList g_siegeWarpList;

// Every slot free, count 0.
void ClearSiegeWarpList();
// Stores the pair in the first free slot and counts it: 1. With every slot
// in use it logs "AddSiegeWarpToList Error" and stores nothing: 0.
int AddSiegeWarpToList(int warpObjId, int unitId);
// Frees the slot in use that holds the object id and counts it off: 1.
// Logs "RemoveWarpFromList Error" when no slot holds it: 0.
int RemoveWarpFromList(int warpObjId);
// The warp object id stored with the partner of the siege unit; 0 when the
// id is no siege unit or no slot holds its partner.
int FindSiegeWarpForUnit(int unitId);
