/*
 * Builds a unit command and sends it as one packet. The other three overloads lead to the last
 * one, so the tick, the actor id and the null check are handled in one place.
 */
#include "rules/player_unit_action.h"

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"

int SendPlayerUnitAction(uint32_t code, uint32_t param1, uint32_t param2, uint32_t param3) {
  return SendUnitActionOf(g_bcMyUnit.GetUnit(), code, param1, param2, param3);
}

int SendPlayerUnitAction(uint32_t code, const UnitActionParams& params) {
  return SendUnitActionOf(g_bcMyUnit.GetUnit(), code, params);
}

int SendUnitActionOf(const BCVoUnit* unit, uint32_t code, uint32_t param1, uint32_t param2, uint32_t param3) {
  // The position keeps its defaults of 0 here; only the struct form can carry one.
  return SendUnitActionOf(unit, code, UnitActionParams{param1, param2, param3});
}

int SendUnitActionOf(const BCVoUnit* unit, uint32_t code, const UnitActionParams& params) {
  // Serves all overloads, because the player forms pass GetUnit() on without testing it.
  if (!unit) return 0;
  BSUnitCmd cmd;
  cmd.m_iServerTick = g_iServerTick;
  cmd.m_iCmdCode = code;
  cmd.m_iActorId = uint32_t(unit->m_iServerId);
  cmd.m_iParam1 = params.param1;
  cmd.m_iParam2 = params.param2;
  cmd.m_iParam3 = params.param3;
  cmd.m_fX = params.x;
  cmd.m_fY = params.y;
  cmd.m_fZ = params.z;
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(cmd, packet);
  return SendGameMsg(packet, SEND_ORIGIN_OTHER) ? 1 : 0;
}
