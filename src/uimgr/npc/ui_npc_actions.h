// The NPC dialog lines that belong to the UI manager: the dialog's own
// pages, the quest acceptance, the questions whose yes opens an input box
// or sends a request, the castle and guild requests, and the yes of the
// companion-keeper and alliance-payment questions that the window
// callbacks ask. Each has the button-callback form of the NPC action table:
// (NPC id, the line's parameter, the line's button) -> 1 when handled.
//
// Without the player's unit every entry answers 0 and shows nothing. A
// refusal shows its text in a one-button box on message box 0 and answers
// 0. A question opens message box 0 with yes and no; no closes it.
#pragma once

#include <cstdint>

class BCButton;

// What the input box 7 OK reads: 0 or 1, set by lines 37 and 38 before
// the box opens.
extern int32_t g_iInputBox7Mode;
// What the input box 9 OK reads: the item id line 58 asked about.
extern int32_t g_iPendingItemId;

// Messages and unit actions these lines send.
inline constexpr uint16_t NPC_MSG_ITEM_BATCH = 156;
inline constexpr uint16_t NPC_MSG_CASTLE_ENTRY = 230;
inline constexpr uint16_t NPC_MSG_ALLIANCE_NAME = 284;
inline constexpr uint16_t NPC_MSG_GUILD_NAME_355 = 355;
inline constexpr uint16_t NPC_MSG_SIEGE_INFO = 366;
inline constexpr uint16_t NPC_MSG_ALLIANCE_376 = 376;
inline constexpr uint16_t NPC_MSG_ARENA_RANK = 387;
inline constexpr int NPC_ALLIANCE_BODY_SIZE = 55;

int32_t NpcPostQuestEvent(intptr_t npcId, intptr_t parameter, BCButton* button);  // 18
int32_t OnQuestAccept(intptr_t npcId, intptr_t parameter, BCButton* button);      // 19
int32_t NpcAsk503(intptr_t npcId, intptr_t parameter, BCButton* button);          // 37
int32_t NpcAsk504(intptr_t npcId, intptr_t parameter, BCButton* button);          // 38
int32_t NpcAsk505(intptr_t npcId, intptr_t parameter, BCButton* button);          // 39
int32_t NpcPostEvent7(intptr_t npcId, intptr_t parameter, BCButton* button);      // 48
int32_t NpcCloseDialog(intptr_t npcId, intptr_t parameter, BCButton* button);     // 51
int32_t NpcOpenDialogPage(intptr_t npcId, intptr_t parameter, BCButton* button);  // 52
int32_t NpcAsk674(intptr_t npcId, intptr_t parameter, BCButton* button);          // 55
int32_t NpcAskItemName(intptr_t npcId, intptr_t parameter, BCButton* button);     // 58
int32_t NpcAsk829(intptr_t npcId, intptr_t parameter, BCButton* button);          // 59
int32_t NpcAsk830(intptr_t npcId, intptr_t parameter, BCButton* button);          // 60
int32_t NpcAsk847(intptr_t npcId, intptr_t parameter, BCButton* button);          // 62
int32_t NpcAsk852(intptr_t npcId, intptr_t parameter, BCButton* button);          // 63
int32_t NpcAsk854(intptr_t npcId, intptr_t parameter, BCButton* button);          // 64
int32_t NpcAsk1188(intptr_t npcId, intptr_t parameter, BCButton* button);         // 66
int32_t NpcAsk950(intptr_t npcId, intptr_t parameter, BCButton* button);          // 67
int32_t NpcOpenInputBoxA(intptr_t npcId, intptr_t parameter, BCButton* button);   // 70
int32_t NpcRequest8019(intptr_t npcId, intptr_t parameter, BCButton* button);     // 72
int32_t NpcRequest5075(intptr_t npcId, intptr_t parameter, BCButton* button);     // 74
int32_t NpcRequest5074(intptr_t npcId, intptr_t parameter, BCButton* button);     // 75
int32_t NpcAsk1154(intptr_t npcId, intptr_t parameter, BCButton* button);         // 85
int32_t NpcRequestMsg366(intptr_t npcId, intptr_t parameter, BCButton* button);   // 89
int32_t NpcAsk1198(intptr_t npcId, intptr_t parameter, BCButton* button);         // 91
int32_t OnCastleNameCheckYes(intptr_t, intptr_t, BCButton*);                      // 91's yes
int32_t NpcAsk1302(intptr_t npcId, intptr_t parameter, BCButton* button);         // 98
int32_t NpcAsk1314(intptr_t npcId, intptr_t parameter, BCButton* button);         // 99
int32_t NpcAsk1319(intptr_t npcId, intptr_t parameter, BCButton* button);         // 100
int32_t NpcOpenInputBoxB(intptr_t npcId, intptr_t parameter, BCButton* button);   // 101
int32_t NpcOpenWindow7239(intptr_t npcId, intptr_t parameter, BCButton* button);  // 103
int32_t NpcAsk1561(intptr_t npcId, intptr_t parameter, BCButton* button);         // 104
int32_t NpcAsk1684(intptr_t npcId, intptr_t parameter, BCButton* button);         // 120
int32_t NpcOpenWindow7197(intptr_t npcId, intptr_t parameter, BCButton* button);  // 121
int32_t NpcAsk1696(intptr_t npcId, intptr_t parameter, BCButton* button);         // 122
// The yes of 120 and 122: arg1 is the 7049 sub-code 30014's param2.
int32_t OnLevel1500ServiceYes(intptr_t arg1, intptr_t, BCButton*);
// The yes of question 137 (line 8): bit 0x80 of the pick-up option word
// refuses with box 791; else unit action 1011. Box 0 and the dialog close.
int32_t OnSohwansuKeeperYes(intptr_t, intptr_t, BCButton*);
// The yes of question 837 (line 90): a guild master (box 839) of a guild
// above level 9 (box 838) with 1,000,000,000 money ("%d%s" with text 309)
// sends unit action 5066. Box 0 and the dialog close.
int32_t OnGuildPaymentYes(intptr_t, intptr_t, BCButton*);
