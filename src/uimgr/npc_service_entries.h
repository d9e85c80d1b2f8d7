// The NPC dialog lines that open an NPC-service window of the UI manager.
// Each hides the NPC dialog before the opener and the inventory after it
// (unless its opener orders those steps itself), passes the NPC id as the
// window's argument and answers 1; 0 without the player's unit.
#pragma once

#include <cstdint>

class BCButton;

int32_t NpcOpenTradePanel(intptr_t npcId, intptr_t parameter, BCButton* button);       // 1
int32_t NpcOpenSkillTradePanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 2
// 3: line 232 and 0 while the player rides or its command is 1013 or 1014.
int32_t NpcOpenAnimalTradePanel(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcOpenAlggagiPanel(intptr_t npcId, intptr_t parameter, BCButton* button);             // 4
int32_t NpcOpenJewel2ItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);          // 6
int32_t NpcOpenMergeItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);           // 7
int32_t NpcOpenSohwansuBuhwalPanel(intptr_t npcId, intptr_t parameter, BCButton* button);      // 9
int32_t NpcOpenMergeCardPanel(intptr_t npcId, intptr_t parameter, BCButton* button);           // 11 (0)
int32_t NpcOpenExchangeCardPanel(intptr_t npcId, intptr_t parameter, BCButton* button);        // 12
int32_t NpcOpenCopyJewelPanel(intptr_t npcId, intptr_t parameter, BCButton* button);           // 21
int32_t NpcOpenRepairItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);          // 22
int32_t NpcOpenMake400ItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);         // 30
int32_t NpcOpenMakeRainbowItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);     // 31
int32_t NpcOpenExchangeGradeItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);   // 32
int32_t NpcOpenExchangeRareOptionPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 33
int32_t NpcOpenExchangeRainbowDalPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 35
int32_t NpcOpenSohwansuJinhwaPanel(intptr_t npcId, intptr_t parameter, BCButton* button);      // 40
int32_t NpcOpenSplitDalPanel(intptr_t npcId, intptr_t parameter, BCButton* button);            // 43
int32_t NpcOpenCopySohwansuLevelPanel(intptr_t npcId, intptr_t parameter, BCButton* button);   // 47
int32_t NpcOpenJokerLuckyMarblePanel(intptr_t npcId, intptr_t parameter, BCButton* button);    // 53
int32_t NpcOpenMake500ToHeroTearsPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 54
int32_t NpcOpenJoinBattleFieldPanel(intptr_t npcId, intptr_t parameter, BCButton* button);     // 76
int32_t NpcOpenRareJewel2ItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);      // 78
int32_t NpcOpenMakeRareJewel2ItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 79
int32_t NpcOpenCrystal2ItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);        // 84
int32_t NpcOpenCastleTaxWithdrawPanel(intptr_t npcId, intptr_t parameter, BCButton* button);   // 87
int32_t NpcOpenCastleTaxInfoPanel(intptr_t npcId, intptr_t parameter, BCButton* button);       // 88
// 93: message 387 with an empty body, the dialog hidden, the ranking.
int32_t NpcShowDragonArenaRank(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcOpenMergeJupPanel(intptr_t npcId, intptr_t parameter, BCButton* button);         // 110
int32_t NpcOpenSplitMagicStonePanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 113
int32_t NpcOpenMergeCardPanel1(intptr_t npcId, intptr_t parameter, BCButton* button);       // 125 (1)
int32_t NpcOpenSohwansuRJinhwaPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 132
