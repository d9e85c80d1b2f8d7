/*
 * Builds and sends the zone-entry messages. Each sender keeps its packet buffer on the stack,
 * attaches a coder to it, puts the fields in wire order and passes both to Finish, which sets the
 * header after the body and sends. The answer is 1 when the send succeeded and 0 when the body
 * overflowed, the header could not be set or the send failed.
 */
#include "app/enter_zone_requests.h"

#include <cstring>

#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"

namespace {
// A string field is at most 254 bytes and the zero byte, so its length fits
// the 8-bit count.
constexpr size_t kMaxStringBytes = 254;

// A null text goes out like an empty one, as length 1 and the zero byte. A longer text is cut at
// 254 bytes, which gives the largest count, 255.
void PutString(CCoder& out, const char* text) {
  size_t n = text ? strnlen(text, kMaxStringBytes) : 0;
  out.PutU8(uint8_t(n + 1));
  if (n) out.PutBytes(text, int(n));
  out.PutU8(0);
}

int Finish(uint8_t* packet, CCoder& out, int msgId) {
  if (out.m_bOverflow || !out.SetHeader(uint16_t(msgId))) return 0;
  return SendGameMsg(packet, SEND_ORIGIN_OTHER) ? 1 : 0;
}

int SendByName(int msgId, const char* characterName, const char* zoneName, uint32_t zone) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  PutString(out, characterName);
  PutString(out, zoneName);
  out.PutU32(zone);
  return Finish(packet, out, msgId);
}
}  // namespace

int SendEnterZone(const char* characterName) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  PutString(out, characterName);
  return Finish(packet, out, MSG_REQ_ENTER_ZONE);
}

int SendEnterZoneByName(const char* characterName, const char* zoneName, uint32_t zone) {
  return SendByName(MSG_REQ_ENTER_ZONE_BY_NAME, characterName, zoneName, zone);
}

int SendEnterZoneByName2(const char* characterName, const char* zoneName, uint32_t zone) {
  return SendByName(MSG_REQ_ENTER_ZONE_BY_NAME2, characterName, zoneName, zone);
}

int SendEnterZoneAt(const char* characterName, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  PutString(out, characterName);
  out.PutU32(a);
  // b fills the low byte and c the bits above it: c = 2 and b = 5 give 517. A b of 256 or more
  // would run into c's part.
  out.PutU32(c * 256u + b);
  out.PutU32(d);
  return Finish(packet, out, MSG_REQ_ENTER_ZONE_AT);
}

int SendEnterZoneWithValue(const char* characterName, uint32_t value) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  PutString(out, characterName);
  out.PutU32(value);
  out.PutU32(0);
  out.PutU32(0);
  return Finish(packet, out, MSG_REQ_ENTER_ZONE_WITH_VALUE);
}
