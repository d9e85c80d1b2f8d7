// The friend menu's move to the friend's zone, its instant message and its
// whisper.
#include "windows/social/friend_menu_actions.h"

#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/warp_dest_table.h"
#include "ui/ime_mgr.h"
#include "ui/text_input_mgr.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"
#include "windows/social/chat_panel.h"
#include "windows/social/friend_panel.h"

namespace {
constexpr int kKelEdition = 3, kGlobalEdition = 4;
constexpr int kPkLimit = 10;
constexpr int64_t kMoveFee = 5000;
constexpr int kMoveItems[2] = {47847, 49264};

// The OK box text of a zone no friend walk reaches, 0 for the others.
int ClosedZoneText(int zone) {
  if (zone == 24 || zone == 25) return 686;
  if (zone == 28) return 970;
  if (zone == 30) return 1056;
  if (zone == 35) return 1470;
  return 0;
}

int HasMoveItem(BCVoUnit* me) {
  BCInvBag* bag = me->GetInvBag();
  if (!bag) return 0;
  for (int id : kMoveItems)
    if (bag->HasItem(id)) return 1;
  return 0;
}

int SendGoToFriend(const BCVoUnit* me, int zone, const char* name) {
  uint8_t body[UNIT_CMD_SIZE];
  BuildGoToFriendCmd(uint32_t(me->m_iServerId), g_iServerTick, zone, name, body);
  BSUnitCmd cmd;
  ReadUnitCmd(body, &cmd);
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(cmd, packet);
  // The packet's body is the command's bytes: the name overlays the later
  // fields, so the body is written back over them as built.
  std::memcpy(packet + PACKET_HEADER_SIZE, body, UNIT_CMD_SIZE);
  return SendGameMsg(packet, SEND_ORIGIN_OTHER) ? 1 : 0;
}
}  // namespace

int32_t OnFriendGoTo(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseChinguOptionMenuPanel();
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  char line[1024];
  if (me->m_sPkProtectCount >= kPkLimit) {
    std::snprintf(line, sizeof line, "%s", TextOf(1815));
    g_bcUI.ShowNoticeBox(line);
    return 1;
  }
  const int zone = g_iSelectedFriendZone;
  // A zone outside the warp table is no place to walk to: it reads as a
  // friend out of the game.
  if (zone == FRIEND_ZONE_OFFLINE || zone < 0 || zone >= WARP_DEST_COUNT) {
    FormatQuotedNameText(line, sizeof line, g_selectedFriend.szName, 124);
    AddSystemChatMsg(line);
    return 1;
  }
  if (g_iNationCode != kKelEdition && me->GetMoney() < kMoveFee) {
    AddSystemChatMsg(TextOf(12));
    return 1;
  }
  if (const int closed = ClosedZoneText(zone)) {
    g_bcUI.ShowNoticeBox(TextOf(closed));
    return 1;
  }
  const int minLevel = g_warpDestTable[zone].wMinLevel;
  if (me->GetLevel() < minLevel) {
    if (g_iNationCode == kGlobalEdition)
      std::snprintf(line, sizeof line, "%s %d", TextOf(11), minLevel);
    else
      std::snprintf(line, sizeof line, "%d%s", minLevel, TextOf(11));
    g_bcUI.ShowNoticeBox(line);
    return 1;
  }
  if (!HasMoveItem(me)) {
    AddSystemChatMsg(TextOf(550));
    return 1;
  }
  const int current = g_iCurrentZone.load();
  if (current == 37 || current == 38) {
    AddSystemChatMsg(TextOf(730));
    return 1;
  }
  SendGoToFriend(me, zone, g_selectedFriend.szName);
  return 1;
}

namespace {
void CloseFriendWindow() {
  BCPanel* window = g_bcUI.GetPanel(FRIEND_PANEL_ID);
  if (window && window->m_bVisible) window->Close();
}
}  // namespace

int32_t OnFriendInstantMsg(intptr_t, intptr_t, BCButton*) {
  const int zone = g_iCurrentZone.load();
  if (zone != 37 && zone != 38 && g_selectedFriend.szName[0]) g_bcUI.OpenInstantMsgInput(g_selectedFriend.szName);
  CloseFriendWindow();
  return 1;
}

int32_t OnFriendWhisper(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseChinguOptionMenuPanel();
  if (g_bcMyUnit.GetUnit() == nullptr) return 1;
  char name[WHISPER_NAME_BYTES];
  SafeCopyDbcs(name, g_selectedFriend.szName, WHISPER_NAME_MAX);
  // The chat line starts afresh, open, with the friend as the partner.
  if (g_pChatInput) {
    if (g_pChatInput->m_bActive) {
      g_pChatInput->Clear();
      g_pChatInput->m_bActive = 0;
    }
    g_bcImeMgr.Enable();
    g_pChatInput->m_bActive = 1;
  }
  SetWhisperPartner(name);
  if (BCPanel* chat = g_bcUI.GetPanel(CHAT_PANEL_ID)) chat->SelectChatTab(CHAT_CH_WHISPER);
  InsertWhisperTarget();
  CloseFriendWindow();
  return 1;
}
