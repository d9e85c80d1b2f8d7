/*
 * Builds the balloon of choices on another player and carries out its duel, match-leave and
 * whisper choices. OpenPlayerMenu picks a unit form or a name form; both pass the same refusal
 * test, store the target in the panel and end in OpenChoices, which pairs labels with callbacks. A
 * unit-form callback looks its units up again from the two indexes it receives, while a name-form
 * callback reads the name back from the panel. From there both forms share one helper for the duel
 * and one for the whisper.
 */
#include "windows/social/player_action_menu.h"

#include <cstdio>
#include <cstring>

#include "Share/chat_channel.h"
#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "net/fixed_packets.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/duel_opponent.h"
#include "ui/ime_mgr.h"
#include "ui/message_menu.h"
#include "ui/player_menu_actions.h"
#include "ui/text_input_mgr.h"
#include "ui/ui_requests.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"

uint32_t g_dwLastDuelRequestTime = 0;

namespace {
constexpr int kTradeWindow = 11;
constexpr int kBusyCmd = 1015;
constexpr int kNoDuelZone = 35;
constexpr int kTextDuelAgain = 1840;
constexpr int kTextLeaveMatch = 1490;
constexpr int kTextWhisperChoice = 1491;

BCVoUnit* UnitAt(intptr_t index) {
  BCVoObject* object = g_bcInstMgr.Get(int(index));
  return object ? object->AsUnit() : nullptr;
}

// The target's name of a unit-form choice: null when either unit is gone
// or the target's name is empty.
const char* TargetOfUnits(intptr_t own, intptr_t target) {
  if (UnitAt(own) == nullptr) return nullptr;
  BCVoUnit* unit = UnitAt(target);
  if (unit == nullptr || unit->GetNickName()[0] == '\0') return nullptr;
  return unit->GetNickName();
}

// The stored name of a name-form choice, or null without the menu.
const char* TargetOfMenu() {
  BCPanel* menu = g_bcUI.GetPanel(USER_P2P_MENU_PANEL_ID);
  if (menu == nullptr) return nullptr;
  const char* name = menu->GetTargetName();
  return name && name[0] ? name : nullptr;
}

// Answers 1 in every case, so a caller cannot tell a missing name, the blocked zone or a request
// held back by the interval from one that was sent.
int DuelUnlessZone(const char* name) {
  if (name == nullptr || g_iCurrentZone == kNoDuelZone) return 1;
  SendDuelRequest(name);
  return 1;
}

int32_t OnLeaveMatchYes(intptr_t, intptr_t, BCButton*) {
  SendMsg82WithOwnName();
  g_bcUI.CloseMsgBox();
  return 1;
}

int Whisper(const char* name, bool byName) {
  if (name == nullptr || g_pChatInput == nullptr) return 1;
  // The name form starts a fresh line; the unit form keeps what was typed.
  if (g_pChatInput->m_bActive && byName) g_pChatInput->Clear();
  // m_bActive is down while the input method is switched off and on, and goes up again only
  // afterwards.
  g_pChatInput->m_bActive = 0;
  g_bcImeMgr.Disable();
  g_bcImeMgr.Enable();
  g_pChatInput->m_bActive = 1;
  // The partner has to be stored before InsertWhisperTarget, which takes no argument and so cannot
  // be told the name directly.
  SetWhisperPartner(name);
  g_bcUI.ChatSelectChatTab(CHAT_CH_WHISPER);
  // The whisper tab's channel: the partner's name goes into the line.
  g_iChatChannel = CHAT_CH_WHISPER;
  InsertWhisperTarget();
  return 1;
}
}  // namespace

int SendDuelRequest(const char* name) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr || name == nullptr) return 0;
  const uint32_t now = timeGetTime();
  // The unsigned difference survives the wrap of the 32-bit millisecond clock: with the last
  // request at 0xFFFFFFF0 and now at 5 it is 21. A gap of exactly 10000 is still refused, 10001
  // passes.
  if (now - g_dwLastDuelRequestTime <= DUEL_REQUEST_INTERVAL_MS) {
    AddSystemChatMsg(TextOf(kTextDuelAgain));
    return 0;
  }
  // Zeroing the body supplies both u32 fields. The own name at 4 takes 17 bytes, the second u32
  // sits at 21, and the target name follows at 25 and ends at 42.
  uint8_t body[DUEL_REQUEST_BODY_SIZE] = {};
  PutNameField(body + 4, me->GetNickName());
  PutNameField(body + 25, name);
  if (!SendRequestBody(MSG_DUEL_REQUEST, body, sizeof body)) return 0;
  // Stored only after a successful send, so a failed one does not start the wait.
  g_dwLastDuelRequestTime = now;
  return 1;
}

int32_t OnMenuDuel(intptr_t own, intptr_t target, BCButton*) {
  g_bcUI.CloseUserP2PMenuPanel();
  return DuelUnlessZone(TargetOfUnits(own, target));
}

