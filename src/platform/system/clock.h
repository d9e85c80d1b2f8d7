// Time for the whole client: milliseconds since an arbitrary start, 32 bits,
// wrapping as the Windows timer does. Tests replace the source with a fake
// clock through the one seam below.
#pragma once

#include <cstdint>

uint32_t timeGetTime();
// Sleeps the calling thread; with a fake clock installed, advances it instead.
void Sleep(uint32_t ms);

// Test seam: while a fake clock is set, timeGetTime answers its value and
// Sleep adds to it.
void PlatSetFakeClock(uint32_t nowMs);
void PlatAdvanceFakeClock(uint32_t ms);
void PlatClearFakeClock();
int PlatIsFakeClock();
