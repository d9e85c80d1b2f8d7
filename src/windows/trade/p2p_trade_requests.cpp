/*
 * Turns the trade windows' clicks into network requests. Asking for a trade and answering an
 * invitation go out as fixed packets built on the stack from names and the stored invitation,
 * while cancel, confirm, mark and counted moves go through SendPlayerUnitAction. A counted move
 * takes two steps: g_p2pCountMove holds the item, its place and its source while the count box is
 * open, and OnP2PCountBoxOk joins that record with the typed count. The confirmation flag is only
 * raised here, after the action has been sent.
 */
#include "windows/trade/p2p_trade_requests.h"

#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/fixed_packets.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/ui_request_answers.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/player_unit_action.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/player_menu_actions.h"
#include "uimgr/boxes/request_boxes.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"
#include "windows/trade/p2p_trade_panel.h"

P2PCountMove g_p2pCountMove = {};
int32_t g_bP2PConfirmSent = 0;

namespace {
constexpr int kKelEdition = 3;
constexpr int kPoseCmd = 1015;
constexpr int kPrivateShopWindow = 30;
constexpr int kTextBusy = 1072;
constexpr int kAnswerAccept = 1;
constexpr int kAnswerRefuse = 0;

// A name into its field: at most 16 bytes cut on a character boundary, the
// rest of the field zero.
void PutName(uint8_t* field, const char* name) {
  // The local buffer holds the cut name and its zero. Only strlen bytes of it reach the cleared
  // field, so no leftover stack bytes enter the packet: a 5-byte name leaves 12 zero bytes behind
  // it.
  char cut[P2P_REQUEST_NAME_SIZE];
  SafeCopyDbcs(cut, name ? name : "", P2P_REQUEST_NAME_SIZE - 1);
  std::memset(field, 0, P2P_REQUEST_NAME_SIZE);
  std::memcpy(field, cut, std::strlen(cut));
}

// The stacked items a count may be typed for.
bool Countable(BCVoObjectDef* def) { return def != nullptr && def->IsStackable() != 0; }

// Zero means an unknown source, and the caller then sends nothing. Grid with right set gives 8031,
// without it 7030.
uint32_t CountedCode(int source, bool right) {
  switch (source) {
    case P2P_COUNT_FROM_MAIN_BAG: return right ? UNIT_CMD_P2P_PUT_INV_R : UNIT_CMD_P2P_PUT_INV;
    case P2P_COUNT_FROM_SECOND_BAG: return right ? UNIT_CMD_P2P_PUT_BAG2_R : UNIT_CMD_P2P_PUT_BAG2;
    case P2P_COUNT_FROM_GRID: return right ? UNIT_CMD_P2P_TAKE_GRID_R : UNIT_CMD_P2P_TAKE_GRID;
    default: return 0;
  }
}
}  // namespace

void BuildP2PRequestBody(uint8_t out[P2P_REQUEST_BODY_SIZE], const char* ownName, const char* targetName) {
  std::memset(out, 0, P2P_REQUEST_BODY_SIZE);
  // 8 + 17 + 17 fills the 42 bytes: the own name starts at 8, the target name at 25.
  PutName(out + 8, ownName);
  PutName(out + 8 + P2P_REQUEST_NAME_SIZE, targetName);
}

int SendP2PInviteAnswer(int answer, uint32_t value, const char* inviter) {
  uint8_t record[UI_REQUEST_ANSWER_SIZE];
  BuildUIRequestAnswer(record, answer, value, inviter);
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeFixedPacket(record, packet, MSG_REQ_P2P_REPLY);
  return SendGameMsg(packet, SEND_ORIGIN_OTHER);
}

int32_t OnP2PRequestYes(intptr_t, intptr_t, BCButton*) {
  // Closed before the unit check, so the box goes away even when no request is sent.
  g_bcUI.CloseMsgBox();
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return 0;
  uint8_t body[P2P_REQUEST_BODY_SIZE];
  BuildP2PRequestBody(body, me->GetNickName(), g_szTradeRequestTo);
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeFixedPacket(body, packet, MSG_REQ_P2P);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

int32_t OnP2PInviteYes(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return 0;
  // The invitation box closes before the busy text is shown, so this close cannot remove that
  // text.
  g_bcUI.CloseMsgBox();
  if (g_iNationCode != kKelEdition && (me->GetCmdCode() == kPoseCmd || g_bcUI.IsPanelVisible(kPrivateShopWindow))) {
    g_bcUI.ShowMsgBox(TextOf(kTextBusy), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
    return 0;
  }
  SendP2PInviteAnswer(kAnswerAccept, uint32_t(g_tradeInvite.iValue), g_tradeInvite.szName);
  return 1;
}

int32_t OnP2PInviteNo(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox();
  // A refusal reads only the stored invitation, so unlike the acceptance it works without the
  // player's unit.
  SendP2PInviteAnswer(kAnswerRefuse, uint32_t(g_tradeInvite.iValue), g_tradeInvite.szName);
  return 1;
}

int32_t CancelP2PTrade(intptr_t, intptr_t, BCButton*) {
  SendPlayerUnitAction(UNIT_CMD_P2P_CANCEL);
  return 1;
}

int32_t OnP2PConfirmYes(intptr_t, intptr_t, BCButton*) {
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  SendPlayerUnitAction(UNIT_CMD_P2P_CONFIRM, P2P_CONFIRM_PARAM);
  g_bP2PConfirmSent = 1;
  return 1;
}

int32_t OnP2PMarkToggled(intptr_t, intptr_t, BCButton* toggle) {
  if (toggle == nullptr || g_bcMyUnit.GetUnit() == nullptr) return 0;
  SendPlayerUnitAction(UNIT_CMD_P2P_MARK, toggle->GetCheck() ? 1u : 0u);
  return 1;
}

int32_t OnP2PCountBoxOk(intptr_t, intptr_t, BCButton*) {
  BCP2PTradePanel* window = GetP2PTradePanel();
  if (window == nullptr) return 0;
  // The count is read while the box is still open. Closing comes before the checks, so a refused
  // count dismisses the box too.
  const int64_t count = window->GetMoneyAmount2();
  window->CloseMoneyBox2();
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  if (!Countable(g_bcVoDefMgr.GetDef(uint32_t(g_p2pCountMove.iDefId)))) return 0;
  // A count out of range is refused, not clamped: 100000 sends nothing. The range also makes the
  // narrowing to 32 bits below lossless.
  if (count < P2P_COUNT_MIN || count > P2P_COUNT_MAX) return 0;
  const bool right = window->m_iCountButton == 1;
  const uint32_t code = CountedCode(g_p2pCountMove.iSource, right);
  if (code == 0) return 0;
  // The right-hand form also carries the definition id. Five pieces from main-bag cell 12 go as
  // 8030, 12, 5, id with the right button and as 7029, 12, 5, 0 otherwise.
  SendPlayerUnitAction(code, uint32_t(g_p2pCountMove.iIndex), uint32_t(count),
                       right ? uint32_t(g_p2pCountMove.iDefId) : 0u);
  return 1;
}

int32_t OnP2PCountBoxCancel(intptr_t, intptr_t, BCButton*) {
  if (BCP2PTradePanel* window = GetP2PTradePanel()) window->CloseMoneyBox2();
  return 1;
}

int32_t OnP2PMoneyButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.P2PTradeOpenMoneyBox();
  return 1;
}
