/*
 * Passes each call on to NotePlaceholderCall and keeps no ban list.
 */
#include "windows/social/social_event_stand_ins.h"

#include <cstring>

#include "core/util/placeholder_hooks.h"

namespace {
// A null name gives -1, which keeps it apart from an empty one.
int Length(const char* name) { return name ? int(std::strlen(name)) : -1; }
}  // namespace

void AddChatBanName(const char* name) { NotePlaceholderCall("AddChatBanName", Length(name)); }
void RemoveChatBanName(const char* name) { NotePlaceholderCall("RemoveChatBanName", Length(name)); }
void ApplyChatBanList() { NotePlaceholderCall("ApplyChatBanList"); }
