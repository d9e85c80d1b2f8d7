/*
 * Builds and sends packets from a fixed body: the bytes go into a stack buffer, the header
 * follows, and an overflow in the coder stops the send.
 */
#include "ui/ui_requests.h"

#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/coder.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"

int SendRequestBody(uint16_t msgId, const void* body, int size) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder coder;
  coder.AttachWriter(packet);
  if (size > 0) coder.PutBytes(body, size);
  coder.SetHeader(msgId);
  if (coder.m_bOverflow) return 0;
  return SendGameMsg(packet, SEND_ORIGIN_OTHER) ? 1 : 0;
}

void PutNameField(void* field, const char* name) {
  char text[REQUEST_NAME_FIELD_SIZE];
  SafeCopyDbcs(text, name ? name : "", REQUEST_NAME_FIELD_SIZE - 1);
  // Zeroing the whole field first means the bytes after a short name are 0 and not old memory.
  std::memset(field, 0, REQUEST_NAME_FIELD_SIZE);
  std::memcpy(field, text, std::strlen(text));
}
