#include "windows/social/chat_input.h"

#include <cstdio>

#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/text/ui_fonts.h"
#include "ui/input_handlers.h"
#include "uimgr/ui.h"

TextInputMgr* g_pChatInput = nullptr;
char g_szLastWhisperName[WHISPER_NAME_BYTES] = {};

// The game window's keys go to the UI manager first: its boxes and the
// windows with text entry take what is typed.
void OnChatInputKeyDown(WPARAM virtualKey) { g_bcUI.OnKeyDown(int(virtualKey)); }

void OnChatInputChar(WPARAM character) { g_bcUI.OnChar(int(character)); }

void OnChatInputImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  g_bcUI.OnImeComposition(window, wParam, lParam);
}

void CreateChatInput() {
  if (!g_pChatInput) {
    g_pChatInput = new TextInputMgr(CHAT_INPUT_MAX_LENGTH, 31, g_iScreenHeight - 27, nullptr,
                                    g_pDxFonts[CHAT_INPUT_FONT], nullptr);
    g_pChatInput->m_bUseDxFont = 1;
    g_pChatInput->m_iWidth = CHAT_INPUT_WIDTH;
    g_pChatInput->m_bScroll = 1;
  }
  g_pChatInput->SetPosition(31, g_iScreenHeight - 27);
  SetCharInputHandler(OnChatInputChar);
  SetKeyDownInputHandler(OnChatInputKeyDown);
  SetImeCompositionInputHandler(OnChatInputImeComposition);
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

void InsertWhisperTarget() {
  if (!g_pChatInput || g_iChatChannel != CHAT_CHANNEL_WHISPER || !g_szLastWhisperName[0]) return;
  char prefix[WHISPER_NAME_BYTES + 4];
  std::snprintf(prefix, sizeof prefix, "\"%.*s ", WHISPER_NAME_BYTES - 1, g_szLastWhisperName);
  g_pChatInput->InsertText(prefix);
}
