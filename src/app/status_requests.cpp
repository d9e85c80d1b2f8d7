/*
 * Writes the body fields into a local buffer through a CCoder, then lets Send put the message
 * number in the header and pass the packet on. Messages without a body go through SendEmpty. The
 * account and names come from shared login state and the player unit at the moment of the call.
 */
#include "app/status_requests.h"

#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "app/zone_setup_steps.h"
#include "core/state/current_zone.h"
#include "frontend/login_state.h"
#include "frontend/option_file.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"

// PutBytes is given the field size, not the text length, so a shorter array would be read past its
// end.
static_assert(sizeof(g_szAccount) == STATUS_NAME_FIELD_SIZE, "the account travels as its whole field");
static_assert(sizeof(g_szCharacterName) == STATUS_NAME_FIELD_SIZE, "the name travels as its whole field");
static_assert(UNIT_NICK_NAME_SIZE == STATUS_NAME_FIELD_SIZE, "the unit's name travels as its whole field");

namespace {
// Call it after the body is written. A refused header drops the packet and answers 0, which the
// public functions ignore, so their 1 does not prove a send.
int Send(uint8_t* packet, CCoder& out, int msgId) {
  if (!out.SetHeader(uint16_t(msgId))) return 0;
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

int SendEmpty(int msgId) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  return Send(packet, out, msgId);
}
}  // namespace

int SendOptionBytes() {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(g_szAccount, STATUS_NAME_FIELD_SIZE);
  uint8_t bytes[3];
  GetOptionBytes(g_clientOptions, bytes);
  out.PutBytes(bytes, 3);
  Send(packet, out, MSG_REQ_OPTION_BYTES);
  return 1;
}

int SendZoneLeaveNotice() {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(g_szAccount, STATUS_NAME_FIELD_SIZE);
  out.PutBytes(g_szCharacterName, STATUS_NAME_FIELD_SIZE);
  out.PutU32(uint32_t(g_iCurrentZone));
  Send(packet, out, MSG_REQ_ZONE_LEAVE_NOTICE);
  return 1;
}

int SendKeepAlive() {
  SendEmpty(MSG_REQ_KEEP_ALIVE);
  return 1;
}

int SendPlayTimeTick() {
  if (g_iPlayTimeMode.load() != 0 && g_bPlayTimeLimited.load() != 0) SendEmpty(MSG_REQ_PLAY_TIME_TICK);
  return 1;
}

int SendCharacterName() {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return 0;
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  // Sends 17 bytes even for a short name.
  out.PutBytes(unit->GetNickName(), STATUS_NAME_FIELD_SIZE);
  Send(packet, out, MSG_REQ_CHARACTER_NAME);
  return 1;
}
