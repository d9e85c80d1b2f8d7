#include "rules/play_control_steps.h"

#include <cstring>

#include "core/util/placeholder_hooks.h"

uint8_t g_abyInputStateFlags[32];
uint8_t g_abyKeyRepeatFlags[16];

int AutoWalkStep() {
  NotePlaceholderCall("AutoWalkStep");
  return 0;
}
void AutoWalkFollowStep() { NotePlaceholderCall("AutoWalkFollowStep"); }
void UpdateKeyboardMove() { NotePlaceholderCall("UpdateKeyboardMove"); }
void UpdateMouseHoldMove() { NotePlaceholderCall("UpdateMouseHoldMove"); }
int GetCursorKind() {
  NotePlaceholderCall("GetCursorKind");
  return CURSOR_ROW_DEFAULT;
}
void ClearInputStateFlags() { std::memset(g_abyInputStateFlags, 0, sizeof g_abyInputStateFlags); }
void ClearKeyRepeatFlags() { std::memset(g_abyKeyRepeatFlags, 0, sizeof g_abyKeyRepeatFlags); }
