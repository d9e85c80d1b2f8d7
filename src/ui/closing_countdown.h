// When the closing count-down of the play session started (timeGetTime).
// The frame loop writes it as it starts the count-down; the count-down
// message box reads it to show the seconds left. Main thread only.
#pragma once

#include <cstdint>

extern uint32_t g_dwClosingCountdownStart;
