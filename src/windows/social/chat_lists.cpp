#include "windows/social/chat_lists.h"

#include "core/util/placeholder_hooks.h"
#include "windows/social/word_filters.h"

int IsChatBanned(const char*) {
  NotePlaceholderCall("IsChatBanned");
  return 0;
}

int IsRefusedName(const char*) {
  NotePlaceholderCall("IsRefusedName");
  return 0;
}

int ChatFilterRejects(const char* text) {
  return text && FindWordFilterMatch(WORD_FILTER_CHAT, text) != nullptr ? 1 : 0;
}
