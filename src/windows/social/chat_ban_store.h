// The server's copy of the player's chat-ban list: the answer to the list
// request, stored by the connection's worker under the list's lock and
// merged into the chat-ban window's own list on the main thread when the
// UI event that follows it arrives.
#pragma once

#include <cstdint>
#include <mutex>

#include "core/state/worker_record.h"

inline constexpr int CHAT_BAN_LIST_MAX = 50;
inline constexpr int CHAT_BAN_NAME_SIZE = 17;

struct ReceivedChatBanList {
  int32_t iCount;
  char aszNames[CHAT_BAN_LIST_MAX][CHAT_BAN_NAME_SIZE];
};

// The list's lock; the chat-ban window's merge takes it too.
extern std::recursive_mutex g_csChatBanList;
// Ready once a list was stored.
extern BCWorkerRecord<ReceivedChatBanList> g_receivedChatBanList;

// Worker: stores the list whole (at most CHAT_BAN_LIST_MAX names, each
// terminated) and marks it received.
void StoreReceivedChatBanList(const ReceivedChatBanList& list);
