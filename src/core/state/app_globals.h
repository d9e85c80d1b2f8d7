// Process-wide values that start-up sets and the whole client reads.
#pragma once

#include <atomic>
#include <cstdint>

// The market edition, 0 to 4 (0: the Korean edition). Start-up sets it.
extern int g_iNationCode;
// Assets come from packs rather than loose files.
extern int g_bPackedMode;
// The build's version text.
extern const char* g_pszClientVersion;
// The client's simulation tick (three per server tick) and the latest
// server tick.
extern uint32_t g_iClientTick;
extern uint32_t g_iServerTick;
// The pending application transition the main loops obey (0: none).
extern int g_iNextAction;
// 1 from the end of a zone load until the frame loop is left. The network
// thread's handlers read it while the main thread sets it.
extern std::atomic<int> g_bZoneActive;
// The message handlers' gate: 1 while a zone runs.
inline int InZone() { return g_bZoneActive.load() != 0; }
// Set by the zone-leaving unit commands, cleared by the zone load: while
// set, the tick pacer lets the client run more than 47 ticks ahead.
extern int g_bTickUnbounded;
// 1 while the front-end menus run.
extern int g_bFrontEndActive;
