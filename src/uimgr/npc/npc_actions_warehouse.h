// The NPC dialog's warehouse actions, in the button-callback form of the
// NPC action table (NPC id, the line's parameter, the line's button): the
// dialog hidden, the warehouse opened with the parameter, the inventory
// deactivated. Each answers 0 without the player's unit, else 1.
#pragma once

#include <cstdint>

class BCButton;

// Kind 5: outside zone 28 only.
int32_t NpcActionChango(intptr_t npcId, intptr_t parameter, BCButton* button);
// Kind 73: in zone 28 only, the paid opening.
int32_t NpcActionChangoZone28(intptr_t npcId, intptr_t parameter, BCButton* button);
