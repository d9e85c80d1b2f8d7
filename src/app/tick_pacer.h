// Paces the client's simulation ticks against the server's: three client
// ticks per server tick, with a period of 29, 33 or 37 ms chosen so the
// client stays two to four server ticks ahead of the newest queued update,
// and catch-up ticks when it falls behind.
#pragma once

#include <cstdint>

#include "core/state/app_globals.h"  // g_bTickUnbounded

// Time (timeGetTime) charged to the last tick; 0 at zone load.
extern uint32_t g_dwLastTickTime;

enum : int {
  TICK_NONE = 0,
  TICK_RAN = 1,
  TICK_CATCH_UP = 2,
};

inline constexpr uint32_t TICK_AHEAD_LIMIT = 47;

// Answers TICK_NONE, TICK_RAN or TICK_CATCH_UP; advances g_iClientTick by
// one on the last two. A target of 0 means g_iServerTick.
int TickPacer(uint32_t targetServerTick);
