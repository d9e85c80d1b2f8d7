// The NPC dialog lines that open an NPC-service window of the UI manager.
// Each hides the NPC dialog before the opener and the inventory after it
// (unless its opener orders those steps itself), passes the NPC id as the
// window's argument and answers 1; 0 without the player's unit.
#pragma once

#include <cstdint>

class BCButton;

int32_t NpcActionTradeShop(intptr_t npcId, intptr_t parameter, BCButton* button);  // 1
int32_t NpcActionSkillShop(intptr_t npcId, intptr_t parameter, BCButton* button);  // 2
// 3: line 232 and 0 while the player rides or its command is 1013 or 1014.
int32_t NpcActionAnimalShop(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcActionAlggagi(intptr_t npcId, intptr_t parameter, BCButton* button);             // 4
int32_t NpcActionJewel2Item(intptr_t npcId, intptr_t parameter, BCButton* button);          // 6
int32_t NpcActionMergeItem(intptr_t npcId, intptr_t parameter, BCButton* button);           // 7
int32_t NpcActionSohwansuBuhwal(intptr_t npcId, intptr_t parameter, BCButton* button);      // 9
int32_t NpcActionMergeCard(intptr_t npcId, intptr_t parameter, BCButton* button);           // 11 (0)
int32_t NpcActionExchangeCard(intptr_t npcId, intptr_t parameter, BCButton* button);        // 12
int32_t NpcActionCopyJewel(intptr_t npcId, intptr_t parameter, BCButton* button);           // 21
int32_t NpcActionRepairItem(intptr_t npcId, intptr_t parameter, BCButton* button);          // 22
int32_t NpcActionMake400Item(intptr_t npcId, intptr_t parameter, BCButton* button);         // 30
int32_t NpcActionMakeRainbowItem(intptr_t npcId, intptr_t parameter, BCButton* button);     // 31
int32_t NpcActionExchangeGradeItem(intptr_t npcId, intptr_t parameter, BCButton* button);   // 32
int32_t NpcActionExchangeRareOption(intptr_t npcId, intptr_t parameter, BCButton* button);  // 33
int32_t NpcActionExchangeRainbowDal(intptr_t npcId, intptr_t parameter, BCButton* button);  // 35
int32_t NpcActionSohwansuJinhwa(intptr_t npcId, intptr_t parameter, BCButton* button);      // 40
int32_t NpcActionSplitDal(intptr_t npcId, intptr_t parameter, BCButton* button);            // 43
int32_t NpcActionCopySohwansuLevel(intptr_t npcId, intptr_t parameter, BCButton* button);   // 47
int32_t NpcActionJokerLuckyMarble(intptr_t npcId, intptr_t parameter, BCButton* button);    // 53
int32_t NpcActionMake500ToHeroTears(intptr_t npcId, intptr_t parameter, BCButton* button);  // 54
int32_t NpcActionJoinBattleField(intptr_t npcId, intptr_t parameter, BCButton* button);     // 76
int32_t NpcActionRareJewel2Item(intptr_t npcId, intptr_t parameter, BCButton* button);      // 78
int32_t NpcActionMakeRareJewel2Item(intptr_t npcId, intptr_t parameter, BCButton* button);  // 79
int32_t NpcActionCrystal2Item(intptr_t npcId, intptr_t parameter, BCButton* button);        // 84
int32_t NpcActionCastleTaxWithdraw(intptr_t npcId, intptr_t parameter, BCButton* button);   // 87
int32_t NpcActionCastleTaxInfo(intptr_t npcId, intptr_t parameter, BCButton* button);       // 88
// 93: message 387 with an empty body, the dialog hidden, the ranking.
int32_t NpcActionDragonArenaRank(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcActionMergeJup(intptr_t npcId, intptr_t parameter, BCButton* button);         // 110
int32_t NpcActionSplitMagicStone(intptr_t npcId, intptr_t parameter, BCButton* button);  // 113
int32_t NpcActionMergeCard2(intptr_t npcId, intptr_t parameter, BCButton* button);       // 125 (1)
int32_t NpcActionSohwansuRJinhwa(intptr_t npcId, intptr_t parameter, BCButton* button);  // 132
