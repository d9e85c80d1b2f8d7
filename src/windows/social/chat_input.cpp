#include "windows/social/chat_input.h"

#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"

TextInputMgr* g_pChatInput = nullptr;

void CreateChatInput() {
  if (!g_pChatInput) g_pChatInput = new TextInputMgr;
  g_pChatInput->SetPosition(31, g_iScreenHeight - 27);
}

void DeleteChatInput() {
  delete g_pChatInput;
  g_pChatInput = nullptr;
}

void PlaceChatInput() {
  if (!g_pChatInput) return;
  if (g_iNationCode == 3)
    g_pChatInput->SetPosition(27, g_iScreenHeight - 17);
  else
    g_pChatInput->SetPosition(31, g_iScreenHeight - 24);
}
