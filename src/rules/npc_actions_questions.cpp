// The NPC actions that ask a question before their request, the service
// requests (unit command 7049 by sub-code) and the two name messages.
#include "Share/player_name.h"
#include "Share/unit/vo_unit.h"
#include "platform/system/little_endian.h"
#include "rules/npc_action_helpers.h"
#include "rules/npc_actions.h"
#include "rules/player_unit_action.h"
#include "ui/ui_requests.h"
#include "uimgr/ui.h"

using namespace npc_action;

// Handles the NPC choices that ask for a yes before they act, and the plain requests behind other
// choices. An NpcAsk function opens a box with a question and hands it the matching OnAsk handler,
// which makes its own checks and then sends a request or opens an input window. The service
// requests share three helpers that differ only in their level rule. The state defined here also
// serves the quest start, and the throttled requests keep their sent flags and send times in it.
NpcActionState g_npcActionState;

namespace {
constexpr int kTextAsk1100 = 1100, kTextAsk1676 = 1676, kTextAsk1678 = 1678, kTextAsk1681 = 1681;
constexpr int kTextAsk1682 = 1682, kTextAsk1700 = 1700, kTextAsk1727 = 1727;
constexpr int kTextLevel30 = 1096, kTextLevel1000 = 1683, kTextLevel1000Sub23 = 1845;
constexpr int kTextHasGuild = 1725, kTextNoMoney = 12;
constexpr int kTextSub3 = 1104, kTextSub13 = 1637, kTextSub14 = 1658, kTextSub12 = 1625;
constexpr int kLevelHigh = 1000;

// A question's opening: the player's unit, then the box.
int32_t AskFor(int textId, int32_t (*yes)(intptr_t, intptr_t, BCButton*), intptr_t arg1 = 0) {
  // The yes handlers look the unit up again, because the answer comes later and the unit may be
  // gone by then.
  if (!Player()) return 0;
  Ask(textId, yes, arg1);
  return 1;
}

// A service request that needs at least `level` (box textId when short).
int32_t ServiceFromLevel(uint32_t subCode, int level, int textId) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  // The limit itself passes: with level 30 asked for, a unit of level 30 sends and one of level 29
  // gets the box.
  if (unit->GetLevel() < level) {
    BoxText(textId);
    return 0;
  }
  SendService(subCode);
  return 1;
}

// A service request refused above level 1000 (a chat line).
int32_t ServiceUpToLevel1000(uint32_t subCode, int textId) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  // Level 1000 still sends; 1001 is the first level refused.
  if (unit->GetLevel() > kLevelHigh) {
    ChatText(textId);
    return 0;
  }
  SendService(subCode);
  return 1;
}

int32_t Service(uint32_t subCode) {
  if (!Player()) return 0;
  SendService(subCode);
  return 1;
}
}  // namespace

int32_t NpcAsk1100(intptr_t, intptr_t, BCButton*) { return AskFor(kTextAsk1100, OnAsk1100Yes); }
// Shares its yes handler with question 1678. The last argument, 0 here and 1 there, is the choice
// that tells the two apart.
int32_t NpcAsk1676(intptr_t, intptr_t, BCButton*) { return AskFor(kTextAsk1676, OnAskItemCountYes, 0); }
int32_t NpcAsk1678(intptr_t, intptr_t, BCButton*) { return AskFor(kTextAsk1678, OnAskItemCountYes, 1); }
int32_t NpcAsk1681(intptr_t, intptr_t, BCButton*) { return AskFor(kTextAsk1681, OnAsk1681Yes); }
int32_t NpcAsk1682(intptr_t, intptr_t, BCButton*) { return AskFor(kTextAsk1682, OnAsk1682Yes); }
int32_t NpcAsk1700(intptr_t, intptr_t, BCButton*) { return AskFor(kTextAsk1700, OnAsk1700Yes); }

int32_t NpcAsk1727(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  // The dialog goes before the question is asked, so the yes handler has only the message box left
  // to close.
  g_bcUI.CloseNpcDialog();
  Ask(kTextAsk1727, OnAsk1727Yes, 0);
  return 1;
}

int32_t OnAsk1100Yes(intptr_t, intptr_t, BCButton*) { return ServiceFromLevel(2, 30, kTextLevel30); }

int32_t OnAskItemCountYes(intptr_t choice, intptr_t, BCButton*) {
  if (!Player()) return 0;
  // Any choice other than 1 is treated as 0, so the box gets no other value.
  g_bcUI.OpenItemCountBox(choice == 1 ? 1 : 0);
  g_bcUI.CloseMsgBox();
  g_bcUI.CloseNpcDialog();
  return 1;
}

