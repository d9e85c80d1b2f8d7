// The local player's name as the world knows it: a copy of the name of the
// player's unit, kept by the unit's name setter. Main thread only.
#pragma once

inline constexpr int PLAYER_NAME_SIZE = 17;  // 16 bytes and the zero

extern char g_szPlayerName[PLAYER_NAME_SIZE];
