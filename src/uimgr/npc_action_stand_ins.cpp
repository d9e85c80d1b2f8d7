#include "uimgr/npc_action_stand_ins.h"

#include "core/util/placeholder_hooks.h"
#include "objects/my_unit_holder.h"

namespace {
int32_t Record(const char* name, const char* paramName, intptr_t npcId, intptr_t parameter) {
  if (!g_bcMyUnit.GetUnit()) return 0;
  NotePlaceholderCall(name, int(npcId));
  NotePlaceholderCall(paramName, int(parameter));
  return 1;
}
}  // namespace

#define NPC_ACTION_STAND_IN(name)                               \
  int32_t name(intptr_t npcId, intptr_t parameter, BCButton*) { \
    return Record(#name, #name ".param", npcId, parameter);     \
  }

NPC_ACTION_STAND_IN(NpcOpenTradePanel)
NPC_ACTION_STAND_IN(NpcOpenSkillTradePanel)
NPC_ACTION_STAND_IN(NpcOpenAnimalTradePanel)
NPC_ACTION_STAND_IN(NpcOpenAlggagiPanel)
NPC_ACTION_STAND_IN(NpcOpenJewel2ItemPanel)
NPC_ACTION_STAND_IN(NpcOpenMergeItemPanel)
NPC_ACTION_STAND_IN(NpcAskSohwansuKeeper)
NPC_ACTION_STAND_IN(NpcOpenSohwansuBuhwalPanel)
NPC_ACTION_STAND_IN(NpcOpenMergeCardPanel)
NPC_ACTION_STAND_IN(NpcOpenExchangeCardPanel)
NPC_ACTION_STAND_IN(NpcAskBreakGuild)
NPC_ACTION_STAND_IN(NpcAskLeaveGuild)
NPC_ACTION_STAND_IN(RequestGuildInfo)
NPC_ACTION_STAND_IN(NpcPostQuestEvent)
NPC_ACTION_STAND_IN(NpcAcceptQuest)
NPC_ACTION_STAND_IN(NpcOpenCopyJewelPanel)
NPC_ACTION_STAND_IN(NpcOpenRepairItemPanel)
NPC_ACTION_STAND_IN(NpcAsk449)
NPC_ACTION_STAND_IN(NpcOpenMake400ItemPanel)
NPC_ACTION_STAND_IN(NpcOpenMakeRainbowItemPanel)
NPC_ACTION_STAND_IN(NpcOpenExchangeGradeItemPanel)
NPC_ACTION_STAND_IN(NpcOpenExchangeRareOptionPanel)
NPC_ACTION_STAND_IN(NpcOpenExchangeRainbowDalPanel)
NPC_ACTION_STAND_IN(NpcAsk503)
NPC_ACTION_STAND_IN(NpcAsk504)
NPC_ACTION_STAND_IN(NpcAsk505)
NPC_ACTION_STAND_IN(NpcOpenSohwansuJinhwaPanel)
NPC_ACTION_STAND_IN(NpcOpenSplitDalPanel)
NPC_ACTION_STAND_IN(NpcCompanionAction12000)
NPC_ACTION_STAND_IN(NpcCompanionAction14000)
NPC_ACTION_STAND_IN(NpcOpenCopySohwansuLevelPanel)
NPC_ACTION_STAND_IN(NpcPostEvent7)
NPC_ACTION_STAND_IN(NpcAsk615)
NPC_ACTION_STAND_IN(NpcCloseDialog)
NPC_ACTION_STAND_IN(NpcOpenDialogPage)
NPC_ACTION_STAND_IN(NpcOpenJokerLuckyMarblePanel)
NPC_ACTION_STAND_IN(NpcOpenMake500ToHeroTearsPanel)
NPC_ACTION_STAND_IN(NpcAsk674)
NPC_ACTION_STAND_IN(NpcAsk672)
NPC_ACTION_STAND_IN(NpcAskItemName)
NPC_ACTION_STAND_IN(NpcAsk829)
NPC_ACTION_STAND_IN(NpcAsk830)
NPC_ACTION_STAND_IN(NpcAsk847)
NPC_ACTION_STAND_IN(NpcAsk852)
NPC_ACTION_STAND_IN(NpcAsk854)
NPC_ACTION_STAND_IN(NpcAsk1188)
NPC_ACTION_STAND_IN(NpcAsk950)
NPC_ACTION_STAND_IN(NpcOpenInputBoxA)
NPC_ACTION_STAND_IN(NpcRequest8019)
NPC_ACTION_STAND_IN(NpcRequest5075)
NPC_ACTION_STAND_IN(NpcRequest5074)
NPC_ACTION_STAND_IN(NpcOpenJoinBattleFieldPanel)
NPC_ACTION_STAND_IN(NpcOpenRareJewel2ItemPanel)
NPC_ACTION_STAND_IN(NpcOpenMakeRareJewel2ItemPanel)
NPC_ACTION_STAND_IN(NpcOpenCrystal2ItemPanel)
NPC_ACTION_STAND_IN(NpcAsk1154)
NPC_ACTION_STAND_IN(NpcOpenCastleTaxWithdrawPanel)
NPC_ACTION_STAND_IN(NpcOpenCastleTaxInfoPanel)
NPC_ACTION_STAND_IN(NpcRequestMsg366)
NPC_ACTION_STAND_IN(NpcAsk837)
NPC_ACTION_STAND_IN(NpcAsk1198)
NPC_ACTION_STAND_IN(NpcShowDragonArenaRank)
NPC_ACTION_STAND_IN(NpcAsk1302)
NPC_ACTION_STAND_IN(NpcAsk1314)
NPC_ACTION_STAND_IN(NpcAsk1319)
NPC_ACTION_STAND_IN(NpcOpenInputBoxB)
NPC_ACTION_STAND_IN(NpcOpenWindow7239)
NPC_ACTION_STAND_IN(NpcAsk1561)
NPC_ACTION_STAND_IN(NpcOpenMergeJupPanel)
NPC_ACTION_STAND_IN(NpcOpenSplitMagicStonePanel)
NPC_ACTION_STAND_IN(NpcAsk1684)
NPC_ACTION_STAND_IN(NpcOpenWindow7197)
NPC_ACTION_STAND_IN(NpcAsk1696)
NPC_ACTION_STAND_IN(NpcOpenMergeCardPanel1)
NPC_ACTION_STAND_IN(NpcOpenSohwansuRJinhwaPanel)
