// PLACEHOLDER: see minimap_record_stand_ins.h.
#include "ui/world_overlay/minimap_record_stand_ins.h"

#include "core/util/placeholder_hooks.h"

int IsPartyMemberUnit(BCVoUnit*) {
  NotePlaceholderCall("IsPartyMemberUnit");
  return 0;
}
int GetPartyMapPointCount() {
  NotePlaceholderCall("GetPartyMapPointCount");
  return 0;
}
int GetPartyMapPoint(int index, MinimapPartyPoint*) {
  NotePlaceholderCall("GetPartyMapPoint", index);
  return 0;
}
int GetPartyQuestPointCount() {
  NotePlaceholderCall("GetPartyQuestPointCount");
  return 0;
}
int GetPartyQuestPoint(int index, MinimapQuestPoint*) {
  NotePlaceholderCall("GetPartyQuestPoint", index);
  return 0;
}
int GetZoneEventPoint(int* tileX, int* tileZ) {
  NotePlaceholderCall("GetZoneEventPoint");
  *tileX = *tileZ = -1;
  return 0;
}
int GetDungeonStage(int* state, int* stage) {
  NotePlaceholderCall("GetDungeonStage");
  *state = *stage = 0;
  return 0;
}
int GetDuelMatchPoint(float*, float*) {
  NotePlaceholderCall("GetDuelMatchPoint");
  return 0;
}
