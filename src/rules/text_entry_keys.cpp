/*
 * Reports the keyboard's holders as bits, read live or from the note of the key press.
 */
#include "rules/text_entry_keys.h"

#include "engine/input/input_facade.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"

uint8_t KeyHoldersNow() {
  uint8_t holders = 0;
  if (g_pChatInput && g_pChatInput->m_bActive) holders |= KEY_HELD_BY_CHAT_LINE;
  if (g_bcUI.IsKeyInputBlocked()) holders |= KEY_HELD_BY_TEXT_ENTRY;
  return holders;
}

uint8_t KeyRowHolders() {
  uint8_t noted = 0;
  // A noted 0 counts as an answer; live state is not consulted then.
  return GetKeyPressNote(&noted) ? noted : KeyHoldersNow();
}

bool KeyRowChatLineOpen() { return (KeyRowHolders() & KEY_HELD_BY_CHAT_LINE) != 0; }

bool KeyRowKeysHeld() { return KeyRowHolders() != 0; }
