/*
 * Defines the shared unit values with their initial state and ties the listed-structure hook to
 * the instance manager's frame lists. The hook stays null until InstallListedStructureHooks runs,
 * so start-up has to call it before units can get an answer from the real list.
 */
#include "Share/unit/unit_globals.h"

#include "objects/elapsed_clock.h"
#include "objects/inst_mgr.h"

int32_t g_aiMarkedUnitIds[MARKED_UNIT_ID_COUNT] = {};
std::atomic<int> g_iTeamEventPhase{0};
int32_t g_aiTaxRate[TAX_RATE_COUNT] = {};
int g_iUnitSideCounter = 0;
BCVoUnitDef* g_pUnitHPReferenceDef = nullptr;
ListedStructureHooks g_listedStructureHooks;

uint64_t GetMillisecondClock64() { return ElapsedClock(); }

namespace {
int CountedStructureListed(int serverId) { return g_bcInstMgr.GetFrameLists().HoldsCountedStructure(serverId); }
}  // namespace

void InstallListedStructureHooks() { g_listedStructureHooks.pfnCountedIdListed = CountedStructureListed; }
