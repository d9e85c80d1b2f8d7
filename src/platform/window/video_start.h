// Starts SDL's video for the process, on the display the environment names.
// SDL quietly falls back to its off-screen driver when no display opens, and
// the program would then run with a window nobody sees: here a display that
// does not open is an error, as is a start with no display named at all. A
// driver named in SDL_VIDEODRIVER (the tests' dummy driver) is taken as asked.
#pragma once

#include <cstdint>

// How long an X display that refuses connections is asked again: a loaded
// machine's X server can leave its queue of connections full for seconds.
inline constexpr uint32_t PLAT_DISPLAY_WAIT_MS = 15000;

// Answers 1 when video runs (already, or started now). On 0, SDL_GetError()
// says why. An X display that refuses a connection for a moment (its queue
// of connections full: the connect fails with EAGAIN) is asked again for up
// to PLAT_DISPLAY_WAIT_MS.
int PlatInitVideo();
// The same, asking the display again for up to displayWaitMs.
int PlatInitVideoWithin(uint32_t displayWaitMs);
