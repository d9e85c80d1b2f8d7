/*
 * Gives the UI's callbacks their refusal texts and their outgoing packets. Each sender builds a
 * packet in a local buffer and passes it to SendGameMsg as its last step, so a failed check
 * returns 0 before anything goes out. The report functions return 0 so that a callback can refuse
 * and return in one statement.
 */
#include "uimgr/ui_requests.h"

#include <cstring>

#include "Share/vo_unit.h"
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
#include "uimgr/ui.h"
#include "uimgr/ui_callbacks.h"

namespace {
const char* TextOf(int textId) {
  const char* text = g_bcTextList.GetText(textId);
  return text ? text : "";
}
}  // namespace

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

int SendUnitActionRequest(uint32_t code, const UnitActionParams& params) {
  const BCVoUnit* unit = GetRequestUnit();
  if (!unit) return 0;
  BSUnitCmd cmd;
  cmd.m_iServerTick = g_iServerTick;
  cmd.m_iCmdCode = code;
  cmd.m_iActorId = uint32_t(unit->m_iServerId);
  cmd.m_iParam1 = params.param1;
  cmd.m_iParam2 = params.param2;
  cmd.m_iParam3 = params.param3;
  cmd.m_fX = params.x;
  cmd.m_fY = params.y;
  cmd.m_fZ = params.z;
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(cmd, packet);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

int SendBodyRequest(uint16_t msgId, const void* body, int size) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  // The body goes in before the header. With size 0 body is not touched and may be null.
  if (size > 0 && !out.PutBytes(body, size)) return 0;
  if (!out.SetHeader(msgId)) return 0;
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

int SendFixedRequest(uint16_t msgId, const void* record) {
  // A negative size marks an id without a fixed record, so such an id is turned away before the
  // packer sees it.
  if (GetFixedPacketBodySize(msgId) < 0) return 0;
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeFixedPacket(record, packet, msgId);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

void PutRequestName(char* field, const char* name) {
  // Clears the whole field first, so no leftover bytes of the caller's record are sent: a
  // three-letter name leaves 14 zero bytes. field must have room for all 17.
  std::memset(field, 0, REQUEST_NAME_FIELD);
  // SafeCopyDbcs terminates inside the field: at most 16 bytes of the name.
  SafeCopyDbcs(field, name ? name : "", REQUEST_NAME_FIELD - 1);
}
