// The unit action that carries a warehouse password: the password text
// takes the 12 bytes from offset 25 of the command, where the three floats
// stand, as the server expects it in clear. It is never logged, and no copy
// of it outlives the send.
#pragma once

#include <cstdint>

// The password field: at most 11 bytes and the zero, whatever the input
// box allowed; a longer text is cut on a character boundary.
inline constexpr int UNIT_CMD_PASSWORD_OFFSET = 25;
inline constexpr int UNIT_CMD_PASSWORD_FIELD = 12;

// Sends the player's unit action with the password in its field; 1 when it
// was handed to the connection, 0 without a player unit.
int SendPasswordUnitAction(uint32_t code, uint32_t param1, uint32_t param2, const char* password);
