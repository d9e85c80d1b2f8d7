// Events for handing a signal between threads: auto-reset (one waiter is
// released and the event clears) or manual-reset (stays set until reset).
// Waits take a time-out in milliseconds; with the fake clock of clock.h a
// wait that would time out advances the fake time instead of blocking.
#pragma once

#include <cstdint>

inline constexpr uint32_t INFINITE = 0xFFFFFFFFu;
enum : uint32_t { WAIT_OBJECT_0 = 0, WAIT_TIMEOUT = 258, WAIT_FAILED = 0xFFFFFFFFu };

struct PlatEvent;

PlatEvent* PlatCreateEvent(int manualReset, int initialState);
void PlatCloseEvent(PlatEvent* event);
int PlatSetEvent(PlatEvent* event);
int PlatResetEvent(PlatEvent* event);
// WAIT_OBJECT_0 once the event is set (an auto-reset event clears again),
// WAIT_TIMEOUT after timeoutMs (INFINITE: never), WAIT_FAILED for null.
uint32_t PlatWaitForEvent(PlatEvent* event, uint32_t timeoutMs);
