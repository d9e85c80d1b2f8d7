#include "windows/quest/quest_event_results.h"

#include "windows/social/rank_list_panels.h"

// The hall-of-fame list's ready flag goes up; another window in the slot
// is left as it is.
void MarkHallOfFameReceived(BCPanel* panel) { MarkHallOfFameReady(panel); }
