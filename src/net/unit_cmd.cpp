/*
 * Converts a unit command to and from its packed wire body; writer and reader must keep the same
 * field order and widths.
 */
#include "net/unit_cmd.h"

#include <cstring>

#include "net/coder.h"
#include "net/msg_ids.h"

BSUnitCmd::BSUnitCmd() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

int MakeUnitCmdPacket(const BSUnitCmd& cmd, uint8_t* pPacket) {
  CCoder coder;
  coder.AttachWriter(pPacket);
  // One byte and nine 4-byte fields, 1 + 9 * 4 = 37, in the order of ReadUnitCmd's offsets.
  coder.PutU8(cmd.m_byReserved);
  coder.PutU32(cmd.m_iServerTick);
  coder.PutU32(cmd.m_iCmdCode);
  coder.PutU32(cmd.m_iActorId);
  coder.PutU32(cmd.m_iParam1);
  coder.PutU32(cmd.m_iParam2);
  coder.PutU32(cmd.m_iParam3);
  coder.PutF32(cmd.m_fX);
  coder.PutF32(cmd.m_fY);
  coder.PutF32(cmd.m_fZ);
  coder.SetHeader(MSG_REQ_UNIT_CMD);
  return 1;
}

void ReadUnitCmd(const uint8_t* pBody, BSUnitCmd* pCmd) {
  // The floats start at odd offsets such as 25, so they are copied bytewise into aligned locals
  // first.
  float x, y, z;
  pCmd->m_byReserved = pBody[0];
  pCmd->m_iServerTick = LoadU32(pBody + 1);
  pCmd->m_iCmdCode = LoadU32(pBody + 5);
  pCmd->m_iActorId = LoadU32(pBody + 9);
  pCmd->m_iParam1 = LoadU32(pBody + 13);
  pCmd->m_iParam2 = LoadU32(pBody + 17);
  pCmd->m_iParam3 = LoadU32(pBody + 21);
  std::memcpy(&x, pBody + 25, 4);
  std::memcpy(&y, pBody + 29, 4);
  std::memcpy(&z, pBody + 33, 4);
  pCmd->m_fX = x;
  pCmd->m_fY = y;
  pCmd->m_fZ = z;
}
