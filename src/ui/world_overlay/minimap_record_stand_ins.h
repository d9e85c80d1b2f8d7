// PLACEHOLDER until the social records carry them: the party quest points
// of the other members (target definition and position) for the big map.
// The calls report themselves (core/util/placeholder_hooks.h) and answer
// "none".
#pragma once

#include "ui/world_overlay/minimap_records.h"

struct MinimapQuestPoint {
  float fX = 0.0f, fZ = 0.0f;
  int iTargetDefId = 0;
  char szMember[MINIMAP_NAME_SIZE] = {};
};

// The quest points of the other members.
int GetPartyQuestPointCount();
int GetPartyQuestPoint(int index, MinimapQuestPoint* out);
