// PLACEHOLDER: the friend menu's actions come with the friend window (move
// to the friend) and the instant messages (write, whisper).
#include "windows/social/friend_menu_actions.h"

#include "core/util/placeholder_hooks.h"

int32_t OnFriendGoTo(intptr_t, intptr_t, BCButton*) {
  NotePlaceholderCall("OnFriendGoTo");
  return 0;
}
int32_t OnFriendInstantMsg(intptr_t, intptr_t, BCButton*) {
  NotePlaceholderCall("OnFriendInstantMsg");
  return 0;
}
int32_t OnFriendWhisper(intptr_t, intptr_t, BCButton*) {
  NotePlaceholderCall("OnFriendWhisper");
  return 0;
}
