/*
 * Looks up texts by number for message boxes and chat lines, sends unit command 7049, and spaces
 * out requests by a clock stamp that the caller keeps.
 */
#include "rules/npc_action_helpers.h"

#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/npc_actions.h"
#include "rules/player_unit_action.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"

namespace npc_action {

BCVoUnit* Player() { return g_bcMyUnit.GetUnit(); }

void Box(const char* text) { g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 1); }

void BoxText(int id) { Box(TextOf(id)); }

void ChatText(int id) { AddSystemChatMsg(TextOf(id)); }

void Ask(int textId, int32_t (*yes)(intptr_t, intptr_t, BCButton*), intptr_t arg1) {
  g_bcUI.ShowMsgBox(TextOf(textId), MESSAGE_TYPE_YES_NO, yes, OnMsgBoxClose, arg1, 0, 0, 0, 0, 0);
}

int SendService(uint32_t subCode, uint32_t param3) {
  // The result is kept because both windows close even when the send fails.
  const int sent = SendPlayerUnitAction(NPC_CMD_SERVICE, subCode, 0, param3);
  g_bcUI.CloseMsgBox();
  g_bcUI.CloseNpcDialog();
  return sent;
}

bool TakeThrottle(bool& sent, uint32_t& time, uint32_t ms) {
  const uint32_t now = timeGetTime();
  // Unsigned subtraction survives the clock's wrap: stamp 4294967196 and now 500 give 600 ms. A
  // refused call leaves the stamp alone.
  if (sent && now - time <= ms) return false;
  sent = true;
  time = now;
  return true;
}

}  // namespace npc_action
