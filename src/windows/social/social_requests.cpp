/*
 * Sends two requests whose whole body is one fixed-size name field. Both go through
 * SendNameRequest and differ in the message id and in where the name comes from.
 */
#include "windows/social/social_requests.h"

#include <cstdint>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "ui/ui_requests.h"
#include "windows/social/chat_lists.h"

int g_bChatBanListRequested = 0;
int g_iChatBanCount = -1;

namespace {
// The name cut to 16 bytes on a character boundary, zero-filled to the field.
int SendNameRequest(int msgId, const char* name) {
  char field[SOCIAL_NAME_FIELD_SIZE];
  PutNameField(field, name);
  return SendRequestBody(uint16_t(msgId), field, SOCIAL_NAME_FIELD_SIZE);
}
}  // namespace

void ResetChatBanState() {
  MarkChatBanListNotLoaded();
  // RequestChatBanList neither tests nor sets this flag, so keeping to one request per zone is up
  // to its caller.
  g_bChatBanListRequested = 0;
}

int RequestChatBanList(const char* name) { return SendNameRequest(MSG_REQ_CHAT_BAN_LIST, name); }

int RequestInstantMessages() {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return 0;
  return SendNameRequest(MSG_REQ_INSTANT_MESSAGES, unit->GetNickName());
}
