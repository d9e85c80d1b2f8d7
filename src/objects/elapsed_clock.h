// Two 64-bit millisecond clocks: each adds the timeGetTime difference since
// its previous call to a running total, so they do not wrap with the 32-bit
// timer. ElapsedClock is the main thread's (the units' deadlines run on
// it); ElapsedClockLocked keeps counters of its own under a lock for any
// thread.
#pragma once

#include <cstdint>

uint64_t ElapsedClock();
uint64_t ElapsedClockLocked();
