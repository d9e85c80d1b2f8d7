// The two NPC dialog actions of the consignment market: the player's own
// listings (window 78) and the market (window 79). Each opens its window
// through the UI manager (brought to the front when it became visible),
// then closes the NPC dialog; 0 without the player's unit.
#pragma once

#include <cstdint>

class BCButton;

int32_t NpcOpenMyConsignmentPanel(intptr_t npcId, intptr_t parameter, BCButton* button);     // 96
int32_t NpcOpenTradeConsignmentPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 97
