/*
 * Handles the choice dialog's buttons by sending unit commands to the server. The return actions
 * share ReturnToTown, which limits resends per action and closes the menu, while the leave request
 * first goes through a yes/no box. An action that is refused prints a chat line and leaves the
 * dialog open.
 */
#include "frontend/in_game_menu_actions.h"

#include "Share/price_fee_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "frontend/in_game_menu.h"
#include "net/chat_msg_queue.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"

uint32_t g_adwChoiceSendTime[3] = {};

namespace {
constexpr uint32_t kCmdReturn = 3002;
constexpr uint32_t kCmdLeave = 3009;
constexpr uint32_t kCmdExit = 8020;
constexpr int kTextNoMoney = 12;
constexpr int kTextNoTicket = 401;
constexpr int kTextLeavePrompt = 690;

// Does nothing without a player unit. One value fills all three coordinates, and that is how the
// server can tell the returns apart: they share command 3002 but pass -1, -3 and -2.
void SendCmd(uint32_t code, uint32_t param2, float xyz) {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!unit) return;
  BSUnitCmd cmd;
  cmd.m_iServerTick = g_iServerTick;
  cmd.m_iCmdCode = code;
  cmd.m_iActorId = uint32_t(unit->m_iServerId);
  cmd.m_iParam2 = param2;
  cmd.m_fX = cmd.m_fY = cmd.m_fZ = xyz;
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(cmd, packet);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
}

// The return command of one of actions 24 to 26, at most once a second;
// the menu closes either way.
int ReturnToTown(int slot, float xyz) {
  const uint32_t now = timeGetTime();
  uint32_t& stamp = g_adwChoiceSendTime[slot];
  // Unsigned subtraction holds across the timer's wrap: a stamp of 0xFFFFFF00 and a time of
  // 0x00000300 differ by 1024 ms, so the command goes out. A difference of exactly 1000 does not
  // send.
  if (stamp == 0 || now - stamp > IN_GAME_CHOICE_RESEND_MS) {
    stamp = now;
    SendCmd(kCmdReturn, 0, xyz);
  }
  CloseInGameMenuAfterChoice();
  return 1;
}

int32_t OnLeaveYes(intptr_t, intptr_t, BCButton* button) {
  if (button && button->m_pOwner) static_cast<BCMessageMenu*>(button->m_pOwner)->Close();
  SendCmd(kCmdLeave, 0, 0.0f);
  CloseInGameMenuAfterChoice();
  return 1;
}
int32_t OnLeaveNo(intptr_t, intptr_t, BCButton* button) {
  if (button && button->m_pOwner) static_cast<BCMessageMenu*>(button->m_pOwner)->Close();
  return 1;
}
}  // namespace

int32_t NpcActionReturn24(intptr_t, intptr_t, BCButton*) { return ReturnToTown(0, -1.0f); }

int32_t NpcActionReturnPaid25(intptr_t, intptr_t, BCButton*) {
  if (BCVoUnit* unit = g_bcMyUnit.GetUnit()) {
    const int level = unit->GetLevel();
    // Level 60 passes unchecked; level 61 needs 61 times its fee. The 64-bit factor keeps the
    // product from overflowing. Nothing is deducted here.
    if (level > IN_GAME_CHOICE_FEE_LEVEL && unit->GetMoney() < GetLevelServiceFee(level) * int64_t(level)) {
      AddSystemChatMsg(TextOf(kTextNoMoney));
      return 1;
    }
  }
  return ReturnToTown(1, -3.0f);
}

int32_t NpcActionReturnTicket26(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!unit || !unit->HasItemInBags(IN_GAME_CHOICE_TICKET_ITEM)) {
    AddSystemChatMsg(TextOf(kTextNoTicket));
    return 1;
  }
  return ReturnToTown(2, -2.0f);
}

int32_t NpcActionLeave57(intptr_t, intptr_t, BCButton*) {
  // The choice dialog stays open under the box, and only OnLeaveYes closes it.
  g_bcUI.ShowMsgBox(TextOf(kTextLeavePrompt), MESSAGE_TYPE_YES_NO, OnLeaveYes, OnLeaveNo, 0, 0, 0, 0, 0, 0);
  return 1;
}

int32_t NpcActionExit86(intptr_t, intptr_t, BCButton*) {
  SendCmd(kCmdExit, 0xFFFFFFFFu, 0.0f);
  CloseInGameMenuAfterChoice();
  return 1;
}
