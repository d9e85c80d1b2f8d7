// The chat input line of the play screen: a text field of 80 bytes in the
// D3D font of entry 5, 308 pixels wide, scrolling.
//
// PLACEHOLDER until the chat lands: the game window's keyboard handlers
// offer each key to the UI manager and nothing more (the line itself takes
// no keys, Enter does not send); the channel and the last whisper partner
// are kept here for the field's whisper prefix.
#pragma once

#include "Share/chat_channel.h"
#include "platform/window/window_messages.h"
#include "ui/text_input_mgr.h"

inline constexpr int CHAT_INPUT_MAX_LENGTH = 80;
inline constexpr int CHAT_INPUT_WIDTH = 308;
inline constexpr int CHAT_INPUT_FONT = 5;
inline constexpr int WHISPER_NAME_BYTES = 17;

extern TextInputMgr* g_pChatInput;
// The last whisper partner's name (empty when none).
extern char g_szLastWhisperName[WHISPER_NAME_BYTES];

// Makes the line at (31, screen height - 27) and installs the game
// window's keyboard handlers below.
void CreateChatInput();
// The game window's keyboard handlers: each offers the event to the UI
// manager.
void OnChatInputKeyDown(WPARAM virtualKey);
void OnChatInputChar(WPARAM character);
void OnChatInputImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
void DeleteChatInput();
// Moves the line to (31, screen height - 24), in edition 3 to
// (27, screen height - 17); nothing without a line.
void PlaceChatInput();
// On the whisper channel with a known partner, types "\"name " into the
// chat line at its caret.
void InsertWhisperTarget();
