/*
 * Packs the inventory's item requests and tells the player about refusals, sounds and costs. Unit
 * commands pass straight to SendPlayerUnitAction, while a service request is written as nine
 * 32-bit words into a local packet and sent as its own message. The cost lookup and the cost box
 * work as a pair: the caller prices the tool first and shows the box when the money falls short.
 */
#include "windows/inventory/inv_item_requests.h"

#include <cstdio>

#include "Share/price_fee_tables.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "engine/sound/sound_mgr.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/player_unit_action.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"

namespace {
constexpr int kGlobalEdition = 4;
// The tool's option mask that the service tables take.
constexpr int kServiceMaskIndex = 1;
}  // namespace

int SendInvUnitCmd(uint32_t code, uint32_t param1, uint32_t param2, uint32_t param3) {
  return SendPlayerUnitAction(code, param1, param2, param3);
}

int SendItemServiceRequest(MsgId id, const ItemServiceRequest& request) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder coder;
  coder.AttachWriter(packet);
  const int32_t words[9] = {request.iToolId,       request.iReserved0,    request.iCount,
                            request.iTargetId,     request.iSlot,         request.iSource,
                            request.aiReserved[0], request.aiReserved[1], request.aiReserved[2]};
  // A failed write ends the call with 0 before the header is set, so no partial message goes out.
  for (int32_t w : words)
    if (!coder.PutI32(w)) return 0;
  coder.SetHeader(uint16_t(id));
  return SendGameMsg(packet, SEND_ORIGIN_OTHER) ? 1 : 0;
}

void PlayInvSound(int32_t soundId) { PlayUISound(FindSoundIndex(soundId)); }

void ShowInvRefusal(int textId) { AddSystemChatMsg(g_bcTextList.GetText(textId)); }

void ShowServiceCostBox(uint32_t cost) {
  char text[2 * SPLIT_BR_LINE_SIZE + 16];
  const char* costText = g_bcTextList.GetText(INV_TEXT_SERVICE_COST);
  // A null argument for %s is undefined, so a missing text becomes an empty one and the box still
  // shows the cost.
  if (costText == nullptr) costText = "";
  if (g_iNationCode == kGlobalEdition) {
    char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
    SplitBrText(costText, lines);
    std::snprintf(text, sizeof text, "%s%d%s", lines[0], int(cost), lines[1]);
  } else {
    std::snprintf(text, sizeof text, "%d%s", int(cost), costText);
  }
  g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
}

int64_t ServiceToolCost(int toolId, int itemLevel) {
  BCVoObjectDef* tool = g_bcVoDefMgr.GetDef(uint32_t(toolId));
  // The definition is tested before the group, so a group 47907 tool without one gives -1 rather
  // than 0.
  if (tool == nullptr) return -1;
  if (IsItemGroup47907(toolId)) return 0;
  return int64_t(GetItemServiceCost(itemLevel, tool->GetItemListA(kServiceMaskIndex)));
}
