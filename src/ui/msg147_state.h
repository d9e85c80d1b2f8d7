// The 16 bytes of state that server message 147 leaves for the UI, zeroed
// at each zone entry. The answer itself shows its text through the item
// answers' table; nothing else reads the state.
#pragma once

#include <cstdint>

extern uint8_t g_abyMsg147State[16];

// Zeroes the state (each zone entry).
void ClearMsg147State();
