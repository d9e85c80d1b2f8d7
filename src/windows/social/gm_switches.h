// The game master's switches that the chat commands turn on and the play
// control reads: the key mode and the power-user mode.
#pragma once

#include <cstdint>

extern int32_t g_bGmMode;
extern int32_t g_bGmPowerUser;
