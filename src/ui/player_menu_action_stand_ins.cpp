/*
 * Notes the call under its own name and returns 1.
 */
#include "ui/player_menu_action_stand_ins.h"

#include "core/util/placeholder_hooks.h"

int32_t ConfirmGuildInviteFromBox(intptr_t, intptr_t, BCButton*) {
  NotePlaceholderCall("ConfirmGuildInviteFromBox");
  return 1;
}
