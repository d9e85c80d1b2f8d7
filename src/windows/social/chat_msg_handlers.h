// The chat and message-line messages: chat lines, item-link lines, name
// notices, user and chat-ban lookups, the chat-ban answers and instant
// messages. The handlers run on the connection's worker: lines go to the
// chat queues, instant messages to the client events, the chat-ban answers
// to the UI events, the server's chat-ban list to its locked record.
//
// Each reads its whole fixed part before any effect, so a short body
// changes nothing (the dispatcher logs it); lists stop at the end of the
// body and keep their whole entries. The zone, the channel and the option
// words are read as atomics; the player's name through its published copy.
#pragma once

#include <cstdint>

#include "net/msg_dispatcher.h"

inline constexpr int CHAT_NO_LINES_ZONE = 26;
inline constexpr int CHAT_WINDOW_PANEL = 8;
inline constexpr int UI_EVENT_GM_LINE_BOX = 31;
inline constexpr int UI_EVENT_CHAT_BAN_ADDED = 66;
inline constexpr int UI_EVENT_CHAT_BAN_REMOVED = 67;
inline constexpr int UI_EVENT_CHAT_BAN_LIST = 68;
inline constexpr int INSTANT_MSG_LIST_MAX = 100;

// One chat-lines message: what AddChatLines is handed, and the channel the
// channel filter lets it through on (-1: always).
struct ChatLinesRow {
  int iMsgId;
  int iKind;
  uint32_t dwColour;
  int bGmFlag;
  int bOwnOnlyOption;  // the own-lines option decides own-only
  int iChannel;
};

// The nine rows and their count.
const ChatLinesRow* GetChatLinesRows(int* pCount);

// Enters every chat and message-line id (start-up).
void RegisterChatMsgHandlers(MsgHandlerTable& table);
