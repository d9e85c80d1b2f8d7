// The server-message families whose handlers are not written yet. Their
// ids are known, so they are consumed without effect and without the
// unknown-message log line; each family's own handler file replaces its
// register function here when that family is built.
//
// PLACEHOLDER for every family listed below: no handler reads its message.
#pragma once

#include "net/msg_dispatcher.h"

// Consumes a message of a family that is not handled yet: no effect.
void ConsumeUnbuiltMsg(MsgContext& ctx);

// Party, friend, duel and player-request messages.
void RegisterPartyMsgHandlers(MsgHandlerTable& table);
