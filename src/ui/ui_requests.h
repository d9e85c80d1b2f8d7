// The two forms in which the toolkit's boxes and menus send their requests:
// a unit action of the player's unit and a plain message with a fixed body,
// and the 17-byte name field both forms carry.
#pragma once

#include <cstdint>

#include "rules/player_unit_action.h"

inline constexpr int REQUEST_NAME_FIELD_SIZE = 17;  // 16 bytes and the NUL

// Unit actions of the player's unit go through the one sender,
// SendPlayerUnitAction (rules/player_unit_action.h).
// A message with the given body (none for size 0) on the game connection:
// 1 when it left, 0 when the body does not fit a packet or the connection
// refused it.
int SendRequestBody(uint16_t msgId, const void* body, int size);
// Writes name into a 17-byte field: at most 16 bytes cut on a character
// boundary, the rest zero (a null name gives an empty field).
void PutNameField(void* field, const char* name);
