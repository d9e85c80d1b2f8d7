/*
 * Fills the network drains' output hooks with five functions that log each call and pass it on to
 * the chat window, the shop message handler or the talk window. InstallNetDrainStandIns must run
 * before a drain can reach them through g_netDrainHooks. All five share one bounded record, which
 * has no lock of its own and is filled before the window is called.
 */
#include "uimgr/net_drain_stand_ins.h"

#include "net/chat_msg_queue.h"
#include "net/net_drain_hooks.h"
#include "uimgr/menu_bar_callbacks.h"
#include "uimgr/ui.h"
#include "windows/social/chat_panel.h"

namespace {
std::deque<NetDrainEntry> g_record;

// Drops the oldest entry before appending, so the record never passes its limit: at 512 entries
// one goes, leaving 511, and the new one makes 512 again. Fields the caller does not set keep
// their defaults.
NetDrainEntry& Note(NetDrainOutput output) {
  if (g_record.size() >= size_t(NET_DRAIN_RECORD_MAX)) g_record.pop_front();
  g_record.emplace_back();
  g_record.back().eOutput = output;
  return g_record.back();
}

void ChatLineOut(const char* text, const char* sender, uint32_t colour, int kind, int flag) {
  NetDrainEntry& e = Note(NET_DRAIN_CHAT_LINE);
  e.text = text;
  e.name = sender;
  e.dwColour = colour;
  e.iKind = kind;
  e.iFlag = flag;
  g_bcUI.ChatAddChatLine(kind, sender, text, colour);
}

void LinkLineOut(int variant, const ChatLine* line) {
  NetDrainEntry& e = Note(NET_DRAIN_LINK_LINE);
  e.iKind = variant;
  e.text = line->szText;
  e.name = line->szSender;
  e.dwColour = line->dwColour;
  ChatPanelAddQueuedLinkLine(variant, line);
}

void SystemLineOut(const char* text, uint32_t colour) {
  NetDrainEntry& e = Note(NET_DRAIN_SYSTEM_LINE);
  e.text = text;
  e.dwColour = colour;
  g_bcUI.ChatAddSystemLine(text, colour);
}

void ShopMessageOut(const ChatLine* line) {
  NetDrainEntry& e = Note(NET_DRAIN_SHOP_MESSAGE);
  e.text = line->szText;
  e.name = line->szSender;
  OnShopMessage(line->szText);
}

void SideLineOut(const char* text, const char* sender) {
  NetDrainEntry& e = Note(NET_DRAIN_SIDE_LINE);
  e.text = text;
  e.name = sender;
  g_bcUI.AddTalkWindowLine(text, sender);
}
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
}
