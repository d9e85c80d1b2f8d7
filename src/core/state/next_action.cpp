/*
 * Records which transition the main loops should make next, together with its arguments. Each
 * Request function puts the target zone and any extra values into globals and sets the matching
 * action code; a later request replaces the zone and code of an earlier one. The in-game menu
 * setters raise a flag and leave the action code alone.
 */
#include "core/state/next_action.h"

#include <atomic>
#include <cstring>

#include "core/state/app_globals.h"

int g_iNextZone = 0;
char g_szPendingZoneName[PENDING_ZONE_NAME_SIZE] = {};
int32_t g_iEnterAtA = 0, g_iEnterAtB = 0, g_iEnterAtC = 0, g_iEnterAtD = 0;
int32_t g_iEnterValue = 0;
int g_bInGameMenuContinueA = 0;
int g_bInGameMenuContinueB = 0;

namespace {
void StorePendingZoneName(const char* name) {
  // A null name is stored as an empty string, and a longer one is cut to leave room for the
  // terminator.
  size_t n = name ? strnlen(name, PENDING_ZONE_NAME_SIZE - 1) : 0;
  if (n) std::memcpy(g_szPendingZoneName, name, n);
  g_szPendingZoneName[n] = 0;
}
}  // namespace

int GetNextAction() { return std::atomic_ref<int>(g_iNextAction).load(); }

void SetNextAction(int action) { std::atomic_ref<int>(g_iNextAction).store(action); }

int IsZoneToZoneAction(int action) { return action == NEXT_ACTION_CHANGE_ZONE || (action >= 6 && action <= 13); }

void RequestZoneChange(int zone) {
  g_iNextZone = zone;
  SetNextAction(NEXT_ACTION_CHANGE_ZONE);
}

void RequestZoneEnterByName(int zone, const char* name) {
  g_iNextZone = zone;
  SetNextAction(NEXT_ACTION_ENTER_BY_NAME);
  StorePendingZoneName(name);
}

void RequestZoneEnterByName2(int zone, const char* name) {
  g_iNextZone = zone;
  SetNextAction(NEXT_ACTION_ENTER_BY_NAME2);
  StorePendingZoneName(name);
}

void RequestZoneEnterAtPosition(int zone, int32_t a, int32_t b, int32_t c, int32_t d) {
  g_iNextZone = zone;
  g_iEnterAtA = a;
  g_iEnterAtB = b;
  g_iEnterAtC = c;
  g_iEnterAtD = d;
  // Set after the zone and position, so a thread that reads this action through GetNextAction also
  // sees the values stored before it.
  SetNextAction(NEXT_ACTION_ENTER_AT);
}

void RequestZoneEnterWithValue(int zone, int32_t value, int32_t, int32_t) {
  g_iNextZone = zone;
  g_iEnterValue = value;
  SetNextAction(NEXT_ACTION_ENTER_WITH_VALUE);
}

void RequestServerMove(int zone) {
  g_iNextZone = zone;
  SetNextAction(NEXT_ACTION_SERVER_MOVE);
}

void SetInGameMenuFlagA(int zone) {
  g_bInGameMenuContinueA = 1;
  g_iNextZone = zone;
}

void SetInGameMenuFlagB(int zone) {
  g_bInGameMenuContinueB = 1;
  g_iNextZone = zone;
}

void SetInGameMenuFlagAOnly() { g_bInGameMenuContinueA = 1; }
