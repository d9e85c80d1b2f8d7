// The play control's timed steps that the frame loop runs, and the two
// clears every zone start runs.
//
// PLACEHOLDER until the play control lands: the steps only report their
// calls (core/util/placeholder_hooks.h) and GetCursorKind answers the
// default row. The two clears are whole.
#pragma once

#include <cstdint>

inline constexpr int CURSOR_ROW_DEFAULT = 0;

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
// Clear the server event banners: those of message 107, and that of
// message 112 with the team event's phase.
void ClearInputStateFlags();
void ClearKeyRepeatFlags();
