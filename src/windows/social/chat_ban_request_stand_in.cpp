// PLACEHOLDER: see chat_ban_request_stand_in.h.
#include "windows/social/chat_ban_request_stand_in.h"

#include "core/util/placeholder_hooks.h"

// The result 0 tells the caller that no request went out, whatever name it passed.
int RequestChatBan(const char*) {
  NotePlaceholderCall("RequestChatBan");
  return 0;
}
int RequestChatUnban(const char*) {
  NotePlaceholderCall("RequestChatUnban");
  return 0;
}
