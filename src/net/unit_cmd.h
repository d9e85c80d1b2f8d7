// The unit command shared with the server: the body of message 201, 37
// bytes, packed, little-endian.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct BSUnitCmd {
  uint8_t m_byReserved;    // always 0
  uint32_t m_iServerTick;  // the server tick when the command was built
  uint32_t m_iCmdCode;     // 3006 move to a position, 10001 act on a unit, ...
  uint32_t m_iActorId;     // server id of the unit that acts
  uint32_t m_iParam1;      // per command: e.g. the destination's navigation triangle
  uint32_t m_iParam2;      // per command: e.g. the target unit's server id
  uint32_t m_iParam3;      // per command: e.g. an item id
  float m_fX;              // destination
  float m_fY;
  float m_fZ;

  BSUnitCmd();
};
#pragma pack(pop)
static_assert(sizeof(BSUnitCmd) == 37, "BSUnitCmd is 37 bytes on the wire");

inline constexpr int UNIT_CMD_SIZE = 37;

// Unit command codes that the sending side looks at.
inline constexpr uint32_t UNIT_CMD_MOVE_TO_POS = 3006;
inline constexpr uint32_t UNIT_CMD_MOVE_TO_UNIT = 10001;

// Writes message 201 with the command as its body into a packet buffer; 1.
int MakeUnitCmdPacket(const BSUnitCmd& cmd, uint8_t* pPacket);
// Reads a command back from a message 201 body of at least 37 bytes.
void ReadUnitCmd(const uint8_t* pBody, BSUnitCmd* pCmd);
