#include "rules/play_control_steps.h"

#include <cstring>

PlayControlStepCalls g_playControlStepCalls;
uint8_t g_abyInputStateFlags[32];
uint8_t g_abyKeyRepeatFlags[16];

int AutoWalkStep() {
  ++g_playControlStepCalls.autoWalk;
  return 0;
}
void AutoWalkFollowStep() { ++g_playControlStepCalls.autoWalkFollow; }
void UpdateKeyboardMove() { ++g_playControlStepCalls.keyboardMove; }
void UpdateMouseHoldMove() { ++g_playControlStepCalls.mouseHoldMove; }
int GetCursorKind() {
  ++g_playControlStepCalls.cursorKind;
  return CURSOR_ROW_DEFAULT;
}
void ClearInputStateFlags() { std::memset(g_abyInputStateFlags, 0, sizeof g_abyInputStateFlags); }
void ClearKeyRepeatFlags() { std::memset(g_abyKeyRepeatFlags, 0, sizeof g_abyKeyRepeatFlags); }