int32_t OnMenuDuelByName(intptr_t, intptr_t, BCButton*) {
  // Fetched before the menu closes, so the lookup does not depend on what closing does to the
  // panel. The pointer leads into the panel's own m_szTargetName, not to a copy.
  const char* name = TargetOfMenu();
  g_bcUI.CloseUserP2PMenuPanel();
  return DuelUnlessZone(name);
}

int32_t OnMenuDuelLeave(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseUserP2PMenuPanel();
  g_bcUI.ShowMsgBox(TextOf(kTextLeaveMatch), MESSAGE_TYPE_YES_NO, OnLeaveMatchYes, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
  return 1;
}

int32_t OnMenuWhisper(intptr_t own, intptr_t target, BCButton*) {
  g_bcUI.CloseUserP2PMenuPanel();
  return Whisper(TargetOfUnits(own, target), false);
}

int32_t OnMenuWhisperByName(intptr_t, intptr_t, BCButton*) {
  const char* name = TargetOfMenu();
  g_bcUI.CloseUserP2PMenuPanel();
  return Whisper(name, true);
}

bool BCUserP2PMenuPanel::Refused() {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  return me == nullptr || me->GetCmdCode() == kBusyCmd || g_bcUI.IsPanelVisible(kTradeWindow);
}

void BCUserP2PMenuPanel::OpenPlayerMenu(int x, int y, int unitId, const char* name) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  // Id 0 stands for no unit. An id that finds no unit falls through to the name form, but once
  // both units exist a refusal in the unit form is final and the name is not tried.
  BCVoObject* object = unitId != 0 ? g_bcInstMgr.FindByServerId(unitId) : nullptr;
  BCVoUnit* target = object ? object->AsUnit() : nullptr;
  if (me != nullptr && target != nullptr) {
    OpenPlayerMenuOnUnits(x, y, me->m_iRegIndex, target->m_iRegIndex);
    return;
  }
  if (name != nullptr && name[0] != '\0') OpenPlayerMenuByName(x, y, name);
}

void BCUserP2PMenuPanel::OpenPlayerMenuOnUnits(int x, int y, int ownIndex, int targetIndex) {
  // Tested before any field changes, so a refused opening leaves the previous target in place.
  if (Refused()) return;
  m_iOwnIndex = ownIndex;
  m_iTargetIndex = targetIndex;
  BCVoUnit* target = UnitAt(targetIndex);
  OpenChoices(x, y, target != nullptr && IsDuelOpponent(target), false);
}

void BCUserP2PMenuPanel::OpenPlayerMenuByName(int x, int y, const char* name) {
  if (Refused() || name == nullptr) return;
  // Character names have at most 16 bytes: a longer text names nobody.
  if (std::strlen(name) > size_t(USER_P2P_MENU_NAME_MAX)) return;
  std::snprintf(m_szTargetName, sizeof m_szTargetName, "%s", name);
  m_iOwnIndex = 0;
  m_iTargetIndex = 0;
  OpenChoices(x, y, IsDuelName(name), true);
}

void BCUserP2PMenuPanel::OpenChoices(int x, int y, bool leaveMatch, bool byName) {
  const char* choices[BALLOON_CHOICE_COUNT] = {TextOf(59),  TextOf(60),   TextOf(leaveMatch ? 213 : 207), TextOf(529),
                                               TextOf(556), TextOf(1395), TextOf(kTextWhisperChoice),     TextOf(181)};
  // The labels and both callback tables are parallel: slot i must mean the same choice in all
  // three, so a reordering has to touch each of them.
  static const UIButtonCallback kUnitForm[BALLOON_CHOICE_COUNT] = {
      &InvitePartyByIndex,      &OfferTradeByIndex,     &OnMenuDuel,    &AskPlayerInfoByIndex,
      &RequestPlayer189ByIndex, &CopyPlayerNameByIndex, &OnMenuWhisper, &ConfirmNameByIndex};
  static const UIButtonCallback kNameForm[BALLOON_CHOICE_COUNT] = {
      &InviteParty,      &OfferTrade,     &OnMenuDuelByName,    &AskPlayerInfo,
      &RequestPlayer189, &CopyPlayerName, &OnMenuWhisperByName, &ConfirmName};
  BalloonAction actions[BALLOON_CHOICE_COUNT];
  for (int i = 0; i < BALLOON_CHOICE_COUNT; ++i) {
    actions[i].pfnCallback = byName ? kNameForm[i] : kUnitForm[i];
    actions[i].iArg1 = byName ? 0 : m_iOwnIndex;
    actions[i].iArg2 = byName ? 0 : m_iTargetIndex;
  }
  // Slot 2 is the duel choice, whose label was switched from 207 to 213 by the same flag.
  // OnMenuDuelLeave ignores its arguments, so one callback serves both forms.
  if (leaveMatch) actions[2].pfnCallback = &OnMenuDuelLeave;
  OpenBalloon(x, y, choices, actions);
}
