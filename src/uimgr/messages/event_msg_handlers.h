// The event, mini-game, ranking and state messages: the game-information
// and siege-date lines, the event score board, the ranking lists, the
// black-hole list, the arena rank and hall-of-fame lists, the casino, lotto
// and gamble boxes, the level-band battle, the play-time notices and the
// timed-notice switch.
//
// Each handler runs on the connection's worker. It reads its whole body into
// a local copy, tests once that the body was long enough, then writes its
// table whole (event_tables.h) and only then posts the UI event that makes a
// window act on it. A body that is short, or a message that needs a zone
// and arrives outside one, changes nothing.
#pragma once

#include "net/msg_dispatcher.h"

// The ids of the family, in order (the server notice, 86, is not one: its
// own handler registers it after the families).
const int* GetEventMsgIds(int* pCount);

// Registers every id of the family. Run at start-up, before the server
// notice's registration.
void RegisterEventMsgHandlers(MsgHandlerTable& table);
