#include "rules/play_control_steps.h"

#include "core/util/placeholder_hooks.h"
#include "rules/server_event_banners.h"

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
void ClearInputStateFlags() { ClearServerEventBanners107(); }
void ClearKeyRepeatFlags() { ClearServerEventBanner112(); }
