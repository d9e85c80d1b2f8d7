/*
 * Clamps a received list's count to 0 through 50 and ends each name with a NUL before publishing
 * the copy, leaving the argument untouched.
 */
#include "windows/social/chat_ban_store.h"

std::recursive_mutex g_csChatBanList;
BCWorkerRecord<ReceivedChatBanList> g_receivedChatBanList(g_csChatBanList);

void StoreReceivedChatBanList(const ReceivedChatBanList& list) {
  ReceivedChatBanList kept = list;
  if (kept.iCount < 0) kept.iCount = 0;
  if (kept.iCount > CHAT_BAN_LIST_MAX) kept.iCount = CHAT_BAN_LIST_MAX;
  for (auto& name : kept.aszNames) name[CHAT_BAN_NAME_SIZE - 1] = '\0';
  g_receivedChatBanList.Write(kept);
}
