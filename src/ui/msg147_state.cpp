/*
 * Holds a global 16-byte buffer and zeroes it without taking a lock.
 */
#include "ui/msg147_state.h"

#include <cstring>

uint8_t g_abyMsg147State[16];

void ClearMsg147State() { std::memset(g_abyMsg147State, 0, sizeof g_abyMsg147State); }
