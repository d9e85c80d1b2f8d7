// The three actions of the friend popup menu, on the friend chosen in the
// friend window: move to the friend, write an instant message to them,
// whisper to them.
//
// The instant message opens the writer addressed to the friend (not in
// zones 37 and 38); the whisper opens the chat line on the whisper tab with
// the friend's name typed. Both close the friend window and answer 1.
#pragma once

#include "ui/button_def.h"

int32_t OnFriendGoTo(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t OnFriendInstantMsg(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t OnFriendWhisper(intptr_t arg1, intptr_t arg2, BCButton* button);
