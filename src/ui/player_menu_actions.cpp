/*
 * Turns a choice made on another player into a request. The target's name comes from a registry
 * index or from the open menu, the menu is closed, and the name goes to one action. ByIndex and
 * ByName do this for entries that need nothing more; by-name trade and both party invitations are
 * written out because they pass on a result or fill the pending record. The trade, party and guild
 * actions test the player's own state before they send a body or hand the name to the UI manager.
 */
#include "ui/player_menu_actions.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/dbcs_text.h"
#include "core/util/id_predicates.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "net/fixed_packets.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "platform/window/clipboard.h"
#include "rules/tables/unit_pd.h"
#include "ui/message_menu.h"
#include "ui/panel.h"
#include "ui/ui_requests.h"
#include "uimgr/boxes/request_boxes.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

PendingPartyInvite g_pendingPartyInvite = {};
char g_szTradeRequestFrom[PLAYER_NAME_FIELD] = {};
char g_szTradeRequestTo[PLAYER_NAME_FIELD] = {};
char g_szFrontEndText[FRONT_END_TEXT_SIZE] = {};

namespace {
constexpr int kPlayerMenuWindow = 10;
constexpr int kWarehouseWindow = 15;
constexpr int kInventoryWindow = 0;
constexpr int kTradeWindows[] = {11, 78, 79};
constexpr int kClassPoseCmd = 1015;
constexpr int kShopSetupWindow = 30;
constexpr int kNationLevelRule = 3;
constexpr int kTradeMinLevel = 10;
constexpr int kGuildNoInviteZones[] = {26, 28, 30};

void ShowText(const char* text) { g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0); }

void ClosePlayerMenu() { g_bcUI.CloseUserP2PMenuPanel(); }

// The player under a registry index, or null.
BCVoUnit* UnitAt(intptr_t index) {
  BCVoObject* object = g_bcInstMgr.Get(int(index));
  return object ? object->AsUnit() : nullptr;
}

// The target's name by index: null when either object is gone or the name
// is empty.
const char* TargetNameByIndex(intptr_t own, intptr_t target, bool needOwn = true) {
  // The own unit is only tested for presence, its name is not used; needOwn false skips the test,
  // as the name confirmation does.
  if (needOwn && UnitAt(own) == nullptr) return nullptr;
  BCVoUnit* unit = UnitAt(target);
  if (unit == nullptr || unit->GetNickName()[0] == '\0') return nullptr;
  return unit->GetNickName();
}

// The open player menu's target name; null without the menu.
const char* TargetNameOfMenu() {
  BCPanel* menu = g_bcUI.GetPanel(kPlayerMenuWindow);
  if (menu == nullptr) return nullptr;
  const char* name = menu->GetTargetName();
  // A menu without a name gives an empty string, so null means only that no menu is open.
  return name ? name : "";
}

void CopyName(char* field, const char* name) { SafeCopyDbcs(field, name ? name : "", PLAYER_NAME_FIELD - 1); }

int ConfirmNameOf(const char* name) {
  // Only the low byte of the option counts: 1 refuses with a chat line, while 0x100 would still
  // post the event.
  if (g_clientOptions.m_iRefuseRequests & 0xFF) {
    AddSystemChatMsg(TextOf(1618));
    return 1;
  }
  g_bcUI.PostUIEventText(UIE_CONFIRM_NAME1752, name);
  return 1;
}

// Both forms of an entry: by index (always 1) and by name (0 without a menu).
using NameAction = int (*)(const char* name);
// The menu can close first here because the name comes from the registry. The action's own result
// is dropped.
int32_t ByIndex(intptr_t own, intptr_t target, NameAction action, bool needOwn = true) {
  ClosePlayerMenu();
  if (const char* name = TargetNameByIndex(own, target, needOwn)) action(name);
  return 1;
}
int32_t ByName(NameAction action) {
  // Read before the close, since the open menu is the source of the name.
  const char* name = TargetNameOfMenu();
  ClosePlayerMenu();
  if (name == nullptr) return 0;
  action(name);
  return 1;
}

