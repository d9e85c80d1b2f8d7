// The chat requests: 204, a line of one kind with an optional target, or
// 449 when the line carries item links of the chat input. The chat input
// lives above this layer, so its links are reached through g_chatLinkHooks,
// which the game installs at start-up (InstallChatLinkHooks).
//
// Body: u8 kind; per name (the target, or the two names of the Ex form) a
// u8 length + 1, the bytes and their zero; the same for the text; with
// links, u8 count and count x 4 link bytes. A length byte always counts the
// bytes sent, so a text or name longer than 254 bytes is cut on a character
// boundary. The header length is the body's size.
#pragma once

#include <cstdint>

inline constexpr int CHAT_LINK_BYTES = 4;
inline constexpr int CHAT_PACKET_LINKS_MAX = 3;
inline constexpr int CHAT_PACKET_STRING_MAX = 254;

struct ChatLinkHooks {
  // The first three links of the chat input, 4 bytes each; answers the
  // count (also in *outCount).
  int (*pfnGetItemLinks)(uint8_t* outCount, uint8_t* outBytes) = nullptr;
  // Moves every link of the chat input by delta characters.
  int (*pfnShiftItemLinks)(int delta) = nullptr;
};
extern ChatLinkHooks g_chatLinkHooks;

// Kinds 0 to 5 and 15 take the chat input's links (moved by `shift` first
// when it is not 0); every other kind carries none. A null or empty target
// sends none. Answers 1.
int MakeChatPacket(const char* text, int kind, const char* target, uint8_t* pPacket, int shift);
// The two-name form; links as MakeChatPacket for every kind. 0 (nothing
// written) when either name is missing or empty.
int MakeChatPacketEx(const char* text, int kind, const char* name1, const char* name2, uint8_t* pPacket, int shift);
