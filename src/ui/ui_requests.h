// The two forms in which the toolkit's boxes and menus send their requests:
// a unit action of the player's unit and a plain message with a fixed body,
// and the 17-byte name field both forms carry.
#pragma once

#include <cstdint>

inline constexpr int REQUEST_NAME_FIELD_SIZE = 17;  // 16 bytes and the NUL

// A unit action of the player's unit at the latest server tick (the other
// fields zero): 1 when it left, 0 without a player unit or when refused.
int SendPlayerUnitAction(uint32_t code, uint32_t param1 = 0, uint32_t param2 = 0, uint32_t param3 = 0);
// A message with the given body on the game connection: 1 when it left.
int SendRequestBody(uint16_t msgId, const void* body, int size);
// Writes name into a 17-byte field: at most 16 bytes cut on a character
// boundary, the rest zero (a null name gives an empty field).
void PutNameField(uint8_t* field, const char* name);
