/*
 * Connects five line outputs of the network drains to the windows that show them, through small
 * adapters that fit each hook's arguments to its window's call.
 */
#include "uimgr/messages/net_drain_lines.h"

#include "net/chat_msg_queue.h"
#include "net/net_drain_hooks.h"
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "uimgr/ui.h"
#include "windows/social/chat_panel.h"

namespace {
// The hook's last argument is unnamed and dropped, and kind and sender move ahead of the text.
void ChatLineOut(const char* text, const char* sender, uint32_t colour, int kind, int) {
  g_bcUI.ChatAddChatLine(kind, sender, text, colour);
}

void LinkLineOut(int variant, const ChatLine* line) { ChatPanelAddQueuedLinkLine(variant, line); }

void SystemLineOut(const char* text, uint32_t colour) { g_bcUI.ChatAddSystemLine(text, colour); }

void ShopMessageOut(const ChatLine* line) { OnShopMessage(line->szText); }

void SideLineOut(const char* text, const char* sender) { g_bcUI.AddTalkWindowLine(text, sender); }
}  // namespace

void InstallNetDrainLines() {
  // Sets only these five fields of the shared table and leaves its others untouched.
  NetDrainHooks& h = g_netDrainHooks;
  h.pfnChatLine = ChatLineOut;
  h.pfnChatLinkLine = LinkLineOut;
  h.pfnChatSystemLine = SystemLineOut;
  h.pfnShopMessage = ShopMessageOut;
  h.pfnSideLine = SideLineOut;
}
