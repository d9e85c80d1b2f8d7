/*
 * Sends the request by which the player leaves a party, naming the player's own unit.
 */
#include "windows/social/party_leave_request.h"

#include <cstdint>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "windows/social/social_requests.h"

int SendOwnNameMessage28(int, int, int) {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return 1;
  char field[SOCIAL_NAME_FIELD_SIZE] = {};
  const char* name = unit->GetNickName();
  // Copies at most 16 bytes, so the zeroed field keeps its final zero; a 5-byte name is followed
  // by 12 zeros.
  std::memcpy(field, name, strnlen(name, SOCIAL_NAME_FIELD_SIZE - 1));
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(field, SOCIAL_NAME_FIELD_SIZE);
  if (out.SetHeader(MSG_REQ_PARTY_LEAVE)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}
