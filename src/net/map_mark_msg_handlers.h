// The two messages that fill the map-marker list: 476 (markers with their
// groups) and 522 (marker pairs). Both are read only while a zone runs;
// outside one the packet is consumed without effect.
#pragma once

#include "net/msg_dispatcher.h"

void RegisterMapMarkMsgHandlers(MsgHandlerTable& table);
