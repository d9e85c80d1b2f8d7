// The three small orders the server gives the running zone: the countdown
// banner (message 40) and the two forced returns to the login screen
// (messages 47 and 62). The connection's worker sets them, the frame loop
// and the world frame read them, and zone entry clears them; hence atomics.
#pragma once

#include <atomic>
#include <cstdint>

// Server message 40 sets both; while the flag is set the frame blinks the
// countdown banner. The worker stores the value first and then the flag
// with release, so a reader that loads the flag set with acquire sees that
// value.
extern std::atomic<int> g_bServerCountdown;
extern std::atomic<uint32_t> g_iServerCountdown;
// Raised by the server's forced-logout messages 47 and 62; while either is
// set the in-game menu is held on its logout notice.
extern std::atomic<int> g_bLogoutNotice1;
extern std::atomic<int> g_bLogoutNotice2;
