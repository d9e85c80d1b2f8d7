// The guild, alliance, board, war and castle messages. The handlers run on
// the connection's worker. The guild windows' answers go whole into the
// guild result mailbox (and the expel answer record) under
// g_csPanelResult; the creation and leaving answers first send their
// acknowledgement, so the server has it before any window sees the
// result. Lists are built whole from each message and published through
// their worker records; announcements become system or notice lines.
//
// Each handler reads its whole fixed part before any effect, so a short
// body changes nothing. A member or board list stops at 500 entries with
// its error-log line and the rest of the message is not read.
#pragma once

#include "net/msg_dispatcher.h"

inline constexpr int GUILD_NO_REQUEST_ZONE = 26;

// Enters the 25 ids (start-up).
void RegisterSocialGuildMsgHandlers(MsgHandlerTable& table);
