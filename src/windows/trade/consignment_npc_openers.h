// The two NPC dialog actions of the consignment market: the player's own
// listings (window 78) and the market (window 79), each closing the dialog.
//
// PLACEHOLDER until the consignment windows land: each answers 0 without
// the player's unit; otherwise it reports its call with the NPC id
// (core/util/placeholder_hooks.h) and answers 1.
#pragma once

#include <cstdint>

class BCButton;

int32_t NpcOpenMyConsignmentPanel(intptr_t npcId, intptr_t parameter, BCButton* button);     // 96
int32_t NpcOpenTradeConsignmentPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 97
