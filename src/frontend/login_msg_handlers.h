// Handlers of the front end's server messages: the login answers with the
// server list or the guild marks, the server status, the character list and
// its changes, the second-password answers, the handshake challenge and the
// orders to return to character selection or to quit. They act whether or
// not a zone runs, and write the reply fields of the connection last, after
// every table they fill.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/state/next_action.h"  // NEXT_ACTION_TO_CHAR_SELECT
#include "net/msg_dispatcher.h"
#include "net/packet_checksum.h"

// The last handshake challenge of the server.
extern uint8_t g_abHandshakeChallenge[HANDSHAKE_CHALLENGE_SIZE];
// The second copy of the edition that start-up keeps; message 136 carries an
// account field while it is 2.
extern std::atomic<int32_t> g_iNationCodeCopy;

// Enters this family's handlers into the table; start-up runs it on the
// dispatcher's table (GetMsgHandlerTable) before the first connection.
void RegisterLoginMsgHandlers(MsgHandlerTable& table);
