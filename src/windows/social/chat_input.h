// The chat input line of the play screen: a text field of 80 bytes in the
// D3D font of entry 5, 308 pixels wide, scrolling.
//
// PLACEHOLDER until the chat lands: no keyboard handler is installed and
// Enter does nothing; the channel and the last whisper partner are kept
// here for the field's whisper prefix.
#pragma once

#include "Share/chat_channel.h"
#include "ui/text_input_mgr.h"

inline constexpr int CHAT_INPUT_MAX_LENGTH = 80;
inline constexpr int CHAT_INPUT_WIDTH = 308;
inline constexpr int CHAT_INPUT_FONT = 5;
inline constexpr int WHISPER_NAME_BYTES = 17;

extern TextInputMgr* g_pChatInput;
// The last whisper partner's name (empty when none).
extern char g_szLastWhisperName[WHISPER_NAME_BYTES];

// Makes the line at (31, screen height - 27).
void CreateChatInput();
void DeleteChatInput();
// Moves the line to (31, screen height - 24), in edition 3 to
// (27, screen height - 17); nothing without a line.
void PlaceChatInput();
// On the whisper channel with a known partner, types "\"name " into the
// chat line at its caret.
void InsertWhisperTarget();