int32_t OnAsk1681Yes(intptr_t, intptr_t, BCButton*) { return ServiceUpToLevel1000(16, kTextLevel1000); }
int32_t OnAsk1682Yes(intptr_t, intptr_t, BCButton*) { return Service(17); }

// Sends nothing itself; the input box takes over once the question and the dialog are closed.
int32_t OnAsk1700Yes(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  g_bcUI.OpenInputBox13();
  g_bcUI.CloseMsgBox();
  g_bcUI.CloseNpcDialog();
  return 1;
}

int32_t OnAsk1727Yes(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  // The guild is tested before the money, so a guild member who is also short of money is told
  // about the guild. Having exactly GUILD_SERVICE_MONEY is enough.
  const int refusal = unit->m_byGuildRank != 0                 ? kTextHasGuild
                      : unit->GetMoney() < GUILD_SERVICE_MONEY ? kTextNoMoney
                                                               : 0;
  if (refusal) {
    ChatText(refusal);
    BoxText(refusal);
    return 0;
  }
  NpcActionState& s = g_npcActionState;
  // When the throttle refuses, CloseMsgBox below is not reached and nothing is sent.
  if (!TakeThrottle(s.bGuildServiceSent, s.dwGuildServiceSendTime, NPC_REQUEST_RESEND_MS)) return 0;
  SendPlayerUnitAction(NPC_CMD_GUILD_SERVICE);
  g_bcUI.CloseMsgBox();
  return 1;
}

int32_t NpcRequest7049Sub22(intptr_t, intptr_t, BCButton*) { return Service(22); }
// Uses the same limit of 1000 as question 1681 but has its own refusal text, and it sends without
// asking first.
int32_t NpcRequest7049Sub23(intptr_t, intptr_t, BCButton*) { return ServiceUpToLevel1000(23, kTextLevel1000Sub23); }

// Level 99 gets the box with text 1104; level 100 sends sub-code 3.
int32_t NpcRequest7049Sub3(intptr_t, intptr_t, BCButton*) { return ServiceFromLevel(3, 100, kTextSub3); }
int32_t NpcRequest7049Sub4(intptr_t, intptr_t, BCButton*) { return Service(4); }
int32_t NpcRequest7049Sub5(intptr_t, intptr_t, BCButton*) { return Service(5); }
int32_t NpcRequest7049Sub12(intptr_t, intptr_t, BCButton*) { return ServiceUpToLevel1000(12, kTextSub12); }
int32_t NpcRequest7049Sub13(intptr_t, intptr_t, BCButton*) { return ServiceFromLevel(13, 100, kTextSub13); }
int32_t NpcRequest7049Sub14(intptr_t, intptr_t, BCButton*) { return ServiceFromLevel(14, 100, kTextSub14); }
int32_t NpcRequest7049Sub15(intptr_t, intptr_t, BCButton*) { return Service(15); }
int32_t NpcRequest7049Sub19(intptr_t, intptr_t, BCButton*) { return Service(19); }
int32_t NpcRequest7049Sub21(intptr_t, intptr_t, BCButton*) { return Service(21); }

int32_t RequestMsg389(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  NpcActionState& s = g_npcActionState;
  // Has its own flag and time, so the quest start and the guild service do not hold this message
  // back.
  if (!TakeThrottle(s.bMsg389Sent, s.dwMsg389SendTime, NPC_REQUEST_RESEND_MS)) return 0;
  uint8_t body[REQUEST_NAME_FIELD_SIZE];
  PutNameField(body, g_szPlayerName);
  // Answers with the result of the send, where the service requests answer a fixed 1.
  return SendRequestBody(NPC_MSG_389, body, sizeof body);
}

int32_t RequestMsg385(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  // The unit's server id fills the first 4 bytes and the player name field follows at offset 4.
  // The receiver reads by position, so the order and the sizes must stay.
  uint8_t body[4 + REQUEST_NAME_FIELD_SIZE];
  StoreU32(body, uint32_t(unit->m_iServerId));
  PutNameField(body + 4, g_szPlayerName);
  return SendRequestBody(NPC_MSG_385, body, sizeof body);
}

// This is the id of the last quest row picked, even when its start was refused afterwards.
int GetPendingQuestId() { return g_npcActionState.iQuestId; }
int GetPendingQuestValue() { return g_npcActionState.iQuestValue; }
int GetPendingWarpRow() { return g_npcActionState.iWarpRow; }
int GetPendingWarpValue() { return g_npcActionState.iWarpValue; }
uint32_t GetLastQuestSendTime() { return g_npcActionState.dwQuestSendTime; }
