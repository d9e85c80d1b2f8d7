// The NPC dialog actions that belong to the UI manager: the shops, the
// warehouse, the crafting and creature windows, the guild questions and
// requests, the quest acceptance and the dialog's own pages. Each has the
// button-callback form of the NPC action table: (NPC id, the line's
// parameter, the line's button).
//
// PLACEHOLDER until the UI manager's NPC actions land: each answers 0
// without the player's unit; otherwise it reports its call with the NPC id
// (core/util/placeholder_hooks.h), then with the parameter under its name
// followed by ".param", and answers 1.
#pragma once

#include <cstdint>

class BCButton;
int32_t NpcAskSohwansuKeeper(intptr_t npcId, intptr_t parameter, BCButton* button);     // 8
int32_t NpcAskBreakGuild(intptr_t npcId, intptr_t parameter, BCButton* button);         // 14
int32_t NpcAskLeaveGuild(intptr_t npcId, intptr_t parameter, BCButton* button);         // 15
int32_t RequestGuildInfo(intptr_t npcId, intptr_t parameter, BCButton* button);         // 16
int32_t NpcAsk449(intptr_t npcId, intptr_t parameter, BCButton* button);                // 29
int32_t NpcCompanionAction12000(intptr_t npcId, intptr_t parameter, BCButton* button);  // 45
int32_t NpcCompanionAction14000(intptr_t npcId, intptr_t parameter, BCButton* button);  // 46
int32_t NpcAsk615(intptr_t npcId, intptr_t parameter, BCButton* button);                // 50
int32_t NpcAsk672(intptr_t npcId, intptr_t parameter, BCButton* button);                // 56
int32_t NpcAsk837(intptr_t npcId, intptr_t parameter, BCButton* button);                // 90
