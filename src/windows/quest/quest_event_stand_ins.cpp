#include "windows/quest/quest_event_stand_ins.h"

#include "core/util/placeholder_hooks.h"
#include "platform/system/little_endian.h"
#include "windows/social/rank_list_panels.h"

// The hall-of-fame list is built: its ready flag goes up; another window in
// the slot only reports the call.
void MarkHallOfFameReceived(BCPanel* panel) {
  NotePlaceholderCall("BCHallOfFameListPanel::MarkReceived");
  MarkHallOfFameReady(panel);
}
