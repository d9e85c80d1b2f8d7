/*
 * Works on one fixed global array, searched front to back, in which the object id alone tells
 * whether a slot is free. Adding and removing change a slot and the count together, and the
 * partner lookup answers from the unit ids stored when the gates were added.
 */
#include "rules/siege_warp_list.h"

#include "core/files/error_log.h"
#include "rules/tables/unit_id_family.h"

namespace {
constexpr int32_t kFreeObjId = -1;
}  // namespace

SiegeWarpList g_siegeWarpList = {
    {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}},
    0,
};

void ClearSiegeWarpList() {
  for (SiegeWarpSlot& slot : g_siegeWarpList.aSlots) slot = {kFreeObjId, 0};
  g_siegeWarpList.iCount = 0;
}

int AddSiegeWarpToList(int warpObjId, int unitId) {
  for (SiegeWarpSlot& slot : g_siegeWarpList.aSlots) {
    if (slot.iWarpObjId != kFreeObjId) continue;
    slot = {warpObjId, unitId};
    ++g_siegeWarpList.iCount;
    return 1;
  }
  WriteErrorLog("AddSiegeWarpToList Error");
  return 0;
}

// The shared source also traces the removal on the debug console, which
// the client never opens.
int RemoveWarpFromList(int warpObjId) {
  for (SiegeWarpSlot& slot : g_siegeWarpList.aSlots) {
    // The free test keeps a call with -1 from matching a free slot and counting down for nothing.
    if (slot.iWarpObjId == kFreeObjId || slot.iWarpObjId != warpObjId) continue;
    slot = {kFreeObjId, 0};
    --g_siegeWarpList.iCount;
    return 1;
  }
  WriteErrorLog("RemoveWarpFromList Error");
  return 0;
}

int FindSiegeWarpForUnit(int unitId) {
  int partner = GetSiegeWarpPartnerId(unitId);
  // Without this return, a used slot stored with unit id 0 would match.
  if (partner == 0) return 0;
  for (const SiegeWarpSlot& slot : g_siegeWarpList.aSlots)
    if (slot.iWarpObjId != kFreeObjId && slot.iUnitId == partner) return slot.iWarpObjId;
  return 0;
}
