// The NPC-service lines: each a row of what runs around its opener.
#include "uimgr/npc/npc_service_entries.h"

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "ui/ui_requests.h"
#include "uimgr/npc/ui_npc_actions.h"
#include "uimgr/ui.h"

namespace {
// What the line does around its opener.
enum EntrySteps : uint8_t {
  ENTRY_H_D,      // H before, D after
  ENTRY_NONE,     // the opener orders its own steps
  ENTRY_AFTER_H,  // H after the opening
};

// Runs the opener between the steps that the row names. Without the player's unit it answers 0
// before any window changes. Otherwise it answers 1 whatever the opener did, because the opener's
// own result is not looked at.
template <typename Open>
int32_t Entry(EntrySteps steps, Open open) {
  if (!g_bcMyUnit.GetUnit()) return 0;
  if (steps == ENTRY_H_D) g_bcUI.HideNpcDialog();
  open();
  if (steps == ENTRY_H_D) g_bcUI.DeactivateInvPanel();
  // The dialog goes only after the opener has run, and the inventory is left alone.
  if (steps == ENTRY_AFTER_H) g_bcUI.HideNpcDialog();
  return 1;
}

constexpr int kTextRidingRefused = 232;
constexpr int kCmdRefusingAnimals1 = 1013, kCmdRefusingAnimals2 = 1014;
}  // namespace

// Defines one action per row. The call is pasted behind g_bcUI. inside the lambda, so it runs only
// once Entry has found the player's unit. In a row, a stands for the NPC id narrowed to int; the
// cast to void keeps rows that do not use it free of an unused-variable warning.
#define NPC_SERVICE_ENTRY(name, steps, call)          \
  int32_t name(intptr_t npcId, intptr_t, BCButton*) { \
    const int a = int(npcId);                         \
    (void)a;                                          \
    return Entry(steps, [&] { g_bcUI.call; });        \
  }

