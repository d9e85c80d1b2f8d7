#include "ui/ui_requests.h"

#include <cstring>

#include "Share/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/coder.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"

int SendPlayerUnitAction(uint32_t code, uint32_t param1, uint32_t param2, uint32_t param3) {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return 0;
  BSUnitCmd cmd;
  cmd.m_iServerTick = g_iServerTick;
  cmd.m_iCmdCode = code;
  cmd.m_iActorId = uint32_t(unit->m_iServerId);
  cmd.m_iParam1 = param1;
  cmd.m_iParam2 = param2;
  cmd.m_iParam3 = param3;
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(cmd, packet);
  return SendGameMsg(packet, SEND_ORIGIN_OTHER) ? 1 : 0;
}

int SendRequestBody(uint16_t msgId, const void* body, int size) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder coder;
  coder.AttachWriter(packet);
  coder.PutBytes(body, size);
  coder.SetHeader(msgId);
  if (coder.m_bOverflow) return 0;
  return SendGameMsg(packet, SEND_ORIGIN_OTHER) ? 1 : 0;
}

void PutNameField(uint8_t* field, const char* name) {
  char text[REQUEST_NAME_FIELD_SIZE];
  SafeCopyDbcs(text, name ? name : "", REQUEST_NAME_FIELD_SIZE - 1);
  std::memset(field, 0, REQUEST_NAME_FIELD_SIZE);
  std::memcpy(field, text, std::strlen(text));
}
