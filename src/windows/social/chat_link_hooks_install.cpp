#include "windows/social/chat_link_hooks_install.h"

#include "net/chat_packets.h"
#include "ui/text_input_mgr.h"
#include "windows/social/chat_input.h"

namespace {
// Without a chat input (before the zone's input is made) there are no links.
int GetLinks(uint8_t* outCount, uint8_t* outBytes) {
  if (g_pChatInput == nullptr) {
    if (outCount) *outCount = 0;
    return 0;
  }
  return g_pChatInput->GetItemLinks(outCount, outBytes);
}

int ShiftLinks(int delta) { return g_pChatInput ? g_pChatInput->ShiftItemLinks(delta) : 0; }
}  // namespace

void InstallChatLinkHooks() {
  g_chatLinkHooks.pfnGetItemLinks = GetLinks;
  g_chatLinkHooks.pfnShiftItemLinks = ShiftLinks;
}
