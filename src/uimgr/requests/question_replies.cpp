#include "uimgr/requests/question_replies.h"

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "uimgr/ui.h"

uint32_t g_dwReply5083Time = 0;

namespace {
// A unit action of the player's unit at the latest server tick.
int SendUnitAction(uint32_t code, uint32_t param1) {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!unit) return 0;
  BSUnitCmd cmd;
  cmd.m_iServerTick = g_iServerTick;
  cmd.m_iCmdCode = code;
  cmd.m_iActorId = uint32_t(unit->m_iServerId);
  cmd.m_iParam1 = param1;
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(cmd, packet);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}
}  // namespace

int32_t OnQuestion5077Yes(intptr_t arg1, intptr_t, BCButton*) {
  int sent = SendUnitAction(UNIT_ACTION_QUESTION_5077, uint32_t(arg1));
  g_bcUI.CloseMsgBox1();
  return sent;
}

int SendReply5083(int value) {
  g_dwReply5083Time = timeGetTime();
  return SendUnitAction(UNIT_ACTION_REPLY_5083, uint32_t(value));
}
