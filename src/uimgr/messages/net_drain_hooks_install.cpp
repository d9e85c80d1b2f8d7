#include "uimgr/messages/net_drain_hooks_install.h"

#include "Share/unit/vo_unit.h"
#include "core/state/player_names.h"
#include "engine/sound/sound_mgr.h"
#include "net/client_event_manager.h"
#include "net/net_drain_hooks.h"
#include "net/net_ui_event_list.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "ui/message_menu.h"
#include "uimgr/boxes/request_boxes.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/messages/net_drain_lines.h"
#include "uimgr/ui.h"
#include "windows/social/chat_lists.h"
#include "windows/social/instant_msg_panel.h"
#include "windows/social/word_filters.h"

namespace {
constexpr int kClassPoseCmd = 1015;
constexpr int kTradeWindow = 11;

// The chat producers also run on the connection's worker, so the player is
// read through the published copy of the unit's name (empty without a
// unit), never through the unit the main thread may free.
const char* PlayerName() {
  thread_local char name[PUBLISHED_NAME_SIZE];
  GetPublishedUnitName(name);
  return name[0] ? name : nullptr;
}

int HasPlayerUnit() { return PlayerName() != nullptr; }

void UnitBalloon(const char* text, const char* sender) { g_bcInstMgr.SetUnitBalloon(text, sender); }

void TickerPush(const char* text, uint32_t colour) { g_bcUI.m_noticeTicker.Push(text, colour); }

// A match request waits while the player holds the class pose, sets up a
// shop, trades, or message box 0 holds a trade invitation.
int MayShowMatchRequest() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr || unit->GetCmdCode() == kClassPoseCmd) return 0;
  if (g_bcUI.IsShopSetupOpen() || g_bcUI.IsPanelVisible(kTradeWindow)) return 0;
  return IsMessageBox0Kind100(g_bcUI) ? 0 : 1;
}

// The player-trade requests open and close the trade window; the request
// boxes take every other type that reaches a handler.
void HandleUIRequest(const NetUIRequest* request) {
  switch (request->byType) {
    case UI_REQUEST_TRADE_START: g_bcUI.OpenP2PTradePanel(); break;
    case UI_REQUEST_TRADE_CANCELLED: g_bcUI.CloseP2PTradePanel(); break;
    case UI_REQUEST_TRADE_DONE: g_bcUI.NotifyP2PTradeWindow(); break;
    default: break;
  }
}

// Types 9 and 14: the first and the second of the fixed UI sounds.
void PlayRequestSound(int which) { PlayUISound(g_iFixedSoundIndex[which == 0 ? 0 : 1]); }

void PanelClientEvent(int index, const ClientEvent* event) {
  if (BCPanel* panel = g_bcUI.GetPanel(index)) panel->OnClientEvent(event->iValue7);
}
}  // namespace

void InstallNetDrainHooks() {
  InstallNetDrainLines();
  NetDrainHooks& h = g_netDrainHooks;
  h.pfnHandleUIRequest = HandleUIRequest;
  h.pfnPlayRequestSound = PlayRequestSound;
  h.pfnHasPlayerUnit = HasPlayerUnit;
  h.pfnGetPlayerName = PlayerName;
  h.pfnUnitBalloon = UnitBalloon;
  h.pfnTickerPush = TickerPush;
  h.pfnIsChatBanned = IsChatBanned;
  h.pfnIsRefusedName = IsRefusedName;
  h.pfnChatFilterRejects = HasSpamWord;
  h.pfnMayShowMatchRequest = MayShowMatchRequest;
  h.pfnPanelClientEvent = PanelClientEvent;
  InstallInstantMsgHooks();
  // The request boxes, the invitations and the notice box.
  InstallRequestBoxes();
}
