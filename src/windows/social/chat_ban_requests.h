// The player's chat-ban requests and the server's answers to them.
//
// The ban and unban commands of the chat input and the rows of the chat-ban
// list window send 541 and 543 {requester[17]; target[17]}, both names as
// 17-byte fields. The list itself changes only when the answer comes (542,
// 544, carried to the main thread as UI events 66 and 67).
#pragma once

#include <cstdint>

inline constexpr uint16_t MSG_REQ_CHAT_BAN_ADD = 541;
inline constexpr uint16_t MSG_REQ_CHAT_BAN_DEL = 543;
inline constexpr int CHAT_BAN_REQUEST_BODY_SIZE = 34;

// Answer result codes.
inline constexpr int CHAT_BAN_RESULT_OK = 0;
inline constexpr int CHAT_BAN_RESULT_FULL = 14;
inline constexpr int CHAT_BAN_RESULT_REFUSED = 25;

// Nothing (0) without a player unit or in zones 37 and 38; the own name
// gives text 1801 and a full list text 1800 (in that order), a name already
// listed nothing; else 541 goes out and 1.
int RequestChatBan(const char* target);
// Nothing (0) without a player unit, in zones 37 and 38 or for a name not
// listed; else 543 goes out and 1.
int RequestChatUnban(const char* target);

// The answers, for the player only (the requester is the own name).
void OnChatBanAddAnswer(const char* requester, const char* target, int result);
void OnChatBanDelAnswer(const char* requester, const char* target, int result);
