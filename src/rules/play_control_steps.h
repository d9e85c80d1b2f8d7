// The play control's timed steps and held-key state that the frame loop
// and the zone load use.
//
// PLACEHOLDER until the play control lands: the steps only report their
// calls (core/util/placeholder_hooks.h) and GetCursorKind answers the
// default row; the held-key state is kept so the zone load can clear it.
#pragma once

#include <cstdint>

inline constexpr int CURSOR_ROW_DEFAULT = 0;

// Held keys (32 bytes) and key repeats (16 bytes) of the play screen.
extern uint8_t g_abyInputStateFlags[32];
extern uint8_t g_abyKeyRepeatFlags[16];

// One step of walking to the chosen target; 0 when no walk is pending.
int AutoWalkStep();
// One step of following each followed unit.
void AutoWalkFollowStep();
// Movement and turning from the movement keys.
void UpdateKeyboardMove();
// Move requests towards the cursor while the left button is held.
void UpdateMouseHoldMove();
// The cursor row for what the mouse hovers.
int GetCursorKind();
void ClearInputStateFlags();
void ClearKeyRepeatFlags();
