/*
 * Defines the process-wide values as they stand before start-up: no zone active, no pending
 * action, both ticks 0.
 */
#include "core/state/app_globals.h"

#include "core/state/client_version.h"

int g_iNationCode = 0;
int g_bPackedMode = 0;
const char* g_pszClientVersion = ORUN_CLIENT_VERSION;
uint32_t g_iClientTick = 0;
uint32_t g_iServerTick = 0;
int g_iNextAction = 0;
std::atomic<int> g_bZoneActive{0};
int g_bTickUnbounded = 0;
int g_bFrontEndActive = 0;
