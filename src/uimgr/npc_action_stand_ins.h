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
int32_t NpcOpenTradePanel(intptr_t npcId, intptr_t parameter, BCButton* button);               // 1
int32_t NpcOpenSkillTradePanel(intptr_t npcId, intptr_t parameter, BCButton* button);          // 2
int32_t NpcOpenAnimalTradePanel(intptr_t npcId, intptr_t parameter, BCButton* button);         // 3
int32_t NpcOpenAlggagiPanel(intptr_t npcId, intptr_t parameter, BCButton* button);             // 4
int32_t NpcOpenJewel2ItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);          // 6
int32_t NpcOpenMergeItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);           // 7
int32_t NpcAskSohwansuKeeper(intptr_t npcId, intptr_t parameter, BCButton* button);            // 8
int32_t NpcOpenSohwansuBuhwalPanel(intptr_t npcId, intptr_t parameter, BCButton* button);      // 9
int32_t NpcOpenMergeCardPanel(intptr_t npcId, intptr_t parameter, BCButton* button);           // 11
int32_t NpcOpenExchangeCardPanel(intptr_t npcId, intptr_t parameter, BCButton* button);        // 12
int32_t NpcAskBreakGuild(intptr_t npcId, intptr_t parameter, BCButton* button);                // 14
int32_t NpcAskLeaveGuild(intptr_t npcId, intptr_t parameter, BCButton* button);                // 15
int32_t RequestGuildInfo(intptr_t npcId, intptr_t parameter, BCButton* button);                // 16
int32_t NpcPostQuestEvent(intptr_t npcId, intptr_t parameter, BCButton* button);               // 18
int32_t NpcAcceptQuest(intptr_t npcId, intptr_t parameter, BCButton* button);                  // 19
int32_t NpcOpenCopyJewelPanel(intptr_t npcId, intptr_t parameter, BCButton* button);           // 21
int32_t NpcOpenRepairItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);          // 22
int32_t NpcAsk449(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 29
int32_t NpcOpenMake400ItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);         // 30
int32_t NpcOpenMakeRainbowItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);     // 31
int32_t NpcOpenExchangeGradeItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);   // 32
int32_t NpcOpenExchangeRareOptionPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 33
int32_t NpcOpenExchangeRainbowDalPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 35
int32_t NpcAsk503(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 37
int32_t NpcAsk504(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 38
int32_t NpcAsk505(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 39
int32_t NpcOpenSohwansuJinhwaPanel(intptr_t npcId, intptr_t parameter, BCButton* button);      // 40
int32_t NpcOpenSplitDalPanel(intptr_t npcId, intptr_t parameter, BCButton* button);            // 43
int32_t NpcCompanionAction12000(intptr_t npcId, intptr_t parameter, BCButton* button);         // 45
int32_t NpcCompanionAction14000(intptr_t npcId, intptr_t parameter, BCButton* button);         // 46
int32_t NpcOpenCopySohwansuLevelPanel(intptr_t npcId, intptr_t parameter, BCButton* button);   // 47
int32_t NpcPostEvent7(intptr_t npcId, intptr_t parameter, BCButton* button);                   // 48
int32_t NpcAsk615(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 50
int32_t NpcCloseDialog(intptr_t npcId, intptr_t parameter, BCButton* button);                  // 51
int32_t NpcOpenDialogPage(intptr_t npcId, intptr_t parameter, BCButton* button);               // 52
int32_t NpcOpenJokerLuckyMarblePanel(intptr_t npcId, intptr_t parameter, BCButton* button);    // 53
int32_t NpcOpenMake500ToHeroTearsPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 54
int32_t NpcAsk674(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 55
int32_t NpcAsk672(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 56
int32_t NpcAskItemName(intptr_t npcId, intptr_t parameter, BCButton* button);                  // 58
int32_t NpcAsk829(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 59
int32_t NpcAsk830(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 60
int32_t NpcAsk847(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 62
int32_t NpcAsk852(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 63
int32_t NpcAsk854(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 64
int32_t NpcAsk1188(intptr_t npcId, intptr_t parameter, BCButton* button);                      // 66
int32_t NpcAsk950(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 67
int32_t NpcOpenInputBoxA(intptr_t npcId, intptr_t parameter, BCButton* button);                // 70
int32_t NpcRequest8019(intptr_t npcId, intptr_t parameter, BCButton* button);                  // 72
int32_t NpcRequest5075(intptr_t npcId, intptr_t parameter, BCButton* button);                  // 74
int32_t NpcRequest5074(intptr_t npcId, intptr_t parameter, BCButton* button);                  // 75
int32_t NpcOpenJoinBattleFieldPanel(intptr_t npcId, intptr_t parameter, BCButton* button);     // 76
int32_t NpcOpenRareJewel2ItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);      // 78
int32_t NpcOpenMakeRareJewel2ItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 79
int32_t NpcOpenCrystal2ItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);        // 84
int32_t NpcAsk1154(intptr_t npcId, intptr_t parameter, BCButton* button);                      // 85
int32_t NpcOpenCastleTaxWithdrawPanel(intptr_t npcId, intptr_t parameter, BCButton* button);   // 87
int32_t NpcOpenCastleTaxInfoPanel(intptr_t npcId, intptr_t parameter, BCButton* button);       // 88
int32_t NpcRequestMsg366(intptr_t npcId, intptr_t parameter, BCButton* button);                // 89
int32_t NpcAsk837(intptr_t npcId, intptr_t parameter, BCButton* button);                       // 90
int32_t NpcAsk1198(intptr_t npcId, intptr_t parameter, BCButton* button);                      // 91
int32_t NpcShowDragonArenaRank(intptr_t npcId, intptr_t parameter, BCButton* button);          // 93
int32_t NpcAsk1302(intptr_t npcId, intptr_t parameter, BCButton* button);                      // 98
int32_t NpcAsk1314(intptr_t npcId, intptr_t parameter, BCButton* button);                      // 99
int32_t NpcAsk1319(intptr_t npcId, intptr_t parameter, BCButton* button);                      // 100
int32_t NpcOpenInputBoxB(intptr_t npcId, intptr_t parameter, BCButton* button);                // 101
int32_t NpcOpenWindow7239(intptr_t npcId, intptr_t parameter, BCButton* button);               // 103
int32_t NpcAsk1561(intptr_t npcId, intptr_t parameter, BCButton* button);                      // 104
int32_t NpcOpenMergeJupPanel(intptr_t npcId, intptr_t parameter, BCButton* button);            // 110
int32_t NpcOpenSplitMagicStonePanel(intptr_t npcId, intptr_t parameter, BCButton* button);     // 113
int32_t NpcAsk1684(intptr_t npcId, intptr_t parameter, BCButton* button);                      // 120
int32_t NpcOpenWindow7197(intptr_t npcId, intptr_t parameter, BCButton* button);               // 121
int32_t NpcAsk1696(intptr_t npcId, intptr_t parameter, BCButton* button);                      // 122
int32_t NpcOpenMergeCardPanel1(intptr_t npcId, intptr_t parameter, BCButton* button);          // 125
int32_t NpcOpenSohwansuRJinhwaPanel(intptr_t npcId, intptr_t parameter, BCButton* button);     // 132
