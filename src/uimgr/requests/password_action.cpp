/*
 * Builds the player's unit command, lays the password text over its last 12 bytes, packs and sends
 * it, then zeroes the three local buffers that held the text.
 */
#include "uimgr/requests/password_action.h"

#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "uimgr/requests/ui_requests.h"

// Stops the build if the command's layout moves, since the copy below would then miss the tail or
// run past it.
static_assert(UNIT_CMD_PASSWORD_OFFSET + UNIT_CMD_PASSWORD_FIELD == UNIT_CMD_SIZE,
              "the password field ends the command");

namespace {
// Clears a buffer that held the password so the compiler cannot drop it.
void Wipe(void* p, size_t size) {
  volatile uint8_t* bytes = static_cast<volatile uint8_t*>(p);
  for (size_t i = 0; i < size; ++i) bytes[i] = 0;
}
}  // namespace

int SendPasswordUnitAction(uint32_t code, uint32_t param1, uint32_t param2, const char* password) {
  const BCVoUnit* unit = GetRequestUnit();
  if (!unit) return 0;
  BSUnitCmd cmd;
  cmd.m_iServerTick = g_iServerTick;
  cmd.m_iCmdCode = code;
  cmd.m_iActorId = uint32_t(unit->m_iServerId);
  cmd.m_iParam1 = param1;
  cmd.m_iParam2 = param2;
  // Zeroed and filled to 11 bytes at most, so a terminator remains: a 15-letter ASCII password
  // keeps its first 11 letters.
  char field[UNIT_CMD_PASSWORD_FIELD] = {};
  SafeCopyDbcs(field, password ? password : "", UNIT_CMD_PASSWORD_FIELD - 1);
  std::memcpy(reinterpret_cast<uint8_t*>(&cmd) + UNIT_CMD_PASSWORD_OFFSET, field, sizeof field);
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(cmd, packet);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  // Wiping must wait until the packet has been handed over.
  Wipe(field, sizeof field);
  Wipe(&cmd, sizeof cmd);
  Wipe(packet, sizeof packet);
  return 1;
}
