// The play control's timed steps that the frame loop runs (the cursor kind
// every 100 ms, the hold-to-move every 100 ms outside nation 0, the walk
// steps every 500 ms, the keyboard movement every 23 ms or, with the
// keyboard-move option, every 100 ms), and the two clears every zone start
// runs. Main thread only.
#pragma once

#include <cstdint>

// Cursor rows.
enum CursorRow : int {
  CURSOR_ROW_DEFAULT = 0,
  CURSOR_ROW_ATTACK = 1,
  CURSOR_ROW_TALK = 2,
  CURSOR_ROW_PICK = 3,
  CURSOR_ROW_REPAIR = 4,
  CURSOR_ROW_CREATURE_REPAIR = 5,
  CURSOR_ROW_ITEM_TARGET = 6,
  CURSOR_ROW_ITEM_TARGET_B = 7,
  CURSOR_ROW_FISHING = 8,
  CURSOR_ROW_ITEM_KIND_TARGET = 9,
  CURSOR_ROW_SPECIAL_TOOL = 10,
  CURSOR_ROW_SKILL_TARGET = 11,
};

inline constexpr uint32_t HOLD_MOVE_DELAY_MS = 500;

// One step of the player's walk to its target: 1 when a move request left,
// else 0 (and the walk ends).
int AutoWalkStep();
// One step of each active follow slot; 1.
int AutoWalkFollowStep();
// Movement from W, A, S, D with the keyboard-move option (else camera zoom
// and turn), and the arrow keys' camera zoom and turn.
void UpdateKeyboardMove();
// Move requests towards the cursor while the left button is held.
void UpdateMouseHoldMove();
// The cursor row for what the mouse hovers.
int GetCursorKind();
// The keyboard camera factor of the option value 0 to 4: 1.0, 0.8, 0.6,
// 0.4, 0.2 (any other value 1.0).
float KeyboardCameraFactor(int option);
// Clear the server event banners: those of message 107, and that of
// message 112 with the team event's phase.
void ClearInputStateFlags();
void ClearKeyRepeatFlags();
