// The level-bracket entry check of the event entry item: which open bracket
// of the level-band battle takes the player's level, and whether that
// side's bracket is full for the chosen server's group. Main thread.
#pragma once

#include "uimgr/messages/event_tables.h"

// A side's bracket counts this many entries of a server group when full.
inline constexpr int LEVEL_BRACKET_FULL_COUNT = 20;

// The pure forms over a battle record and the player's level (below 0: no
// player unit) or the server group.
int FindLevelBracketOf(const LevelBandEventState& band, int level, int* outSide, int* outBracket);
bool IsLevelBracketFullOf(const LevelBandEventState& band, int side, int group);

// Both outputs start at 0. 1 with the side and the bracket when an open
// bracket of its own side (even brackets side 0, odd side 1) holds the
// player's level; 0 without a player unit or such a bracket.
int FindLevelBracket(int* outSide, int* outBracket);
// True when no server row is chosen (or the chosen row is not in the list)
// or the side's count for the row's server group is at least 20; false for
// a group outside 0..255 or a side outside 0..1 (with a row chosen).
bool IsLevelBracketFull(int side);
