// The chat channel the player's chat input is set to. The chat input writes
// it; the unit update reads it to filter the others' lines.
#pragma once

inline constexpr int CHAT_CHANNEL_WHISPER = 2;
inline constexpr int CHAT_CHANNEL_ALL = 3;

// The chat channel code; 2 is the whisper channel.
extern int g_iChatChannel;
