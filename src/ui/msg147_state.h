// The 16 bytes of state that server message 147 leaves for the UI.
//
// PLACEHOLDER until the UI toolkit lands: the state and its clearing only.
#pragma once

#include <cstdint>

extern uint8_t g_abyMsg147State[16];

// Zeroes the state (each zone entry).
void ClearMsg147State();
