// The handlers of the world-update and zone-state messages: world updates
// and the per-unit hand-offs go into g_bcWorldUpdateQueue, which copies what
// it keeps before the handler returns; the countdown and the two forced
// logouts set their process-wide flags for the main loop. Nothing here
// touches a world object.
#pragma once

#include "net/msg_dispatcher.h"

void RegisterWorldUpdateMsgHandlers(MsgHandlerTable& table);
