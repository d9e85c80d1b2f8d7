#include "windows/quest/quest_event_stand_ins.h"

#include "core/util/placeholder_hooks.h"
#include "platform/system/little_endian.h"

void ShowGambleResult(BCPanel*, int a, int c, const uint8_t* record, int e) {
  NotePlaceholderCall("BCGameGamblePanel::OnResult", a);
  NotePlaceholderCall("BCGameGamblePanel::OnResult.c", c);
  NotePlaceholderCall("BCGameGamblePanel::OnResult.record", int32_t(LoadU32(record)));
  NotePlaceholderCall("BCGameGamblePanel::OnResult.e", e);
}
void MarkHallOfFameReceived(BCPanel*) { NotePlaceholderCall("BCHallOfFameListPanel::MarkReceived"); }