int CopyNameAction(const char* name) { return CopyTextToClipboard(name); }
}  // namespace

int32_t CopyPlayerNameByIndex(intptr_t own, intptr_t target, BCButton*) { return ByIndex(own, target, CopyNameAction); }
int32_t CopyPlayerName(intptr_t, intptr_t, BCButton*) { return ByName(CopyNameAction); }
int32_t AskPlayerInfoByIndex(intptr_t own, intptr_t target, BCButton*) {
  return ByIndex(own, target, SendPlayerNameRequest);
}
int32_t AskPlayerInfo(intptr_t, intptr_t, BCButton*) { return ByName(SendPlayerNameRequest); }
int32_t RequestPlayer189ByIndex(intptr_t own, intptr_t target, BCButton*) {
  return ByIndex(own, target, SendPlayerRequest189);
}
int32_t RequestPlayer189(intptr_t, intptr_t, BCButton*) { return ByName(SendPlayerRequest189); }
int32_t OfferTradeByIndex(intptr_t own, intptr_t target, BCButton*) { return ByIndex(own, target, AskTrade); }

// Not routed through ByName because AskTrade's result is returned: a refused trade gives 0 here,
// where ByName would answer 1.
int32_t OfferTrade(intptr_t, intptr_t, BCButton*) {
  const char* name = TargetNameOfMenu();
  ClosePlayerMenu();
  return name ? AskTrade(name) : 0;
}

int32_t InvitePartyByIndex(intptr_t own, intptr_t target, BCButton*) {
  ClosePlayerMenu();
  BCVoUnit* me = UnitAt(own);
  BCVoUnit* other = UnitAt(target);
  if (me == nullptr || other == nullptr || other->GetNickName()[0] == '\0') return 1;
  // The record is filled before AskPartyInvite makes its checks, so it changes even when the
  // invitation is then turned down, for example because the player does not lead the party.
  g_pendingPartyInvite.iOwnIndex = int32_t(own);
  g_pendingPartyInvite.iTargetIndex = int32_t(target);
  g_pendingPartyInvite.iOwnUnitId = me->m_iServerId;
  g_pendingPartyInvite.iTargetUnitId = other->m_iServerId;
  CopyName(g_pendingPartyInvite.szOwnName, me->GetNickName());
  CopyName(g_pendingPartyInvite.szTargetName, other->GetNickName());
  AskPartyInvite(other->GetNickName());
  return 1;
}

int32_t InviteParty(intptr_t, intptr_t, BCButton*) {
  const char* name = TargetNameOfMenu();
  ClosePlayerMenu();
  if (name == nullptr) return 0;
  // The indices, unit ids and own name keep whatever an earlier by-index invitation left in them.
  CopyName(g_pendingPartyInvite.szTargetName, name);
  AskPartyInvite(name);
  return 1;
}

int32_t ConfirmNameByIndex(intptr_t own, intptr_t target, BCButton*) {
  return ByIndex(own, target, ConfirmNameOf, false);
}
int32_t ConfirmName(intptr_t, intptr_t, BCButton*) { return ByName(ConfirmNameOf); }

// Runs its checks in order and stops at the first that fails. A 1 does not prove that the question
// was raised: a missing m_unitPD and a nonzero m_wHandDefId also return 1.
int AskTrade(const char* name) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return 0;
  if (me->m_unitPD == nullptr) return 1;
  // Under this nation code the level test replaces the command and shop-window test, which is then
  // not made at all. Level 9 is refused and level 10 goes on.
  if (g_iNationCode == kNationLevelRule) {
    if (me->GetLevel() < kTradeMinLevel) {
      ShowText(TextOf(1016));
      return 0;
    }
  } else if (me->GetCmdCode() == kClassPoseCmd || g_bcUI.IsPanelVisible(kShopSetupWindow)) {
    ShowText(TextOf(1072));
    return 0;
  }
  if (me->m_unitPD->m_mainBag.m_wHandDefId != 0) {
    AddSystemChatMsg(TextOf(1791));
    return 1;
  }
  // Both windows are closed before the trade windows are tested, so they stay closed even if that
  // test then ends the call with 0.
  if (g_bcUI.IsPanelVisible(kWarehouseWindow)) g_bcUI.ClosePanel(kWarehouseWindow);
  if (g_bcUI.IsPanelVisible(kInventoryWindow)) g_bcUI.DeactivateInvPanel();
  for (int window : kTradeWindows)
    if (g_bcUI.IsPanelVisible(window)) return 0;
  // Both names are stored before the question is raised, so the pending request already matches
  // it.
  CopyName(g_szTradeRequestFrom, me->GetNickName());
  CopyName(g_szTradeRequestTo, name);
  g_bcUI.AskTradeRequest(name);
  return 1;
}

