// The NPC dialog's quest start (kind 20) and the OK of its count box.
#include <cstdio>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "net/chat_msg_queue.h"
#include "rules/npc_action_helpers.h"
#include "rules/npc_actions.h"
#include "rules/player_unit_action.h"
#include "rules/tables/unit_id_family.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog_line.h"

using namespace npc_action;

// Turns a click on a quest line of the NPC dialog into a quest start, either at once with a count
// of 1 or after the player has entered a count. NpcStartQuest keeps the row's id and value in the
// shared g_npcActionState, runs the refusals and, for a counted quest, opens a number box whose OK
// is ConfirmQuestCount. SendQuestStart builds the request from that kept state, so a row must have
// been picked before either path sends.
NpcActionHooks g_npcActionHooks;

namespace {
constexpr int kTextPlayTime = 1286, kTextLevelCap = 1293, kTextMinLevel = 262, kTextNotYet = 555;
constexpr int kTextHasItem = 1805;
constexpr int kCapLevel = 1500;
constexpr int kQuestWithItemCheck = 378, kItemBlockingQuest = 49999;

// The quests that take a count besides the two groups and the count flag,
// as closed ranges.
constexpr struct {
  int from, to;
} kCountedQuests[] = {{29, 29},   {75, 76},   {222, 229}, {237, 240}, {243, 244}, {256, 260},
                      {267, 268}, {276, 278}, {287, 287}, {289, 295}, {301, 304}, {311, 311},
                      {322, 322}, {346, 354}, {379, 381}, {396, 399}, {418, 419}, {426, 428}};

// The id and value come from g_npcActionState because the count box answers in a later callback
// that has no dialog row.
void SendQuestStart(int count) {
  SendPlayerUnitAction(NPC_CMD_QUEST_START, uint32_t(g_npcActionState.iQuestId), uint32_t(g_npcActionState.iQuestValue),
                       uint32_t(count));
  g_bcUI.PostUIEventKind(UIE_NPC_DIALOG_CLOSE);
}
}  // namespace

// Both ends of a range match: 222 and 229 are counted, while 230 is not unless one of the two
// group tests takes it first.
bool IsCountedQuest(int questId) {
  if (IsQuestGroup14(questId) || IsQuestId13(questId)) return true;
  for (const auto& r : kCountedQuests)
    if (questId >= r.from && questId <= r.to) return true;
  return false;
}

int32_t NpcStartQuest(intptr_t, intptr_t, BCButton* button) {
  NpcDialogQuestRow line;
  if (!GetLineQuestRow(button, &line)) return 0;
  const NpcDialogQuestRow* row = &line;
  // Kept before the refusals below, so a quest that is then refused still replaces the pending
  // one.
  g_npcActionState.iQuestId = row->iQuestId;
  g_npcActionState.iQuestValue = row->iValue;
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  if (g_npcActionHooks.pfnPlayTimeWarningApplies && g_npcActionHooks.pfnPlayTimeWarningApplies()) {
    ChatText(kTextPlayTime);
    return 0;
  }
  const int questId = row->iQuestId;
  const BSQuestDef* def = g_bcQuestManager.GetQuestDef(questId);
  if (!def) return 0;
  const int level = unit->GetLevel();
  // Level 1499 passes and 1500 is refused. Only the first reward kind is looked at.
  if ((def->m_abyRewardKind[0] == 5 || def->m_abyRewardKind[0] == 10) && level >= kCapLevel) {
    BoxText(kTextLevelCap);
    return 0;
  }
  if (def->m_bExchange && level < def->m_wMinLevel) {
    char line[256];
    std::snprintf(line, sizeof line, "%d%s", int(def->m_wMinLevel), TextOf(kTextMinLevel));
    AddSystemChatMsg(line);
    return 0;
  }
  if (IsCountedQuest(questId) || def->m_bAmountTurnIn) {
    // Only an exchange quest has its condition tested before the box opens; the others get the box
    // straight away.
    if (!def->m_bExchange || unit->CheckQuestCondition(questId, 0, 1))
      g_bcUI.OpenNumberInputBox(ConfirmQuestCount, 0, 0, BCUI::CloseNumberInputBoxCallback, 0, 0, ConfirmQuestCount, 0,
                                0, 0);
    else
      ChatText(kTextNotYet);
    return 1;
  }
  if (questId == kQuestWithItemCheck && unit->HasItemInBags(kItemBlockingQuest)) {
    ChatText(kTextHasItem);
    return 1;
  }
  NpcActionState& s = g_npcActionState;
  // Tested last, so a refusal above does not use up the throttle.
  if (!TakeThrottle(s.bQuestSent, s.dwQuestSendTime, NPC_QUEST_RESEND_MS)) return 0;
  SendQuestStart(1);
  return 1;
}

int32_t ConfirmQuestCount(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  const int64_t count = g_bcUI.GetNumberInputValue();
  // Checked while still 64 bits wide, so the cast to int below cannot cut a large entry down to a
  // valid one. A refused count leaves the box open.
  if (count < 1 || count > QUEST_COUNT_MAX) return 0;
  SendQuestStart(int(count));
  g_bcUI.CloseNumberInputBox();
  return 1;
}
