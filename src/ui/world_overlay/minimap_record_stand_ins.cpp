// PLACEHOLDER: see minimap_record_stand_ins.h (the party quest points).
#include "ui/world_overlay/minimap_record_stand_ins.h"

#include "core/util/placeholder_hooks.h"

int GetPartyQuestPointCount() {
  NotePlaceholderCall("GetPartyQuestPointCount");
  return 0;
}
int GetPartyQuestPoint(int index, MinimapQuestPoint*) {
  NotePlaceholderCall("GetPartyQuestPoint", index);
  return 0;
}