int AskPartyInvite(const char* name) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  const char* own = me ? me->GetNickName() : "";
  // Case is ignored, so a player named Abc cannot invite "abc". Without an own unit the own name
  // is empty, and only an empty target name matches it.
  if (name == nullptr || strcasecmp(name, own) == 0) return 0;
  // A player without a party may invite; inside a party only its leader may. Others get a notice
  // and a result of 1.
  if (GetPartyMemberCount() != 0 && strcasecmp(GetPartyLeaderName(), own) != 0) {
    g_bcUI.ShowNoticeBox(TextOf(10));
    return 1;
  }
  g_bcUI.AskPartyInvite(name);
  return 1;
}

int SendPlayerRequest189(const char* name) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return 0;
  uint8_t body[PLAYER_REQUEST_189_BODY_SIZE] = {};
  // Each name field takes 17 bytes: 8 to 24 and 25 to 41, which exactly fills the 42-byte body.
  PutNameField(body + 8, me->GetNickName());
  PutNameField(body + 25, name);
  SendRequestBody(MSG_REQ_PLAYER_189, body, sizeof(body));
  return 1;
}

int SendGuildInvite(const char* name) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return 0;
  if (name == nullptr || name[0] == '\0') return 0;
  // Ranks 1, 3 and 4 may invite. Another rank, such as 2, gets a message box, while the zone tests
  // below refuse without a word.
  const int rank = me->m_byGuildRank;
  if (rank != 1 && rank != 3 && rank != 4) {
    ShowText(TextOf(182));
    return 0;
  }
  for (int zone : kGuildNoInviteZones)
    if (g_iCurrentZone == zone) return 0;
  if (IsZone37Or38(g_iCurrentZone)) return 0;
  uint8_t body[GUILD_INVITE_BODY_SIZE] = {};
  // Three 17-byte fields follow one another from 11, 28 and 45 and end at 62, the body size;
  // moving one means moving those after it and resizing the body.
  PutNameField(body + 11, me->GetNickName());
  PutNameField(body + 28, me->GetGuildName());
  PutNameField(body + 45, name);
  SendRequestBody(MSG_REQ_GUILD_INVITE, body, sizeof(body));
  return 1;
}

int32_t ConfirmGuildInviteFromBox(intptr_t, intptr_t, BCButton*) {
  BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
  // The name is kept in the box, so it is read and sent before the box closes.
  if (box != nullptr) SendGuildInvite(box->GetExtraText(0));
  g_bcUI.CloseMsgBox();
  return 1;
}

// Builds its packet with MakeFixedPacket and sends it directly, unlike the requests that go
// through SendRequestBody. Without an own unit nothing is sent, yet the result is still 1.
int SendMsg82WithOwnName() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return 1;
  uint8_t record[PLAYER_NAME_FIELD];
  PutNameField(record, me->GetNickName());
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeFixedPacket(record, packet, MSG_REQ_OWN_NAME_82);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

void StoreFrontEndText(const char* text) {
  // Null is copied as an empty text.
  SafeCopyDbcs(g_szFrontEndText, text ? text : "", FRONT_END_TEXT_SIZE - 1);
  g_szFrontEndText[FRONT_END_TEXT_SIZE - 1] = '\0';
}
