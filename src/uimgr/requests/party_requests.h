// Requests that name other players (the party record's family).
#pragma once

inline constexpr int NAME_REPLY_BODY_SIZE = 42;

// Message 167 with a 42-byte body: 8 zero bytes, the player's own name and
// `name`, each in a 17-byte field (16 bytes cut on a character boundary and
// the rest zero). 1 when sent; 0 without a player unit.
int SendNameReply(const char* name);
