/*
 * Compares a third of the client tick with the target, then holds, catches up at once or waits out
 * a period.
 */
#include "app/tick_pacer.h"

#include "core/state/app_globals.h"
#include "platform/system/clock.h"

uint32_t g_dwLastTickTime = 0;

int TickPacer(uint32_t target) {
  if (target == 0) target = g_iServerTick;
  if (!g_bTickUnbounded && uint64_t(g_iClientTick) >= 3ull * target + TICK_AHEAD_LIMIT) return TICK_NONE;

  uint32_t now = timeGetTime();
  uint32_t c = g_iClientTick / 3;
  int64_t d = int64_t(c) - int64_t(target);
  uint32_t period = d >= 5 ? 37u : d >= 2 ? 33u : 29u;

  if (uint64_t(target) > uint64_t(c) + 4) {
    ++g_iClientTick;
    g_dwLastTickTime = now;
    return TICK_CATCH_UP;
  }

  uint32_t elapsed = now - g_dwLastTickTime;
  if (elapsed < period) return TICK_NONE;
  ++g_iClientTick;
  // At 33 ms, 40 elapsed carries 7 over; after two periods or more, the time is set back to leave
  // another tick due.
  if (elapsed / period == 1)
    g_dwLastTickTime += period;
  else
    g_dwLastTickTime = now - (now % period) - period;
  return TICK_RAN;
}
