// The two name lists the chat lines and the request boxes consult.
//
// The chat-ban list mirrors the server's list of players whose chat the
// player does not want to see: not loaded (count -1) after every zone
// load, replaced whole by the server's copy when its answer is merged, and
// changed afterwards only by the add and remove answers. The refusal list
// is local: the names whose invitations the player refused with a request
// box's refuse button; it is emptied at the start of every zone load.
//
// Both lists hold 50 names of at most 16 bytes (a 17-byte field, always
// ended by its zero), oldest first, compared without regard to ASCII case
// (the two bytes of a double-byte character compare as they stand).
//
// Threads: every change runs on the main thread. The connection's worker
// asks IsChatBanned (the name-and-text lines) and IsRefusedName (the talk
// invitation) while it dispatches, so each list has a lock of its own,
// held only while a name is compared or the array changes; no notice is
// written under it. The merge takes the server copy's lock
// (g_csChatBanList, windows/social/chat_ban_store.h) and leaves it before it
// takes the list's: the two are never held together.
#pragma once

#include "windows/social/chat_ban_store.h"

inline constexpr int NAME_LIST_MAX = CHAT_BAN_LIST_MAX;
inline constexpr int NAME_LIST_NAME_SIZE = CHAT_BAN_NAME_SIZE;  // 16 bytes and the zero

// The chat-ban list, oldest first; g_iChatBanCount (windows/social/
// social_requests.h) holds its count, -1 while it is not loaded.
extern char g_chatBanNames[NAME_LIST_MAX][NAME_LIST_NAME_SIZE];

// 1 when the name equals one of the listed names; 0 for a list not loaded.
int IsChatBanned(const char* name);
// The count, -1 while the list is not loaded.
int GetChatBanCount();
// The entry at the index, or null outside 0..49.
const char* GetChatBanName(int index);
int IsChatBanListFull();
// The add answer's step: a name of more than 16 bytes is refused with text
// 105; a full list drops its oldest name; a list not loaded counts as
// empty. Notice 106 and 1 when stored.
int AddChatBanName(const char* name);
// The remove answer's step: the first equal name goes (notice 108, 1);
// none is found: notice 107, 0.
int RemoveChatBanName(const char* name);
// Makes the server's most recently stored copy the list (the UI event of a
// list answer runs it). Answers 0 whether or not a copy was there.
int MergeServerChatBanList();
// The zone load: the list is not loaded until the server's copy comes.
void MarkChatBanListNotLoaded();

// The refusal list.
extern char g_refuseNames[NAME_LIST_MAX][NAME_LIST_NAME_SIZE];
extern int g_iRefuseNameCount;

// The same rules and notices as AddChatBanName and RemoveChatBanName; a
// name may be listed twice.
int AddRefusedName(const char* name);
int RemoveRefusedName(const char* name);
int IsRefusedName(const char* name);
void ClearRefusedNames();

// Names compared as the lists compare them.
int SameListName(const char* a, const char* b);
