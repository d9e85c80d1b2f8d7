#include "uimgr/net_drain_stand_ins.h"

#include "net/chat_msg_queue.h"
#include "net/net_drain_hooks.h"
#include "net/net_ui_event_list.h"
#include "uimgr/menu_bar_callbacks.h"
#include "uimgr/ui.h"
#include "windows/social/chat_panel.h"

namespace {
std::deque<NetDrainEntry> g_record;

NetDrainEntry& Note(NetDrainOutput output) {
  if (g_record.size() >= size_t(NET_DRAIN_RECORD_MAX)) g_record.pop_front();
  g_record.emplace_back();
  g_record.back().eOutput = output;
  return g_record.back();
}

// The lines go straight to their windows, which keep them.
void ChatLineOut(const char* text, const char* sender, uint32_t colour, int kind, int) {
  g_bcUI.ChatAddChatLine(kind, sender, text, colour);
}

void LinkLineOut(int variant, const ChatLine* line) { ChatPanelAddQueuedLinkLine(variant, line); }

void SystemLineOut(const char* text, uint32_t colour) { g_bcUI.ChatAddSystemLine(text, colour); }

void ShopMessageOut(const ChatLine* line) { OnShopMessage(line->szText); }

void SideLineOut(const char* text, const char* sender) { g_bcUI.AddTalkWindowLine(text, sender); }

void UIRequestOut(const NetUIRequest* request) {
  NetDrainEntry& e = Note(NET_DRAIN_UI_REQUEST);
  e.iKind = request->byType;
  e.a = request->a;
  e.name = request->szName1;
}

void RequestSoundOut(int which) { Note(NET_DRAIN_REQUEST_SOUND).iKind = which; }
}  // namespace

const std::deque<NetDrainEntry>& GetNetDrainRecord() { return g_record; }

void ClearNetDrainRecord() { g_record.clear(); }

void InstallNetDrainStandIns() {
  NetDrainHooks& h = g_netDrainHooks;
  h.pfnChatLine = ChatLineOut;
  h.pfnChatLinkLine = LinkLineOut;
  h.pfnChatSystemLine = SystemLineOut;
  h.pfnShopMessage = ShopMessageOut;
  h.pfnSideLine = SideLineOut;
  h.pfnHandleUIRequest = UIRequestOut;
  h.pfnPlayRequestSound = RequestSoundOut;
}
