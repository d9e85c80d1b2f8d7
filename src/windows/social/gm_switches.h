// The game master's switches that the chat commands turn on and the play
// control reads: the key mode and the power-user mode.
#pragma once

#include <cstdint>

extern int32_t g_bGmMode;
extern int32_t g_bGmPowerUser;
// "//gm_jewel": read by the cash trade window.
extern int32_t g_bJewelEnabled;
// "//day_...": the forced time of day (0 the server's, 1 noon, 2 night,
// 3 midnight, 4 afternoon).
extern int32_t g_iForcedDayTime;
