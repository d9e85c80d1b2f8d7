// The UI manager's NPC menu lines that ask first or carry their own rules.
#include "uimgr/npc/ui_npc_menu_entries.h"

#include "Share/unit/vo_unit.h"
#include "Share/unit_worn/unit_equip_rules.h"
#include "rules/npc_action_helpers.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/npc/ui_npc_actions.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

using namespace npc_action;

namespace {
// Answers the NPC menu lines for companions, guilds, card trades and mounts by testing what must
// hold first, then asking on message box 0 or calling the matching BCUI request. A question's yes
// does the real work; the yeses for the companion and the guild payment live in
// ui_npc_actions.cpp. A card count has to survive from the question to its yes, so it waits in
// g_iCardTradeCount.
constexpr int kTextNoCompanion = 136, kTextCompanionAsk = 137, kTextCompanionDressed = 374;
constexpr int kTextBreakGuildAsk = 177, kTextMasterCannotLeave = 190, kTextLeaveGuildAsk = 191;
constexpr int kTextNoGuild = 194, kTextCardSetAsk = 449, kTextCardBundleAsk = 615, kTextCardCountAsk = 672;
constexpr int kTextGuildPaymentAsk = 837;

// Which player kinds a companion keeper serves, and the dialog page it shows
// everyone else.
struct CompanionKeeper {
  int npcId;
  int kinds[2];
  int otherPage;
};
// The test compares both slots, so an NPC serving a single kind repeats it, as 18301 does with
// 14000.
constexpr CompanionKeeper kCompanionKeepers[] = {
    {18006, {12000, 12001}, 12},
    {18101, {10000, 10010}, 503},
    {18301, {14000, 14000}, 509},
};
}  // namespace

int32_t NpcActionCompanion(intptr_t npcId, intptr_t, BCButton*) {
  BCVoUnit* me = Player();
  if (!me) return 1;
  // An NPC outside the table serves every kind, because the loop then ends without a refusal. At
  // NPC 18006 a player of kind 12001 goes on, while one of kind 10000 is sent to page 12.
  for (const CompanionKeeper& keeper : kCompanionKeepers) {
    if (keeper.npcId != npcId) continue;
    if (me->m_iDefId != keeper.kinds[0] && me->m_iDefId != keeper.kinds[1]) {
      g_bcUI.HideNpcDialog();
      g_bcUI.PostUIEventInt2(UIE_NPC_DIALOG_OPEN, npcId, keeper.otherPage);
      return 0;
    }
  }
  // Having no companion and having one whose unit cannot be found end in the same notice.
  BCVoUnit* companion = me->HasCompanion() ? me->GetCompanionUnit() : nullptr;
  if (!companion) {
    g_bcUI.ShowNoticeBox(TextOf(kTextNoCompanion));
    return 0;
  }
  if (HasWornItemFlag(companion, 0)) {
    g_bcUI.ShowNoticeBox(TextOf(kTextCompanionDressed));
    return 0;
  }
  Ask(kTextCompanionAsk, OnSohwansuKeeperYes, 0);
  return 1;
}

int32_t NpcActionBreakGuild(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  Ask(kTextBreakGuildAsk, OnBreakGuildConfirm, 0);
  return 1;
}

int32_t NpcActionLeaveGuild(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* me = Player();
  if (!me) return 0;
  if (me->m_byGuildRank == 1) {
    BoxText(kTextMasterCannotLeave);
    return 0;
  }
  // Rank 0 means no guild; every rank other than 0 and 1 reaches the question.
  if (me->m_byGuildRank == 0) {
    BoxText(kTextNoGuild);
    return 0;
  }
  Ask(kTextLeaveGuildAsk, OnLeaveGuildConfirm, 0);
  return 1;
}

int32_t NpcActionGuildInfo(intptr_t, intptr_t, BCButton*) { return g_bcUI.RequestGuildInfo(); }

int32_t NpcActionCardTradeSet(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  Ask(kTextCardSetAsk, OnCardTradeSetYes, 0);
  return 1;
}

int32_t NpcActionCardTradeBundle(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  Ask(kTextCardBundleAsk, OnCardTradeBundleYes, 0);
  return 1;
}

int32_t NpcActionCardTradeCount(intptr_t, intptr_t count, BCButton*) {
  if (!Player()) return 0;
  // Stored before the question opens, since the yes reads it from here. Asking again overwrites
  // it, so the latest count is the one traded.
  g_iCardTradeCount = int32_t(count);
  Ask(kTextCardCountAsk, OnCardTradeCountYes, 0);
  return 1;
}

int32_t NpcActionMountEvolution(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  g_bcUI.RequestMountEvolution();
  return 1;
}

int32_t NpcActionMountEvolution2(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  g_bcUI.RequestMountEvolution2();
  return 1;
}

int32_t NpcActionConfirm837(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  Ask(kTextGuildPaymentAsk, OnGuildPaymentYes, 0);
  return 1;
}

int32_t OnCardTradeSetYes(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestCardTradeSet();
  return 1;
}

int32_t OnCardTradeBundleYes(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestCardTradeBundle();
  return 1;
}

int32_t OnCardTradeCountYes(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestCardTradeCount(g_iCardTradeCount);
  return 1;
}
