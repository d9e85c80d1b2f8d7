#include "uimgr/requests/party_requests.h"

#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "objects/my_unit_holder.h"

namespace {
constexpr int kNameField = 17;
constexpr int kOwnNameAt = 8;
constexpr int kOtherNameAt = kOwnNameAt + kNameField;
}  // namespace

int SendNameReply(const char* name) {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!unit) return 0;
  // One byte more than the body, for the terminator of the last copy.
  char body[NAME_REPLY_BODY_SIZE + 1] = {};
  SafeCopyDbcs(body + kOwnNameAt, unit->GetNickName(), kNameField - 1);
  SafeCopyDbcs(body + kOtherNameAt, name, kNameField - 1);
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(body, NAME_REPLY_BODY_SIZE);
  // The reply goes back under the id of the server's question.
  if (!out.SetHeader(MSG_UI_REQUEST_10)) return 0;
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}
