// The three actions of the friend popup menu, on the friend chosen in the
// friend window: move to the friend, write an instant message to them,
// whisper to them.
//
// The move (OnFriendGoTo) is the friend window's; the other two are
// PLACEHOLDERs until the instant messages land: each answers 0 and does
// nothing.
#pragma once

#include "ui/button_def.h"

int32_t OnFriendGoTo(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t OnFriendInstantMsg(intptr_t arg1, intptr_t arg2, BCButton* button);
int32_t OnFriendWhisper(intptr_t arg1, intptr_t arg2, BCButton* button);
