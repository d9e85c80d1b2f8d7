// Process-wide values that belong with the units: the marked units of the
// zone-26 event, the team event's phase and the shop tax rates the server
// sets, the side numbers of player units, the millisecond clock the persistent
// data's deadlines run on, and the hook through which a unit asks whether
// the server still lists a special structure.
#pragma once

#include <atomic>
#include <cstdint>

class BCVoUnitDef;

inline constexpr int MARKED_UNIT_ID_COUNT = 3;
inline constexpr int TAX_RATE_COUNT = 3;

// Server ids of the units the zone-26 event marks (always shown).
extern int32_t g_aiMarkedUnitIds[MARKED_UNIT_ID_COUNT];
// The team event's phase, 0 to 4: the kind of message 112's running event,
// 0 once it ends. The connection's worker writes it, the units read it.
extern std::atomic<int> g_iTeamEventPhase;
// Three signed percents added to shop prices.
extern int32_t g_aiTaxRate[TAX_RATE_COUNT];
// Fresh side numbers for player units: pre-incremented, the first is 1.
extern int g_iUnitSideCounter;

// The definition whose HP a unit definition with flag 1 is measured
// against (the gap the unit keeps); none until start-up sets it.
extern BCVoUnitDef* g_pUnitHPReferenceDef;

// A 64-bit millisecond count that grows by the timeGetTime difference since
// the previous call (so it does not wrap with the 32-bit clock): the
// objects' ElapsedClock.
uint64_t GetMillisecondClock64();

// Whether the world renderer's counted id list still holds a unit of 19089
// to 19092 (1 when listed). The castle structures and the 19032 units are
// asked of their own lists (objects/castle_structure_block.h). Start-up
// installs the registry's fixed-unit list of the last unit pass; without an
// installed hook such a unit counts as listed.
struct ListedStructureHooks {
  int (*pfnCountedIdListed)(int serverId) = nullptr;
};
extern ListedStructureHooks g_listedStructureHooks;
void InstallListedStructureHooks();
