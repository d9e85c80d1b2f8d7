#include "uimgr/requests/ui_requests.h"

#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/fixed_packets.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"

BCVoUnit* GetRequestUnit() { return g_bcMyUnit.GetUnit(); }

int ReportBoxText(const char* text) {
  g_bcUI.ShowMsgBox(text ? text : "", MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
  return 0;
}

int ReportBox(int textId) { return ReportBoxText(TextOf(textId)); }

int ReportLineText(const char* text) {
  AddSystemChatMsg(text ? text : "");
  return 0;
}

int ReportLine(int textId) { return ReportLineText(TextOf(textId)); }

int SendFixedRequest(uint16_t msgId, const void* record) {
  if (GetFixedPacketBodySize(msgId) < 0) return 0;
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeFixedPacket(record, packet, msgId);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}