// This row, for example, hides the dialog, calls OpenTradePanel with the NPC id, deactivates the
// inventory and answers 1.
NPC_SERVICE_ENTRY(NpcActionTradeShop, ENTRY_H_D, OpenTradePanel(a))
NPC_SERVICE_ENTRY(NpcActionSkillShop, ENTRY_H_D, OpenSkillTradePanel(a))
NPC_SERVICE_ENTRY(NpcActionAlggagi, ENTRY_H_D, OpenAlggagiPanel(a))
NPC_SERVICE_ENTRY(NpcActionJewel2Item, ENTRY_H_D, OpenJewel2ItemPanel(a))
NPC_SERVICE_ENTRY(NpcActionMergeItem, ENTRY_H_D, OpenMergeItemPanel(a))
NPC_SERVICE_ENTRY(NpcActionSohwansuBuhwal, ENTRY_H_D, OpenSohwansuBuhwalPanel(a))
NPC_SERVICE_ENTRY(NpcActionMergeCard, ENTRY_H_D, OpenMergeCardPanel(0))
NPC_SERVICE_ENTRY(NpcActionExchangeCard, ENTRY_H_D, OpenExchangeCardPanel())
NPC_SERVICE_ENTRY(NpcActionCopyJewel, ENTRY_H_D, OpenCopyJewelPanel(a))
NPC_SERVICE_ENTRY(NpcActionRepairItem, ENTRY_H_D, OpenRepairItemPanel(a))
NPC_SERVICE_ENTRY(NpcActionMake400Item, ENTRY_H_D, OpenMake400ItemPanel(a))
NPC_SERVICE_ENTRY(NpcActionMakeRainbowItem, ENTRY_H_D, OpenMakeRainbowItemPanel(a))
NPC_SERVICE_ENTRY(NpcActionExchangeGradeItem, ENTRY_H_D, OpenExchangeGradeItemPanel(a))
NPC_SERVICE_ENTRY(NpcActionExchangeRareOption, ENTRY_H_D, OpenExchangeRareOptionPanel(a))
NPC_SERVICE_ENTRY(NpcActionExchangeRainbowDal, ENTRY_H_D, OpenExchangeRainbowDalPanel())
NPC_SERVICE_ENTRY(NpcActionSohwansuJinhwa, ENTRY_NONE, OpenSohwansuJinhwaPanel(a))
NPC_SERVICE_ENTRY(NpcActionSplitDal, ENTRY_H_D, OpenSplitDalPanel(a))
NPC_SERVICE_ENTRY(NpcActionCopySohwansuLevel, ENTRY_H_D, OpenCopySohwansuLevelPanel(a))
NPC_SERVICE_ENTRY(NpcActionJokerLuckyMarble, ENTRY_H_D, OpenJokerLuckyMarblePanel())
NPC_SERVICE_ENTRY(NpcActionMake500ToHeroTears, ENTRY_H_D, OpenMake500ToHeroTearsPanel(a))
NPC_SERVICE_ENTRY(NpcActionJoinBattleField, ENTRY_NONE, OpenJoinBattleFieldPanel())
NPC_SERVICE_ENTRY(NpcActionRareJewel2Item, ENTRY_NONE, OpenRareJewel2ItemFromNpc(a))
NPC_SERVICE_ENTRY(NpcActionMakeRareJewel2Item, ENTRY_NONE, OpenMakeRareJewel2ItemFromNpc(a))
NPC_SERVICE_ENTRY(NpcActionCrystal2Item, ENTRY_NONE, OpenCrystal2ItemPanel(a))
NPC_SERVICE_ENTRY(NpcActionCastleTaxWithdraw, ENTRY_AFTER_H, OpenCastleTaxWithdrawPanel())
NPC_SERVICE_ENTRY(NpcActionCastleTaxInfo, ENTRY_AFTER_H, OpenCastleTaxInfoPanel())
// The Jup merge takes the line's own value as its mode (0 single, else by
// count), not the NPC.
int32_t NpcActionMergeJup(intptr_t, intptr_t parameter, BCButton*) {
  // Written out because the macro leaves the line's parameter unnamed and could not pass it.
  return Entry(ENTRY_H_D, [&] { g_bcUI.OpenMergeJupPanel(int(parameter)); });
}
NPC_SERVICE_ENTRY(NpcActionSplitMagicStone, ENTRY_H_D, OpenSplitMagicStonePanel(a))
NPC_SERVICE_ENTRY(NpcActionMergeCard2, ENTRY_H_D, OpenMergeCardPanel(1))
NPC_SERVICE_ENTRY(NpcActionSohwansuRJinhwa, ENTRY_NONE, OpenSohwansuRJinhwaPanel(a))

int32_t NpcActionAnimalShop(intptr_t npcId, intptr_t, BCButton*) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  const int cmd = me->GetCmdCode();
  // The refusal is tested ahead of Entry, so the dialog and the inventory stay as they are and the
  // player gets only the system line.
  if (me->IsRiding() || cmd == kCmdRefusingAnimals1 || cmd == kCmdRefusingAnimals2) {
    const char* text = g_bcTextList.GetText(kTextRidingRefused);
    // A missing text becomes an empty string, so the chat never receives null.
    AddSystemChatMsg(text ? text : "");
    return 0;
  }
  return Entry(ENTRY_H_D, [&] { g_bcUI.OpenAnimalTradePanel(int(npcId)); });
}

// Written out instead of being a row because a request has to follow the opening. Unlike the
// ENTRY_H_D rows, it does not deactivate the inventory.
int32_t NpcActionDragonArenaRank(intptr_t, intptr_t, BCButton*) {
  if (!g_bcMyUnit.GetUnit()) return 0;
  g_bcUI.HideNpcDialog();
  // Opened first: the window takes only an answer that arrives after it opened.
  g_bcUI.OpenDragonArenaRankPanel();
  SendRequestBody(NPC_MSG_ARENA_RANK, nullptr, 0);
  return 1;
}
