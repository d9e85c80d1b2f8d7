/*
 * Adds, removes and finds names in two fixed arrays, each paired with its count and mutex in a
 * small NameList descriptor so that one set of routines serves both. The public add, remove and
 * test calls pick a descriptor and go through AddName, RemoveName or Contains, which take the lock
 * before they touch the array. The server's answer reaches the chat-ban list through
 * MergeServerChatBanList, which overwrites it whole. Names sit packed from slot 0, and a count of
 * -1 makes searches miss until a merge or an add sets it.
 */
#include "windows/social/chat_lists.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "windows/social/social_requests.h"

char g_chatBanNames[NAME_LIST_MAX][NAME_LIST_NAME_SIZE] = {};
char g_refuseNames[NAME_LIST_MAX][NAME_LIST_NAME_SIZE] = {};
int g_iRefuseNameCount = 0;

namespace {
constexpr int kNameTextMax = NAME_LIST_NAME_SIZE - 1;
constexpr int kTextNameTooLong = 105, kTextNameAdded = 106, kTextNameNotListed = 107, kTextNameRemoved = 108;

std::mutex g_csChatBanNames;
std::mutex g_csRefuseNames;

void NameNotice(const char* name, int textId) {
  char line[256];
  FormatQuotedNameText(line, sizeof line, name, textId);
  AddSystemChatMsg(line);
}

// Folds ASCII letters only, so the result does not depend on the locale and bytes from 0x80 up
// pass through unchanged.
uint8_t Fold(uint8_t c) { return c >= 'A' && c <= 'Z' ? uint8_t(c - 'A' + 'a') : c; }

// One list and the lock that guards it.
struct NameList {
  char (*names)[NAME_LIST_NAME_SIZE];
  int* count;
  std::mutex* cs;
};

NameList ChatBanList() { return {g_chatBanNames, &g_iChatBanCount, &g_csChatBanNames}; }
NameList RefuseList() { return {g_refuseNames, &g_iRefuseNameCount, &g_csRefuseNames}; }

// The caller holds the list's lock.
int FindLocked(const NameList& list, const char* name) {
  // A count of -1 ends the loop before its first comparison; the second bound keeps the index
  // inside the array.
  const int count = *list.count;
  for (int i = 0; i < count && i < NAME_LIST_MAX; ++i)
    if (SameListName(list.names[i], name)) return i;
  return -1;
}

int Contains(const NameList& list, const char* name) {
  if (name == nullptr) return 0;
  std::lock_guard<std::mutex> lock(*list.cs);
  return FindLocked(list, name) >= 0 ? 1 : 0;
}

int AddName(const NameList& list, const char* name) {
  if (name == nullptr) return 0;
  if (std::strlen(name) > size_t(kNameTextMax)) {
    AddSystemChatMsg(TextOf(kTextNameTooLong));
    return 0;
  }
  {
    std::lock_guard<std::mutex> lock(*list.cs);
    int& count = *list.count;
    // A list not yet loaded has no position to add at: it counts as empty
    // (the merge that follows replaces it).
    if (count < 0) count = 0;
    if (count > NAME_LIST_MAX) count = NAME_LIST_MAX;
    // With 50 names stored, entries 1 to 49 move to slots 0 to 48, the count drops to 49 and the
    // new name goes into slot 49.
    if (count == NAME_LIST_MAX) {
      std::memmove(list.names[0], list.names[1], sizeof list.names[0] * (NAME_LIST_MAX - 1));
      --count;
    }
    // Clearing the whole slot first supplies the terminating zero, since the copy fills at most 16
    // of its 17 bytes.
    std::memset(list.names[count], 0, NAME_LIST_NAME_SIZE);
    std::memcpy(list.names[count], name, std::strlen(name));
    ++count;
  }
  NameNotice(name, kTextNameAdded);
  return 1;
}

int RemoveName(const NameList& list, const char* name) {
  if (name == nullptr) return 0;
  int found;
  {
    std::lock_guard<std::mutex> lock(*list.cs);
    found = FindLocked(list, name);
    if (found >= 0) {
      int& count = *list.count;
      // Closes the gap so the names stay packed in order: with 5 names and slot 2 found, 5 - 2 - 1
      // = 2 entries move down, and the freed slot 4 is cleared below.
      std::memmove(list.names[found], list.names[found + 1], sizeof list.names[0] * size_t(count - found - 1));
      --count;
      std::memset(list.names[count], 0, NAME_LIST_NAME_SIZE);
    }
  }
  NameNotice(name, found >= 0 ? kTextNameRemoved : kTextNameNotListed);
  return found >= 0 ? 1 : 0;
}
}  // namespace

int SameListName(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(a);
  const auto* q = reinterpret_cast<const uint8_t*>(b);
  for (;;) {
    // The second byte of a double-byte character can have the value of an ASCII letter, so folding
    // it would make two different characters compare equal.
    if (*p >= 0x80) {
      // A double-byte character: both bytes as they stand.
      if (p[0] != q[0]) return 0;
      // A lead byte directly before the zero ends the name; stepping on by two would pass the
      // terminator.
      if (p[1] == 0 || q[1] == 0) return p[1] == q[1] ? 1 : 0;
      if (p[1] != q[1]) return 0;
      p += 2;
      q += 2;
      continue;
    }
    if (Fold(*p) != Fold(*q)) return 0;
    if (*p == 0) return 1;
    ++p;
    ++q;
  }
}

int IsChatBanned(const char* name) { return Contains(ChatBanList(), name); }

int GetChatBanCount() {
  std::lock_guard<std::mutex> lock(g_csChatBanNames);
  return g_iChatBanCount;
}

// The index is checked against the array and not the count, and the pointer refers to the live
// slot, whose text changes with the list.
const char* GetChatBanName(int index) {
  if (index < 0 || index >= NAME_LIST_MAX) return nullptr;
  return g_chatBanNames[index];
}

int IsChatBanListFull() { return GetChatBanCount() >= NAME_LIST_MAX ? 1 : 0; }

int AddChatBanName(const char* name) { return AddName(ChatBanList(), name); }

int RemoveChatBanName(const char* name) { return RemoveName(ChatBanList(), name); }

int MergeServerChatBanList() {
  // The copy is taken whole under the server copy's lock, which is left
  // before the list itself changes.
  ReceivedChatBanList copy{};
  if (!g_receivedChatBanList.Read(&copy)) return 0;
  int count = copy.iCount;
  if (count < 0) count = 0;
  if (count > NAME_LIST_MAX) count = NAME_LIST_MAX;
  std::lock_guard<std::mutex> lock(g_csChatBanNames);
  std::memcpy(g_chatBanNames, copy.aszNames, sizeof g_chatBanNames);
  for (auto& name : g_chatBanNames) name[NAME_LIST_NAME_SIZE - 1] = '\0';
  g_iChatBanCount = count;
  return 0;
}

void MarkChatBanListNotLoaded() {
  std::lock_guard<std::mutex> lock(g_csChatBanNames);
  // The old names stay in the array; the count alone hides them from searches.
  g_iChatBanCount = -1;
}

int AddRefusedName(const char* name) { return AddName(RefuseList(), name); }

int RemoveRefusedName(const char* name) { return RemoveName(RefuseList(), name); }

int IsRefusedName(const char* name) { return Contains(RefuseList(), name); }

void ClearRefusedNames() {
  std::lock_guard<std::mutex> lock(g_csRefuseNames);
  g_iRefuseNameCount = 0;
  std::memset(g_refuseNames, 0, sizeof g_refuseNames);
}
