// The five NPC-dialog actions of the in-game menu's choice dialog (mode 1):
// the three ways back to town, the leave request and the zone exit. Each has
// the button-callback form of the NPC action table and answers 1.
#pragma once

#include <cstdint>

class BCButton;

// A return command is sent at most once in this many milliseconds.
inline constexpr uint32_t IN_GAME_CHOICE_RESEND_MS = 1000;
inline constexpr int IN_GAME_CHOICE_FEE_LEVEL = 60;
inline constexpr int IN_GAME_CHOICE_TICKET_ITEM = 47700;

// Unit command 3002 to (-1, -1, -1).
int32_t NpcActionReturn24(intptr_t, intptr_t, BCButton*);
// Above level 60 the player pays the level fee: too little money refuses.
int32_t NpcActionReturnPaid25(intptr_t, intptr_t, BCButton*);
// Needs item 47700 in the main or the second bag.
int32_t NpcActionReturnTicket26(intptr_t, intptr_t, BCButton*);
// A yes/no box; yes sends unit command 3009.
int32_t NpcActionLeave57(intptr_t, intptr_t, BCButton*);
// Unit command 8020 with param2 -1.
int32_t NpcActionExit86(intptr_t, intptr_t, BCButton*);

// The send times of actions 24, 25 and 26 (0 before the first send).
extern uint32_t g_adwChoiceSendTime[3];
