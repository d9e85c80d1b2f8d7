// Starts SDL's video for the process, on the display the environment names.
// SDL quietly falls back to its off-screen driver when no display opens, and
// the program would then run with a window nobody sees: here a display that
// does not open is an error, as is a start with no display named at all. A
// driver named in SDL_VIDEODRIVER (the tests' dummy driver) is taken as asked.
#pragma once

// Answers 1 when video runs (already, or started now). On 0, SDL_GetError()
// says why. An X display that refuses a connection for a moment (its queue
// of connections full: the connect fails with EAGAIN) is asked again for up
// to about two seconds.
int PlatInitVideo();
