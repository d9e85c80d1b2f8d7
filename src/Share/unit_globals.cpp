/*
 * Defines the shared unit state and a running millisecond clock.
 */
#include "Share/unit_globals.h"

#include "platform/system/clock.h"

int32_t g_aiMarkedUnitIds[MARKED_UNIT_ID_COUNT] = {};
std::atomic<int> g_iTeamEventPhase{0};
int32_t g_aiTaxRate[TAX_RATE_COUNT] = {};
int g_iUnitSideCounter = 0;
BCVoUnitDef* g_pUnitHPReferenceDef = nullptr;
ListedStructureHooks g_listedStructureHooks;
UnitPortalHooks g_unitPortalHooks;

// Counts from the first call. Unsigned differences survive the 32-bit wrap: from 0xFFFFFFF0 to
// 0x10 adds 32.
uint64_t GetMillisecondClock64() {
  static uint64_t s_total = 0;
  static uint32_t s_last = timeGetTime();
  const uint32_t now = timeGetTime();
  s_total += uint32_t(now - s_last);
  s_last = now;
  return s_total;
}
