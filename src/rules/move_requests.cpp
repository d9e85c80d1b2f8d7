/*
 * Two builders fill in a command's code, target and coordinates and hand it to one shared sender,
 * which stamps the tick and actor, packs the command and sends it.
 */
#include "rules/move_requests.h"

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"

// cmd comes by value, so the stamping does not reach the caller's copy; a tick or actor set
// beforehand is overwritten.
int SendPlayerUnitCmd(BSUnitCmd cmd, int origin) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  cmd.m_iServerTick = g_iServerTick;
  cmd.m_iActorId = uint32_t(me->m_iServerId);
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(cmd, packet);
  return SendGameMsg(packet, origin) ? 1 : 0;
}

int SendMoveToPoint(int triangle, float x, float y, float z, int origin) {
  BSUnitCmd cmd;
  cmd.m_iCmdCode = UNIT_CMD_MOVE_TO_POS;
  cmd.m_iParam1 = uint32_t(triangle);
  cmd.m_fX = x;
  cmd.m_fY = y;
  cmd.m_fZ = z;
  return SendPlayerUnitCmd(cmd, origin);
}

int SendCreatureMoveToPoint(uint32_t creatureId, int triangle, float x, float y, float z, int origin) {
  BSUnitCmd cmd;
  cmd.m_iCmdCode = UNIT_CMD_MOVE_TO_UNIT;
  cmd.m_iParam1 = uint32_t(triangle);
  cmd.m_iParam2 = creatureId;
  cmd.m_fX = x;
  cmd.m_fY = y;
  cmd.m_fZ = z;
  return SendPlayerUnitCmd(cmd, origin);
}
