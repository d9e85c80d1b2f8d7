/*
 * Builds the 22-byte answer record, wraps it in a packet under the caller's message id and sends
 * it; the two public senders differ only in that id.
 */
#include "net/ui_request_answers.h"

#include <cstring>

#include "core/util/safe_copy_dbcs.h"
#include "net/fixed_packets.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "platform/system/little_endian.h"

namespace {
// The record's last field: 1 answer byte + 4 value bytes + 17 = 22.
constexpr int kNameField = 17;

int SendAnswer(uint16_t msgId, int answer, uint32_t value, const char* name) {
  uint8_t record[UI_REQUEST_ANSWER_SIZE];
  BuildUIRequestAnswer(record, answer, value, name);
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeFixedPacket(record, packet, msgId);
  return SendGameMsg(packet, SEND_ORIGIN_OTHER);
}
}  // namespace

void BuildUIRequestAnswer(uint8_t out[UI_REQUEST_ANSWER_SIZE], int answer, uint32_t value, const char* name) {
  std::memset(out, 0, UI_REQUEST_ANSWER_SIZE);
  out[0] = uint8_t(answer);
  StoreU32(out + 1, value);
  char field[kNameField];
  // A null name is sent as an empty one, and the cut at 16 bytes leaves the record's last byte
  // zero from the memset.
  SafeCopyDbcs(field, name ? name : "", kNameField - 1);
  std::memcpy(out + 5, field, std::strlen(field));
}

int SendPartyInvitationAnswer(int answer, uint32_t value, const char* name) {
  return SendAnswer(MSG_REQ_PARTY_INVITE_ANSWER, answer, value, name);
}

int SendMatchRequestAnswer(int answer, uint32_t value, const char* name) {
  return SendAnswer(MSG_REQ_MATCH_REQUEST_ANSWER, answer, value, name);
}
